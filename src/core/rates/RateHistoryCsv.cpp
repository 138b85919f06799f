/*
 * Builds the whole file as one text, a heading line and then a line per point, and encodes it as
 * UTF-8 at the end. An empty series gives the heading alone.
 */
#include "rates/RateHistoryCsv.h"

#include "base/NumberFormat.h"

namespace RateHistoryCsv {

QString numberText(double value)
{
    // The decimal comma cannot split a field, because fields are separated by semicolons.
    QString text = NumberFormat::toGeneralText(value);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QByteArray write(const QList<RateHistoryPoint> &points, ByteOrderMark mark)
{
    QString text = QStringLiteral("Datum;Kupovni;Srednji;Prodajni;Srednji izračunat\r\n");
    for (const RateHistoryPoint &point : points) {
        text += point.datum.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(';') + numberText(point.kupovni)
            + QLatin1Char(';') + numberText(point.srednji.value) + QLatin1Char(';') + numberText(point.prodajni)
            + QLatin1Char(';') + (point.srednji.computed ? QStringLiteral("da") : QString()) + QStringLiteral("\r\n");
    }
    // Added as raw bytes, as toUtf8() writes no mark of its own.
    QByteArray bytes = mark == ByteOrderMark::Write ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    return bytes + text.toUtf8();
}

} // namespace RateHistoryCsv
