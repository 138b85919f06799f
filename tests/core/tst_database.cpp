#include "storage/DatabaseConnection.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseSchema.h"
#include "storage/DatabaseTransaction.h"
#include "base/KursError.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "SampleRows.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QSqlRecord>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QUrl>
#include <QtTest>

#include <optional>

class TestDatabaseSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseGetsTheSchema();
    void keptWorkStillSaysADatabaseFailureByItsKind();
    void reopeningKeepsRows();
    void emptyRateTable();
    void storedQueriesOnRates();
    void newsListIsNewestFirst();
    void daysAndCurrenciesFollowTheRates();
    void existingRatesGetTheirDaysAndCurrencies();
    void previousVersionGetsTheIndexOfCurrencyAndDay();
    void uniqueIdentitiesRefuseDuplicates_data();
    void uniqueIdentitiesRefuseDuplicates();
    void longTextsAreStoredWhole();
    void directoryCheckFindsEqualEntry();
    void newFileIsPrivate();
    void missingFileIsNotMade_data();
    void missingFileIsNotMade();
    void fileThatIsNotADatabase();
    void foreignDatabaseIsRefusedUntouched_data();
    void foreignDatabaseIsRefusedUntouched();
    void newerSchemaIsRefused();
    void failedConnectionNeverShowsThePassword_data();
    void failedConnectionNeverShowsThePassword();
    void wrongPasswordIsNeverShown();
    void invalidAddressIsNamed_data();
    void invalidAddressIsNamed();
    void shownLocationHasNoPassword_data();
    void shownLocationHasNoPassword();
    void placeNameSaysWhereTheDatabaseIs_data();
    void placeNameSaysWhereTheDatabaseIs();
    void refusedServerSaysSoInShortWords();
    void silentServerFailsWithinTheTimeout_data();
    void silentServerFailsWithinTheTimeout();
};

void TestDatabaseSchema::newDatabaseGetsTheSchema()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    QCOMPARE(DatabaseSchema::storedVersion(db), DatabaseSchema::CurrentVersion);
    for (const char *table : {"Kurs", "b92Vesti", "rtsVesti", "ImenikSrbije"}) {
        SqlStatement count(db, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table)));
        count.exec();
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 0);
    }
    QCOMPARE(connection.backendName(), testDb.isPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"));
}

// The rows before a failure are kept, and the failure reaches the caller as
// what it was: a full disk stays a full disk, not a bare error text.
void TestDatabaseSchema::keptWorkStillSaysADatabaseFailureByItsKind()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    DatabaseTransaction transaction(db);
    const DatabaseFailure full(QStringLiteral("disk je pun"), DatabaseError::Kind::Full, connection.placeName());
    try {
        transaction.commitAndThrow(full);
    } catch (const DatabaseFailure &failure) {
        QCOMPARE(failure.kind(), DatabaseError::Kind::Full);
        QCOMPARE(failure.message(), QStringLiteral("disk je pun"));
        return;
    } catch (const KursError &error) {
        QFAIL(qPrintable(QStringLiteral("thrown as a bare error: ") + error.message()));
    }
    QFAIL("nothing was thrown");
}

void TestDatabaseSchema::reopeningKeepsRows()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        DatabaseConnection first(testDb.location());
        SampleRows::insertRate(first.database(), QDate(2005, 11, 14), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 84.8);
    }
    DatabaseConnection second(testDb.location());
    SqlStatement count(second.database(), QStringLiteral("SELECT COUNT(*) FROM \"Kurs\""));
    count.exec();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

void TestDatabaseSchema::emptyRateTable()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    SqlStatement days(db, StoredQueries::qryDatum(connection.backend()));
    days.exec();
    QVERIFY(!days.next());
    // The rate view opened with an empty day holds no rows.
    SqlStatement rates(db, StoredQueries::qryFilPoDat(connection.backend()));
    rates.bind(QStringLiteral(":Datum"), SqlValue::date(QDate()));
    rates.exec();
    QVERIFY(!rates.next());
}

