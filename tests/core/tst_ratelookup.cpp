/*
 * Checks how one day's rate row is found by country name or currency code, which day counts as the
 * newest, and what texts the converter gets from a row. Before each test a new TestDatabase
 * receives the lists of 21 and 22 November 2005, and the tests count on starting from just those
 * rows. Lookup results are turned into short strings by describe(), so a data row can state the
 * expected row in one text. The tests that need special cases, such as duplicates, missing fields
 * or a partly stored day, add those rows themselves before they look anything up.
 */
#include "storage/DatabaseConnection.h"
#include "base/NumberFormat.h"
#include "rates/RateLookup.h"
#include "SampleRows.h"
#include "storage/SqlStatement.h"
#include "TestDatabase.h"

#include <QtTest>

#include <memory>

namespace {

// The days of the two lists that init() imports; the expected values below hold only for these
// lists.
const QDate Day21(2005, 11, 21);
const QDate Day22(2005, 11, 22);

// "Valuta Kupovni" of the row found, or "none".
QString describe(const std::optional<RateRow> &row)
{
    if (!row)
        return QStringLiteral("none");
    // A field missing in the row shows as -1, so it differs from a stored 0 and from "none".
    // Švajcarska on the 21st gives "756 55.1236".
    return QString::number(row->valuta.value_or(-1)) + QLatin1Char(' ') + NumberFormat::toGeneralText(row->kupovni.value_or(-1));
}

} // namespace

class TestRateLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of its _data() function, so no data row sees what another one stored.
    void init();
    void cleanup();
    void lookups_data();
    void lookups();
    void lowestCurrencyNumberWins();
    void converterInputsOfARow_data();
    void converterInputsOfARow();
    void newestAndStoredDays();

private:
    // Declared before the connection, so that even without cleanup() the connection would be
    // destroyed first.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
};

void TestRateLookup::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    SampleRows::importRateList(m_connection->database(), QStringLiteral("rates/kursna-lista-2005-11-21.csv"));
    SampleRows::importRateList(m_connection->database(), QStringLiteral("rates/kursna-lista-2005-11-22.csv"));
}

void TestRateLookup::cleanup()
{
    // The connection goes before the database it is open on.
    m_connection.reset();
    m_testDb.reset();
}

void TestRateLookup::lookups_data()
{
    // Each row below must stream its values in this order and with these types. A plain string
    // literal becomes a QString read as UTF-8, which the Serbian letters depend on.
    QTest::addColumn<bool>("byCountry");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");

    QTest::newRow("country as stored") << true << Day21 << "Švajcarska" << "756 55.1236";
    QTest::newRow("country in small letters") << true << Day21 << "švajcarska" << "756 55.1236";
    QTest::newRow("country in capitals") << true << Day21 << "ŠVAJCARSKA" << "756 55.1236";
    QTest::newRow("Č and Š in small letters") << true << Day21 << "češka" << "203 2.8896";
    QTest::newRow("Đ in capitals") << true << Day21 << "MAĐARSKA" << "348 7.1";
    QTest::newRow("country in Cyrillic") << true << Day21 << "Швајцарска" << "756 55.1236";
    QTest::newRow("Cyrillic capitals with Ђ") << true << Day21 << "МАЂАРСКА" << "348 7.1";
    QTest::newRow("two words, mixed case") << true << Day21 << "velika BRITANIJA" << "826 125.4417";
    // Only the day differs from the second row, so 55.0418 instead of 55.1236 shows that the day
    // takes part in the search.
    QTest::newRow("the other day's row") << true << Day22 << "švajcarska" << "756 55.0418";
    // Case and script are evened out, but S does not stand for Š, and the next row shows that
    // spaces are not trimmed either.
    QTest::newRow("country without its diacritics") << true << Day21 << "Svajcarska" << "none";
    QTest::newRow("country with a trailing space") << true << Day21 << "Češka " << "none";
    QTest::newRow("country listed on the other day only") << true << Day22 << "Češka" << "none";
    QTest::newRow("code in a country box") << true << Day21 << "CHF" << "none";
    QTest::newRow("empty country") << true << Day21 << "" << "none";

    QTest::newRow("code as stored") << false << Day21 << "CHF" << "756 55.1236";
    QTest::newRow("code in small letters") << false << Day21 << "chf" << "756 55.1236";
    QTest::newRow("code in mixed case") << false << Day22 << "eUr" << "978 84.9012";
    // The letters are transliterated one by one: Ц, Х, Ф give C, H, F.
    QTest::newRow("code typed in Cyrillic") << false << Day21 << "ЦХФ" << "756 55.1236";
    // Here ч gives Č, so the search is for ČZK and misses CZK; the next row, with Ц, finds it.
    QTest::newRow("Cyrillic Ч is Č, not C") << false << Day21 << "чзк" << "none";
    QTest::newRow("code typed in Cyrillic, CZK") << false << Day21 << "ЦЗК" << "203 2.8896";
    QTest::newRow("code that matches nothing") << false << Day21 << "XYZ" << "none";
    QTest::newRow("empty code") << false << Day21 << "" << "none";
    // A null date must give an empty result even though EUR is listed on both days.
    QTest::newRow("no day chosen") << false << QDate() << "EUR" << "none";
}

