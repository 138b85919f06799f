#pragma once

#include <QDate>
#include <QString>

// A made-up rate history for the timings that need many stored days: one
// list per day of a period and one row per currency on it, written in one
// transaction into the database at `location` (made when missing).
//
// Currency k has the code 100 + k and the letters "EUR" (k = 0) or "V01",
// "V02", ...; its middle rate wanders slowly around 10 + 3k so a chart of
// it has shape, buying and selling 0.3 below and above it.
namespace GeneratedRateHistory {

enum class Days {
    Weekdays,    // Monday to Friday
    WorkingDays, // the Serbian working-day calendar: no list on a holiday
};

void fill(const QString &location, const QDate &from, const QDate &to, int currencies, Days days = Days::Weekdays);

// The last `years` years up to today, on weekdays.
void fillYears(const QString &location, int years, int currencies);

} // namespace GeneratedRateHistory