void TestDatabaseSchema::storedQueriesOnRates()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    const QDate newest(2006, 3, 1);
    const QDate oldest(2005, 11, 14);
    SampleRows::insertRate(db, newest, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.1);
    SampleRows::insertRate(db, oldest, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 84.8);
    SampleRows::insertRate(db, oldest, 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.1);
    SampleRows::insertRate(db, newest, 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.4);

    SqlStatement days(db, StoredQueries::qryDatum(backend));
    days.exec();
    QList<QDate> dates;
    while (days.next())
        dates << SqlValue::toDate(days.value(0));
    QCOMPARE(dates, (QList<QDate>{oldest, newest})); // the newest is last: it is preselected

    SqlStatement basics(db, StoredQueries::qryOsnovniPodaci(backend));
    basics.exec();
    QStringList codes;
    while (basics.next())
        codes << basics.value(QStringLiteral("Oznaka")).toString() + QLatin1Char('/')
                     + basics.value(QStringLiteral("Naziv zemlje")).toString();
    QCOMPARE(codes, (QStringList{QStringLiteral("CHF/Švajcarska"), QStringLiteral("EUR/EMU")}));

    SqlStatement day(db, StoredQueries::qryFilPoDat(backend));
    day.bind(QStringLiteral(":Datum"), SqlValue::date(oldest)).exec();
    int rows = 0;
    while (day.next()) {
        QCOMPARE(SqlValue::toDate(day.value(QStringLiteral("Datum"))), oldest);
        ++rows;
    }
    QCOMPARE(rows, 2);

    SqlStatement byCode(db, StoredQueries::qryKursPoOznaci(backend));
    byCode.bind(QStringLiteral(":Datum"), SqlValue::date(newest)).bind(QStringLiteral(":Oznaka"), QStringLiteral("eur")).exec();
    QVERIFY(byCode.next());
    QCOMPARE(byCode.value(QStringLiteral("Kupovni")).toDouble(), 85.1);

    SqlStatement byCountry(db, StoredQueries::qryKursPoZemlji(backend));
    byCountry.bind(QStringLiteral(":Datum"), SqlValue::date(oldest))
        .bind(QStringLiteral(":Zemlja"), QStringLiteral("Švajcarska"))
        .exec();
    QVERIFY(byCountry.next());
    QCOMPARE(byCountry.value(QStringLiteral("Oznaka")).toString(), QStringLiteral("CHF"));
    QCOMPARE(byCountry.value(QStringLiteral("Valuta")).toInt(), 756);
}

// The window's news list and "kurs-cli news list" read the same statement:
// items of the same instant come newest stored first, on either database.
void TestDatabaseSchema::newsListIsNewestFirst()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const struct
    {
        const char *title;
        QDate day;
        QTime time;
    } stored[] = {
        {"jucerasnja", QDate(2006, 3, 1), QTime(23, 59, 0)}, {"jutarnja", QDate(2006, 3, 2), QTime(8, 0, 0)},
        {"prva u devet", QDate(2006, 3, 2), QTime(9, 0, 0)},  {"druga u devet", QDate(2006, 3, 2), QTime(9, 0, 0)},
        {"treca u devet", QDate(2006, 3, 2), QTime(9, 0, 0)}, {"bez vremena", QDate(2006, 2, 28), QTime()},
    };
    for (const QString &table : {QStringLiteral("b92Vesti"), QStringLiteral("rtsVesti")}) {
        for (const auto &item : stored) {
            SqlStatement(db, QStringLiteral("INSERT INTO \"%1\" (\"title\", \"pubdate\", \"pubtime\", \"description\")"
                                            " VALUES (:t, :d, :v, 'opis')")
                                 .arg(table))
                .bind(QStringLiteral(":t"), QString::fromUtf8(item.title))
                .bind(QStringLiteral(":d"), SqlValue::date(item.day))
                .bind(QStringLiteral(":v"), SqlValue::time(item.time))
                .exec();
        }
        SqlStatement list(db, StoredQueries::newsList(table));
        list.exec();
        QStringList titles;
        while (list.next()) {
            QCOMPARE(list.value(StoredQueries::NewsDescription).toString(), QStringLiteral("opis"));
            titles << list.value(StoredQueries::NewsTitle).toString();
        }
        QCOMPARE(titles, (QStringList{"treca u devet", "druga u devet", "prva u devet", "jutarnja", "jucerasnja",
                                      "bez vremena"}));
    }
}