void TestRateLookup::lookups()
{
    QFETCH(bool, byCountry);
    QFETCH(QDate, day);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    const QSqlDatabase db = m_connection->database();
    const DatabaseBackend backend = m_connection->backend();
    // Both searches take the same arguments, so one table serves both and byCountry alone picks
    // the function.
    const std::optional<RateRow> row =
        byCountry ? RateLookup::byCountry(db, backend, day, typed) : RateLookup::byCode(db, backend, day, typed);
    QCOMPARE(describe(row), found);
}

void TestRateLookup::lowestCurrencyNumberWins()
{
    const QSqlDatabase db = m_connection->database();
    const DatabaseBackend backend = m_connection->backend();
    // Two more rows of the day that match Švajcarska and CHF, one before the
    // stored Švajcarska (756) and one after it, and a row without a code.
    SampleRows::insertRate(db, Day21, 100, QStringLiteral("chf"), QStringLiteral("ŠVAJCARSKA"), 1.5, 215);
    SampleRows::insertRate(db, Day21, 900, QStringLiteral("CHF"), QStringLiteral("švajcarska"), 9.5, 215);
    // The code is a null QString variant, to be stored as a missing value rather than as an empty
    // text.
    SampleRows::insertRate(db, Day21, 950, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("Bez oznake"), 3.5, 215);

    // Three rows match: 756 was stored first, then 100, then 900. Getting 100 shows that the
    // currency number decides, not the order of insertion.
    QCOMPARE(describe(RateLookup::byCountry(db, backend, Day21, QStringLiteral("Švajcarska"))), QStringLiteral("100 1.5"));
    QCOMPARE(describe(RateLookup::byCode(db, backend, Day21, QStringLiteral("CHF"))), QStringLiteral("100 1.5"));
    // An empty box finds nothing, not the row whose code is missing.
    QCOMPARE(describe(RateLookup::byCode(db, backend, Day21, QString())), QStringLiteral("none"));
    // The missing code does not hide the row from a search by country.
    QCOMPARE(describe(RateLookup::byCountry(db, backend, Day21, QStringLiteral("bez OZNAKE"))),
             QStringLiteral("950 3.5"));
}

