#include "CommitFault.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseTransaction.h"
#include "directory/DirectorySearchIndex.h"
#include "directory/DirectoryStore.h"
#include "base/KursError.h"
#include "storage/SqlStatement.h"
#include "TestDatabase.h"

#include <QtTest>
#include <algorithm>

namespace {

using Rows = QList<QStringList>;

Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

Rows allRows(const QSqlDatabase &db)
{
    return sorted(DirectoryStore::fetchRows(db, DirectoryStore::showAllStatement()));
}

DirectoryEntryLists entriesOf(const Rows &rows)
{
    DirectoryEntryLists entries;
    for (const QStringList &row : rows)
        entries.append(row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5));
    return entries;
}

// The rows the local search is tried on.
const Rows SearchFixture = {
    {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"},
    {"ĐORĐE", "ŠARAC", "021/6334-118", "ŽELEZNIČKA", "7", "NOVI SAD"},
    {"ANA", "JOVANOVIĆ", "018/555-010", "OBRENOVIćEVA", "5", "NIš"},
    {"PAOLA", "D'AMICO", "021/6612-300", "NARODNIH HEROJA", "9", "NOVI SAD"},
    {"JOVAN", "PETROVIĆ", "011/300-100", "KNEZA MILOŠA", "12A", "BEOGRAD"},
    {"KAFANA \"KOD MAJE\"", "", "021/100-200", "TRG SLOBODE", "1", "NOVI SAD"},
    {"MILAN", "NIKOLIĆ", "021/777-888", "NJEGOŠEVA \\ DVORIŠTE", "", "NOVI SAD"},
};

} // namespace

class TestDirectoryStore : public QObject
{
    Q_OBJECT
    bool m_expectIndex = true;

private Q_SLOTS:
    void storesNewEntriesTrimmed();
    void duplicateTestComparesFourColumns_data();
    void duplicateTestComparesFourColumns();
    void trimsOnlyControlCharactersAndBlanks();
    void emptyPageStoresNothing();
    void refusedInsertEndsTheStore();
    void missingTableEndsTheStore();
    void pageIsStoredWholeOrNotAtAll();
    void entryWithNulRefusedAlike();
    void insertLockedByAnotherProgramIsNoRefusal();
    void localSearch_data();
    void localSearch();
    void localSearchWithoutIndex_data() { localSearch_data(); }
    void localSearchWithoutIndex();
    void boxWithNulRefused();
    void deletedEntryLeavesTheSearch();
    void existingDirectoryBecomesSearchable();
};

void TestDirectoryStore::storesNewEntriesTrimmed()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();

    DirectoryEntryLists page;
    page.append(QStringLiteral("ANA  "), QStringLiteral("  JOVANOVIĆ"), QStringLiteral("  021/555-010 "),
                QStringLiteral(" OBRENOVIćEVA"), QStringLiteral("5"), QStringLiteral("NIš "));
    page.append(QStringLiteral("PAOLA"), QStringLiteral("D'AMICO"), QStringLiteral("021/6612-300"),
                QStringLiteral("NARODNIH HEROJA"), QStringLiteral("9"), QStringLiteral("NOVI SAD"));
    DirectoryStoreResult result = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), page);
    QCOMPARE(result.stored, 2);
    QCOMPARE(allRows(db), sorted({{"ANA", "JOVANOVIĆ", "021/555-010", "OBRENOVIćEVA", "5", "NIš"},
                                  {"PAOLA", "D'AMICO", "021/6612-300", "NARODNIH HEROJA", "9", "NOVI SAD"}}));

    // The same page again adds nothing: the blanks do not make it new.
    result = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), page);
    QCOMPARE(result.stored, 0);
    QCOMPARE(result.duplicates, 2);
    QCOMPARE(allRows(db).size(), 2);
}

