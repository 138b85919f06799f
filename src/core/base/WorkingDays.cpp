#include "base/WorkingDays.h"

#include <QCoreApplication>

namespace {

// The state holiday on `day` (article 1 and 1a of the holidays law, as each
// year had it), Victory Day left out as it is worked.
WorkingDays::Holiday stateHoliday(const QDate &day)
{
    using WorkingDays::Holiday;
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    day.getDate(&year, &month, &dayOfMonth);
    // The 2011 amendment, in force from 2012, made 16 February a day off
    // and added Armistice Day.
    const bool amended = year >= 2012;
    if (month == 1 && dayOfMonth <= 2)
        return Holiday::NewYear;
    if (month == 5 && dayOfMonth <= 2)
        return Holiday::LabourDay;
    if (month == 2 && year >= 2002 && (dayOfMonth == 15 || (amended && dayOfMonth == 16)))
        return Holiday::StatehoodDay;
    if (amended && month == 11 && dayOfMonth == 11)
        return Holiday::ArmisticeDay;
    return Holiday::None;
}

// A state holiday whose Sunday gives a day off after it: since 2012 every
// one (article 3a); before, the two-day holidays only.
bool movesFromSunday(const QDate &sunday)
{
    using WorkingDays::Holiday;
    const Holiday holiday = stateHoliday(sunday);
    if (holiday == Holiday::None)
        return false;
    return sunday.year() >= 2012 || holiday == Holiday::NewYear || holiday == Holiday::LabourDay;
}

// The holiday of the day as the law names it, before any day is moved.
WorkingDays::Holiday namedHoliday(const QDate &day)
{
    using WorkingDays::Holiday;
    const Holiday state = stateHoliday(day);
    if (state != Holiday::None)
        return state;
    if (day.month() == 1 && day.day() == 7)
        return Holiday::OrthodoxChristmas;
    // Good Friday to Easter Monday: 2 days before to 1 after the Sunday.
    if (day.month() >= 3 && day.month() <= 5) {
        const qint64 fromEaster = WorkingDays::orthodoxEaster(day.year()).daysTo(day);
        if (fromEaster >= -2 && fromEaster <= 1)
            return Holiday::Easter;
    }
    return Holiday::None;
}

bool isWeekend(const QDate &day)
{
    return day.dayOfWeek() >= Qt::Saturday;
}

// A working day before any day is moved.
bool isPlainWorkingDay(const QDate &day)
{
    return !isWeekend(day) && namedHoliday(day) == WorkingDays::Holiday::None;
}

// The Sunday of a state holiday that makes `day` a day off in its place;
// invalid when `day` is none such.
QDate movedFrom(const QDate &day)
{
    // Only the months of the state holidays have such days.
    const int month = day.month();
    if (month != 1 && month != 2 && month != 5 && month != 11)
        return QDate();
    if (!isPlainWorkingDay(day))
        return QDate();
    // The first working day after that Sunday: look back over the days off
    // just before this one.
    for (QDate before = day.addDays(-1); !isPlainWorkingDay(before); before = before.addDays(-1)) {
        if (before.dayOfWeek() == Qt::Sunday && movesFromSunday(before))
            return before;
    }
    return QDate();
}

} // namespace

namespace WorkingDays {

QDate orthodoxEaster(int year)
{
    // Meeus's Julian algorithm; the result is a day of March or April of
    // the Julian calendar.
    const int a = year % 4;
    const int b = year % 7;
    const int c = year % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int dayOfMonth = (d + e + 114) % 31 + 1;
    // From March on, the Julian calendar is this many days behind.
    const int lag = year / 100 - year / 400 - 2;
    return QDate(year, month, dayOfMonth).addDays(lag);
}

Holiday holiday(const QDate &day)
{
    if (!day.isValid())
        return Holiday::None;
    const Holiday named = namedHoliday(day);
    if (named != Holiday::None || isWeekend(day))
        return named;
    return movedFrom(day).isValid() ? Holiday::MovedDayOff : Holiday::None;
}

bool isHoliday(const QDate &day)
{
    return holiday(day) != Holiday::None;
}

bool isWorkingDay(const QDate &day)
{
    return day.isValid() && !isWeekend(day) && holiday(day) == Holiday::None;
}

QDate workingDayBefore(const QDate &day)
{
    QDate before = day.addDays(-1);
    while (before.isValid() && !isWorkingDay(before))
        before = before.addDays(-1);
    return before;
}

QDate workingDayAfter(const QDate &day)
{
    QDate after = day.addDays(1);
    while (after.isValid() && !isWorkingDay(after))
        after = after.addDays(1);
    return after;
}

QString holidayName(const QDate &day)
{
    Holiday named = holiday(day);
    if (named == Holiday::MovedDayOff)
        named = stateHoliday(movedFrom(day));
    switch (named) {
    case Holiday::None:
    case Holiday::MovedDayOff:
        break;
    case Holiday::NewYear:
        return QCoreApplication::translate("WorkingDays", "Nova godina");
    case Holiday::OrthodoxChristmas:
        return QCoreApplication::translate("WorkingDays", "Božić");
    case Holiday::StatehoodDay:
        return QCoreApplication::translate("WorkingDays", "Dan državnosti");
    case Holiday::LabourDay:
        return QCoreApplication::translate("WorkingDays", "Praznik rada");
    case Holiday::ArmisticeDay:
        return QCoreApplication::translate("WorkingDays", "Dan primirja");
    case Holiday::Easter:
        return QCoreApplication::translate("WorkingDays", "Vaskršnji praznici");
    }
    return QString();
}

QString weekdayAccusative(const QDate &day)
{
    switch (day.dayOfWeek()) {
    case Qt::Monday:
        return QCoreApplication::translate("WorkingDays", "ponedeljak");
    case Qt::Tuesday:
        return QCoreApplication::translate("WorkingDays", "utorak");
    case Qt::Wednesday:
        return QCoreApplication::translate("WorkingDays", "sredu");
    case Qt::Thursday:
        return QCoreApplication::translate("WorkingDays", "četvrtak");
    case Qt::Friday:
        return QCoreApplication::translate("WorkingDays", "petak");
    case Qt::Saturday:
        return QCoreApplication::translate("WorkingDays", "subotu");
    case Qt::Sunday:
        return QCoreApplication::translate("WorkingDays", "nedelju");
    default:
        return QString();
    }
}

} // namespace WorkingDays
