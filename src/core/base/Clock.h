#pragma once

#include <QDate>
#include <QDateTime>

// "Today" and "now" for the whole program, in local time. A test fixes the
// instant so that what it compares does not change at midnight; every other
// caller reads the real clock.
class Clock
{
public:
    static QDate today();
    static QDateTime now();

    // From now on today() and now() answer this instant; an invalid one
    // returns to the real clock. For tests, on the main thread.
    static void setFixedForTesting(const QDateTime &instant);
    static void reset();

private:
    static QDateTime s_fixed;
};
