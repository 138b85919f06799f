/*
 * Checks how the lines of a rate list become rows of "Kurs". ImportRateList() skips the header and
 * reads eight fields from each line. It then inserts the row or updates the one with the same day
 * and currency. A bad line or a refused row ends the import but keeps the rows before it, while a
 * failed commit keeps nothing. Inside a caller's transaction the caller decides. Most tests
 * compare the whole table through storedRows(); the rest read dates directly or fix the clock.
 */
#include "base/Clock.h"
#include "base/Cp1250.h"
#include "CommitFault.h"
#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "rates/RateListImport.h"
#include "rates/RateFreshness.h"
#include "rates/RateLookup.h"
#include "storage/SqlStatement.h"
#include "TestData.h"
#include "TestDatabase.h"
#include "base/TextLines.h"

#include <QtTest>
#include <memory>

namespace {

const QString Header = QStringLiteral(
    "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,Prodajni kurs,");
// Like the bank's lines, these end in a comma, which makes an empty ninth field.
const QString EuroLine = QStringLiteral("215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,");
const QString DollarLine = QStringLiteral("215,21.11.2005,840,SAD,USD,1,72.1813,73.6395,");

} // namespace

class TestRateListImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void storesLineAsItStands_data();
    void storesLineAsItStands();
    void sameAnswerTwiceUpdates();
    void sameKeyTwiceInOneAnswer();
    void badLineStopsImport_data();
    void badLineStopsImport();
    void listNotKeptStoresNothing_data();
    void listNotKeptStoresNothing();
    void callerTransactionDecides_data();
    void callerTransactionDecides();
    void refusedRowKeepsRowsBefore_data();
    void refusedRowKeepsRowsBefore();
    void partOfAListLeavesItsDayIncomplete_data();
    void partOfAListLeavesItsDayIncomplete();
    void rateNeverStoredInfinite();
    void longFieldQuotedShort();
    void dateIgnoresUserLocale();
    void bankDate_data();
    void bankDate();
    void shortYearFollowsTheClock_data();
    void shortYearFollowsTheClock();

private:
    // Makes the database refuse every row of "Kurs" for currency 840.
    void refuseDollar() const;

    // Every row of "Kurs" as "Broj|Datum|Valuta|Naziv zemlje|Oznaka|Vazi za|Kupovni|Srednji|Prodajni".
    QStringList storedRows() const;

    // The connection is declared last so that it is destroyed first.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
};

void TestRateListImport::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
}

void TestRateListImport::cleanup()
{
    // The fixed time belongs to the whole process, not to one test. It is cleared here because
    // cleanup() runs after a failed test too.
    Clock::reset();
    m_connection.reset();
    m_testDb.reset();
}

QStringList TestRateListImport::storedRows() const
{
    // Sorting makes the result independent of the order of storing: the dollar (840) always comes
    // before the euro (978), even when the euro was imported first.
    SqlStatement query(m_connection->database(),
                       QStringLiteral("SELECT \"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\", \"Oznaka\","
                                      " \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\" FROM \"Kurs\""
                                      " ORDER BY \"Datum\", \"Valuta\""));
    query.exec();
    QStringList rows;
    while (query.next()) {
        // Rates are printed in their general form, so 84.82370 reads 84.8237 and the middle rate
        // that the list does not give reads 0.
        rows << QStringList{query.value(0).toString(),
                            SqlValue::toDate(query.value(1)).toString(Qt::ISODate),
                            query.value(2).toString(),
                            query.value(3).toString(),
                            query.value(4).toString(),
                            query.value(5).toString(),
                            NumberFormat::toGeneralText(query.value(6).toDouble()),
                            NumberFormat::toGeneralText(query.value(7).toDouble()),
                            NumberFormat::toGeneralText(query.value(8).toDouble())}
                    .join(u'|');
    }
    return rows;
}

