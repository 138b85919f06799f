#include "base/NumberFormat.h"
#include "rates/RateConverter.h"

#include <QtTest>

using RateConverter::Box;
using RateConverter::BoxText;
using RateConverter::RateTexts;

Q_DECLARE_METATYPE(RateTexts)

namespace {

// The boxes as "name=text" in the order they are written, easy to compare.
QStringList describe(const QList<BoxText> &written)
{
    QStringList out;
    for (const BoxText &box : written) {
        const char *name = box.box == Box::Amount ? "edtCifra"
            : box.box == Box::Buying              ? "edtKupovniRez"
            : box.box == Box::Middle              ? "edtSrednjiRez"
                                                  : "edtProdajniRez";
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), box.text);
    }
    return out;
}

// A currency quoted per 100 units, as the bank lists some; the import stores
// every middle rate as 0.
const RateTexts Per100{QStringLiteral("100"), QStringLiteral("7.1"), QStringLiteral("0"), QStringLiteral("7.2")};
const RateTexts Euro{QStringLiteral("1"), QStringLiteral("84.8237"), QStringLiteral("0"), QStringLiteral("86.5367")};

} // namespace

class TestRateConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recalculate_data();
    void recalculate();
    void reverse_data();
    void reverse();
    void extendedPrecision();
    void scaleRefusesWhatDoesNotFit();
};

void TestRateConverter::recalculate_data()
{
    QTest::addColumn<RateTexts>("rates");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("per 100 units")
        << Per100 << "100" << "2"
        << QStringList{"edtProdajniRez=7.20", "edtKupovniRez=7.10", "edtSrednjiRez=0.00"};
    QTest::newRow("euro, grouped result")
        << Euro << "1500" << "2"
        << QStringList{"edtProdajniRez=129,805.05", "edtKupovniRez=127,235.55", "edtSrednjiRez=0.00"};
    QTest::newRow("amount the reverse calculation wrote")
        << Per100 << "1,000.00" << "2"
        << QStringList{"edtProdajniRez=72.00", "edtKupovniRez=71.00", "edtSrednjiRez=0.00"};
    QTest::newRow("no decimals")
        << Euro << "1" << "0" << QStringList{"edtProdajniRez=87", "edtKupovniRez=85", "edtSrednjiRez=0"};
    QTest::newRow("fifteen decimals, the most")
        << Euro << "1" << "15"
        << QStringList{"edtProdajniRez=86.536700000000000", "edtKupovniRez=84.823700000000000",
                       "edtSrednjiRez=0.000000000000000"};
    QTest::newRow("sixteen decimals: nothing, silently") << Euro << "1" << "16" << QStringList{};
    QTest::newRow("empty decimals show none")
        << Euro << "1" << "" << QStringList{"edtProdajniRez=87", "edtKupovniRez=85", "edtSrednjiRez=0"};

    QTest::newRow("grouped amount with decimals")
        << Per100 << "1,234,567.5" << "2"
        << QStringList{"edtProdajniRez=88,888.86", "edtKupovniRez=87,654.29", "edtSrednjiRez=0.00"};
    QTest::newRow("no selling rate: nothing") << RateTexts{} << "100" << "2" << QStringList{};

    // An amount that cannot be read empties all three results, so none is
    // left beside an amount it does not belong to.
    const QStringList cleared{"edtProdajniRez=", "edtKupovniRez=", "edtSrednjiRez="};
    QTest::newRow("Serbian 1,5: cleared") << Euro << "1,5" << "2" << cleared;
    QTest::newRow("Serbian 2,25: cleared") << Euro << "2,25" << "2" << cleared;
    QTest::newRow("Serbian 1,500: cleared") << Euro << "1,500" << "2" << cleared;
    QTest::newRow("grouped without decimals: cleared") << Per100 << "1,000" << "0" << cleared;
    QTest::newRow("empty amount: cleared") << Euro << "" << "2" << cleared;
    QTest::newRow("unreadable amount without rates: cleared") << RateTexts{} << "1,5" << "2" << cleared;
    QTest::newRow("unreadable amount, bad decimals: cleared") << Euro << "1,5" << "2a" << cleared;
    QTest::newRow("unit 0: nothing")
        << RateTexts{"0", "7.1", "0", "7.2"} << "100" << "2" << QStringList{};
    QTest::newRow("decimals not a number: nothing") << Euro << "1" << "2a" << QStringList{};
    QTest::newRow("a later rate missing stops there")
        << RateTexts{"1", "", "0", "86.5367"} << "1" << "2" << QStringList{"edtProdajniRez=86.54"};
}