void TestDirectoryStore::duplicateTestComparesFourColumns_data()
{
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("stored");

    const QStringList first = {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"};
    auto changed = [&first](int column, const QString &value) {
        QStringList row = first;
        row[column] = value;
        return row;
    };
    QTest::newRow("same entry") << first << false;
    QTest::newRow("other surname and house number")
        << QStringList{"MARKO", "PETROVIĆ-ILIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12A", "NOVI SAD"} << false;
    QTest::newRow("other given name") << changed(0, QStringLiteral("MARKA")) << true;
    QTest::newRow("other phone") << changed(2, QStringLiteral("021/451-204")) << true;
    QTest::newRow("other street") << changed(3, QStringLiteral("BULEVAR EVROPE")) << true;
    QTest::newRow("other place") << changed(5, QStringLiteral("FUTOG")) << true;
    QTest::newRow("letter case counts") << changed(5, QStringLiteral("Novi Sad")) << true;
}

void TestDirectoryStore::duplicateTestComparesFourColumns()
{
    QFETCH(QStringList, second);
    QFETCH(bool, stored);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();

    const QStringList first = {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"};
    // Both on one page: the second entry sees the first one stored.
    const DirectoryStoreResult result =
        DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf({first, second}));
    QCOMPARE(result.stored, stored ? 2 : 1);
    QCOMPARE(allRows(db), stored ? sorted({first, second}) : Rows{first});
}

void TestDirectoryStore::trimsOnlyControlCharactersAndBlanks()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();

    DirectoryEntryLists page;
    page.append(QStringLiteral("\t\x01 ANA \r\n"), QStringLiteral("\u00A0ILIĆ\u00A0"), QStringLiteral(" 011 / 22 "),
                QStringLiteral("\x1F KNEZA  MILOŠA\x7F"), QString(), QStringLiteral("BEOGRAD"));
    DirectoryStore::StoreDirectoryEntries(db, connection.backend(), page);
    // A no-break space (160) and DEL (127) are above 32 and stay.
    QCOMPARE(allRows(db), (Rows{{"ANA", "\u00A0ILIĆ\u00A0", "011 / 22", "KNEZA  MILOŠA\x7F", "", "BEOGRAD"}}));
}

void TestDirectoryStore::emptyPageStoresNothing()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const DirectoryStoreResult result =
        DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), DirectoryEntryLists());
    QCOMPARE(result.stored + result.duplicates + result.refused, 0);
    QVERIFY(allRows(connection.database()).isEmpty());
}

void TestDirectoryStore::refusedInsertEndsTheStore()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    // The database refuses one given name.
    if (connection.backend() == DatabaseBackend::Postgres) {
        SqlStatement::execute(db, QStringLiteral("ALTER TABLE \"ImenikSrbije\" ADD CONSTRAINT \"odbij\""
                                                 " CHECK (\"Ime\" <> 'ODBIJENO')"));
    } else {
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"odbij\" BEFORE INSERT ON \"ImenikSrbije\""
                                                 " WHEN NEW.\"Ime\" = 'ODBIJENO'"
                                                 " BEGIN SELECT RAISE(ABORT, 'odbijeno'); END"));
    }
    const Rows page = {
        {"ANA", "ILIĆ", "011/1", "A", "1", "BEOGRAD"},
        {"ODBIJENO", "X", "011/2", "B", "2", "BEOGRAD"},
        {"JOVAN", "ILIĆ", "011/3", "C", "3", "BEOGRAD"},
    };
    // Only an entry the table holds already is skipped: any other refusal
    // ends the store, naming the entry and the database, and the entries
    // before it stay.
    try {
        DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(page));
        QFAIL("a refused entry was skipped as if it were stored already");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("ODBIJENO")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(DatabaseConnection::placeName(db)), qPrintable(error.message()));
    }
    QCOMPARE(allRows(db), sorted({page.at(0)}));
}

// A page is one unit: when the database does not keep it, none of its
// entries is stored and the failure names the database.
void TestDirectoryStore::pageIsStoredWholeOrNotAtAll()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    QString message;
    {
        CommitFault fault(db, QStringLiteral("ImenikSrbije"));
        try {
            DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(SearchFixture));
        } catch (const KursError &error) {
            message = error.message();
        }
    }
    QVERIFY2(message.contains(QStringLiteral("nije sačuvan")), qPrintable(message));
    QVERIFY2(message.contains(DatabaseConnection::placeName(db)), qPrintable(message));
    QCOMPARE(allRows(db), Rows{});
    DirectorySearch search;
    search.prezime = QStringLiteral("petrović");
    QCOMPARE(DirectoryStore::fetchRows(db, DirectoryStore::SearchLocalDirectory(search, connection.backend())), Rows{});

    const DirectoryStoreResult again = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(SearchFixture));
    QCOMPARE(again.stored, int(SearchFixture.size()));
    QCOMPARE(allRows(db), sorted(SearchFixture));
}

