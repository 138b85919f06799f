/*
 * Pins down how NumberFormat reads text into numbers and writes numbers back as text, using tables
 * that Qt Test feeds to the slot of the same name without _data. The reading functions return an
 * optional, so their tables carry a valid column, and the value in a refused row is a filler that
 * is not compared. The readers differ in what they accept: spaces after the number pass in
 * toNumber and toAmount but not in toWholeNumber. The writing functions are compared by exact
 * text, which fixes grouping, padding and rounding at once.
 */
#include "base/NumberFormat.h"

#include <QtTest>

// The converter page and the rate import read and write numbers only through
// these conversions, whatever the user's locale says.
class TestNumberFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toNumber_data();
    void toNumber();
    void toNumberIgnoresLocale();
    void toAmount_data();
    void toAmount();
    void toWholeNumber_data();
    void toWholeNumber();
    void toGeneralText_data();
    void toGeneralText();
    void resultDecimals_data();
    void resultDecimals();
    void toGroupedText_data();
    void toGroupedText();
    void toGridText();
};

void TestNumberFormat::toNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // The type given here must match the type streamed into each row, which is why the rows below
    // write 0.0 and not 0.
    QTest::addColumn<double>("value");

    QTest::newRow("rate") << "84.8237" << true << 84.8237;
    QTest::newRow("spaces and minus") << "  -1.5  " << true << -1.5;
    QTest::newRow("plus") << "+2" << true << 2.0;
    // Digits on one side of the point are enough, before or after it; the point alone is refused
    // further down.
    QTest::newRow("trailing point") << "1." << true << 1.0;
    QTest::newRow("leading point") << ".5" << true << 0.5;
    QTest::newRow("exponent") << "1e2" << true << 100.0;
    QTest::newRow("exponent with sign") << "2.5E-3" << true << 0.0025;
    QTest::newRow("trailing zeros") << "84.82370" << true << 84.8237;

    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("spaces only") << "   " << false << 0.0;
    QTest::newRow("point only") << "." << false << 0.0;
    // Any comma is refused here. Grouped text is for toAmount to read.
    QTest::newRow("thousands separator") << "1,000" << false << 0.0;
    QTest::newRow("comma as decimal separator") << "84,82" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent alone") << "e5" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << 0.0;
    QTest::newRow("space inside") << "1 2" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("double quotes") << "\"84.8\"" << false << 0.0;
    // General parsers such as strtod take "inf" and hexadecimal as numbers, so these rows fail if
    // the text is handed to one without a check of its characters.
    QTest::newRow("infinity") << "inf" << false << 0.0;
    // The exponent is beyond even an 80-bit or 128-bit long double, which ends near 1e4932, so the
    // row holds whatever width the platform gives the type.
    QTest::newRow("overflow") << "1e99999" << false << 0.0;
    // U+0661 is the Arabic-Indic digit one. Unicode classes it as a digit, so a check with
    // QChar::isDigit would let it through; the accepted digits are 0 to 9.
    QTest::newRow("non-latin digit") << QStringLiteral("\u0661") << false << 0.0;
}

void TestNumberFormat::toNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<long double> number = NumberFormat::toNumber(text);
    // A failed QCOMPARE returns from the slot, so the optional is not read below unless it is as
    // full as the row says.
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(double(*number), value);
}

void TestNumberFormat::toNumberIgnoresLocale()
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale before;
    // Serbian writes a decimal comma and groups with points, the reverse of what the program uses,
    // so any conversion that follows the default locale shows up in the results.
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::Serbia));
    const std::optional<long double> number = NumberFormat::toNumber(QStringLiteral("7.25"));
    const QString grouped = NumberFormat::toGroupedText(1234.5, 2);
    // Restored before the first check: a failing check returns at once and would leave the Serbian
    // locale set for the tests that follow.
    QLocale::setDefault(before);
    QVERIFY(number.has_value());
    QCOMPARE(double(*number), 7.25);
    QCOMPARE(grouped, QStringLiteral("1,234.50"));
}