void TestRateConverter::recalculate()
{
    QFETCH(RateTexts, rates);
    QFETCH(QString, amount);
    QFETCH(QString, places);
    QFETCH(QStringList, written);
    QCOMPARE(describe(RateConverter::recalculate(rates, amount, places)), written);
}

void TestRateConverter::reverse_data()
{
    QTest::addColumn<RateTexts>("rates");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QStringList>("written");

    QTest::newRow("from buying")
        << Per100 << int(Box::Buying) << "71" << "2"
        << QStringList{"edtCifra=1,000.00", "edtSrednjiRez=0.00", "edtProdajniRez=72.00"};
    QTest::newRow("from selling")
        << Per100 << int(Box::Selling) << "72" << "2"
        << QStringList{"edtCifra=1,000.00", "edtKupovniRez=71.00", "edtSrednjiRez=0.00"};
    QTest::newRow("negative sum with leading spaces")
        << Per100 << int(Box::Buying) << " -71" << "0"
        << QStringList{"edtCifra=-1,000", "edtSrednjiRez=0", "edtProdajniRez=-72"};
    QTest::newRow("from middle when the bank gives one")
        << RateTexts{"1", "80", "100", "120"} << int(Box::Middle) << "50" << "2"
        << QStringList{"edtCifra=0.50", "edtKupovniRez=40.00", "edtProdajniRez=60.00"};

    QTest::newRow("decimal sum: nothing") << Per100 << int(Box::Buying) << "71.5" << "2" << QStringList{};
    QTest::newRow("grouped sum: nothing") << Per100 << int(Box::Buying) << "1,000" << "2" << QStringList{};
    QTest::newRow("empty sum: nothing") << Per100 << int(Box::Buying) << "" << "2" << QStringList{};
    QTest::newRow("sum beyond 32 bits: nothing")
        << Per100 << int(Box::Buying) << "2147483648" << "2" << QStringList{};
    QTest::newRow("no rate: nothing") << RateTexts{} << int(Box::Buying) << "71" << "2" << QStringList{};
    QTest::newRow("middle rate 0: nothing, silently")
        << Per100 << int(Box::Middle) << "71" << "2" << QStringList{};
    QTest::newRow("middle rate 0 and sum 0: nothing")
        << Per100 << int(Box::Middle) << "0" << "2" << QStringList{};
    QTest::newRow("decimals not a number: nothing, silently")
        << Per100 << int(Box::Buying) << "71" << "x" << QStringList{};
}

void TestRateConverter::reverse()
{
    QFETCH(RateTexts, rates);
    QFETCH(int, edited);
    QFETCH(QString, sum);
    QFETCH(QString, places);
    QFETCH(QStringList, written);
    QCOMPARE(describe(RateConverter::reverse(rates, Box(edited), sum, places)), written);
}

void TestRateConverter::extendedPrecision()
{
    // 3 × 0.1 in doubles is 0.30000000000000004; in extended precision the
    // stored result is the double nearest 0.3 (0.2999999999999999889).
    const std::optional<long double> rate = NumberFormat::toNumber(QStringLiteral("0.1"));
    QVERIFY(rate);
    volatile double inDoubles = 0.1;
    inDoubles = 3 * inDoubles;
    QVERIFY(inDoubles != 0.3);
    QCOMPARE(RateConverter::scale(3, *rate, 1), std::optional<double>(0.3));
    // Either way the most decimals a result shows hold no binary noise.
    const QList<BoxText> written = RateConverter::recalculate(
        RateTexts{QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("0.1")},
        QStringLiteral("3"), QStringLiteral("15"));
    QCOMPARE(describe(written), (QStringList{"edtProdajniRez=0.300000000000000", "edtKupovniRez=0.300000000000000",
                                             "edtSrednjiRez=0.000000000000000"}));
}

void TestRateConverter::scaleRefusesWhatDoesNotFit()
{
    QVERIFY(!RateConverter::scale(1, 1, 0).has_value());
    QVERIFY(!RateConverter::scale(0, 1, 0).has_value());
    // Fits an extended number but not a double.
    QVERIFY(!RateConverter::scale(1e300L, 1e300L, 1).has_value());
    QCOMPARE(*RateConverter::scale(1e300L, 1e300L, 1e300L), 1e300);
}

QTEST_GUILESS_MAIN(TestRateConverter)
#include "tst_rateconverter.moc"
