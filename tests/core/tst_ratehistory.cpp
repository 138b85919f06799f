/*
 * Checks how stored exchange rates come back as a history, how two of them make a cross rate, and
 * how a history is written as CSV. init() fills a database through ImportRateList(), and the
 * history tests then read it with RateHistory through the same connection. The import stores no
 * middle rate, so the expected series hold computed ones unless a test writes its own. The tests
 * of the middle rate, the cross rate and the nearest day build their input in memory and never
 * look at the stored rows.
 */
#include "rates/CrossRate.h"
#include "storage/DatabaseConnection.h"
#include "rates/MiddleRate.h"
#include "rates/RateHistory.h"
#include "rates/RateHistoryCsv.h"
#include "rates/RateListImport.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Rows of the bank's list: date, currency number, country, code, unit, buying, selling.
QStringList list(const QStringList &rows)
{
    // The import does not read the first line, so each list needs one in front. Without it the
    // first currency would be taken for the header and lost.
    return QStringList{QStringLiteral("Broj,Datum,Sifra,Naziv,Oznaka,Vazi za,Kupovni,Prodajni,")} + rows;
}

} // namespace

class TestRateHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after every data row of every test function. A
    // test may therefore change the stored rates, as seriesKeepsAStoredMiddleRate() does, without
    // upsetting the tests that follow.
    void init();
    void cleanup();

    void shownMiddleRate_data();
    void shownMiddleRate();
    void crossRate_data();
    void crossRate();
    void seriesPerUnitOldestFirst();
    void seriesKeepsAStoredMiddleRate();
    void seriesOfAPeriod_data();
    void seriesOfAPeriod();
    void currencyByCode_data();
    void currencyByCode();
    void currenciesInSerbianOrder();
    void nearestDay_data();
    void nearestDay();
    void csvReadsBack();

private:
    // Members are destroyed in reverse order, so the connection still goes before the database it
    // was opened on if cleanup() has not run.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
};

void TestRateHistory::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    // The expected values below rest on this list: EUR has three days, JPY, HRK and ATS one each.
    // No middle rate is given, so for 5 March it has to come from 116.5 and 117.5, which makes
    // 117.0.
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    // JPY is quoted for 100 units; the days are stored newest first.
    ImportRateList(m_connection->database(),
                   list({QStringLiteral("3,06.03.2024,978,EMU,EUR,1,117.0,118.0,"),
                         QStringLiteral("3,06.03.2024,392,Japan,JPY,100,72.0,73.0,"),
                         QStringLiteral("2,05.03.2024,978,EMU,EUR,1,116.5,117.5,"),
                         QStringLiteral("1,04.03.2024,978,EMU,EUR,1,116.0,117.0,"),
                         QStringLiteral("1,04.03.2024,191,Hrvatska,HRK,1,15.1,15.5,"),
                         QStringLiteral("1,04.03.2024,040,Austrija,ATS,1,8.3,8.5,")}));
}

void TestRateHistory::cleanup()
{
    // The connection is closed while its TestDatabase still exists; the other order would leave an
    // open connection to a database without an owner.
    m_connection.reset();
    m_testDb.reset();
}

void TestRateHistory::shownMiddleRate_data()
{
    QTest::addColumn<double>("kupovni");
    QTest::addColumn<double>("srednji");
    QTest::addColumn<double>("prodajni");
    QTest::addColumn<double>("shown");
    QTest::addColumn<bool>("computed");

    // A stored 0 counts as no middle rate: (71 + 72) / 2 = 71.5.
    QTest::newRow("stored 0: computed") << 71.0 << 0.0 << 72.0 << 71.5 << true;
    // 71.6 is deliberately not the mean 71.5, so the row fails if a stored rate is replaced by the
    // computed one.
    QTest::newRow("stored value kept") << 71.0 << 71.6 << 72.0 << 71.6 << false;
    // With nothing to average the result is 0 and still marked as computed; it is left to the user
    // of the value to refuse a rate of 0, as the cross rate does.
    QTest::newRow("all 0") << 0.0 << 0.0 << 0.0 << 0.0 << true;
}

void TestRateHistory::shownMiddleRate()
{
    QFETCH(double, kupovni);
    QFETCH(double, srednji);
    QFETCH(double, prodajni);
    QFETCH(double, shown);
    QFETCH(bool, computed);
    const MiddleRate::Shown result = MiddleRate::shown(kupovni, srednji, prodajni);
    QCOMPARE(result.value, shown);
    QCOMPARE(result.computed, computed);
}