void TestNumberFormat::toAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("plain") << "100" << true << 100.0;
    QTest::newRow("decimal point") << "2.25" << true << 2.25;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    // Commas are accepted when the groups are well formed and a point with digits follows, the
    // shape toGroupedText writes.
    QTest::newRow("written by the program") << "1,000.00" << true << 1000.0;
    QTest::newRow("negative grouped") << "-1,234,567.5" << true << -1234567.5;
    QTest::newRow("grouped with plus") << "+12,345.678" << true << 12345.678;
    QTest::newRow("grouped with spaces") << " 1,000.00 " << true << 1000.0;

    // A comma without the program's decimal part may be a Serbian decimal
    // comma: read as no number rather than as a different one.
    QTest::newRow("Serbian 1,5") << "1,5" << false << 0.0;
    QTest::newRow("Serbian 2,25") << "2,25" << false << 0.0;
    // Could mean one and a half or fifteen hundred. The three digits after the comma fit a group,
    // so only the absence of a decimal part tells the reader to refuse it.
    QTest::newRow("Serbian 1,500") << "1,500" << false << 0.0;
    QTest::newRow("grouped without decimals") << "1,000" << false << 0.0;
    QTest::newRow("two groups without decimals") << "1,234,567" << false << 0.0;
    // A point with no digits after it does not count as a decimal part here, although toNumber
    // takes "1." without commas.
    QTest::newRow("point without digits") << "1,000." << false << 0.0;
    QTest::newRow("comma as decimal separator") << "1,00" << false << 0.0;
    QTest::newRow("group of four") << "1,0000.00" << false << 0.0;
    QTest::newRow("group of two") << "1,00.00" << false << 0.0;
    // The groups are well formed, but a grouped number may not begin with zero, since the program
    // would not write one that way.
    QTest::newRow("zero in front") << "0,100.00" << false << 0.0;
    QTest::newRow("leading comma") << ",100.00" << false << 0.0;
    // At most three digits may stand before the first comma; without commas the length is free.
    QTest::newRow("four leading digits") << "1000,000.00" << false << 0.0;
    QTest::newRow("comma in the fraction") << "1,000.0,0" << false << 0.0;
    QTest::newRow("comma after the fraction") << "1,000.00," << false << 0.0;
    // An exponent is accepted in plain text, as in "1e3" above, but not together with commas.
    QTest::newRow("grouped with exponent") << "1,000.0e2" << false << 0.0;
    QTest::newRow("two commas") << "1,,000.00" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestNumberFormat::toAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<long double> number = NumberFormat::toAmount(text);
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(double(*number), value);
}

void TestNumberFormat::toWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Holds the full range of a 32-bit int; the limits below are the last values on each side that
    // must still be read.
    QTest::addColumn<int>("value");

    QTest::newRow("sum") << "71" << true << 71;
    QTest::newRow("leading spaces and sign") << "  -5" << true << -5;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int: negating it would give a
    // wider type than the column declares.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);

    QTest::newRow("too large") << "2147483648" << false << 0;
    // Too long even for 64 bits, so reading into a wider integer and checking the range afterwards
    // is not enough unless that step reports overflow too.
    QTest::newRow("far too large") << "99999999999999999999" << false << 0;
    QTest::newRow("decimal point") << "71.5" << false << 0;
    QTest::newRow("thousands separator") << "1,000" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    // Leading spaces are accepted but trailing ones are not, so trimming both ends before reading
    // would break this row.
    QTest::newRow("trailing space") << "71 " << false << 0;
    QTest::newRow("letters") << "7a" << false << 0;
}

void TestNumberFormat::toWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> number = NumberFormat::toWholeNumber(text);
    QCOMPARE(number.has_value(), valid);
    if (valid)
        QCOMPARE(*number, value);
}

void TestNumberFormat::toGeneralText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("trailing zero dropped") << 1.20 << "1.2";
    QTest::newRow("rate") << 84.8237 << "84.8237";
    QTest::newRow("whole") << 100.0 << "100";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.5 << "-2.5";
    // At most fifteen significant digits are written; the zero before the point is not one of
    // them.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << "0.333333333333333";
    // The stray 1 is the sixteenth significant digit. Rounding to fifteen leaves 84.8237000000000,
    // and the trailing zeros are then dropped.
    QTest::newRow("rounded at fifteen digits") << 84.82370000000001 << "84.8237";
    QTest::newRow("smallest fixed") << 0.00001 << "0.00001";
    // Below 0.00001 the text switches to an exponent, written with a capital E and no zero
    // padding: E-6, not e-06.
    QTest::newRow("below 0.00001") << 0.0000012 << "1.2E-6";
    QTest::newRow("fifteen integer digits") << 123456789012345.0 << "123456789012345";
    // One digit more than the row above, so the fixed form ends here. A positive exponent carries
    // no plus sign.
    QTest::newRow("sixteen integer digits") << 1e15 << "1E15";
}

void TestNumberFormat::toGeneralText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat::toGeneralText(value), text);
}

void TestNumberFormat::resultDecimals_data()
{
    QTest::addColumn<QString>("places");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("decimals");

    QTest::newRow("two") << "2" << true << 2;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("fifteen, the most") << "15" << true << 15;
    // The limit applies to the value, not to the length of the text: "00015" is five characters
    // long and still allowed.
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("leading zeros before fifteen") << "00015" << true << 15;
    // An empty field is a valid choice of no decimals, not an error, so the result holds 0 and is
    // not an empty optional.
    QTest::newRow("empty gives none") << "" << true << 0;

    QTest::newRow("minus") << "-1" << false << 0;
    QTest::newRow("point") << "2.5" << false << 0;
    // Just digits are allowed, so even a leading space, which toNumber would skip, is refused.
    QTest::newRow("space") << " 2" << false << 0;
    QTest::newRow("letter") << "a" << false << 0;
    QTest::newRow("sixteen") << "16" << false << 0;
    QTest::newRow("222") << "222" << false << 0;
    // Too large for any built-in integer, so the reading must not wrap round to a small number
    // that looks allowed.
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
}

