#pragma once

#include "storage/DatabaseBackend.h"
#include "rates/MiddleRate.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// One stored day of one currency, the rates per unit (the stored rates
// divided by "Vazi za").
struct RateHistoryPoint
{
    QDate datum;
    double kupovni = 0;
    MiddleRate::Shown srednji; // the middle rate shown: stored, or computed where 0 is stored
    double prodajni = 0;
};

// A currency as the rate table knows it.
struct RateCurrency
{
    int valuta = 0;
    QString oznaka;
    QString nazivZemlje;
};

namespace RateHistory {

// Every stored currency, in Serbian alphabetical order of code, then country.
QList<RateCurrency> currencies(const QSqlDatabase &db, DatabaseBackend backend);

// The currency of a letter code, compared as RateLookup compares codes
// (letter case ignored, Cyrillic read as Latin); of several, the one of the
// lowest currency number. No value when none is stored.
std::optional<RateCurrency> currencyByCode(const QSqlDatabase &db, DatabaseBackend backend, const QString &code);

// The stored days of currency `valuta` from `from` to `to` (both included; a
// null date leaves that end open), oldest first. A row whose unit is not
// positive has no rate per unit and is left out. Throws KursError on a
// database failure.
QList<RateHistoryPoint> series(const QSqlDatabase &db, int valuta, const QDate &from, const QDate &to);

// How many days series() finds for the same arguments, and the last of
// them; cheaper than reading the rates. Throws KursError.
struct Extent
{
    qsizetype days = 0;
    QDate last;
};
Extent extent(const QSqlDatabase &db, int valuta, const QDate &from, const QDate &to);

// The index of the point whose day is nearest to `day` (a binary search over
// the days, which are in order); -1 for an empty series.
int nearestIndex(const QList<RateHistoryPoint> &points, const QDate &day);

} // namespace RateHistory