void TestDirectoryStore::missingTableEndsTheStore()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    SqlStatement::execute(connection.database(), connection.backend() == DatabaseBackend::Postgres
                                                     ? QStringLiteral("DROP TABLE \"ImenikSrbije\" CASCADE")
                                                     : QStringLiteral("DROP TABLE \"ImenikSrbije\""));
    QVERIFY_THROWS_EXCEPTION(KursError,
                             DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(),
                                                                   entriesOf({SearchFixture.first()})));
}

void TestDirectoryStore::entryWithNulRefusedAlike()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const Rows page = {
        {"ANA", "ILIĆ", "011/1", "A", "1", "BEOGRAD"},
        {QStringLiteral("MAR") + QChar(u'\0') + QStringLiteral("KO"), "X", "011/2", "B", "2", "BEOGRAD"},
        {"JOVAN", "ILIĆ", "011/3", "C", "3", "BEOGRAD"},
    };
    const DirectoryStoreResult result = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(page));
    QCOMPARE(result.stored, 2);
    QCOMPARE(result.refused, 1);
    QCOMPARE(allRows(db), sorted({page.at(0), page.at(2)}));
}

void TestDirectoryStore::insertLockedByAnotherProgramIsNoRefusal()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection store(testDb.location());
    DatabaseConnection other(testDb.location());
    const bool postgres = store.backend() == DatabaseBackend::Postgres;
    // The store waits a moment instead of ten seconds; meanwhile the other
    // program is writing the same entry and has not finished.
    SqlStatement::execute(store.database(), postgres ? QStringLiteral("SET lock_timeout = '300ms'")
                                                     : QStringLiteral("PRAGMA busy_timeout = 300"));
    const QString surname = QString(200, u'P');
    const Rows page = {{"ANA", surname, "011/1", "A", "1", "BEOGRAD"}};
    SqlStatement::execute(other.database(), postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    DirectoryStore::StoreDirectoryEntries(other.database(), other.backend(), entriesOf(page));

    QString message;
    try {
        DirectoryStore::StoreDirectoryEntries(store.database(), store.backend(), entriesOf(page));
    } catch (const KursError &error) {
        message = error.message();
    }
    SqlStatement::execute(other.database(), QStringLiteral("ROLLBACK"));
    // Not a refused entry skipped without a word: the store ends and says
    // which entry it could not write, quoted short.
    QVERIFY2(message.startsWith(QStringLiteral("Ne mogu da upišem unos „") + QString(80, u'P') + QStringLiteral("…“ u imenik")),
             qPrintable(message));

    const DirectoryStoreResult again =
        DirectoryStore::StoreDirectoryEntries(store.database(), store.backend(), entriesOf(page));
    QCOMPARE(again.stored, 1);
    QCOMPARE(allRows(store.database()), page);
}

