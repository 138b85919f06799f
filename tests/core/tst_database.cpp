#include "DatabaseConnection.h"
#include "DatabaseSchema.h"
#include "KursError.h"
#include "SqlStatement.h"
#include "StoredQueries.h"
#include "TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestDatabaseSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseGetsTheSchema();
    void reopeningKeepsRows();
    void emptyRateTable();
    void storedQueriesOnRates();
    void uniqueIdentitiesRefuseDuplicates_data();
    void uniqueIdentitiesRefuseDuplicates();
    void longTextsAreStoredWhole();
    void directoryCheckFindsEqualEntry();
    void sqliteFileIsPrivate();
    void fileThatIsNotADatabase();

private:
    static void insertRate(const QSqlDatabase &db, const QDate &day, int currency, const QString &code,
                           const QString &country, double buying);
};

void TestDatabaseSchema::insertRate(const QSqlDatabase &db, const QDate &day, int currency, const QString &code,
                                    const QString &country, double buying)
{
    SqlStatement(db, QStringLiteral("INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\","
                                    " \"Oznaka\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\")"
                                    " VALUES (1, :d, :v, :z, :o, 1, :k, 0, :p)"))
        .bind(QStringLiteral(":d"), SqlValue::date(day))
        .bind(QStringLiteral(":v"), currency)
        .bind(QStringLiteral(":z"), country)
        .bind(QStringLiteral(":o"), code)
        .bind(QStringLiteral(":k"), buying)
        .bind(QStringLiteral(":p"), buying + 1)
        .exec();
}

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

void TestDatabaseSchema::reopeningKeepsRows()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        DatabaseConnection first(testDb.location());
        insertRate(first.database(), QDate(2005, 11, 14), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 84.8);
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
    insertRate(db, newest, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.1);
    insertRate(db, oldest, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 84.8);
    insertRate(db, oldest, 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.1);
    insertRate(db, newest, 756, QStringLiteral("CHF"), QStringLiteral("Švajcarska"), 53.4);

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
    SqlStatement(db, QStringLiteral("INSERT INTO \"ImenikSrbije\" VALUES ('IME', 'PREZIME', '021/1', 'ULICA', '2', 'GRAD')")).exec();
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

void TestDatabaseSchema::sqliteFileIsPrivate()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (testDb.isPostgres())
        QSKIP("a file permission of the SQLite backend");
    DatabaseConnection connection(testDb.location());
    const QFileDevice::Permissions permissions = QFileInfo(testDb.location()).permissions();
    QVERIFY(permissions & QFileDevice::ReadOwner);
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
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
    }
    // The file itself is left as it was.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("Ovo nije baza"));
}

QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "tst_database.moc"