namespace {

// The rows of a statement, each as its columns joined by "|".
QStringList rowsOf(const QSqlDatabase &db, const QString &sql)
{
    SqlStatement query(db, sql);
    query.exec();
    QStringList rows;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < query.query().record().count(); ++column)
            row << query.value(column).toString();
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// What the day and currency lists must show: the answer of a full scan.
void compareWithFullScan(const QSqlDatabase &db, DatabaseBackend backend)
{
    QCOMPARE(rowsOf(db, StoredQueries::qryDatum(backend)),
             rowsOf(db, QStringLiteral("SELECT DISTINCT \"Datum\" FROM \"Kurs\" ORDER BY \"Datum\"")));
    QCOMPARE(rowsOf(db, StoredQueries::qryOsnovniPodaci(backend)),
             rowsOf(db, QStringLiteral("SELECT \"Valuta\", MIN(\"Naziv zemlje\"), MIN(\"Oznaka\") FROM \"Kurs\""
                                       " GROUP BY \"Valuta\" ORDER BY \"Valuta\"")));
}

} // namespace

// The lists read at start-up come from small tables; whatever is written,
// changed or deleted in the rates, they say what a scan of every row says.
void TestDatabaseSchema::daysAndCurrenciesFollowTheRates()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    const QDate first(2005, 11, 14);
    const QDate second(2005, 11, 15);
    SampleRows::insertRate(db, first, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.1);
    SampleRows::insertRate(db, first, 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.1);
    SampleRows::insertRate(db, second, 756, QStringLiteral("CHF"), QStringLiteral("Швајцарска"), 53.4);
    SampleRows::insertRate(db, second, 840, QString(), QStringLiteral("SAD"), 72.0);
    compareWithFullScan(db, backend);
    QCOMPARE(rowsOf(db, StoredQueries::qryOsnovniPodaci(backend)).size(), 3);

    const QStringList changes{
        QStringLiteral("UPDATE \"Kurs\" SET \"Naziv zemlje\" = 'Amerika', \"Oznaka\" = 'USD' WHERE \"Valuta\" = 840"),
        QStringLiteral("UPDATE \"Kurs\" SET \"Naziv zemlje\" = NULL WHERE \"Valuta\" = 978"),
        QStringLiteral("DELETE FROM \"Kurs\" WHERE \"Valuta\" = 756 AND \"Naziv zemlje\" = 'Švajcarska'"),
        QStringLiteral("UPDATE \"Kurs\" SET \"Valuta\" = 124, \"Oznaka\" = 'CAD' WHERE \"Valuta\" = 840"),
        QStringLiteral("DELETE FROM \"Kurs\" WHERE \"Datum\" = '2005-11-15'"),
        QStringLiteral("DELETE FROM \"Kurs\""),
    };
    for (const QString &change : changes) {
        SqlStatement::execute(db, change);
        compareWithFullScan(db, backend);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after: ") + change));
    }
    QCOMPARE(rowsOf(db, StoredQueries::qryDatum(backend)), QStringList{});
}

// A database of the previous version gets the lists of the rates it holds.
void TestDatabaseSchema::existingRatesGetTheirDaysAndCurrencies()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        DatabaseConnection connection(testDb.location());
        const QSqlDatabase db = connection.database();
        const bool postgres = connection.backend() == DatabaseBackend::Postgres;
        for (const char *trigger : {"KursUnos", "KursBrisanje", "KursIzmena"}) {
            SqlStatement::execute(db, postgres ? QStringLiteral("DROP TRIGGER \"%1\" ON \"Kurs\"").arg(QLatin1String(trigger))
                                               : QStringLiteral("DROP TRIGGER \"%1\"").arg(QLatin1String(trigger)));
        }
        for (const QString &sql : {QStringLiteral("DROP TABLE \"KursValute\""), QStringLiteral("DROP TABLE \"KursDani\""),
                                   QStringLiteral("DROP INDEX \"KursValutaDan\""),
                                   QStringLiteral("UPDATE \"KursVerzija\" SET \"verzija\" = 2")}) {
            SqlStatement::execute(db, sql);
        }
        SampleRows::insertRate(db, QDate(2005, 11, 14), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.1);
        SampleRows::insertRate(db, QDate(2005, 11, 15), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.2);
        SampleRows::insertRate(db, QDate(2005, 11, 15), 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.4);
    }
    DatabaseConnection connection(testDb.location());
    QCOMPARE(DatabaseSchema::storedVersion(connection.database()), DatabaseSchema::CurrentVersion);
    compareWithFullScan(connection.database(), connection.backend());
    QCOMPARE(rowsOf(connection.database(), StoredQueries::qryDatum(connection.backend())).size(), 2);
    SampleRows::insertRate(connection.database(), QDate(2005, 11, 16), 840, QStringLiteral("USD"), QStringLiteral("SAD"), 72.0);
    compareWithFullScan(connection.database(), connection.backend());
}