void TestNumberFormat::resultDecimals()
{
    QFETCH(QString, places);
    QFETCH(bool, valid);
    QFETCH(int, decimals);
    const std::optional<int> result = NumberFormat::resultDecimals(places);
    QCOMPARE(result.has_value(), valid);
    if (valid)
        QCOMPARE(*result, decimals);
    // toResultText must accept and refuse the same texts as resultDecimals. The amount is
    // arbitrary, since whether a result exists depends here on places alone.
    QCOMPARE(NumberFormat::toResultText(1234.5, places).has_value(), valid);
}

void TestNumberFormat::toGroupedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("grouped, padded") << 1234.5 << 2 << "1,234.50";
    QTest::newRow("unchanged") << 84.82 << 2 << "84.82";
    // A tie goes away from zero. Rounding to the even neighbour, as many formatting routines do,
    // would give 1,234.
    QTest::newRow("no decimals rounds up") << 1234.5 << 0 << "1,235";
    QTest::newRow("negative tie away from zero") << -1234.5 << 0 << "-1,235";
    // 0.125 is exact in binary and so a true tie; rounding to even would give 0.12.
    QTest::newRow("tie at two decimals") << 0.125 << 2 << "0.13";
    QTest::newRow("negative tie at two decimals") << -0.125 << 2 << "-0.13";
    QTest::newRow("two and a half") << 2.5 << 0 << "3";
    // Rounding must start from the exact value of the double. Cutting to fifteen digits first
    // would give 1.00500000000000, and a second rounding would then wrongly reach 1.01.
    QTest::newRow("below the tie") << 1.005 << 2 << "1.00"; // the double lies below 1.005
    QTest::newRow("above the tie") << 999.995 << 2 << "1,000.00"; // the double lies above .995
    // The carry runs through all the digits and adds one, so the commas have to be placed after
    // rounding, not before.
    QTest::newRow("carry into a new group") << 999999.996 << 2 << "1,000,000.00";
    QTest::newRow("millions") << 1234567.891 << 2 << "1,234,567.89";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    // The sign has to be decided after rounding, or the result would read -0.00.
    QTest::newRow("small negative rounds to unsigned zero") << -0.001 << 2 << "0.00";
    // No significant digit of the value lies within the two places shown, yet it still rounds up
    // into the last one.
    QTest::newRow("first digit just below the place") << 0.005 << 2 << "0.01";
    QTest::newRow("far below the place") << 0.0004 << 2 << "0.00";
    QTest::newRow("half at no decimals") << 0.5 << 0 << "1";
    QTest::newRow("under half at no decimals") << 0.4 << 0 << "0";
    QTest::newRow("fifteen decimals") << 0.5 << 15 << "0.500000000000000";
    // Past the double's 15 significant digits the places are zeros, not the
    // binary value's noise.
    QTest::newRow("rate at 15 decimals") << 7.1 << 15 << "7.100000000000000";
    // Five digits stand before the point, so ten of the places can carry digits and the last five
    // are always zeros.
    QTest::newRow("result at 15 decimals") << 11613.83 << 15 << "11,613.830000000000000";
    QTest::newRow("millions at 15 decimals") << 1234567.891 << 15 << "1,234,567.891000000000000";
    QTest::newRow("negative at 15 decimals") << -84.8237 << 15 << "-84.823700000000000";
    // The sum as a double is slightly above 0.3, by about 4 in the seventeenth decimal place,
    // which lies beyond the digits written.
    QTest::newRow("sum of tenths at 15 decimals") << 0.1 + 0.2 << 15 << "0.300000000000000";
    QTest::newRow("third at 15 decimals") << 1.0 / 3 << 15 << "0.333333333333333";
    QTest::newRow("fifteenth digit rounds up") << 2.0 / 3 << 15 << "0.666666666666667";
    QTest::newRow("rounding at the fifteenth digit carries") << 99.9999999999999999 << 15 << "100.000000000000000";
    QTest::newRow("reverse result") << 1000.0 << 2 << "1,000.00";
}

void TestNumberFormat::toGroupedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(NumberFormat::toGroupedText(value, decimals), text);
}

void TestNumberFormat::toGridText()
{
    // The grid form has two decimals, grouped and padded like toGroupedText with 2. The int
    // argument is converted to the floating-point parameter.
    QCOMPARE(NumberFormat::toGridText(1), QStringLiteral("1.00"));
    QCOMPARE(NumberFormat::toGridText(1234.5), QStringLiteral("1,234.50"));
    QCOMPARE(NumberFormat::toGridText(84.8237), QStringLiteral("84.82"));
}

// Number conversions need no GUI, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
