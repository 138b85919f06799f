#pragma once

#include <QDate>
#include <QString>

// The working days of the Republic of Serbia: the days the National Bank
// publishes a rate list. Not working are Saturdays, Sundays and the public
// holidays celebrated as days off (the holidays law, "Zakon o državnim i
// drugim praznicima u Republici Srbiji", Sl. glasnik RS 43/2001, 101/2007,
// 92/2011):
// - New Year, 1 and 2 January; Labour Day, 1 and 2 May;
// - Statehood Day (Sretenje), 15 February from 2002, and 16 February as well
//   from 2012;
// - Armistice Day, 11 November, from 2012;
// - Orthodox Christmas, 7 January;
// - the Orthodox Easter holidays, Good Friday to Easter Monday.
// Victory Day (9 May) is a state holiday worked as usual.
//
// A state holiday falling on a Sunday gives the first next working day off
// (article 3a of the law, in force since 2012: any day of a state holiday;
// before 2012 only a day of the two-day holidays, New Year and Labour Day).
// The religious holidays (Christmas, Easter) are no state holidays: the rule
// does not move them, and the Easter holidays already hold a Monday.
//
// The years 2000 to 2100 are what the program asks about; the rules hold
// for any year of the Gregorian calendar.
namespace WorkingDays {

enum class Holiday {
    None,
    NewYear,
    OrthodoxChristmas,
    StatehoodDay,
    LabourDay,
    ArmisticeDay,
    Easter,       // Good Friday to Easter Monday
    MovedDayOff,  // the working day after a state holiday on a Sunday
};

// The non-working holiday on `day`, whatever its day of the week; None for
// an ordinary day (a Saturday or a Sunday included).
Holiday holiday(const QDate &day);
bool isHoliday(const QDate &day);
// Monday to Friday and no holiday.
bool isWorkingDay(const QDate &day);

// The nearest working day strictly before / after `day`.
QDate workingDayBefore(const QDate &day);
QDate workingDayAfter(const QDate &day);

// Orthodox Easter Sunday of `year` as a Gregorian date: the Julian computus,
// moved by the days the Julian calendar lags behind in that year.
QDate orthodoxEaster(int year);

// The Serbian name of the holiday on `day` ("Praznik rada"); a day off
// after a holiday's Sunday bears that holiday's name. Empty for no holiday.
QString holidayName(const QDate &day);
// The day of the week in Serbian, lower case, in the accusative that follows
// "za" ("za subotu", "za ponedeljak").
QString weekdayAccusative(const QDate &day);

} // namespace WorkingDays