namespace {

bool hasIndex(const QSqlDatabase &db, DatabaseBackend backend, const QString &name)
{
    SqlStatement query(db, backend == DatabaseBackend::Postgres
                               ? QStringLiteral("SELECT 1 WHERE to_regclass(:name) IS NOT NULL")
                               : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :name"));
    query.bind(QStringLiteral(":name"), backend == DatabaseBackend::Postgres ? QLatin1Char('"') + name + QLatin1Char('"') : name)
        .exec();
    return query.next();
}

} // namespace

// A database of the previous version gets the index that reads one
// currency's days in order, in place of the one on the currency alone.
void TestDatabaseSchema::previousVersionGetsTheIndexOfCurrencyAndDay()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        DatabaseConnection connection(testDb.location());
        const QSqlDatabase db = connection.database();
        QVERIFY(hasIndex(db, connection.backend(), QStringLiteral("KursValutaDan")));
        QVERIFY(!hasIndex(db, connection.backend(), QStringLiteral("KursPoValuti")));
        for (const QString &sql : {QStringLiteral("DROP INDEX \"KursValutaDan\""),
                                   QStringLiteral("CREATE INDEX \"KursPoValuti\" ON \"Kurs\" (\"Valuta\")"),
                                   QStringLiteral("UPDATE \"KursVerzija\" SET \"verzija\" = 4")}) {
            SqlStatement::execute(db, sql);
        }
        SampleRows::insertRate(db, QDate(2005, 11, 15), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.2);
        SampleRows::insertRate(db, QDate(2005, 11, 14), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.1);
    }
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    QCOMPARE(DatabaseSchema::storedVersion(db), DatabaseSchema::CurrentVersion);
    QVERIFY(hasIndex(db, connection.backend(), QStringLiteral("KursValutaDan")));
    QVERIFY(!hasIndex(db, connection.backend(), QStringLiteral("KursPoValuti")));
    QCOMPARE(rowsOf(db, QStringLiteral("SELECT \"Datum\", \"Kupovni\" FROM \"Kurs\" WHERE \"Valuta\" = 978"
                                       " ORDER BY \"Datum\"")),
             (QStringList{"2005-11-14|85.1", "2005-11-15|85.2"}));
}

void TestDatabaseSchema::uniqueIdentitiesRefuseDuplicates_data()
{
    QTest::addColumn<QString>("insert");
    QTest::newRow("rate of a day and currency")
        << "INSERT INTO \"Kurs\" (\"Datum\", \"Valuta\", \"Oznaka\") VALUES ('2005-11-14', 978, 'EUR')";
    QTest::newRow("news of a day and title")
        << "INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\", \"pubtime\") VALUES ('Naslov', '2007-06-05', '14:30:00')";
    QTest::newRow("directory entry")
        << "INSERT INTO \"ImenikSrbije\" (\"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\", \"Grad\")"
           " VALUES ('PETAR', 'PETROVIĆ', '021/000-000', 'ZMAJ JOVINA', '1', 'NOVI SAD')";
}

void TestDatabaseSchema::uniqueIdentitiesRefuseDuplicates()
{
    QFETCH(QString, insert);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    // Two installations on one database: the later writer is refused, never a second row.
    DatabaseConnection first(testDb.location());
    DatabaseConnection second(testDb.location());
    SqlStatement(first.database(), insert).exec();
    QVERIFY(!SqlStatement(second.database(), insert).tryExec());
    SqlStatement(second.database(), insert + QStringLiteral(" ON CONFLICT DO NOTHING")).exec();
}

