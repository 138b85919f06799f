#include "RateLookup.h"

#include "SerbianText.h"
#include "SqlStatement.h"
#include "StoredQueries.h"

namespace {

// The first of the day's rows (they come in Valuta order) whose column equals
// the typed value under the Serbian rule. A day holds a few dozen rows.
QSqlRecord firstMatch(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &column,
                      const QString &typed)
{
    SqlStatement query(db, StoredQueries::qryFilPoDat(backend));
    query.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
    const QString wanted = SerbianText::folded(typed);
    while (query.next()) {
        const QSqlRecord row = query.query().record();
        const QVariant stored = row.value(column);
        // A missing value matches nothing, not even an empty box.
        if (!stored.isNull() && SerbianText::folded(stored.toString()) == wanted)
            return row;
    }
    return QSqlRecord();
}

} // namespace

namespace RateLookup {

QSqlRecord byCode(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &code)
{
    return firstMatch(db, backend, day, QStringLiteral("Oznaka"), code);
}

QSqlRecord byCountry(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &country)
{
    return firstMatch(db, backend, day, QStringLiteral("Naziv zemlje"), country);
}

} // namespace RateLookup
