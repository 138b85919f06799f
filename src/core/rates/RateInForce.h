#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

// The rate list in force on a day. The bank publishes a list on every
// working day (WorkingDays) and none on weekends and holidays, when the last
// list before still applies. So the list in force on a day is
// - the list dated that day, when one is stored;
// - otherwise, on a day that is not a working day, the newest stored list
//   before it, provided no working day lies between that list and the day;
// - otherwise none: the list of a working day is missing.
struct RateListInForce
{
    QDate day;               // the day asked about
    QDate listDay;           // the date of the list in force; invalid when there is none
    QDate missingWorkingDay; // with no list: the working day whose list is not stored
    bool exactDayOnly = false;

    bool found() const { return listDay.isValid(); }
    // The list of an earlier day applies.
    bool fromEarlierList() const { return found() && listDay != day; }
};

namespace RateInForce {

enum class Match {
    InForce,  // as above
    ExactDay, // the day's own list only
};

// One indexed query on the stored days. Throws KursError on a database failure.
RateListInForce find(const QSqlDatabase &db, const QDate &day, Match match = Match::InForce);

// "Kurs za subotu 26.11.2005. je iz liste od 25.11.2005. (važi do sledeće
// liste)", naming the holiday where the day is one; empty when the day has
// its own list or none.
QString sourceNote(const RateListInForce &inForce);
// Why there is no list: "Za radni dan 13.03.2024. nema sačuvane kursne
// liste.", or for the day's own list "Za dan 26.11.2005. nema sačuvane
// kursne liste."; empty when a list was found.
QString missingMessage(const RateListInForce &inForce);

} // namespace RateInForce