void TestDatabaseSchema::longTextsAreStoredWhole()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QString title = QStringLiteral("Naslov sa ćirilicom Ђорђе і 日本 ").repeated(2000);
    SqlStatement(connection.database(), QStringLiteral("INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\") VALUES (:t, :d)"))
        .bind(QStringLiteral(":t"), title)
        .bind(QStringLiteral(":d"), SqlValue::date(QDate(2007, 6, 5)))
        .exec();
    SqlStatement read(connection.database(), QStringLiteral("SELECT \"title\" FROM \"b92Vesti\""));
    read.exec();
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), title);
}

void TestDatabaseSchema::directoryCheckFindsEqualEntry()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    SqlStatement(db, QStringLiteral("INSERT INTO \"ImenikSrbije\" (\"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\", \"Grad\")"
                                    " VALUES ('IME', 'PREZIME', '021/1', 'ULICA', '2', 'GRAD')")).exec();
    auto found = [&](const QString &name, const QString &street) {
        SqlStatement check(db, StoredQueries::qrySRProveraDaliPostojiIsti(connection.backend()));
        check.bind(QStringLiteral(":ImeIPrezime"), name)
            .bind(QStringLiteral(":BrTel"), QStringLiteral("021/1"))
            .bind(QStringLiteral(":UlicaIBroj"), street)
            .bind(QStringLiteral(":Grad"), QStringLiteral("GRAD"))
            .exec();
        return check.next();
    };
    QVERIFY(found(QStringLiteral("IME"), QStringLiteral("ULICA")));
    QVERIFY(!found(QStringLiteral("IME"), QStringLiteral("ULICA 2")));
    QVERIFY(!found(QStringLiteral("I'ME"), QStringLiteral("ULICA")));
}

void TestDatabaseSchema::newFileIsPrivate()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (testDb.isPostgres())
        QSKIP("a file of the SQLite backend");
    const QString path = testDb.folder() + QStringLiteral("/nova/Kurs.db");
    DatabaseConnection connection(path, DatabaseConnection::OpenMode::CreateIfMissing);
    QCOMPARE(DatabaseSchema::storedVersion(connection.database()), DatabaseSchema::CurrentVersion);
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    QVERIFY(permissions & QFileDevice::ReadOwner);
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void TestDatabaseSchema::missingFileIsNotMade_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("missing"); // what the message names as missing
    QTest::newRow("file gone from its folder") << "Kurs.db" << "datoteka ne postoji";
    QTest::newRow("share not mounted") << "mreza/deljeno/Kurs.db" << "folder";
}

void TestDatabaseSchema::missingFileIsNotMade()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, missing);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (testDb.isPostgres())
        QSKIP("a file of the SQLite backend");
    QTemporaryDir dir;
    const QString path = dir.filePath(relativePath);
    try {
        DatabaseConnection connection(path);
        QFAIL("a missing database was opened");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(missing), qPrintable(error.message()));
    }
    // Nothing was made in its place: no file and no folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestDatabaseSchema::fileThatIsNotADatabase()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (testDb.isPostgres())
        QSKIP("a file of the SQLite backend");
    const QString path = testDb.folder() + QStringLiteral("/beleske.db");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("Ovo nije baza podataka, samo tekst.\n").repeated(100));
    file.close();
    try {
        DatabaseConnection connection(path);
        QFAIL("a text file was opened as a database");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("nije SQLite baza podataka")), qPrintable(error.message()));
    }
    // The file itself is left as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Ovo nije baza"));
}

namespace {
// A plain connection to the test database, beside the program's own, for
// setting up what another program would have left there.
class RawDatabase
{
public:
    explicit RawDatabase(const TestDatabase &testDb)
        : m_backend(testDb.isPostgres() ? DatabaseBackend::Postgres : DatabaseBackend::Sqlite)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            testDb.isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), Name);
        if (!testDb.isPostgres())
            db.setDatabaseName(testDb.location());
        db.open();
    }
    ~RawDatabase()
    {
        {
            QSqlDatabase db = database();
            for (const QString &table : std::as_const(m_made))
                QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(table));
            db.close();
        }
        QSqlDatabase::removeDatabase(Name);
    }
    QSqlDatabase database() const { return QSqlDatabase::database(Name, false); }
    // Makes a table that is dropped again when the test ends, whatever its outcome.
    void makeTable(const QString &name)
    {
        m_made << name;
        SqlStatement::execute(database(), QStringLiteral("CREATE TABLE \"%1\" (\"broj\" INTEGER)").arg(name));
    }
    QStringList tables() const { return DatabaseSchema::tableNames(database(), m_backend); }

