/*
 * Looks up the stored currencies and reads one currency's rates over a period as rates per unit.
 * The number found by currencies() or currencyByCode() is what extent() and series() take to
 * choose rows. series() delivers its points ordered by day, and nearestIndex() depends on that
 * order. extent() filters out unusable units in SQL while series() does so in its loop, so the
 * period bounds and the unit condition must change in both together or the count will no longer
 * match the points.
 */
#include "rates/RateHistory.h"

#include <QCoreApplication>

#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "base/SerbianText.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// The open ends of a period: earlier and later than any stored day.
const QDate Earliest(1, 1, 1);
const QDate Latest(9999, 12, 31);

} // namespace

namespace RateHistory {

QList<RateCurrency> currencies(const QSqlDatabase &db, DatabaseBackend backend)
{
    SqlStatement query(db, StoredQueries::qryOsnovniPodaci(backend));
    query.exec();
    QList<RateCurrency> result;
    // The query yields number, country, code, while RateCurrency takes number, code, country;
    // hence column 2 before column 1.
    while (query.next())
        result.append({query.value(0).toInt(), query.value(2).toString(), query.value(1).toString()});
    const QCollator collator = SerbianText::collator();
    // The stable sort leaves currencies with equal code and country in the query's order, by
    // currency number.
    std::stable_sort(result.begin(), result.end(), [&](const RateCurrency &a, const RateCurrency &b) {
        const int byCode = collator.compare(a.oznaka, b.oznaka);
        if (byCode != 0)
            return byCode < 0;
        return collator.compare(a.nazivZemlje, b.nazivZemlje) < 0;
    });
    return result;
}

std::optional<RateCurrency> currencyByCode(const QSqlDatabase &db, DatabaseBackend backend, const QString &code)
{
    // Ordered by currency number, so the first match is the lowest.
    SqlStatement query(db, StoredQueries::qryOsnovniPodaci(backend));
    query.exec();
    while (query.next()) {
        if (SerbianText::equalFolded(query.value(2).toString(), code))
            return RateCurrency{query.value(0).toInt(), query.value(2).toString(), query.value(1).toString()};
    }
    return std::nullopt;
}

namespace {

// Always throws, so its callers need no return after it. The query must still hold its error when
// it is passed in.
void throwReadFailure(const QSqlDatabase &db, const QSqlQuery &query)
{
    throw KursError(QCoreApplication::translate("RateHistory", "Čitanje istorije kursa iz baze %1 nije uspelo: %2")
                        .arg(DatabaseConnection::placeName(db), query.lastError().text().trimmed()));
}

} // namespace

Extent extent(const QSqlDatabase &db, int valuta, const QDate &from, const QDate &to)
{
    SqlStatement query(db, QStringLiteral("SELECT COUNT(*), MAX(\"Datum\") FROM \"Kurs\" WHERE \"Valuta\" = :Valuta"
                                          " AND \"Datum\" >= :Od AND \"Datum\" <= :Do AND \"Vazi za\" > 0"));
    query.bind(QStringLiteral(":Valuta"), valuta)
        .bind(QStringLiteral(":Od"), SqlValue::date(from.isValid() ? from : Earliest))
        .bind(QStringLiteral(":Do"), SqlValue::date(to.isValid() ? to : Latest));
    // An aggregate query returns one row even when no day matches, so a missing row means a
    // failure and not an empty period.
    if (!query.tryExec() || !query.next())
        throwReadFailure(db, query.query());
    return {query.value(0).toLongLong(), SqlValue::toDate(query.value(1))};
}

QList<RateHistoryPoint> series(const QSqlDatabase &db, int valuta, const QDate &from, const QDate &to)
{
    SqlStatement query(db, QStringLiteral("SELECT \"Datum\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\""
                                          " FROM \"Kurs\" WHERE \"Valuta\" = :Valuta AND \"Datum\" >= :Od"
                                          " AND \"Datum\" <= :Do ORDER BY \"Datum\""));
    query.bind(QStringLiteral(":Valuta"), valuta)
        .bind(QStringLiteral(":Od"), SqlValue::date(from.isValid() ? from : Earliest))
        .bind(QStringLiteral(":Do"), SqlValue::date(to.isValid() ? to : Latest))
        .exec();
    QList<RateHistoryPoint> points;
    while (query.next()) {
        // A NULL unit reads as 0 and is skipped too, just as the SQL condition in extent() drops
        // it. The test must come before the divisions below.
        const double unit = query.value(1).toDouble();
        if (!(unit > 0))
            continue;
        const double kupovni = query.value(2).toDouble();
        const double prodajni = query.value(4).toDouble();
        // Chosen from the rates as stored, then divided: for unit 100, buying 78, middle 0 and
        // selling 80, the shown middle is 79 and the point holds 0.78, 0.79 (computed) and 0.80.
        const MiddleRate::Shown srednji = MiddleRate::shown(kupovni, query.value(3).toDouble(), prodajni);
        points.append({SqlValue::toDate(query.value(0)), kupovni / unit, {srednji.value / unit, srednji.computed},
                       prodajni / unit});
    }
    // next() returns false at the end of the rows and on a read error alike; without this test a
    // history cut short would pass for a complete one.
    if (query.query().lastError().isValid())
        throwReadFailure(db, query.query());
    return points;
}

int nearestIndex(const QList<RateHistoryPoint> &points, const QDate &day)
{
    if (points.isEmpty())
        return -1;
    // The first point on or after the day. Days beyond either end of the series get the last or
    // the first point.
    const auto after = std::lower_bound(points.cbegin(), points.cend(), day,
                                        [](const RateHistoryPoint &point, const QDate &d) { return point.datum < d; });
    if (after == points.cend())
        return int(points.size() - 1);
    if (after == points.cbegin())
        return 0;
    // Both neighbours exist from here on. The nearer one wins and a tie goes to the earlier:
    // between points on 1 and 5 March, 3 March is 2 days from each and gives 1 March.
    const auto before = after - 1;
    return int(before->datum.daysTo(day) <= day.daysTo(after->datum) ? before - points.cbegin()
                                                                      : after - points.cbegin());
}

} // namespace RateHistory