void TestRateLookup::newestAndStoredDays()
{
    const QSqlDatabase db = m_connection->database();
    QCOMPARE(RateLookup::newestDay(db), Day22);
    QCOMPARE(RateLookup::newestWholeDay(db), Day22);
    QVERIFY(RateLookup::hasDay(db, Day21));
    QVERIFY(!RateLookup::hasDay(db, Day21.addDays(-1)));

    // A newer day stored in part: the newest day, but not the newest whole one.
    const QDate day23 = Day22.addDays(1);
    SampleRows::insertRate(db, day23, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 85.0);
    // This entry marks the day as incomplete. The single EUR row alone would not tell
    // newestWholeDay() that more was expected.
    SqlStatement(db, QStringLiteral("INSERT INTO \"KursNepotpuniDani\" (\"Datum\", \"Ocekivano\") VALUES (:d, 25)"))
        .bind(QStringLiteral(":d"), SqlValue::date(day23))
        .exec();
    QCOMPARE(RateLookup::newestDay(db), day23);
    QCOMPARE(RateLookup::newestWholeDay(db), Day22);

    // Without any rates: no day at all.
    SqlStatement::execute(db, QStringLiteral("DELETE FROM \"Kurs\""));
    // The entry for the incomplete day is still in its own table here, and it must not count as a
    // day with rates.
    QVERIFY(!RateLookup::newestDay(db).isValid());
    QVERIFY(!RateLookup::hasDay(db, Day22));
}

void TestRateLookup::converterInputsOfARow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts"); // unit, buying, middle, selling
    QTest::addColumn<QString>("shownMiddle");
    QTest::addColumn<bool>("computed");

    // The middle rate is stored as 0, so the shown one is the mean: (84.8237 + 86.5367) / 2 =
    // 85.6802.
    QTest::newRow("unit of one") << "EUR" << QStringList{"1", "84.8237", "0", "86.5367"} << "85.6802" << true;
    QTest::newRow("unit of a hundred") << "HUF" << QStringList{"100", "7.1", "0", "7.2"} << "7.15" << true;
    // The mean of 5 and 7 would be 6, so 5.5 can only be the stored value.
    QTest::newRow("stored middle rate") << "YYY" << QStringList{"1", "5", "5.5", "7"} << "5.5" << false;
    // A middle rate of 0 stays 0 when there is no buying and selling rate to compute it from, and
    // it is then not reported as computed.
    QTest::newRow("missing fields are empty, zero is not") << "XXX" << QStringList{"", "", "0", ""} << "0" << false;
    QTest::newRow("no row") << "XYZ" << QStringList{"", "", "", ""} << "" << false;
}

// The page's labels and "kurs-cli convert" take the same texts from a row;
// the middle rate they show is computed where 0 is stored.
void TestRateLookup::converterInputsOfARow()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    QFETCH(QString, shownMiddle);
    QFETCH(bool, computed);
    const QSqlDatabase db = m_connection->database();
    // Written as plain SQL because unit, buying and selling rate must stay NULL, while the middle
    // rate is a real 0.
    SqlStatement(db, QStringLiteral("INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\","
                                    " \"Oznaka\", \"Srednji\") VALUES (215, :d, 999, 'Nigde', 'XXX', 0)"))
        .bind(QStringLiteral(":d"), SqlValue::date(Day21))
        .exec();
    SampleRows::insertRate(db, {215, Day21, 998, QStringLiteral("YYY"), QStringLiteral("Negde"), 1, 5, 5.5, 7});
    const std::optional<RateRow> row = RateLookup::byCode(db, m_connection->backend(), Day21, code);
    const RateConverter::RateTexts rates = RateLookup::rateTexts(row);
    QCOMPARE((QStringList{rates.unit, rates.buying, rates.middle, rates.selling}), texts);

    // Starts as the opposite of the expected value, so the check below fails if shownRateTexts()
    // leaves the flag untouched.
    bool middleComputed = !computed;
    const RateConverter::RateTexts shown = RateLookup::shownRateTexts(row, &middleComputed);
    // Only the middle rate may differ between the two functions; the other three texts must be the
    // same.
    QCOMPARE((QStringList{shown.unit, shown.buying, shown.middle, shown.selling}),
             (QStringList{texts.at(0), texts.at(1), shownMiddle, texts.at(3)}));
    QCOMPARE(middleComputed, computed);
}

QTEST_GUILESS_MAIN(TestRateLookup)
#include "tst_ratelookup.moc"