private:
    static inline const QString Name = QStringLiteral("kurs-test-raw");
    DatabaseBackend m_backend;
    QStringList m_made;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void TestDatabaseSchema::foreignDatabaseIsRefusedUntouched_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("one table") << QStringList{"Racuni"} << QStringList{"\"Racuni\""};
    QTest::newRow("many tables: a few are named")
        << QStringList{"Artikli", "Kupci", "Magacin", "Porudzbine", "Racuni", "Stavke", "Zaposleni"}
        << QStringList{"\"Artikli\"", "\"Kupci\"", "i još 2"};
    // Tables with the program's names but no version table were not made by it.
    QTest::newRow("a rate table without the version table") << QStringList{"Kurs"} << QStringList{"\"Kurs\""};
}

void TestDatabaseSchema::foreignDatabaseIsRefusedUntouched()
{
    QFETCH(QStringList, tables);
    QFETCH(QStringList, named);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    RawDatabase other(testDb);
    QVERIFY(other.database().isOpen());
    for (const QString &table : tables)
        other.makeTable(table);
    const QStringList before = other.tables();
    const QByteArray bytesBefore = testDb.isPostgres() ? QByteArray() : fileBytes(testDb.location());
    try {
        DatabaseConnection connection(testDb.location());
        QFAIL("another program's database was accepted");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(DatabaseConnection::placeName(testDb.location())), qPrintable(error.message()));
        for (const QString &name : named)
            QVERIFY2(error.message().contains(name), qPrintable(error.message()));
    }
    // Nothing was written: no version table, no tables of the program.
    QCOMPARE(other.tables(), before);
    if (!testDb.isPostgres())
        QCOMPARE(fileBytes(testDb.location()), bytesBefore);
}

void TestDatabaseSchema::newerSchemaIsRefused()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    const int newer = DatabaseSchema::CurrentVersion + 1;
    {
        DatabaseConnection connection(testDb.location());
        SqlStatement::execute(connection.database(), QStringLiteral("UPDATE \"KursVerzija\" SET \"verzija\" = %1")
                                                          .arg(newer));
        // The newer program does without a table this one would make again.
        SqlStatement::execute(connection.database(), QStringLiteral("DROP TABLE \"rtsVesti\""));
    }
    RawDatabase other(testDb);
    QVERIFY(other.database().isOpen());
    const QStringList before = other.tables();
    const QByteArray bytesBefore = testDb.isPostgres() ? QByteArray() : fileBytes(testDb.location());
    try {
        DatabaseConnection connection(testDb.location());
        QFAIL("a database of a newer program was accepted");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("novijom verzijom programa")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(DatabaseConnection::placeName(testDb.location())), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("šema %1").arg(newer)), qPrintable(error.message()));
    }
    // Nothing was written: the tables and the stored version are the newer program's.
    QCOMPARE(other.tables(), before);
    QVERIFY(!before.contains(QStringLiteral("rtsVesti")));
    SqlStatement version(other.database(), QStringLiteral("SELECT MAX(\"verzija\") FROM \"KursVerzija\""));
    version.exec();
    QVERIFY(version.next());
    QCOMPARE(version.value(0).toInt(), newer);
    if (!testDb.isPostgres())
        QCOMPARE(fileBytes(testDb.location()), bytesBefore);
}

namespace {
const QString Secret = QStringLiteral("Tajna-7391");

// Opens `location`, which must fail; the error and everything logged
// meanwhile must not hold the password.
void checkFailureHidesPassword(const QString &location)
{
    LogCapture log;
    QString message;
    try {
        DatabaseConnection connection(location);
        QFAIL("the connection was made");
    } catch (const KursError &error) {
        message = error.message();
    }
    QVERIFY2(!message.contains(Secret), qPrintable(message));
    QVERIFY2(message.contains(DatabaseConnection::placeName(location)), qPrintable(message));
    for (const QString &line : log.messages())
        QVERIFY2(!line.contains(Secret), qPrintable(line));
}
} // namespace

