#pragma once

#include <QString>
#include <optional>

// The program's own number texts. They never follow the user's locale: "." is
// the decimal separator and "," the thousands separator everywhere.
namespace NumberFormat {

// Strict text to number: optional spaces, an optional sign, digits with an
// optional "." and fraction (at least one digit in all), an optional exponent
// ("E" or "e", optional sign, digits), optional spaces. Anything else, an
// empty text or a thousands separator included, gives no value. The value is
// read in extended precision, as the converter computes.
std::optional<long double> toNumber(const QString &text);

// The amount box: everything toNumber() accepts, and the grouped form the
// program itself writes there after a reverse calculation, but only with its
// decimal part ("1,000.00", "-1,234,567.5": groups of exactly three digits,
// no zero in front, no exponent). Any other comma gives no value: "1,5",
// "2,25", "1,500" and "1,000" may be meant the Serbian way, with "," as the
// decimal separator, so they are not read as some other number.
std::optional<long double> toAmount(const QString &text);

// A whole number within the signed 32-bit range: optional leading spaces, an
// optional sign, decimal digits only.
std::optional<qint32> toWholeNumber(const QString &text);

// General form: at most 15 significant digits, no trailing zeros, no
// grouping, no decimal point for whole numbers; exponent notation ("1.5E-7",
// "1E20") only below 0.00001 or with more than 15 integer digits.
QString toGeneralText(double value);

// The most decimals a result shows: a double holds 15 significant digits,
// and a value below 1 shows them all at 15 decimals.
constexpr int MaxDecimals = 15;

// The most significant digits a grouped text shows; places past them are
// written as zeros, never as the binary value's noise.
constexpr int MaxSignificantDigits = 15;

// The number of decimals of the result form for a decimal-places text: the
// number itself for 0 to MaxDecimals (leading zeros allowed), 0 for an empty
// text; no value for a larger number or a text holding anything other than
// the digits 0 to 9.
std::optional<int> resultDecimals(const QString &decimalPlaces);

// Grouped fixed form: "," between groups of three integer digits, exactly
// `decimals` digits after "." (none and no point for 0), the value taken to
// the nearer number of that many decimals with a tie going away from zero
// (read to 18 significant digits first), "-" when negative. A value that
// rounds to zero carries no sign. At most MaxSignificantDigits digits are
// significant: where `decimals` asks for more, the value is rounded to that
// many digits and the places after them are zeros (11613.83 at 15 decimals
// is 11,613.830000000000000, not the double's 11,613.829999999999927).
QString toGroupedText(double value, int decimals);

// The result form of the converter for a decimal-places text; no value when
// that text is not a valid number of decimals.
std::optional<QString> toResultText(double value, const QString &decimalPlaces);

// The rate grid's display form "###,###,##0.00".
QString toGridText(double value);

} // namespace NumberFormat