namespace {
// A day's row as text: "unit kupovni srednji prodajni", "-" for an empty
// field; an empty text is no row at all.
std::optional<RateRow> rowOf(const QString &code, const QString &fields)
{
    // "No row" and "a row with empty fields" are different inputs: the first ends as NoRate, the
    // second as NoUsableMiddle.
    if (fields.isEmpty())
        return std::nullopt;
    const QStringList parts = fields.split(QLatin1Char(' '));
    const auto number = [&](int k) {
        return parts.at(k) == QLatin1String("-") ? std::nullopt : std::optional<double>(parts.at(k).toDouble());
    };
    RateRow row;
    // The code is brought to the form of a stored one, while sideOf() gets the raw text beside it
    // and has to normalise that itself.
    row.code = code.trimmed().toUpper();
    row.valuta = 1;
    // For "-" the unit stays as RateRow sets it up, which is the case the row "unit missing"
    // needs.
    if (const std::optional<double> unit = number(0))
        row.unit = qint64(*unit);
    row.kupovni = number(1);
    row.srednji = number(2);
    row.prodajni = number(3);
    return row;
}

using State = CrossRate::Side::State;
} // namespace

// Each row gives an amount, two currencies with their rates of the day, and the state expected for
// each side. Where a side is not usable, the last two columns are only fillers, since crossRate()
// returns before it reads them.
void TestRateHistory::crossRate_data()
{
    QTest::addColumn<QString>("fromCode");
    QTest::addColumn<QString>("fromRow");
    QTest::addColumn<QString>("toCode");
    QTest::addColumn<QString>("toRow");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("fromState");
    QTest::addColumn<int>("toState");
    QTest::addColumn<double>("expected"); // when both sides are usable
    QTest::addColumn<bool>("computed");   // either middle rate computed

    const int usable = int(State::Usable);
    const int noRate = int(State::NoRate);
    const int noMiddle = int(State::NoUsableMiddle);
    // Both units are 1, so the amount is multiplied by one middle rate and divided by the other:
    // 100 * 117 / 108 = 108.33.
    QTest::newRow("EUR to USD") << "EUR" << "1 116 117 118" << "USD" << "1 107 108 109" << 100.0 << usable << usable
                                << 100 * 117.0 / 108.0 << false;
    // 72 dinars buy 100 yen, so one yen is 0.72 and one euro makes 117 / 0.72 = 162.5 yen. Leaving
    // out the unit would give 1.625.
    QTest::newRow("unit of 100 on the far side") << "EUR" << "1 116 117 118" << "JPY" << "100 71 72 73" << 1.0 << usable
                                                 << usable << 117.0 / 0.72 << false;
    // The dinar has no row in a rate list and is usable without one, at a rate of 1: 2 * 117 =
    // 234.
    QTest::newRow("to dinars (RSD)") << "EUR" << "1 116 117 118" << "RSD" << "" << 2.0 << usable << usable << 234.0
                                     << false;
    // "din" means the dinar as well, whatever its case and the spaces around it: 234 / 117 = 2.
    QTest::newRow("from dinars (din, lower case, spaces)") << " din " << "" << "EUR" << "1 116 117 118" << 234.0
                                                           << usable << usable << 2.0 << false;
    // The stored 0 gives way to (116 + 118) / 2 = 117, so 108 * 117 / 108 = 117. One computed side
    // is enough to mark the result.
    QTest::newRow("middle 0 stored: computed from buying and selling")
        << "EUR" << "1 116 0 118" << "USD" << "1 107 108 109" << 108.0 << usable << usable << 117.0 << true;
    QTest::newRow("middle missing: computed as well") << "EUR" << "1 116 - 118" << "RSD" << "" << 1.0 << usable
                                                      << usable << 117.0 << true;
    QTest::newRow("no row on the far side") << "EUR" << "1 116 117 118" << "XYZ" << "" << 1.0 << usable << noRate
                                            << 0.0 << false;
    // A mean needs both rates; 118 alone is not taken for the middle.
    QTest::newRow("buying rate missing") << "EUR" << "1 - 0 118" << "RSD" << "" << 1.0 << noMiddle << usable << 0.0
                                         << false;
    // Here the mean can be formed, but it is 0, and a rate of 0 on the far side would be a
    // division by zero.
    QTest::newRow("all three rates 0") << "EUR" << "1 0 0 0" << "RSD" << "" << 1.0 << noMiddle << usable << 0.0
                                       << false;
    // A negative middle rate is refused, not replaced by the mean 108 that buying and selling
    // would give. Only 0 or a missing value leads to computing.
    QTest::newRow("negative middle") << "RSD" << "" << "USD" << "1 107 -108 109" << 1.0 << usable << noMiddle << 0.0
                                     << false;
    // The rate for one unit is the rate divided by the unit, so a unit of 0 leaves none, however
    // good the three rates are.
    QTest::newRow("unit 0") << "EUR" << "0 116 117 118" << "USD" << "1 107 108 109" << 1.0 << noMiddle << usable
                            << 0.0 << false;
    QTest::newRow("unit missing") << "EUR" << "- 116 117 118" << "USD" << "1 107 108 109" << 1.0 << noMiddle
                                  << usable << 0.0 << false;
}