void TestDatabaseSchema::failedConnectionNeverShowsThePassword_data()
{
    QTest::addColumn<QString>("location");
    const QString refused = QUrl(LoopbackServer::refusedUrl()).authority();
    QTest::newRow("password in the address")
        << QStringLiteral("postgresql://pera:%1@%2/kurs").arg(Secret, refused);
    QTest::newRow("password as a parameter")
        << QStringLiteral("postgresql://pera@%1/kurs?sslmode=disable&password=%2").arg(refused, Secret);
    QTest::newRow("address QUrl cannot read") << QStringLiteral("postgresql://pera:%1@127.0.0.1:99999/kurs").arg(Secret);
}

void TestDatabaseSchema::failedConnectionNeverShowsThePassword()
{
    QFETCH(QString, location);
    checkFailureHidesPassword(location);
}

// The server itself refuses the password: its answer names the user, never
// the password.
void TestDatabaseSchema::wrongPasswordIsNeverShown()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (!testDb.isPostgres())
        QSKIP("needs the PostgreSQL server");
    const QString host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    if (host.startsWith(QLatin1Char('/')))
        QSKIP("the server is reached through a socket folder, which an address cannot name");
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(qEnvironmentVariableIntValue("PGPORT"));
    url.setUserName(qEnvironmentVariable("PGUSER"));
    url.setPassword(Secret);
    url.setPath(QLatin1Char('/') + qEnvironmentVariable("PGDATABASE"));
    checkFailureHidesPassword(url.toString());
}

void TestDatabaseSchema::invalidAddressIsNamed_data()
{
    QTest::addColumn<QString>("location");
    QTest::newRow("port is not a number") << "postgresql://server:pet/kurs";
    QTest::newRow("port out of range") << "postgresql://pera@server:99999/kurs";
    QTest::newRow("unclosed IPv6 address") << "postgresql://[::1/kurs";
    QTest::newRow("space in the host") << "postgresql://moj server/kurs";
    QTest::newRow("short scheme") << "postgres://server:pet/kurs";
}

void TestDatabaseSchema::invalidAddressIsNamed()
{
    QFETCH(QString, location);
    try {
        DatabaseConnection connection(location);
        QFAIL("an invalid address was opened");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(location), qPrintable(error.message()));
    }
}

void TestDatabaseSchema::shownLocationHasNoPassword_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");
    QTest::newRow("file path") << "/home/pera/Kurs.db" << "/home/pera/Kurs.db";
    QTest::newRow("url with password") << "postgresql://pera:tajna@server:5432/kurs"
                                       << "postgresql://pera@server:5432/kurs";
    QTest::newRow("url without password") << "postgresql://pera@server/kurs" << "postgresql://pera@server/kurs";
    QTest::newRow("url QUrl cannot read") << "postgresql://pera:tajna@server:99999/kurs"
                                          << "postgresql://pera@server:99999/kurs";
    QTest::newRow("password as a parameter") << "postgresql://server/kurs?password=tajna&sslmode=require"
                                             << "postgresql://server/kurs?sslmode=require";
    QTest::newRow("password as the only parameter") << "postgresql://server/kurs?password=tajna"
                                                    << "postgresql://server/kurs";
    QTest::newRow("unreadable url, password with a slash") << "postgresql://pera:ta/jna@server:99999/kurs"
                                                          << "postgresql://pera@server:99999/kurs";
    QTest::newRow("unreadable url, password with at signs") << "postgresql://pera:t@j@na@server:99999/kurs"
                                                           << "postgresql://pera@server:99999/kurs";
    QTest::newRow("unreadable url, password with a hash") << "postgresql://pera:ta#jna@server:99999/kurs"
                                                         << "postgresql://pera@server:99999/kurs";
    QTest::newRow("unreadable url, password parameter") << "postgresql://pera:tajna@server:99999/kurs?sslmode=require&password=tajna"
                                                        << "postgresql://pera@server:99999/kurs?sslmode=require";
}

void TestDatabaseSchema::shownLocationHasNoPassword()
{
    QFETCH(QString, location);
    QFETCH(QString, shown);
    QCOMPARE(DatabaseConnection::displayLocation(location), shown);
}

