/*
 * Converts between text and numbers without the system's locale: a point marks the decimals and
 * commas only group thousands. On reading, plainNumber() brings the text into the form
 * std::from_chars takes, and toAmount() falls back on ungroup() when the plain form fails. On
 * writing, decimalDigits() yields a row of digits with the power of ten of the first one, and the
 * text functions lay these out. Input text that does not fit gives an empty optional.
 */
#include "base/NumberFormat.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the plain number form into `ascii` without its spaces; returns false
// for anything else. The sign stays in front for from_chars, which takes "-"
// but not "+".
bool plainNumber(const QString &text, QByteArray *ascii)
{
    QByteArray s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
        s.append(char(c.unicode()));
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i) == ' ')
        ++i;
    qsizetype end = n;
    while (end > i && s.at(end - 1) == ' ')
        --end;
    QByteArray out;
    // Blanks after the sign are not skipped, so "- 5" arrives at the digit count with none and is
    // refused.
    if (i < end && (s.at(i) == '+' || s.at(i) == '-')) {
        if (s.at(i) == '-')
            out.append('-');
        ++i;
    }
    int digits = 0;
    const qsizetype mantissaStart = i;
    while (i < end && isDigit(s.at(i))) {
        ++i;
        ++digits;
    }
    if (i < end && s.at(i) == '.') {
        ++i;
        while (i < end && isDigit(s.at(i))) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, a lone "." does not.
    if (digits == 0)
        return false;
    // from_chars wants a digit before the point.
    if (s.at(mantissaStart) == '.')
        out.append('0');
    out.append(s.mid(mantissaStart, i - mantissaStart));
    if (i < end && (s.at(i) == 'e' || s.at(i) == 'E')) {
        out.append('e');
        ++i;
        if (i < end && (s.at(i) == '+' || s.at(i) == '-'))
            out.append(s.at(i++));
        const qsizetype exponentStart = i;
        while (i < end && isDigit(s.at(i)))
            out.append(s.at(i++));
        // An "e" needs a digit behind it, so "1e" and "1e+" are refused.
        if (i == exponentStart)
            return false;
    }
    // Whatever is left over, such as a comma, a second point or a blank between digits, makes the
    // whole text no number.
    if (i != end)
        return false;
    *ascii = out;
    return true;
}

// Removes the thousands separators of the grouped form the program writes
// ("-1,234,567.50"); false when the text is not one. The decimal part is
// required: without it "1,500" could be a Serbian 1.5 as well as 1500, and a
// text that can mean two numbers is read as none.
bool ungroup(const QString &text, QString *plain)
{
    const auto digitAt = [&text](qsizetype at) {
        return text.at(at).unicode() >= u'0' && text.at(at).unicode() <= u'9';
    };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    qsizetype end = n;
    while (end > i && text.at(end - 1) == u' ')
        --end;
    QString out;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
        out.append(text.at(i++));
    // The first group: one to three digits, never a zero in front.
    if (i >= end || !digitAt(i) || text.at(i) == u'0')
        return false;
    // The loop takes a fourth digit only to notice that the group is too long, so "1234,567.00" is
    // refused.
    int lead = 0;
    while (i < end && digitAt(i) && lead < 4) {
        out.append(text.at(i++));
        ++lead;
    }
    if (lead > 3)
        return false;
    int groups = 0;
    while (i < end && text.at(i) == u',') {
        ++i;
        for (int k = 0; k < 3; ++k) {
            if (i >= end || !digitAt(i))
                return false;
            out.append(text.at(i++));
        }
        ++groups;
    }
    if (groups == 0 || i >= end || text.at(i) != u'.')
        return false;
    out.append(text.at(i++));
    const qsizetype fractionStart = i;
    while (i < end && digitAt(i))
        out.append(text.at(i++));
    if (i == fractionStart || i != end)
        return false;
    *plain = out;
    return true;
}

// The decimal digits of |value| to `significant` digits, correctly rounded,
// and the power of ten of the first digit.
void decimalDigits(double value, int significant, QByteArray *digits, int *exponent)
{
    // Dropping the point from the "e" form leaves exactly `significant` digits: 1234.5 with 6 of
    // them is 1.23450e+03, which gives "123450" and the exponent 3.
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', significant - 1);
    const qsizetype at = e.indexOf('e');
    digits->clear();
    for (qsizetype k = 0; k < at; ++k) {
        if (e.at(k) != '.')
            digits->append(e.at(k));
    }
    *exponent = e.mid(at + 1).toInt();
}

QString groupedInteger(const QByteArray &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype k = 0; k < n; ++k) {
        // A comma goes where a multiple of three digits remains: in "1234567" before the 2 and
        // before the 5.
        if (k > 0 && (n - k) % 3 == 0)
            out.append(u',');
        out.append(QLatin1Char(digits.at(k)));
    }
    return out;
}

} // namespace