void TestRateListImport::storesLineAsItStands_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");

    // The list has no middle rate; 0 is stored in its place, and RateHistory takes that as a sign
    // to compute one.
    QTest::newRow("eight fields, middle rate 0")
        << "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367" << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367";
    QTest::newRow("ending in a comma")
        << "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367," << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367";
    // Empty fields past the eighth are allowed in any number; only text from the tenth on is an
    // error.
    QTest::newRow("ending in several commas")
        << "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,,,," << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367";
    // The ninth field is skipped, so a remark there does no harm. The same text one field further
    // would stop the import.
    QTest::newRow("text in the ninth field is not read")
        << "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,napomena" << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367";
    QTest::newRow("apostrophe in the country")
        << QStringLiteral("215,21.11.2005,384,Côte d'Ivoire,XOF,100,12.9,13.1,")
        << QStringLiteral("215|2005-11-21|384|Côte d'Ivoire|XOF|100|12.9|0|13.1");
    // Text is stored untrimmed, so the code keeps its space.
    QTest::newRow("leading space before the code")
        << "215,21.11.2005,756,Švajcarska, CHF,1,55.1236,56.2372,"
        << QStringLiteral("215|2005-11-21|756|Švajcarska| CHF|1|55.1236|0|56.2372");
    // Quotes have no meaning in this format. They are kept as characters, and a comma between them
    // would still divide fields.
    QTest::newRow("double quotes belong to the text")
        << "215,21.11.2005,840,\"SAD\",\"USD\",1,72.1813,73.6395,"
        << "215|2005-11-21|840|\"SAD\"|\"USD\"|1|72.1813|0|73.6395";
    // The text comes back unchanged, and the comparison of the whole table shows that nothing in
    // it was run.
    QTest::newRow("statement text in a field stays text")
        << "215,21.11.2005,840,SAD'); DELETE FROM \"Kurs\"; --,USD,1,72.1813,73.6395,"
        << "215|2005-11-21|840|SAD'); DELETE FROM \"Kurs\"; --|USD|1|72.1813|0|73.6395";
    QTest::newRow("trailing zeros and exponent")
        << "215,21.11.2005,978,EMU,EUR,1,84.82370,1e2," << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|100";
    // The rate has 20 significant digits and is rounded to 15, which leaves 84.8237.
    QTest::newRow("rate beyond 15 digits keeps 15")
        << "215,21.11.2005,978,EMU,EUR,1,84.823700000000000009,86.5367,"
        << "215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367";
    QTest::newRow("one-digit day and month")
        << "37,1.3.2006,978,EMU,EUR,1,84.8237,86.5367," << "37|2006-03-01|978|EMU|EUR|1|84.8237|0|86.5367";
    // Has exactly 15 digits, so rounding does not change it. The largest double itself rounds up
    // and is refused, as badLineStopsImport_data() shows.
    QTest::newRow("largest rate that stays finite")
        << "215,21.11.2005,978,EMU,EUR,1,1.79769313486231e308,86.5367,"
        << "215|2005-11-21|978|EMU|EUR|1|1.79769313486231E308|0|86.5367";
    // Country and code may be empty, but an empty number or date is an error.
    QTest::newRow("empty country and code")
        << "215,21.11.2005,999,,,1,1.5,1.6," << "215|2005-11-21|999|||1|1.5|0|1.6";
}

void TestRateListImport::storesLineAsItStands()
{
    QFETCH(QString, line);
    QFETCH(QString, row);
    const RateImportCounts counts = ImportRateList(m_connection->database(), {Header, line});
    QCOMPARE(counts.inserted, 1);
    QCOMPARE(counts.updated, 0);
    QCOMPARE(storedRows(), QStringList{row});
}

