#pragma once

#include "rates/RateLookup.h"
#include "storage/DatabaseBackend.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// Converting between two currencies through the dinar: an amount of the first
// is taken to dinars at its middle rate and from dinars to the second at its
// middle rate. "RSD" and "DIN" (any letter case) stand for the dinar itself.
namespace CrossRate {

// A currency's middle rate as stored: `middle` dinars for `unit` units.
struct UnitRate
{
    double unit = 1;
    double middle = 0;
};

bool isDinar(const QString &code);
// The dinar's own rate: one dinar for one unit.
UnitRate dinar();

// How many units of `to` one unit of `from` is worth; no value when either
// side has no usable rate (a unit or a middle rate of 0 or less).
std::optional<double> rate(const UnitRate &from, const UnitRate &to);

// `amount` units of `from` in units of `to`; no value as for rate().
std::optional<double> convert(double amount, const UnitRate &from, const UnitRate &to);

// One side of a conversion on one day: the dinar itself, or a currency at
// the middle rate its row shows (stored, or computed where 0 is stored; see
// RateLookup::shownMiddle) for the row's unit.
struct Side
{
    enum class State {
        Usable,
        NoRate,        // the day has no row of that code
        NoUsableMiddle // the row's unit or shown middle rate is missing, 0 or less
    };
    State state = State::NoRate;
    QString code;          // as stored; "RSD" for the dinar; as typed without a row
    UnitRate rate;         // meaningful when usable
    bool dinar = false;
    bool computed = false; // the middle rate is computed, not stored
};

// The side `typed` names, given the day's row of that code (RateLookup::byCode).
Side sideOf(const QString &typed, const std::optional<RateRow> &row);
// The same, the row read from the database.
Side side(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &typed);

} // namespace CrossRate
