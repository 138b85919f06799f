/*
 * Decides which stored rate list applies to a day and words the outcome for the reader. find()
 * makes the decision with one query and records it in a RateListInForce. sourceNote() and
 * missingMessage() only read that result, and at most one of them returns text: the first when an
 * earlier list applies, the second when no list was found.
 */
#include "rates/RateInForce.h"

#include "base/WorkingDays.h"
#include "storage/SqlStatement.h"

#include <QCoreApplication>

namespace {

QString dotted(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy."));
}

// The stored day `day` or the newest one before it; invalid when none is.
QDate listOnOrBefore(const QSqlDatabase &db, const QDate &day)
{
    // The stored days are the key of their table: one step down its index.
    SqlStatement query(db, QStringLiteral("SELECT MAX(\"Datum\") FROM \"KursDani\" WHERE \"Datum\" <= :Datum"));
    // MAX gives a row even when no stored day qualifies; its value is then NULL.
    query.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
    return query.next() ? SqlValue::toDate(query.value(0)) : QDate();
}

} // namespace

namespace RateInForce {

RateListInForce find(const QSqlDatabase &db, const QDate &day, Match match)
{
    RateListInForce inForce;
    inForce.day = day;
    inForce.exactDayOnly = match == Match::ExactDay;
    // An invalid day ends here without a query, with no list and no missing working day.
    if (!day.isValid())
        return inForce;
    const QDate stored = listOnOrBefore(db, day);
    if (stored == day) {
        inForce.listDay = day;
        return inForce;
    }
    // A working day never borrows an earlier list. On a weekend or holiday asked for with
    // ExactDay, missingWorkingDay stays invalid, which makes missingMessage() use its general
    // wording.
    if (match == Match::ExactDay || WorkingDays::isWorkingDay(day)) {
        inForce.missingWorkingDay = WorkingDays::isWorkingDay(day) ? day : QDate();
        return inForce;
    }
    // Between the list and the day only days without a list of their own.
    const QDate lastWorkingDay = WorkingDays::workingDayBefore(day);
    // For Sunday 27.11.2005 the last working day is Friday 25.11.: a newest list of the 25th or
    // 26th applies, but one of the 24th does not, and the 25th is reported as missing.
    if (stored.isValid() && stored >= lastWorkingDay)
        inForce.listDay = stored;
    else
        inForce.missingWorkingDay = lastWorkingDay;
    return inForce;
}

QString sourceNote(const RateListInForce &inForce)
{
    if (!inForce.fromEarlierList())
        return QString();
    // An empty name means the day is no holiday, so the brackets are left out.
    const QString holiday = WorkingDays::holidayName(inForce.day);
    const QString day = holiday.isEmpty()
        ? QStringLiteral("%1 %2").arg(WorkingDays::weekdayAccusative(inForce.day), dotted(inForce.day))
        : QStringLiteral("%1 %2 (%3)").arg(WorkingDays::weekdayAccusative(inForce.day), dotted(inForce.day), holiday);
    return QCoreApplication::translate("RateInForce", "Kurs za %1 je iz liste od %2 (važi do sledeće liste)")
        .arg(day, dotted(inForce.listDay));
}

QString missingMessage(const RateListInForce &inForce)
{
    if (inForce.found())
        return QString();
    if (inForce.missingWorkingDay.isValid()) {
        return QCoreApplication::translate("RateInForce", "Za radni dan %1 nema sačuvane kursne liste.")
            .arg(dotted(inForce.missingWorkingDay));
    }
    return QCoreApplication::translate("RateInForce", "Za dan %1 nema sačuvane kursne liste.").arg(dotted(inForce.day));
}

} // namespace RateInForce