void TestRateListImport::sameAnswerTwiceUpdates()
{
    const QStringList lines =
        TextLines::split(Cp1250::decode(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"))));
    // The header and 12 currencies. The final line break must not add an empty line, because the
    // import would stop at it.
    QCOMPARE(lines.size(), 13);

    RateImportCounts counts = ImportRateList(m_connection->database(), lines);
    QCOMPARE(counts.inserted, 12);
    QCOMPARE(counts.updated, 0);
    const QStringList first = storedRows();
    QCOMPARE(first.size(), 12);
    QVERIFY(first.contains(QStringLiteral("215|2005-11-21|203|Češka|CZK|1|2.8896|0|2.948")));
    QVERIFY(first.contains(QStringLiteral("215|2005-11-21|36|Australija|AUD|1|52.9871|0|54.0575")));

    // The bank corrects a rate: fetching the day again updates, never duplicates.
    QStringList corrected = lines;
    // Index 0 is the header, so this replaces the first currency line.
    corrected[1] = QStringLiteral("215,21.11.2005,978,EMU,EUR,1,84.9,86.6,");
    counts = ImportRateList(m_connection->database(), corrected);
    QCOMPARE(counts.inserted, 0);
    // All 12 count as updated although only one rate differs: the count tells which rows existed,
    // not which changed.
    QCOMPARE(counts.updated, 12);
    const QStringList second = storedRows();
    QCOMPARE(second.size(), 12);
    QVERIFY(second.contains(QStringLiteral("215|2005-11-21|978|EMU|EUR|1|84.9|0|86.6")));
    QVERIFY(!second.contains(QStringLiteral("215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367")));
}

void TestRateListImport::sameKeyTwiceInOneAnswer()
{
    const RateImportCounts counts = ImportRateList(
        m_connection->database(), {Header, EuroLine, QStringLiteral("216,21.11.2005,978,EMU,EUR,1,85,87,")});
    QCOMPARE(counts.inserted, 1);
    QCOMPARE(counts.updated, 1);
    QCOMPARE(storedRows(), QStringList{QStringLiteral("216|2005-11-21|978|EMU|EUR|1|85|0|87")});
}

void TestRateListImport::badLineStopsImport_data()
{
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<int>("field");

    // An empty line is a single empty field. The missing second field is reported before the
    // content of the first is looked at.
    QTest::newRow("empty line") << "" << 2;
    // The ninth field is empty and the tenth holds x. Only the ninth is skipped, so text after it
    // means that the fields have shifted.
    QTest::newRow("text after the ninth comma") << "215,21.11.2005,756,Švajcarska,CHF,1,55.1,56.2,,x" << 10;
    QTest::newRow("seven fields") << "215,21.11.2005,756,Švajcarska,CHF,1,55.1" << 8;
    QTest::newRow("rate in double quotes") << "215,21.11.2005,756,Švajcarska,CHF,1,\"55.1\",56.2," << 7;
    // 55,1,56,2 fills fields 7 to 10. Without the check of the tenth, 55 and 1 would be stored as
    // the buying and selling rates.
    QTest::newRow("comma as decimal separator shifts the fields")
        << "215,21.11.2005,756,Švajcarska,CHF,1,55,1,56,2," << 10;
    QTest::newRow("date in another form") << "215,2005-11-21,756,Švajcarska,CHF,1,55.1,56.2," << 2;
    // The form is right, but November has 30 days; the date is refused and not moved on to 1
    // December.
    QTest::newRow("no such day") << "215,31.11.2005,756,Švajcarska,CHF,1,55.1,56.2," << 2;
    QTest::newRow("currency number not a number") << "215,21.11.2005,75x,Švajcarska,CHF,1,55.1,56.2," << 3;
    QTest::newRow("unit not a number") << "215,21.11.2005,756,Švajcarska,CHF,sto,55.1,56.2," << 6;
    QTest::newRow("list number missing") << ",21.11.2005,756,Švajcarska,CHF,1,55.1,56.2," << 1;
    // 15 digits of the largest double round up past it.
    QTest::newRow("largest double") << "215,21.11.2005,756,Švajcarska,CHF,1,1.7976931348623157e308,56.2," << 7;
    // Overflows on reading, whereas the row above can be read as a double and fails only when
    // rounded to 15 digits.
    QTest::newRow("rate beyond a double") << "215,21.11.2005,756,Švajcarska,CHF,1,55.1,1e400," << 8;
    // Kept as a QChar and joined to the text, which puts a real NUL inside the line.
    const QChar nul(u'\0');
    QTest::newRow("NUL in the country") << QStringLiteral("215,21.11.2005,756,Švaj") + nul + "carska,CHF,1,55.1,56.2,"
                                        << 4;
    QTest::newRow("NUL in a rate") << QStringLiteral("215,21.11.2005,756,Švajcarska,CHF,1,55.1") + nul + ",56.2,"
                                   << 7;
    // Text in the ninth field is skipped, but a NUL is refused even there.
    QTest::newRow("NUL in the ninth field") << QStringLiteral("215,21.11.2005,756,Švajcarska,CHF,1,55.1,56.2,") + nul
                                            << 9;
}

void TestRateListImport::badLineStopsImport()
{
    QFETCH(QString, badLine);
    QFETCH(int, field);
    try {
        ImportRateList(m_connection->database(), {Header, EuroLine, badLine, DollarLine});
        QFAIL("the import went past a bad line");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("red 3,")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(QStringLiteral("polje %1").arg(field)), qPrintable(error.message()));
    }
    // The line before stays stored; the bad line and those after leave nothing.
    QCOMPARE(storedRows(), QStringList{QStringLiteral("215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367")});
}

void TestRateListImport::listNotKeptStoresNothing_data()
{
    QTest::addColumn<bool>("locked"); // else the commit is refused
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("lineError"); // the failing line's own error, if any

    const QString badLine = QStringLiteral("215,21.11.2005,756,Švajcarska,CHF,1,55.1,");
    // Every line is accepted here and the failure comes only at the end, so success must not be
    // reported before the commit.
    QTest::newRow("commit refused") << false << QStringList{Header, EuroLine, DollarLine} << QString();
    QTest::newRow("commit refused after a bad line")
        << false << QStringList{Header, EuroLine, DollarLine, badLine} << QStringLiteral("red 4");
    QTest::newRow("file locked by another program") << true << QStringList{Header, EuroLine, DollarLine} << QString();
}

void TestRateListImport::listNotKeptStoresNothing()
{
    QFETCH(bool, locked);
    QFETCH(QStringList, lines);
    QFETCH(QString, lineError);
    const QSqlDatabase db = m_connection->database();
    std::unique_ptr<DatabaseConnection> other;
    std::unique_ptr<CommitFault> fault;
    if (locked) {
        // The lock used below covers a whole SQLite file, and a server has no counterpart to it.
        if (m_testDb->isPostgres())
            QSKIP("a server waits for a row lock statement by statement");
        // The import would otherwise wait as long as the connection's own setting allows; 200
        // milliseconds keeps the test short.
        SqlStatement::execute(db, QStringLiteral("PRAGMA busy_timeout = 200"));
        other = std::make_unique<DatabaseConnection>(m_testDb->location());
        // Takes the write lock at once. A plain BEGIN takes none until its first write, and the
        // import would get through.
        SqlStatement::execute(other->database(), QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        fault = std::make_unique<CommitFault>(db, QStringLiteral("Kurs"));
    }
    try {
        ImportRateList(db, lines);
        QFAIL("a list the database did not keep was reported as stored");
    } catch (const KursError &error) {
        // The user has to learn which database failed: a server's is known by its name, a file by
        // its path.
        const QString name = m_testDb->isPostgres() ? db.databaseName() : m_testDb->location();
        QVERIFY2(error.message().contains(name), qPrintable(error.message()));
        if (!lineError.isEmpty())
            QVERIFY2(error.message().contains(lineError), qPrintable(error.message()));
    }
    // The other connection gives up its lock before the table is read.
    if (other)
        SqlStatement::execute(other->database(), QStringLiteral("ROLLBACK"));
    // Unlike after a bad line alone, the rows before the error are gone too, because their commit
    // failed.
    QVERIFY(storedRows().isEmpty());
}

// When the caller has a transaction open, the import leaves it open. The same two rows are then
// kept or lost by the caller's last statement alone.
void TestRateListImport::callerTransactionDecides_data()
{
    QTest::addColumn<bool>("callerCommits");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("caller commits") << true
                                    << QStringList{QStringLiteral("215|2005-11-21|840|SAD|USD|1|72.1813|0|73.6395"),
                                                   QStringLiteral("215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367")};
    QTest::newRow("caller rolls back") << false << QStringList();
}

void TestRateListImport::callerTransactionDecides()
{
    QFETCH(bool, callerCommits);
    QFETCH(QStringList, stored);
    const QSqlDatabase db = m_connection->database();
    SqlStatement::execute(db, QStringLiteral("BEGIN"));
    // A bad line inside the caller's transaction keeps the lines before it
    // there too, and the caller's transaction goes on.
    QVERIFY_THROWS_EXCEPTION(KursError, ImportRateList(db, {Header, EuroLine, DollarLine, QStringLiteral("x")}));
    // After an unhandled error PostgreSQL refuses every further statement of a transaction. This
    // harmless one shows that the caller's is still usable.
    SqlStatement::execute(db, QStringLiteral("SELECT 1"));
    SqlStatement::execute(db, callerCommits ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    QCOMPARE(storedRows(), stored);
}

// The refusal comes from the database and not from reading the line, so the import meets the error
// after the fields have passed its own checks.
void TestRateListImport::refuseDollar() const
{
    const QSqlDatabase db = m_connection->database();
    if (m_testDb->isPostgres()) {
        // PostgreSQL needs a function for a trigger. Its exception spoils the surrounding
        // transaction until a return to a savepoint, so rows before it do not survive in a
        // caller's transaction by themselves.
        SqlStatement::execute(db, QStringLiteral("CREATE OR REPLACE FUNCTION \"odbij_dolar\"() RETURNS trigger LANGUAGE plpgsql AS"
                                                 " $$ BEGIN RAISE EXCEPTION 'dolar odbijen'; END $$"));
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"odbij_dolar\" BEFORE INSERT ON \"Kurs\" FOR EACH ROW"
                                                 " WHEN (NEW.\"Valuta\" = 840) EXECUTE FUNCTION \"odbij_dolar\"()"));
    } else {
        // ABORT undoes only the refused statement and leaves the transaction open, so rows stored
        // before it remain.
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"odbij_dolar\" BEFORE INSERT ON \"Kurs\""
                                                 " WHEN NEW.\"Valuta\" = 840 BEGIN SELECT RAISE(ABORT, 'dolar odbijen'); END"));
    }
}