namespace NumberFormat {

std::optional<long double> toNumber(const QString &text)
{
    QByteArray ascii;
    if (!plainNumber(text, &ascii))
        return std::nullopt;
    long double value = 0;
    const char *begin = ascii.constData();
    const char *end = begin + ascii.size();
    const std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    // A value outside the range of long double is reported in ec, so it becomes no number instead
    // of infinity or zero.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<long double> toAmount(const QString &text)
{
    // The order cannot change a result: ungroup() demands a comma and plainNumber() refuses one,
    // so no text fits both.
    if (const auto plain = toNumber(text))
        return plain;
    QString ungrouped;
    if (!ungroup(text, &ungrouped))
        return std::nullopt;
    return toNumber(ungrouped);
}

std::optional<qint32> toWholeNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    // Nothing follows the blanks and the sign. Blanks at the end are refused too, unlike in
    // toNumber(), because the loop below takes digits only.
    if (i == n)
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // One more than the largest qint32 is let through, as -2147483648 has that magnitude; the
        // positive 2147483648 is refused after the loop. Testing at each digit also keeps a long
        // text from overflowing qint64.
        if (magnitude > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

QString toGeneralText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    QByteArray digits;
    int exponent = 0;
    // Fifteen digits hide the binary remainder of a double: 0.1 + 0.2 comes out as 0.3 once the
    // zeros at the end are cut.
    decimalDigits(value, 15, &digits, &exponent);
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // Very large and very small values take the exponent form: 1e15 becomes "1E15" and 0.000001
    // becomes "1E-6", while 0.00001, with the exponent -5, is still written out.
    if (exponent >= 15 || exponent < -5) {
        out += QLatin1Char(digits.at(0));
        if (digits.size() > 1)
            out += QLatin1Char('.') + QString::fromLatin1(digits.mid(1));
        out += QLatin1Char('E') + QString::number(exponent);
        return out;
    }
    if (exponent < 0) {
        out += QStringLiteral("0.") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
        return out;
    }
    const int integerDigits = exponent + 1;
    // Zeros cut off above are put back when they belong to the integer part: 1200 has the digits
    // "12" and the exponent 3, so two zeros follow.
    if (digits.size() <= integerDigits) {
        out += QString::fromLatin1(digits) + QString(integerDigits - digits.size(), u'0');
    } else {
        out += QString::fromLatin1(digits.left(integerDigits)) + QLatin1Char('.')
            + QString::fromLatin1(digits.mid(integerDigits));
    }
    return out;
}

std::optional<int> resultDecimals(const QString &decimalPlaces)
{
    int value = 0;
    for (const QChar c : decimalPlaces) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Tested after each digit, so a long row of them is refused as soon as it passes
        // MaxDecimals. An empty text skips the loop and means 0.
        if (value > MaxDecimals)
            return std::nullopt;
    }
    return value;
}

QString toGroupedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return toGeneralText(value);
    // Rounding starts from these digits of the stored double, not from the number as typed: 1.005
    // is held as 1.00499999999999989, so at two decimals it gives 1.00.
    constexpr int Significant = 18;
    QByteArray digits;
    int exponent = 0;
    if (value == 0) {
        digits = "0";
    } else {
        decimalDigits(value, Significant, &digits, &exponent);
    }
    // digits[k] stands for 10^(exponent - k); keep those down to 10^-decimals,
    // but no more than the double holds: the places after them are zeros.
    const int keep = std::min(exponent + 1 + decimals, MaxSignificantDigits);
    if (keep <= 0) {
        // Every digit lies below the last kept place; only the first one, when
        // it stands just below that place, can round the value up to it.
        const bool up = keep == 0 && digits.at(0) >= '5';
        // At two decimals 0.006 has the exponent -3 and keep 0, so its 6 becomes a 1 on the last
        // place and gives 0.01. 0.0006 has keep -1 and gives 0.00.
        digits = up ? "1" : "0";
        exponent = -decimals;
    } else if (keep < digits.size()) {
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (up) {
            int k = keep - 1;
            // The carry runs back through the nines. When all kept digits are nines, a new 1 goes
            // in front and the exponent grows: 9.996 at two decimals turns 999 into 1000 with the
            // exponent 1, which reads 10.00.
            while (k >= 0 && digits.at(k) == '9') {
                digits[k] = '0';
                --k;
            }
            if (k < 0) {
                digits.prepend('1');
                ++exponent;
            } else {
                digits[k] = char(digits.at(k) + 1);
            }
        }
    }
    // Lay the digits out on places 10^exponent .. 10^-decimals.
    QByteArray integerPart;
    QByteArray fractionPart;
    // Starting no lower than place 0 gives 0.05 its zero before the point. Places outside the
    // digits, before or after them, are filled with zeros.
    for (int place = std::max(exponent, 0); place >= -decimals; --place) {
        const int index = exponent - place;
        const char digit = (index >= 0 && index < digits.size()) ? digits.at(index) : '0';
        if (place >= 0)
            integerPart.append(digit);
        else
            fractionPart.append(digit);
    }
    // A negative value that rounds to zero loses its sign: -0.001 at two decimals is "0.00".
    const bool zero = integerPart.count('0') == integerPart.size() && fractionPart.count('0') == fractionPart.size();
    QString out = (value < 0 && !zero) ? QStringLiteral("-") : QString();
    out += groupedInteger(integerPart);
    if (decimals > 0)
        out += QLatin1Char('.') + QString::fromLatin1(fractionPart);
    return out;
}

std::optional<QString> toResultText(double value, const QString &decimalPlaces)
{
    const std::optional<int> decimals = resultDecimals(decimalPlaces);
    if (!decimals)
        return std::nullopt;
    return toGroupedText(value, *decimals);
}

QString toGridText(double value)
{
    return toGroupedText(value, 2);
}

} // namespace NumberFormat
