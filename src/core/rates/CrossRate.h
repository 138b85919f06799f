#pragma once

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

} // namespace CrossRate