void TestRateListImport::refusedRowKeepsRowsBefore_data()
{
    QTest::addColumn<bool>("callerTransaction");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("failingLine");
    QTest::addColumn<QStringList>("stored");

    const QString franc = QStringLiteral("215,21.11.2005,756,Švajcarska,CHF,1,55.1,56.2,");
    const QStringList euroOnly{QStringLiteral("215|2005-11-21|978|EMU|EUR|1|84.8237|0|86.5367")};
    QTest::newRow("second row refused") << false << QStringList{Header, EuroLine, DollarLine, franc}
                                        << QStringLiteral("red 3") << euroOnly;
    // The refused row comes first, so there is nothing before it to keep, and the good euro line
    // after it is not tried.
    QTest::newRow("first row refused") << false << QStringList{Header, DollarLine, EuroLine}
                                       << QStringLiteral("red 2") << QStringList();
    QTest::newRow("in the caller's transaction") << true << QStringList{Header, EuroLine, DollarLine, franc}
                                                 << QStringLiteral("red 3") << euroOnly;
}

void TestRateListImport::refusedRowKeepsRowsBefore()
{
    QFETCH(bool, callerTransaction);
    QFETCH(QStringList, lines);
    QFETCH(QString, failingLine);
    QFETCH(QStringList, stored);
    refuseDollar();
    const QSqlDatabase db = m_connection->database();
    if (callerTransaction)
        SqlStatement::execute(db, QStringLiteral("BEGIN"));
    try {
        ImportRateList(db, lines);
        QFAIL("a refused row was reported as stored");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(failingLine), qPrintable(error.message()));
        // The database's own words must reach the user together with the line number.
        QVERIFY2(error.message().contains(QStringLiteral("dolar odbijen")), qPrintable(error.message()));
    }
    // PostgreSQL turns the COMMIT of a failed transaction into a rollback, so the euro row is
    // there afterwards only if the import left the transaction in order.
    if (callerTransaction)
        SqlStatement::execute(db, QStringLiteral("COMMIT"));
    QCOMPARE(storedRows(), stored);
    // The list is whole again once the database takes it.
    SqlStatement::execute(db, QStringLiteral("DROP TRIGGER \"odbij_dolar\"")
                                  + (m_testDb->isPostgres() ? QStringLiteral(" ON \"Kurs\"") : QString()));
    const RateImportCounts counts = ImportRateList(db, lines);
    // The sum is compared because the split differs: with the euro already stored it is 1 updated
    // and 2 inserted, and after a refused first row both are inserted.
    QCOMPARE(counts.inserted + counts.updated, lines.size() - 1);
}

