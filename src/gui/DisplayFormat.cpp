/*
 * Formats days and times by fixed patterns; date() uses the same pattern that dateFormat() hands
 * out.
 */
#include "DisplayFormat.h"

namespace DisplayFormat {

QString dateFormat()
{
    return QStringLiteral("dd.MM.yyyy.");
}

QString date(const QDate &day)
{
    return day.isValid() ? day.toString(dateFormat()) : QString();
}

QString time(const QTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace DisplayFormat
