#pragma once

#include "storage/DatabaseBackend.h"

#include <QSqlDatabase>

#include <QDate>

// How fresh the stored rate lists are, for the window and the command line.
//
// The bank publishes one list per working day (WorkingDays: Monday to Friday
// but the public holidays). The stored lists are current when the newest of
// them is the list of the last working day before today, or a later one:
// - on Saturday, Sunday and Monday that is Friday's list, and after a
//   holiday the list of the working day before it (on 3 May, after 1 and
//   2 May, the list of 30 April);
// - on any other working day it is the previous day's list, all day long:
//   today's own list is never required, as the bank publishes it during the
//   day and the program cannot know whether it has done so yet.
class RateFreshness
{
public:
    // `newest` is the newest stored day, invalid when nothing is stored.
    RateFreshness(const QDate &newest, const QDate &today);
    // From the days stored whole in the database: a list an import left
    // incomplete is not counted.
    static RateFreshness ofStoredDays(const QSqlDatabase &db, DatabaseBackend backend, const QDate &today);

    // The nearest working day strictly before `day`.
    static QDate lastWorkingDayBefore(const QDate &day);

    bool hasList() const { return m_newest.isValid(); }
    QDate newest() const { return m_newest; }
    // The oldest day whose list counts as current.
    QDate expected() const { return m_expected; }
    // False as well when nothing is stored.
    bool isCurrent() const;

private:
    QDate m_newest;
    QDate m_expected;
};