void TestRateListImport::partOfAListLeavesItsDayIncomplete_data()
{
    QTest::addColumn<bool>("storedWholeBefore");
    QTest::addColumn<QString>("note");
    // A new day stored in part names what it holds; a whole day that a later
    // import breaks off keeps all its rows and stays whole.
    QTest::newRow("new day") << false
                             << QStringLiteral("Kursna lista za 21.11.2005. nije potpuna: sačuvano 1 od 3 redova.");
    // The day already holds all three rows, and a broken second import takes none away, so there
    // is nothing to report.
    QTest::newRow("day stored whole before") << true << QString();
}

void TestRateListImport::partOfAListLeavesItsDayIncomplete()
{
    QFETCH(bool, storedWholeBefore);
    QFETCH(QString, note);
    const QSqlDatabase db = m_connection->database();
    const QDate day(2005, 11, 21);
    const QString franc = QStringLiteral("215,21.11.2005,756,Švajcarska,CHF,1,55.1,56.2,");
    const QStringList whole{Header, EuroLine, DollarLine, franc};
    if (storedWholeBefore)
        ImportRateList(db, whole);
    QStringList broken = whole;
    broken[2] = QStringLiteral("215,21.11.2005,840,SAD,USD,1,sedamdeset,73.6395,");
    QVERIFY_THROWS_EXCEPTION(KursError, ImportRateList(db, broken));

    QCOMPARE(RateLookup::incompleteNote(db, day), note);
    // Asked as of the next day, 22 November. A day stored in part does not count as current, so
    // the user is not told that the rates are up to date.
    const RateFreshness freshness = RateFreshness::ofStoredDays(db, m_connection->backend(), day.addDays(1));
    QCOMPARE(freshness.isCurrent(), storedWholeBefore);

    // A whole import completes the day.
    ImportRateList(db, whole);
    // The note is not permanent: a whole import of the same day clears it.
    QCOMPARE(RateLookup::incompleteNote(db, day), QString());
    QVERIFY(RateFreshness::ofStoredDays(db, m_connection->backend(), day.addDays(1)).isCurrent());
}