void TestDirectoryStore::localSearch_data()
{
    QTest::addColumn<QStringList>("boxes"); // telefon, ime, prezime, ulica, broj
    QTest::addColumn<bool>("ignoreDiacritics");
    QTest::addColumn<QList<int>>("rows");   // indexes into the fixture

    QTest::newRow("no box: every row") << QStringList{"", "", "", "", ""} << false << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("surname only") << QStringList{"", "", "PETROVIĆ", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("given name and street both hold")
        << QStringList{"", "MA", "", "BULEVAR", ""} << false << QList<int>{0};
    QTest::newRow("phone contains") << QStringList{"021/", "", "", "", ""} << false << QList<int>{0, 1, 3, 5, 6};
    QTest::newRow("phone and number") << QStringList{"021", "", "", "", "12"} << false << QList<int>{0};
    QTest::newRow("ASCII letter case ignored") << QStringList{"", "", "petrov", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("only spaces take part") << QStringList{"", "", "", " ", ""} << false << QList<int>{0, 3, 4, 5, 6};
    QTest::newRow("spaces are not trimmed") << QStringList{"", " ANA", "", "", ""} << false << QList<int>{};
    QTest::newRow("percent is a wildcard") << QStringList{"", "", "PET%VI", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("underscore is a wildcard") << QStringList{"", "", "", "", "1_"} << false << QList<int>{0, 4};
    QTest::newRow("only wildcards") << QStringList{"", "", "%%_", "", ""} << false << QList<int>{0, 1, 2, 3, 4, 6};
    QTest::newRow("single quote is ordinary") << QStringList{"", "", "D'A", "", ""} << false << QList<int>{3};
    QTest::newRow("double quote is ordinary") << QStringList{"", "\"KOD", "", "", ""} << false << QList<int>{5};
    QTest::newRow("backslash is ordinary") << QStringList{"", "", "", "\\", ""} << false << QList<int>{6};
    QTest::newRow("quoted text cannot widen the search")
        << QStringList{"", "", "' OR '1'='1", "", ""} << false << QList<int>{};
    QTest::newRow("Serbian letters") << QStringList{"", "", "", "ŽELEZ", ""} << false << QList<int>{1};
    QTest::newRow("Serbian letters in lower case")
        << QStringList{"", "", "petrović", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("lower case finds the scraper's half capitals")
        << QStringList{"", "", "", "obrenovićeva", ""} << false << QList<int>{2};
    QTest::newRow("capital finds the scraper's half capitals")
        << QStringList{"", "", "", "OBRENOVIĆ", ""} << false << QList<int>{2};
    QTest::newRow("every Serbian capital folds") << QStringList{"", "đorđe", "", "železnička", ""} << false
                                                 << QList<int>{1};
    QTest::newRow("diacritics count by default") << QStringList{"", "", "petrovic", "", ""} << false << QList<int>{};
    QTest::newRow("Cyrillic surname") << QStringList{"", "", "Петровић", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("Cyrillic street") << QStringList{"", "", "", "Железничка", ""} << false << QList<int>{1};
    QTest::newRow("Cyrillic digraph") << QStringList{"", "", "", "Његош", ""} << false << QList<int>{6};
    QTest::newRow("mixed scripts") << QStringList{"", "", "Petroвић", "", ""} << false << QList<int>{0, 4};
    QTest::newRow("without diacritics") << QStringList{"", "", "petrovic", "", ""} << true << QList<int>{0, 4};
    QTest::newRow("dj for đ") << QStringList{"", "djordje", "", "", ""} << true << QList<int>{1};
    QTest::newRow("diacritics typed, ignored") << QStringList{"", "", "šarać", "", ""} << true << QList<int>{1};
    QTest::newRow("Cyrillic without diacritics") << QStringList{"", "", "", "његош", ""} << true << QList<int>{6};
    QTest::newRow("without diacritics, plain letters too")
        << QStringList{"", "", "", "zelez", ""} << true << QList<int>{1};
    QTest::newRow("long needle") << QStringList{"", "", QString(10000, u'Ж'), "", ""} << false << QList<int>{};
    QTest::newRow("no match") << QStringList{"999", "", "", "", ""} << false << QList<int>{};
}

void TestDirectoryStore::localSearch()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, ignoreDiacritics);
    QFETCH(QList<int>, rows);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(SearchFixture));
    if (m_expectIndex) {
        QCOMPARE(DirectorySearchIndex::kind(db, connection.backend()), DirectorySearchIndex::Kind::Indexed);
    } else {
        QCOMPARE(DirectorySearchIndex::kind(db, connection.backend()), DirectorySearchIndex::Kind::Scan);
    }

    const DirectorySearch search{boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3), boxes.at(4),
                                 ignoreDiacritics ? SerbianText::Diacritics::Ignore : SerbianText::Diacritics::Keep};
    const BoundStatement statement = DirectoryStore::SearchLocalDirectory(search, connection.backend());
    // Typed text reaches the database only as bound values.
    for (const QString &box : boxes) {
        if (!box.trimmed().isEmpty())
            QVERIFY2(!statement.sql.contains(box), qPrintable(statement.sql));
    }
    Rows expected;
    for (const int index : rows)
        expected.append(SearchFixture.at(index));
    QCOMPARE(sorted(DirectoryStore::fetchRows(db, statement)), sorted(expected));
}

// Where SQLite lacks FTS5 or PostgreSQL pg_trgm, the search table has no
// index and is scanned, with the same rows as the answer.
void TestDirectoryStore::localSearchWithoutIndex()
{
    DirectorySearchIndex::setIndexAllowedForTesting(false);
    m_expectIndex = false;
    const auto restore = qScopeGuard([this] {
        DirectorySearchIndex::setIndexAllowedForTesting(true);
        m_expectIndex = true;
    });
    localSearch();
}

void TestDirectoryStore::boxWithNulRefused()
{
    DirectorySearch search;
    search.ulica = QStringLiteral("A") + QChar(u'\0');
    try {
        DirectoryStore::SearchLocalDirectory(search, DatabaseBackend::Sqlite);
        QFAIL("a NUL in a box was accepted");
    } catch (const KursError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Polje „Ulica“ sadrži znak NUL")), qPrintable(error.message()));
    }
}

void TestDirectoryStore::deletedEntryLeavesTheSearch()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(SearchFixture));
    SqlStatement::execute(db, QStringLiteral("DELETE FROM \"ImenikSrbije\" WHERE \"Ime\" = 'MARKO'"));
    DirectorySearch search;
    search.prezime = QStringLiteral("petrović");
    QCOMPARE(DirectoryStore::fetchRows(db, DirectoryStore::SearchLocalDirectory(search, connection.backend())),
             Rows{SearchFixture.at(4)});
    // The entry can be stored again, and is found again.
    DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf({SearchFixture.at(0)}));
    QCOMPARE(sorted(DirectoryStore::fetchRows(db, DirectoryStore::SearchLocalDirectory(search, connection.backend()))),
             sorted({SearchFixture.at(0), SearchFixture.at(4)}));
}

