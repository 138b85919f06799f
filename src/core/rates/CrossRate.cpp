/*
 * Converts amounts between currencies by way of dinars and works out, for each side, which rate
 * applies or why none does. side() or sideOf() gives a Side per currency, and the rates of two
 * usable sides go into rate() or convert(). A side that is not usable keeps the default middle
 * rate of 0, which rate() turns away, so it gives no value rather than a wrong number.
 */
#include "rates/CrossRate.h"

#include <cmath>

namespace CrossRate {

bool isDinar(const QString &code)
{
    const QString trimmed = code.trimmed();
    return trimmed.compare(QLatin1String("RSD"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("DIN"), Qt::CaseInsensitive) == 0;
}

UnitRate dinar()
{
    return {1, 1};
}

std::optional<double> rate(const UnitRate &from, const UnitRate &to)
{
    // Written as !(x > 0) so that NaN, which fails every such comparison, is refused along with 0
    // and negative values.
    if (!(from.unit > 0) || !(from.middle > 0) || !(to.unit > 0) || !(to.middle > 0))
        return std::nullopt;
    // Dinars for one unit of each side; the quotient in extended precision.
    const long double fromDinars = static_cast<long double>(from.middle) / from.unit;
    const long double toDinars = static_cast<long double>(to.middle) / to.unit;
    // For example, 117 dinars for 1 unit against 78 dinars for 100 units is 117 / 0.78 = 150.
    const double result = static_cast<double>(fromDinars / toDinars);
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<double> convert(double amount, const UnitRate &from, const UnitRate &to)
{
    const std::optional<double> perUnit = rate(from, to);
    if (!perUnit)
        return std::nullopt;
    // The amount itself is not checked beforehand: NaN, infinity or an overflowing product shows
    // up in the finite test below.
    const double result = static_cast<double>(static_cast<long double>(amount) * *perUnit);
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

Side sideOf(const QString &typed, const std::optional<RateRow> &row)
{
    Side side;
    // Tested before the row, since the dinar needs none; "din" comes out with the code "RSD".
    if (isDinar(typed)) {
        side.state = Side::State::Usable;
        side.code = QStringLiteral("RSD");
        side.rate = dinar();
        side.dinar = true;
        return side;
    }
    if (!row) {
        side.code = typed.trimmed();
        return side;
    }
    side.code = row->code;
    const std::optional<MiddleRate::Shown> middle = RateLookup::shownMiddle(*row);
    // A row without a unit counts as 0 and so ends as NoUsableMiddle below.
    const double unit = row->unit ? double(*row->unit) : 0;
    if (!middle || !(middle->value > 0) || !(unit > 0)) {
        side.state = Side::State::NoUsableMiddle;
        return side;
    }
    side.state = Side::State::Usable;
    side.rate = {unit, middle->value};
    side.computed = middle->computed;
    return side;
}

Side side(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &typed)
{
    // The dinar is settled without a query.
    if (isDinar(typed))
        return sideOf(typed, std::nullopt);
    return sideOf(typed, RateLookup::byCode(db, backend, day, typed));
}

} // namespace CrossRate
