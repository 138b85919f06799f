#pragma once

#include "storage/DatabaseBackend.h"

#include <QSqlDatabase>

#include <QDate>

// How fresh the stored rate lists are, for the window and the command line.
//
// The bank publishes one list per working day, Monday to Friday. The stored
// lists are current when the newest of them is the list of the last working
// day before today, or a later one:
// - on Saturday, Sunday and Monday that is Friday's list;
// - on Tuesday to Friday it is the previous day's list, all day long: today's
//   own list is never required, as the bank publishes it during the day and
//   the program cannot know whether it has done so yet;
// - public holidays are not known: after a working day without a list, the
//   stored lists read as not current until a newer list is stored.
class RateFreshness
{
public:
    // `newest` is the newest stored day, invalid when nothing is stored.
    RateFreshness(const QDate &newest, const QDate &today);
    // From the days stored whole in the database: a list an import left
    // incomplete is not counted.
    static RateFreshness ofStoredDays(const QSqlDatabase &db, DatabaseBackend backend, const QDate &today);

    // The nearest Monday to Friday strictly before `day`.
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