void TestDatabaseSchema::placeNameSaysWhereTheDatabaseIs_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("place");
    // What the address leaves out comes from PGHOST=baza.lan, PGPORT=6543, PGDATABASE=kursevi.
    QTest::newRow("file path") << "/home/pera/Kurs.db" << "/home/pera/Kurs.db";
    QTest::newRow("whole address") << "postgresql://pera:tajna@server:5433/kurs" << "server:5433/kurs";
    QTest::newRow("no port, password as a parameter") << "postgresql://pera@server/kurs?password=tajna&sslmode=require"
                                                        << "server:6543/kurs";
    QTest::newRow("nothing named") << "postgresql://" << "baza.lan:6543/kursevi";
    QTest::newRow("IPv6 server") << "postgres://[::1]:5433/kurs" << "[::1]:5433/kurs";
    QTest::newRow("address QUrl cannot read") << "postgresql://pera:tajna@server:99999/kurs"
                                              << "postgresql://pera@server:99999/kurs";
}

void TestDatabaseSchema::placeNameSaysWhereTheDatabaseIs()
{
    QFETCH(QString, location);
    QFETCH(QString, place);
    const QList<QByteArray> names{"PGHOST", "PGPORT", "PGDATABASE"};
    QList<std::optional<QByteArray>> saved;
    for (const QByteArray &name : names)
        saved.append(qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt);
    const auto restore = qScopeGuard([&] {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (saved.at(i))
                qputenv(names.at(i).constData(), *saved.at(i));
            else
                qunsetenv(names.at(i).constData());
        }
    });
    qputenv("PGHOST", "baza.lan");
    qputenv("PGPORT", "6543");
    qputenv("PGDATABASE", "kursevi");
    QCOMPARE(DatabaseConnection::placeName(location), place);
}

// A server that is not there: the message names it by host, port and
// database and says what is wrong in a few Serbian words, on one line.
void TestDatabaseSchema::refusedServerSaysSoInShortWords()
{
    const QString server = QUrl(LoopbackServer::refusedUrl()).authority();
    try {
        DatabaseConnection connection(QStringLiteral("postgresql://pera@%1/kurs").arg(server));
        QFAIL("the connection was made");
    } catch (const KursError &error) {
        QCOMPARE(error.message(), QStringLiteral("Ne mogu da otvorim bazu podataka %1/kurs: server ne prihvata vezu "
                                                 "(da li je pokrenut?).")
                                      .arg(server));
    }
}

void TestDatabaseSchema::silentServerFailsWithinTheTimeout_data()
{
    QTest::addColumn<QString>("query"); // what the address adds after "?"
    QTest::addColumn<int>("timeoutSeconds");

    QTest::newRow("the setting's time-out") << QString() << 2;
    QTest::newRow("below libpq's least") << QString() << 1;
    QTest::newRow("the address's own time-out wins") << QStringLiteral("connect_timeout=2") << 3600;
}

// A server that takes the connection and never answers must not hang the
// program: the connection fails within the time-out, and says so.
void TestDatabaseSchema::silentServerFailsWithinTheTimeout()
{
    QFETCH(QString, query);
    QFETCH(int, timeoutSeconds);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        QSKIP("QPSQL is not installed");
    // libpq's own default would decide otherwise.
    const QByteArray inheritedTimeout = qgetenv("PGCONNECT_TIMEOUT");
    qunsetenv("PGCONNECT_TIMEOUT");
    const auto restore = qScopeGuard([&] {
        if (!inheritedTimeout.isNull())
            qputenv("PGCONNECT_TIMEOUT", inheritedTimeout);
    });
    // The system accepts connections on a listening socket by itself; nothing
    // here ever reads or writes one.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const QString server = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    QString location = QStringLiteral("postgresql://pera@%1/kurs").arg(server);
    if (!query.isEmpty())
        location += QLatin1Char('?') + query;

    QElapsedTimer clock;
    clock.start();
    try {
        DatabaseConnection connection(location, DatabaseConnection::OpenMode::ExistingOnly, timeoutSeconds);
        QFAIL("the connection was made");
    } catch (const KursError &error) {
        QCOMPARE(error.message(), QStringLiteral("Ne mogu da otvorim bazu podataka %1/kurs: server nije odgovorio "
                                                 "na vreme.")
                                      .arg(server));
    }
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "tst_database.moc"
