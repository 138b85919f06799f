#pragma once

#include <QList>
#include <QString>
#include <optional>

// The converter's arithmetic. It works on the texts the converter page shows
// (the rate labels, the amount and result boxes), reads them back as numbers
// and gives the new texts of the boxes, so the page and the command line
// compute exactly alike.
namespace RateConverter {

// The four texts of the rate labels: unit ("Važi za"), buying, middle and
// selling rate. An empty text means no rate is known.
struct RateTexts
{
    QString unit;
    QString buying;
    QString middle;
    QString selling;
};

enum class Box { Amount, Buying, Middle, Selling };

struct BoxText
{
    Box box;
    QString text;
};

// (a × b) ÷ c, product and quotient in extended precision, the quotient then
// stored as a double. No value for a division by zero or a result that does
// not fit a double.
std::optional<double> scale(long double a, long double b, long double c);

// The forward calculation from the amount text: the selling, buying and
// middle result boxes in that order, each (amount × rate) ÷ unit in the result
// form of `decimalPlaces`. An amount text NumberFormat::toAmount() cannot read
// empties the three boxes, so no result stays beside an amount it does not
// belong to. Otherwise nothing when the selling rate is empty, and the first
// failure (a rate that is not a number, a unit of 0, an invalid number of
// decimals) ends the list: boxes before it are written, the rest keep their
// text.
QList<BoxText> recalculate(const RateTexts &rates, const QString &amountText, const QString &decimalPlaces);

// The reverse calculation from the whole dinar sum typed into the result box
// `edited` (Buying, Middle or Selling): the amount box, then the two other
// result boxes in the order buying, middle, selling. Nothing when the typed
// text is not a whole number or the edited box's rate is empty; a rate of 0
// or any other failure ends the list silently like the forward calculation.
// The edited box itself is never in the list.
QList<BoxText> reverse(const RateTexts &rates, Box edited, const QString &editedText, const QString &decimalPlaces);

} // namespace RateConverter
