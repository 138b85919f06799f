#include "rates/RateFreshness.h"

#include "rates/RateLookup.h"

RateFreshness::RateFreshness(const QDate &newest, const QDate &today)
    : m_newest(newest)
    , m_expected(lastWorkingDayBefore(today))
{
}

RateFreshness RateFreshness::ofStoredDays(const QSqlDatabase &db, DatabaseBackend backend, const QDate &today)
{
    // Oldest first: the newest day is the last one.
    const QList<QDate> days = RateLookup::storedDays(db, backend);
    return RateFreshness(days.isEmpty() ? QDate() : days.constLast(), today);
}

QDate RateFreshness::lastWorkingDayBefore(const QDate &day)
{
    QDate before = day.addDays(-1);
    while (before.dayOfWeek() > 5)
        before = before.addDays(-1);
    return before;
}

bool RateFreshness::isCurrent() const
{
    return m_newest.isValid() && m_newest >= m_expected;
}
