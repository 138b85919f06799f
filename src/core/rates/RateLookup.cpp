/*
 * Reads stored rate rows, the days that have them and the marks of days stored only in part, and
 * turns rows into text for display. Rows pass through fromRecord, which keeps a NULL number apart
 * from zero as an empty optional; the text functions rely on this to give an empty text instead of
 * "0". A day is incomplete while KursNepotpuniDani holds its date: the import sets that mark
 * before writing rows and removes it after a whole list. No state is kept between calls.
 */
#include "rates/RateLookup.h"

#include <QCoreApplication>

#include "base/NumberFormat.h"
#include "base/SerbianText.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QSqlRecord>

namespace {

std::optional<qint64> wholeField(const QVariant &value)
{
    // toLongLong() alone would turn NULL into 0, and a missing number could no longer be told from
    // a stored zero.
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

std::optional<double> rateField(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// The first of the day's rows (they come in Valuta order) whose field equals
// the typed value under the Serbian rule. A day holds a few dozen rows.
std::optional<RateRow> firstMatch(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day,
                                  const QString &column, const QString &typed)
{
    SqlStatement query(db, StoredQueries::qryFilPoDat(backend));
    query.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
    // Both sides go through the same folding, the typed text once before the loop, so the
    // database's collation plays no part in the match.
    const QString wanted = SerbianText::folded(typed);
    while (query.next()) {
        const QSqlRecord row = query.query().record();
        const QVariant stored = row.value(column);
        // A missing value matches nothing, not even an empty box.
        if (!stored.isNull() && SerbianText::folded(stored.toString()) == wanted)
            return RateLookup::fromRecord(row);
    }
    return std::nullopt;
}

} // namespace

namespace RateLookup {

// Fields are taken by name, so the column order of the query does not matter. A name the record
// lacks gives an invalid QVariant, which reads as a missing number or an empty text.
RateRow fromRecord(const QSqlRecord &record)
{
    RateRow row;
    row.listNumber = wholeField(record.value(QStringLiteral("BrojKursneListe")));
    row.datum = SqlValue::toDate(record.value(QStringLiteral("Datum")));
    row.valuta = wholeField(record.value(QStringLiteral("Valuta")));
    row.country = record.value(QStringLiteral("Naziv zemlje")).toString();
    row.code = record.value(QStringLiteral("Oznaka")).toString();
    row.unit = wholeField(record.value(QStringLiteral("Vazi za")));
    row.kupovni = rateField(record.value(QStringLiteral("Kupovni")));
    row.srednji = rateField(record.value(QStringLiteral("Srednji")));
    row.prodajni = rateField(record.value(QStringLiteral("Prodajni")));
    return row;
}

std::optional<RateRow> byCode(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &code)
{
    return firstMatch(db, backend, day, QStringLiteral("Oznaka"), code);
}

std::optional<RateRow> byCountry(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day,
                                 const QString &country)
{
    return firstMatch(db, backend, day, QStringLiteral("Naziv zemlje"), country);
}

QList<RateRow> dayRows(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day)
{
    SqlStatement query(db, StoredQueries::qryFilPoDat(backend));
    query.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
    QList<RateRow> rows;
    while (query.next())
        rows << fromRecord(query.query().record());
    // The loop also ends when a read breaks off; without this check a partly read day would be
    // returned as if it were the full one.
    query.throwIfReadFailed();
    return rows;
}

Currencies currencies(const QSqlDatabase &db, DatabaseBackend backend)
{
    SqlStatement basics(db, StoredQueries::qryOsnovniPodaci(backend));
    basics.exec();
    Currencies found;
    while (basics.next()) {
        // Both lists grow by one entry per row, with NULL becoming an empty text, so the same
        // index in codes and countries belongs to the same row.
        found.codes << basics.value(QStringLiteral("Oznaka")).toString();
        found.countries << basics.value(QStringLiteral("Naziv zemlje")).toString();
    }
    basics.throwIfReadFailed();
    return found;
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
    // Both bounds are inclusive, which lets incompleteDay ask for a single day by passing it
    // twice.
    SqlStatement query(db, QStringLiteral("SELECT n.\"Datum\", n.\"Ocekivano\","
                                          " (SELECT COUNT(*) FROM \"Kurs\" k WHERE k.\"Datum\" = n.\"Datum\")"
                                          " FROM \"KursNepotpuniDani\" n"
                                          " WHERE n.\"Datum\" >= :Od AND n.\"Datum\" <= :Do ORDER BY n.\"Datum\""));
    query.bind(QStringLiteral(":Od"), SqlValue::date(from)).bind(QStringLiteral(":Do"), SqlValue::date(to)).exec();
    QList<IncompleteDay> days;
    while (query.next()) {
        // The row count (column 2) goes in before the expected count (column 1). Ocekivano is NULL
        // when the imported list covered several days, and toInt() makes that 0, meaning the
        // expected number is unknown.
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
    // With 12 rows stored of 40 expected the note gives both numbers. With an unknown count (0),
    // or at least as many rows stored as expected, the numbers would not show what is lacking, so
    // the plain sentence is used.
    if (day.expected > day.stored) {
        return QCoreApplication::translate("RateLookup", "Kursna lista za %1 nije potpuna: sačuvano %2 od %3 redova.")
            .arg(date)
            .arg(day.stored)
            .arg(day.expected);
    }
    return QCoreApplication::translate("RateLookup", "Kursna lista za %1 nije potpuna.").arg(date);
}

// An empty text means the day carries no mark or has no rows.
QString incompleteNote(const QSqlDatabase &db, const QDate &day)
{
    const std::optional<IncompleteDay> incomplete = incompleteDay(db, day);
    return incomplete ? incompleteNote(*incomplete) : QString();
}

QDate newestDay(const QSqlDatabase &db)
{
    // MAX over an empty table still returns one row, holding NULL, so the answer then comes from
    // SqlValue::toDate and not from the QDate() fallback.
    SqlStatement query(db, QStringLiteral("SELECT MAX(\"Datum\") FROM \"KursDani\""));
    query.exec();
    return query.next() ? SqlValue::toDate(query.value(0)) : QDate();
}

// The incomplete marks are not consulted: true does not mean that the day's list is whole.
bool hasDay(const QSqlDatabase &db, const QDate &day)
{
    SqlStatement query(db, QStringLiteral("SELECT 1 FROM \"KursDani\" WHERE \"Datum\" = :Datum"));
    query.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
    return query.next();
}

QDate newestWholeDay(const QSqlDatabase &db)
{
    // Walks the days from the newest back and stops at the first whole one.
    SqlStatement query(db, QStringLiteral("SELECT d.\"Datum\" FROM \"KursDani\" d WHERE NOT EXISTS"
                                          " (SELECT 1 FROM \"KursNepotpuniDani\" n WHERE n.\"Datum\" = d.\"Datum\")"
                                          " ORDER BY d.\"Datum\" DESC LIMIT 1"));
    query.exec();
    return query.next() ? SqlValue::toDate(query.value(0)) : QDate();
}

void deleteRow(const QSqlDatabase &db, const QDate &day, qint64 valuta)
{
    // Day and currency number are the unique key of "Kurs", so together they name at most one row.
    // The caller is not told whether there was one.
    SqlStatement(db, StoredQueries::rateRowDelete())
        .bind(QStringLiteral(":Datum"), SqlValue::date(day))
        .bind(QStringLiteral(":Valuta"), valuta)
        .exec();
}

QString wholeText(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

QString rateText(const std::optional<double> &value)
{
    return value ? NumberFormat::toGeneralText(*value) : QString();
}

RateConverter::RateTexts rateTexts(const std::optional<RateRow> &row)
{
    if (!row)
        return {};
    // The values are matched by position: unit, buying, middle, selling. A changed order here
    // would put a rate under the wrong label without a compile error.
    return {wholeText(row->unit), rateText(row->kupovni), rateText(row->srednji), rateText(row->prodajni)};
}

std::optional<MiddleRate::Shown> shownMiddle(const RateRow &row)
{
    // Without both outer rates there is no middle rate to show. A missing stored middle is passed
    // as 0, the value the import writes, so both cases are treated alike.
    if (!row.kupovni || !row.prodajni)
        return std::nullopt;
    return MiddleRate::shown(*row.kupovni, row.srednji.value_or(0), *row.prodajni);
}

RateConverter::RateTexts shownRateTexts(const std::optional<RateRow> &row, bool *middleComputed)
{
    RateConverter::RateTexts texts = rateTexts(row);
    const std::optional<MiddleRate::Shown> middle = row ? shownMiddle(*row) : std::nullopt;
    // Only a computed middle replaces the text. For an imported row, whose Srednji is 0, rateTexts
    // has already set "0", and that stays unless MiddleRate::shown reports a computed value.
    if (middle && middle->computed)
        texts.middle = NumberFormat::toGeneralText(middle->value);
    // The pointer may be null. Otherwise it is written in every case, false when there is no row,
    // so the caller need not set it beforehand.
    if (middleComputed)
        *middleComputed = middle && middle->computed;
    return texts;
}

} // namespace RateLookup