void TestRateListImport::rateNeverStoredInfinite()
{
    try {
        // To 15 digits this is 1.79769313486232e308, just above the largest double,
        // 1.7976931348623157e308. Rounding would thus turn a readable number into infinity.
        ImportRateList(m_connection->database(),
                       {Header, QStringLiteral("215,21.11.2005,978,EMU,EUR,1,84.8237,1.7976931348623157e308,")});
        QFAIL("a rate that rounds to infinity was stored");
    } catch (const KursError &error) {
        // The message quotes the text as it came, not the rounded value, so it can be found in the
        // list.
        QCOMPARE(error.message(), QStringLiteral("Greška u kursnoj listi, red 2, polje 8 (Prodajni):"
                                                 " \"1.7976931348623157e308\" je prevelik broj."));
    }
    QVERIFY(storedRows().isEmpty());
}

void TestRateListImport::longFieldQuotedShort()
{
    // Over ten million digits. The x added after them makes the field no number at all, so the
    // error differs from that of a number too large.
    const QString huge(10 * 1024 * 1024, u'7');
    try {
        ImportRateList(m_connection->database(),
                       {Header, QStringLiteral("215,21.11.2005,978,EMU,EUR,1,84.8237,") + huge + QStringLiteral("x,")});
        QFAIL("a rate of letters was stored");
    } catch (const KursError &error) {
        // Only the first 80 characters and an ellipsis are quoted, which keeps the message
        // readable however long the field is.
        QCOMPARE(error.message(), QStringLiteral("Greška u kursnoj listi, red 2, polje 8 (Prodajni): \"")
                                      + QString(80, u'7') + QStringLiteral("…\" nije broj."));
    }
}

void TestRateListImport::dateIgnoresUserLocale()
{
    const QLocale before;
    // Read the American way, 03.01.2006 would be 1 March; the bank means 3 January.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    try {
        ImportRateList(m_connection->database(), {Header, QStringLiteral("1,03.01.2006,978,EMU,EUR,1,84,86,")});
    } catch (...) {
        // The default locale holds for the whole process, so it is restored on an error too before
        // the error goes on.
        QLocale::setDefault(before);
        throw;
    }
    QLocale::setDefault(before);
    QCOMPARE(storedRows(), QStringList{QStringLiteral("1|2006-01-03|978|EMU|EUR|1|84|0|86")});
}