void TestRateHistory::crossRate()
{
    QFETCH(QString, fromCode);
    QFETCH(QString, fromRow);
    QFETCH(QString, toCode);
    QFETCH(QString, toRow);
    QFETCH(double, amount);
    QFETCH(int, fromState);
    QFETCH(int, toState);
    QFETCH(double, expected);
    QFETCH(bool, computed);
    const CrossRate::Side from = CrossRate::sideOf(fromCode, rowOf(fromCode, fromRow));
    const CrossRate::Side to = CrossRate::sideOf(toCode, rowOf(toCode, toRow));
    QCOMPARE(int(from.state), fromState);
    QCOMPARE(int(to.state), toState);
    if (from.state != State::Usable || to.state != State::Usable)
        return;
    QCOMPARE(from.computed || to.computed, computed);
    const std::optional<double> result = CrossRate::convert(amount, from.rate, to.rate);
    QVERIFY(result);
    // The tolerance is relative, 1e-9 of the expected value, because the division rarely ends on
    // the same last bit. It needs an expected value above 0: with 0 the comparison could never
    // hold.
    QVERIFY2(qAbs(*result - expected) < 1e-9 * expected, qPrintable(QString::number(*result, 'g', 17)));
    if (to.dinar)
        QCOMPARE(to.code, QStringLiteral("RSD"));
}

void TestRateHistory::seriesPerUnitOldestFirst()
{
    const std::optional<RateCurrency> jpy =
        RateHistory::currencyByCode(m_connection->database(), m_connection->backend(), QStringLiteral("JPY"));
    QVERIFY(jpy);
    // Two null dates leave the period open at both ends.
    const QList<RateHistoryPoint> yen = RateHistory::series(m_connection->database(), jpy->valuta, {}, {});
    QCOMPARE(yen.size(), 1);
    // Stored as 72 for 100 yen and returned for one. QCOMPARE allows doubles a relative difference
    // of about 1e-12, so the rounding of 72 / 100 does not matter.
    QCOMPARE(yen.constFirst().kupovni, 0.72);
    QCOMPARE(yen.constFirst().prodajni, 0.73);
    QCOMPARE(yen.constFirst().srednji.value, 0.725);
    QVERIFY(yen.constFirst().srednji.computed);

    const QList<RateHistoryPoint> euro = RateHistory::series(m_connection->database(), 978, {}, {});
    QCOMPARE(euro.size(), 3);
    // The import was given 6 March first, so this order comes from series() and not from the order
    // of storing.
    QCOMPARE(euro.at(0).datum, QDate(2024, 3, 4));
    QCOMPARE(euro.at(2).datum, QDate(2024, 3, 6));
    QCOMPARE(euro.at(1).srednji.value, 117.0);
}

void TestRateHistory::seriesKeepsAStoredMiddleRate()
{
    // The middle rate is written by SQL because the import can only store 0 there. On 4 March the
    // mean would be 116.5, so 116.9 shows that the stored value was used.
    QSqlQuery update(m_connection->database());
    QVERIFY(update.exec(QStringLiteral("UPDATE \"Kurs\" SET \"Srednji\" = 116.9 WHERE \"Valuta\" = 978")));
    const QList<RateHistoryPoint> euro = RateHistory::series(m_connection->database(), 978, {}, {});
    QCOMPARE(euro.at(0).srednji.value, 116.9);
    QVERIFY(!euro.at(0).srednji.computed);
}

void TestRateHistory::seriesOfAPeriod_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<QDate>>("days");

    QTest::newRow("both ends included") << QDate(2024, 3, 5) << QDate(2024, 3, 6)
                                        << QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 6)};
    QTest::newRow("open start") << QDate() << QDate(2024, 3, 4) << QList<QDate>{QDate(2024, 3, 4)};
    QTest::newRow("open end") << QDate(2024, 3, 6) << QDate() << QList<QDate>{QDate(2024, 3, 6)};
    // A period without rates is an empty list and not an error.
    QTest::newRow("nothing stored there") << QDate(2023, 1, 1) << QDate(2023, 12, 31) << QList<QDate>{};
}

void TestRateHistory::seriesOfAPeriod()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<QDate>, days);
    QList<QDate> got;
    for (const RateHistoryPoint &point : RateHistory::series(m_connection->database(), 978, from, to))
        got << point.datum;
    // Comparing whole lists checks the order of the days too.
    QCOMPARE(got, days);
}

