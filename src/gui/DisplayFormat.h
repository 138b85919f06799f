#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Dates and times as the window shows them: Serbian Latin with a four-digit
// year ("21.11.2005."), whatever the system's locale, so a list of days
// never leaves the century to guess and reads the same on every machine.
namespace DisplayFormat {

// The format of a date, for QDateEdit and QDate::toString.
QString dateFormat();
// "21.11.2005."; empty for an invalid date.
QString date(const QDate &day);
// "14:05:09"; empty for an invalid time.
QString time(const QTime &time);

} // namespace DisplayFormat