// A directory written by the previous version (no key, no search table)
// keeps every entry, in its order, and becomes searchable on first open.
void TestDirectoryStore::existingDirectoryBecomesSearchable()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        DatabaseConnection connection(testDb.location());
        const QSqlDatabase db = connection.database();
        for (const QString &sql : {QStringLiteral("DROP TABLE \"ImenikPretraga\""),
                                   QStringLiteral("DROP TABLE \"ImenikSrbije\"")}) {
            SqlStatement::execute(db, sql);
        }
        for (const QString &sql : {
                                   QStringLiteral("CREATE TABLE \"ImenikSrbije\" (\"Ime\" TEXT NOT NULL DEFAULT '',"
                                                  " \"Prezime\" TEXT NOT NULL DEFAULT '', \"Broj telefona\" TEXT NOT NULL"
                                                  " DEFAULT '', \"Ulica\" TEXT NOT NULL DEFAULT '', \"Broj\" TEXT NOT NULL"
                                                  " DEFAULT '', \"Grad\" TEXT NOT NULL DEFAULT '')"),
                                   QStringLiteral("UPDATE \"KursVerzija\" SET \"verzija\" = 1")}) {
            SqlStatement::execute(db, sql);
        }
        // More rows than one batch of the copy, the fixture among them.
        SqlStatement insert(db, QStringLiteral("INSERT INTO \"ImenikSrbije\" VALUES (:a, :b, :c, :d, :e, :f)"));
        for (int k = 0; k < 250; ++k) {
            const QStringList row = k < SearchFixture.size()
                ? SearchFixture.at(k)
                : QStringList{QStringLiteral("IME%1").arg(k), QStringLiteral("PREZIME"), QString::number(k),
                              QStringLiteral("ULICA"), QStringLiteral("1"), QStringLiteral("GRAD")};
            insert.bind(QStringLiteral(":a"), row.at(0)).bind(QStringLiteral(":b"), row.at(1))
                .bind(QStringLiteral(":c"), row.at(2)).bind(QStringLiteral(":d"), row.at(3))
                .bind(QStringLiteral(":e"), row.at(4)).bind(QStringLiteral(":f"), row.at(5)).exec();
        }
    }
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const Rows all = DirectoryStore::fetchRows(db, DirectoryStore::showAllStatement());
    QCOMPARE(all.size(), 250);
    QCOMPARE(all.mid(0, SearchFixture.size()), SearchFixture);
    QCOMPARE(all.last().at(0), QStringLiteral("IME249"));
    DirectorySearch search;
    search.prezime = QStringLiteral("Петровић");
    QCOMPARE(DirectoryStore::fetchRows(db, DirectoryStore::SearchLocalDirectory(search, connection.backend())),
             (Rows{SearchFixture.at(0), SearchFixture.at(4)}));
    search = DirectorySearch();
    search.ime = QStringLiteral("ime24");
    QCOMPARE(DirectoryStore::fetchRows(db, DirectoryStore::SearchLocalDirectory(search, connection.backend())).size(), 11);
}

QTEST_GUILESS_MAIN(TestDirectoryStore)
#include "tst_directorystore.moc"
