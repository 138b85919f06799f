#include "DatabaseConnection.h"
#include "DirectoryStore.h"
#include "KursError.h"
#include "SqlStatement.h"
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
};

} // namespace

class TestDirectoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storesNewEntriesTrimmed();
    void duplicateTestComparesFourColumns_data();
    void duplicateTestComparesFourColumns();
    void trimsOnlyControlCharactersAndBlanks();
    void emptyPageStoresNothing();
    void refusedInsertSkipsOnlyThatEntry();
    void missingTableEndsTheStore();
    void entryWithNulRefusedAlike();
    void insertLockedByAnotherProgramIsNoRefusal();
    void localSearch_data();
    void localSearch();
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

void TestDirectoryStore::refusedInsertSkipsOnlyThatEntry()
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
    const DirectoryStoreResult result = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(page));
    QCOMPARE(result.stored, 2);
    QCOMPARE(result.refused, 1);
    QCOMPARE(allRows(db), sorted({page.at(0), page.at(2)}));
}

void TestDirectoryStore::missingTableEndsTheStore()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    SqlStatement::execute(connection.database(), QStringLiteral("DROP TABLE \"ImenikSrbije\""));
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
    QVERIFY2(message.startsWith(QStringLiteral("Unos „") + QString(80, u'P') + QStringLiteral("…“ nije sačuvan u imeniku")),
             qPrintable(message));

    const DirectoryStoreResult again =
        DirectoryStore::StoreDirectoryEntries(store.database(), store.backend(), entriesOf(page));
    QCOMPARE(again.stored, 1);
    QCOMPARE(allRows(store.database()), page);
}

void TestDirectoryStore::localSearch_data()
{
    QTest::addColumn<QStringList>("boxes"); // telefon, ime, prezime, ulica, broj
    QTest::addColumn<QList<int>>("rows");   // indexes into the fixture

    QTest::newRow("no box: every row") << QStringList{"", "", "", "", ""} << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("surname only") << QStringList{"", "", "PETROVIĆ", "", ""} << QList<int>{0, 4};
    QTest::newRow("given name and street both hold")
        << QStringList{"", "MA", "", "BULEVAR", ""} << QList<int>{0};
    QTest::newRow("phone contains") << QStringList{"021/", "", "", "", ""} << QList<int>{0, 1, 3, 5};
    QTest::newRow("phone and number") << QStringList{"021", "", "", "", "12"} << QList<int>{0};
    QTest::newRow("ASCII letter case ignored") << QStringList{"", "", "petrov", "", ""} << QList<int>{0, 4};
    QTest::newRow("only spaces take part") << QStringList{"", "", "", " ", ""} << QList<int>{0, 3, 4, 5};
    QTest::newRow("spaces are not trimmed") << QStringList{"", " ANA", "", "", ""} << QList<int>{};
    QTest::newRow("percent is a wildcard") << QStringList{"", "", "PET%VI", "", ""} << QList<int>{0, 4};
    QTest::newRow("underscore is a wildcard") << QStringList{"", "", "", "", "1_"} << QList<int>{0, 4};
    QTest::newRow("single quote is ordinary") << QStringList{"", "", "D'A", "", ""} << QList<int>{3};
    QTest::newRow("double quote is ordinary") << QStringList{"", "\"KOD", "", "", ""} << QList<int>{5};
    QTest::newRow("quoted text cannot widen the search")
        << QStringList{"", "", "' OR '1'='1", "", ""} << QList<int>{};
    QTest::newRow("Serbian letters") << QStringList{"", "", "", "ŽELEZ", ""} << QList<int>{1};
    QTest::newRow("no match") << QStringList{"999", "", "", "", ""} << QList<int>{};
}

void TestDirectoryStore::localSearch()
{
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, rows);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entriesOf(SearchFixture));

    const DirectorySearch search{boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3), boxes.at(4)};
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

QTEST_GUILESS_MAIN(TestDirectoryStore)
#include "tst_directorystore.moc"