void TestRateListImport::bankDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // invalid: not a date

    // With 1 June 2025 as today, years of two digits fall between 1975 and 2074.
    QTest::newRow("bank form") << "21.11.2005" << QDate(2005, 11, 21);
    QTest::newRow("one digit each") << "1.3.2006" << QDate(2006, 3, 1);
    // Spaces are allowed around the numbers and the stops, also at both ends.
    QTest::newRow("spaces before numbers and stops") << " 21 . 11 . 2005 " << QDate(2005, 11, 21);
    // One stop may follow the last number, as in a date written in Serbian; a second one is
    // refused below.
    QTest::newRow("one trailing stop") << "21.11.2005." << QDate(2005, 11, 21);
    // Without a year the current one is taken, even though 21 November 2025 is still ahead of the
    // given day.
    QTest::newRow("two numbers take this year") << "21.11" << QDate(2025, 11, 21);
    QTest::newRow("two numbers and a stop") << "21.11." << QDate(2025, 11, 21);
    QTest::newRow("two-digit year in this century") << "21.11.05" << QDate(2005, 11, 21);
    // 75 is the oldest year of the range and 74 the newest, so neighbouring numbers land 99 years
    // apart.
    QTest::newRow("two-digit year fifty years back") << "21.11.75" << QDate(1975, 11, 21);
    QTest::newRow("two-digit year ahead") << "21.11.74" << QDate(2074, 11, 21);
    QTest::newRow("leap day") << "29.02.2008" << QDate(2008, 2, 29);

    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("one number") << "21" << QDate();
    QTest::newRow("hyphens") << "21-11-2005" << QDate();
    // Read from the left, 2005 would be the day, and it is not taken as a year by its length.
    QTest::newRow("ISO order") << "2005.11.21" << QDate();
    QTest::newRow("month 13") << "21.13.2005" << QDate();
    QTest::newRow("no leap day") << "29.02.2005" << QDate();
    QTest::newRow("two trailing stops") << "21.11.2005.." << QDate();
    QTest::newRow("text after the date") << "21.11.2005 x" << QDate();
    QTest::newRow("time after the date") << "21.11.2005 10:00" << QDate();
    // Only digits make a number here; a sign is not read as part of one.
    QTest::newRow("signed day") << "-1.11.2005" << QDate();
}

void TestRateListImport::bankDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // Today is passed in, so these rows do not depend on the clock. An import takes it from Clock,
    // which the next test covers.
    const std::optional<QDate> read = RateListImport::toBankDate(text, QDate(2025, 6, 1));
    QCOMPARE(read.has_value(), date.isValid());
    // The line above has shown that both agree, so the value is read only when there is one.
    if (date.isValid())
        QCOMPARE(*read, date);
}

// A year of one or two digits is the one between fifty years before and
// forty-nine after the current year: the import reads "now" from the clock.
void TestRateListImport::shortYearFollowsTheClock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("stored");

    // One second separates this from the next value, but the range of years moves from 1999-2098
    // to 2000-2099. So 99 means 1999 before midnight and 2099 after it.
    const QDateTime lastOf2049(QDate(2049, 12, 31), QTime(23, 59, 59));
    const QDateTime firstOf2050(QDate(2050, 1, 1), QTime(0, 0, 0));
    // Gives the range 1949-2048: 49 is its first year, 48 its last, and 00 is the very next year.
    const QDateTime lastOf1999(QDate(1999, 12, 31), QTime(23, 59, 59));
    QTest::newRow("2049: 99 is fifty years back") << lastOf2049 << "1.1.99" << "1999-01-01";
    QTest::newRow("2049: 98 is ahead") << lastOf2049 << "1.1.98" << "2098-01-01";
    QTest::newRow("2050: 99 is ahead") << firstOf2050 << "1.1.99" << "2099-01-01";
    QTest::newRow("2050: 00 is fifty years back") << firstOf2050 << "1.1.00" << "2000-01-01";
    QTest::newRow("1999: 00 is ahead") << lastOf1999 << "1.1.00" << "2000-01-01";
    QTest::newRow("1999: 49 is fifty years back") << lastOf1999 << "1.1.49" << "1949-01-01";
    QTest::newRow("1999: 48 is ahead") << lastOf1999 << "1.1.48" << "2048-01-01";
    // A single digit follows the same rule: 5 is 2005, not the year 5.
    QTest::newRow("one digit") << lastOf1999 << "1.1.5" << "2005-01-01";
    QTest::newRow("no year is this year") << firstOf2050 << "21.11" << "2050-11-21";
    // 1999 lies outside the range for 2050, but a year written in full is not moved.
    QTest::newRow("four digits stay") << firstOf2050 << "21.11.1999" << "1999-11-21";
}

void TestRateListImport::shortYearFollowsTheClock()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, stored);
    // Must come before the import, which asks the clock for the current year; cleanup() sets the
    // clock free again.
    Clock::setFixedForTesting(now);
    ImportRateList(m_connection->database(), {Header, QStringLiteral("1,%1,978,EMU,EUR,1,84,86,").arg(date)});
    QCOMPARE(storedRows(), QStringList{QStringLiteral("1|%1|978|EMU|EUR|1|84|0|86").arg(stored)});
}

QTEST_GUILESS_MAIN(TestRateListImport)
#include "tst_ratelistimport.moc"
