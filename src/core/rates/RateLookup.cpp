#include "rates/RateLookup.h"

#include <QCoreApplication>

#include "base/NumberFormat.h"
#include "base/SerbianText.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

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

QString wholeText(const QVariant &value)
{
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

QString rateText(const QVariant &value)
{
    return value.isNull() ? QString() : NumberFormat::toGeneralText(value.toDouble());
}

RateConverter::RateTexts rateTexts(const QSqlRecord &row)
{
    return {wholeText(row.value(QStringLiteral("Vazi za"))), rateText(row.value(QStringLiteral("Kupovni"))),
            rateText(row.value(QStringLiteral("Srednji"))), rateText(row.value(QStringLiteral("Prodajni")))};
}

std::optional<MiddleRate::Shown> shownMiddle(const QSqlRecord &row)
{
    const QVariant buying = row.value(QStringLiteral("Kupovni"));
    const QVariant selling = row.value(QStringLiteral("Prodajni"));
    if (row.isEmpty() || buying.isNull() || selling.isNull())
        return std::nullopt;
    return MiddleRate::shown(buying.toDouble(), row.value(QStringLiteral("Srednji")).toDouble(), selling.toDouble());
}

RateConverter::RateTexts shownRateTexts(const QSqlRecord &row, bool *middleComputed)
{
    RateConverter::RateTexts texts = rateTexts(row);
    const std::optional<MiddleRate::Shown> middle = shownMiddle(row);
    if (middle && middle->computed)
        texts.middle = NumberFormat::toGeneralText(middle->value);
    if (middleComputed)
        *middleComputed = middle && middle->computed;
    return texts;
}

QList<QDate> storedDays(const QSqlDatabase &db, DatabaseBackend backend)
{
    // Read once, front to back: no row needs keeping in the query.
    SqlStatement days(db, StoredQueries::qryDatum(backend));
    days.exec();
    QList<QDate> dates;
    while (days.next())
        dates << SqlValue::toDate(days.value(0));
    return dates;
}

QList<IncompleteDay> incompleteDays(const QSqlDatabase &db, const QDate &from, const QDate &to)
{
    SqlStatement query(db, QStringLiteral("SELECT n.\"Datum\", n.\"Ocekivano\","
                                          " (SELECT COUNT(*) FROM \"Kurs\" k WHERE k.\"Datum\" = n.\"Datum\")"
                                          " FROM \"KursNepotpuniDani\" n"
                                          " WHERE n.\"Datum\" >= :Od AND n.\"Datum\" <= :Do ORDER BY n.\"Datum\""));
    query.bind(QStringLiteral(":Od"), SqlValue::date(from)).bind(QStringLiteral(":Do"), SqlValue::date(to)).exec();
    QList<IncompleteDay> days;
    while (query.next()) {
        IncompleteDay day{SqlValue::toDate(query.value(0)), query.value(2).toInt(), query.value(1).toInt()};
        // A day without rows is no stored list at all.
        if (day.stored > 0)
            days << day;
    }
    return days;
}

std::optional<IncompleteDay> incompleteDay(const QSqlDatabase &db, const QDate &day)
{
    const QList<IncompleteDay> days = incompleteDays(db, day, day);
    if (days.isEmpty())
        return std::nullopt;
    return days.constFirst();
}

QString incompleteNote(const IncompleteDay &day)
{
    const QString date = day.day.toString(QStringLiteral("dd.MM.yyyy."));
    if (day.expected > day.stored) {
        return QCoreApplication::translate("RateLookup", "Kursna lista za %1 nije potpuna: sačuvano %2 od %3 redova.")
            .arg(date)
            .arg(day.stored)
            .arg(day.expected);
    }
    return QCoreApplication::translate("RateLookup", "Kursna lista za %1 nije potpuna.").arg(date);
}

QString incompleteNote(const QSqlDatabase &db, const QDate &day)
{
    const std::optional<IncompleteDay> incomplete = incompleteDay(db, day);
    return incomplete ? incompleteNote(*incomplete) : QString();
}

QDate newestWholeDay(const QSqlDatabase &db)
{
    SqlStatement query(db, QStringLiteral("SELECT MAX(d.\"Datum\") FROM \"KursDani\" d WHERE NOT EXISTS"
                                          " (SELECT 1 FROM \"KursNepotpuniDani\" n WHERE n.\"Datum\" = d.\"Datum\")"));
    query.exec();
    return query.next() ? SqlValue::toDate(query.value(0)) : QDate();
}

} // namespace RateLookup