void TestRateHistory::currencyByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("valuta"); // 0: none

    QTest::newRow("as stored") << "EUR" << 978;
    QTest::newRow("lower case") << "eur" << 978;
    // These three letters are Cyrillic and in lower case, so the code must be turned into Latin
    // and capitals before it matches the stored EUR.
    QTest::newRow("Cyrillic") << QStringLiteral("еур") << 978;
    QTest::newRow("not stored") << "GBP" << 0;
}

void TestRateHistory::currencyByCode()
{
    QFETCH(QString, code);
    QFETCH(int, valuta);
    const std::optional<RateCurrency> found =
        RateHistory::currencyByCode(m_connection->database(), m_connection->backend(), code);
    // 0 can stand for "not found" because no currency here has that number.
    QCOMPARE(found ? found->valuta : 0, valuta);
}

void TestRateHistory::currenciesInSerbianOrder()
{
    QStringList codes;
    // EUR is stored for three days but must come out once, so the four names stand for six rows.
    for (const RateCurrency &currency : RateHistory::currencies(m_connection->database(), m_connection->backend()))
        codes << currency.oznaka + QLatin1Char(' ') + currency.nazivZemlje;
    QCOMPARE(codes, (QStringList{QStringLiteral("ATS Austrija"), QStringLiteral("EUR EMU"), QStringLiteral("HRK Hrvatska"),
                                 QStringLiteral("JPY Japan")}));
}

void TestRateHistory::nearestDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("index");

    QTest::newRow("before the first") << QDate(2020, 1, 1) << 0;
    QTest::newRow("a stored day") << QDate(2024, 3, 11) << 1;
    // Measured in days: 12 March is 1 after the 11th and 6 before the 18th. Stored days a week
    // apart have no day exactly halfway, so no row is a tie.
    QTest::newRow("nearer the earlier") << QDate(2024, 3, 12) << 1;
    QTest::newRow("nearer the later") << QDate(2024, 3, 17) << 2;
    QTest::newRow("after the last") << QDate(2030, 1, 1) << 2;
}

void TestRateHistory::nearestDay()
{
    QFETCH(QDate, day);
    QFETCH(int, index);
    QList<RateHistoryPoint> points(3);
    points[0].datum = QDate(2024, 3, 4);
    points[1].datum = QDate(2024, 3, 11);
    points[2].datum = QDate(2024, 3, 18);
    QCOMPARE(RateHistory::nearestIndex(points, day), index);
    // An empty series gives -1, so a caller has to check the index before using it.
    QCOMPARE(RateHistory::nearestIndex({}, day), -1);
}

void TestRateHistory::csvReadsBack()
{
    QList<RateHistoryPoint> points = RateHistory::series(m_connection->database(), 978, {}, {});
    // Only this point gets a stored middle rate, so both forms of the last column occur. Its four
    // decimals also show that the value is not cut to two.
    points[1].srednji = {117.0123, false};
    const QByteArray bytes = RateHistoryCsv::write(points);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The byte order mark takes three bytes, which are dropped so that the header can be compared
    // as plain text.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), points.size() + 2); // header, rows, nothing after the last break
    QCOMPARE(lines.constFirst(), QStringLiteral("Datum;Kupovni;Srednji;Prodajni;Srednji izračunat"));
    QVERIFY(lines.constLast().isEmpty());
    for (int i = 0; i < points.size(); ++i) {
        const QStringList fields = lines.at(i + 1).split(QLatin1Char(';'));
        QCOMPARE(fields.size(), 5);
        QCOMPARE(QDate::fromString(fields.at(0), QStringLiteral("dd.MM.yyyy")), points.at(i).datum);
        const auto number = [](QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        QCOMPARE(number(fields.at(1)), points.at(i).kupovni);
        QCOMPARE(number(fields.at(2)), points.at(i).srednji.value);
        QCOMPARE(number(fields.at(3)), points.at(i).prodajni);
        QCOMPARE(fields.at(4), points.at(i).srednji.computed ? QStringLiteral("da") : QString());
    }
    QCOMPARE(lines.at(2), QStringLiteral("05.03.2024;116,5;117,0123;117,5;"));
    QVERIFY(!RateHistoryCsv::write(points, RateHistoryCsv::ByteOrderMark::Omit).startsWith("\xEF"));
}

// Starts the tests without a graphical application. The .moc include after it is needed because a
// class with Q_OBJECT is declared in a .cpp.
QTEST_GUILESS_MAIN(TestRateHistory)
#include "tst_ratehistory.moc"
