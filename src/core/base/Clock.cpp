/*
 * Serves the local date and time from one shared override, or from the system clock while that
 * override is invalid.
 */
#include "base/Clock.h"

QDateTime Clock::s_fixed;

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    return s_fixed.isValid() ? s_fixed : QDateTime::currentDateTime();
}

void Clock::setFixedForTesting(const QDateTime &instant)
{
    s_fixed = instant;
}

void Clock::reset()
{
    s_fixed = QDateTime();
}
