/*
 * Computes new texts for the converter's boxes from the texts of the rates, forwards from an
 * amount or backwards from a dinar sum. Both directions parse the texts with NumberFormat, send
 * each box through resultText() and scale(), and collect the results in order until the first
 * failure. Nothing is kept between calls. A box absent from the returned list keeps its text,
 * while one present with an empty text is to be cleared.
 */
#include "rates/RateConverter.h"

#include "base/NumberFormat.h"

#include <cmath>

namespace RateConverter {

namespace {

const QString &rateText(const RateTexts &rates, Box box)
{
    switch (box) {
    case Box::Buying:
        return rates.buying;
    case Box::Middle:
        return rates.middle;
    case Box::Selling:
        return rates.selling;
    // The amount box has no rate and would get the unit text, but neither direction asks for it:
    // recalculate() loops over the other three boxes and reverse() returns early.
    case Box::Amount:
        break;
    }
    return rates.unit;
}

// One box: F((a × b) ÷ c), or no value when any part fails.
std::optional<QString> resultText(const std::optional<long double> &a, const std::optional<long double> &b,
                                  const std::optional<long double> &c, const QString &decimalPlaces)
{
    if (!a || !b || !c)
        return std::nullopt;
    const std::optional<double> value = scale(*a, *b, *c);
    if (!value)
        return std::nullopt;
    return NumberFormat::toResultText(*value, decimalPlaces);
}

} // namespace

std::optional<double> scale(long double a, long double b, long double c)
{
    if (c == 0)
        return std::nullopt;
    // volatile keeps the compiler from contracting or reordering the steps.
    volatile long double product = a * b;
    volatile long double quotient = product / c;
    // A quotient too large for a double turns infinite only in this narrowing, so the finite test
    // has to follow it. It also catches a NaN from the inputs.
    const double stored = static_cast<double>(quotient);
    if (!std::isfinite(stored))
        return std::nullopt;
    return stored;
}

QList<BoxText> recalculate(const RateTexts &rates, const QString &amountText, const QString &decimalPlaces)
{
    QList<BoxText> written;
    const std::optional<long double> amount = NumberFormat::toAmount(amountText);
    if (!amount) {
        // No result may stay on screen beside an amount it was not computed from.
        for (const Box box : {Box::Selling, Box::Buying, Box::Middle})
            written.append({box, QString()});
        return written;
    }
    // Checked after the amount, so an unreadable amount clears the boxes even when no rate is
    // known.
    if (rates.selling.isEmpty())
        return written;
    for (const Box box : {Box::Selling, Box::Buying, Box::Middle}) {
        // The rate texts are read again for every box, as each box's step does.
        const std::optional<QString> text = resultText(amount,
                                                       NumberFormat::toNumber(rateText(rates, box)),
                                                       NumberFormat::toNumber(rates.unit), decimalPlaces);
        if (!text)
            break;
        written.append({box, *text});
    }
    return written;
}

QList<BoxText> reverse(const RateTexts &rates, Box edited, const QString &editedText, const QString &decimalPlaces)
{
    QList<BoxText> written;
    if (edited == Box::Amount)
        return written;
    const std::optional<qint32> sum = NumberFormat::toWholeNumber(editedText);
    // Only an empty rate text is caught here; a rate of "0" goes on to scale(), which refuses the
    // division.
    if (!sum || rateText(rates, edited).isEmpty())
        return written;
    const long double r = *sum;
    const std::optional<long double> editedRate = NumberFormat::toNumber(rateText(rates, edited));

    // Amount = unit × sum ÷ edited rate: with unit 100, a sum of 3900 and a buying rate of 78 it
    // is 5000.
    const std::optional<QString> amount =
        resultText(NumberFormat::toNumber(rates.unit), r, editedRate, decimalPlaces);
    if (!amount)
        return written;
    written.append({Box::Amount, *amount});
    for (const Box box : {Box::Buying, Box::Middle, Box::Selling}) {
        if (box == edited)
            continue;
        // Taken from the typed sum, not from the amount text, so rounding in that text does not
        // carry over. In the example above, a middle rate of 80 gives 80 × 3900 ÷ 78 = 4000.
        const std::optional<QString> text =
            resultText(NumberFormat::toNumber(rateText(rates, box)), r, editedRate, decimalPlaces);
        if (!text)
            break;
        written.append({box, *text});
    }
    return written;
}

} // namespace RateConverter
