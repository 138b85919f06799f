#include "rates/RateFreshness.h"

#include "base/WorkingDays.h"
#include "rates/RateLookup.h"

RateFreshness::RateFreshness(const QDate &newest, const QDate &today)
    : m_newest(newest)
    , m_expected(lastWorkingDayBefore(today))
{
}

RateFreshness RateFreshness::ofStoredDays(const QSqlDatabase &db, DatabaseBackend backend, const QDate &today)
{
    Q_UNUSED(backend);
    // A list stored in part does not count: its day is fetched again.
    return RateFreshness(RateLookup::newestWholeDay(db), today);
}

QDate RateFreshness::lastWorkingDayBefore(const QDate &day)
{
    return WorkingDays::workingDayBefore(day);
}

bool RateFreshness::isCurrent() const
{
    return m_newest.isValid() && m_newest >= m_expected;
}
