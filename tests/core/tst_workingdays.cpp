/*
 * Checks the holiday calendar in WorkingDays against tables of known dates: which weekdays of a
 * year are off, when Orthodox Easter falls, which holiday a day is, the nearest working days
 * around a day and the weekday names used after "za". The tests come in pairs: a method ending in
 * _data fills a table, then Qt Test runs its partner once per row, and QFETCH picks the values up
 * by column name. The tests share no state, so a row can be added without touching the others.
 */
#include "base/WorkingDays.h"

#include <QtTest>

using WorkingDays::Holiday;

// Qt Test finds the slots through moc and pairs them by name, so a renamed test needs its _data
// method renamed with it.
class TestWorkingDays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void daysOffOfAYear_data();
    void daysOffOfAYear();
    void orthodoxEaster_data();
    void orthodoxEaster();
    void holidayOfADay_data();
    void holidayOfADay();
    void neighbouringWorkingDays_data();
    void neighbouringWorkingDays();
    void weekdayAfterZa_data();
    void weekdayAfterZa();
};

void TestWorkingDays::daysOffOfAYear_data()
{
    // Every day off from Monday to Friday of the year, "MM-dd"; Saturdays
    // and Sundays are never working days.
    QTest::addColumn<int>("year");
    // The list is compared as a whole, so it must stand in date order and include replacement
    // days. In 2005 the Sunday of 1 May cannot move to 2 May, which is already Easter Monday, so
    // 05-03 is off too.
    QTest::addColumn<QStringList>("daysOff");

    // Before 2012: Statehood Day is 15 February only, no Armistice Day, and
    // only New Year and Labour Day move from a Sunday.
    QTest::newRow("2005: 2 Jan and 1 May on Sunday, Easter on 1 May")
        << 2005 << QStringList{"01-03", "01-07", "02-15", "04-29", "05-02", "05-03"};
    QTest::newRow("2010: Easter as in the West, 2 May on Sunday")
        << 2010 << QStringList{"01-01", "01-07", "02-15", "04-02", "04-05", "05-03"};
    QTest::newRow("2011: Easter as in the West, 1 May on Sunday")
        << 2011 << QStringList{"01-03", "01-07", "02-15", "04-22", "04-25", "05-02", "05-03"};
    QTest::newRow("2014: Easter as in the West, 16 Feb on Sunday")
        << 2014 << QStringList{"01-01", "01-02", "01-07", "02-17", "04-18", "04-21", "05-01", "05-02", "11-11"};
    QTest::newRow("2016: Easter on 1 May, a Sunday")
        << 2016 << QStringList{"01-01", "01-07", "02-15", "02-16", "04-29", "05-02", "05-03", "11-11"};
    // 2 January is a holiday itself, so the day off for Sunday 1 January lands on the 3rd.
    // Christmas is missing because 7 January 2017 is a Saturday.
    QTest::newRow("2017: Easter as in the West, 1 Jan on Sunday")
        << 2017 << QStringList{"01-02", "01-03", "02-15", "02-16", "04-14", "04-17", "05-01", "05-02"};
    QTest::newRow("2018: Christmas on Sunday stays, 11 Nov on Sunday moves")
        << 2018 << QStringList{"01-01", "01-02", "02-15", "02-16", "04-06", "04-09", "05-01", "05-02", "11-12"};
    QTest::newRow("2020: 16 Feb on Sunday")
        << 2020 << QStringList{"01-01", "01-02", "01-07", "02-17", "04-17", "04-20", "05-01", "11-11"};
    QTest::newRow("2021: 2 May is Sunday and Easter, Monday is Easter Monday")
        << 2021 << QStringList{"01-01", "01-07", "02-15", "02-16", "04-30", "05-03", "05-04", "11-11"};
    QTest::newRow("2022: 2 Jan and 1 May on Sunday")
        << 2022 << QStringList{"01-03", "01-07", "02-15", "02-16", "04-22", "04-25", "05-02", "05-03", "11-11"};
    QTest::newRow("2023: 1 Jan on Sunday")
        << 2023 << QStringList{"01-02", "01-03", "02-15", "02-16", "04-14", "04-17", "05-01", "05-02"};
    // 7 January 2024 is a Sunday, and Christmas does not move, so 01-08 is not in the list.
    QTest::newRow("2024: Easter right after Labour Day")
        << 2024 << QStringList{"01-01", "01-02", "02-15", "02-16", "05-01", "05-02", "05-03", "05-06", "11-11"};
    QTest::newRow("2026: 15 Feb on Sunday, 16 Feb a holiday of its own")
        << 2026 << QStringList{"01-01", "01-02", "01-07", "02-16", "02-17", "04-10", "04-13", "05-01", "11-11"};
}

void TestWorkingDays::daysOffOfAYear()
{
    QFETCH(int, year);
    QFETCH(QStringList, daysOff);
    QStringList found;
    // Stops when addDays reaches 1 January of the next year, so leap years need no care of their
    // own.
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
        // Qt numbers the days from Monday as 1 to Sunday as 7, so this holds for 6 and 7.
        const bool weekend = day.dayOfWeek() >= Qt::Saturday;
        if (weekend) {
            QVERIFY2(!WorkingDays::isWorkingDay(day), qPrintable(day.toString(Qt::ISODate)));
            continue;
        }
        if (!WorkingDays::isWorkingDay(day)) {
            found << day.toString(QStringLiteral("MM-dd"));
            // A weekday off must also count as a holiday, and that includes a replacement day such
            // as 2012-style 05-03, not just the named dates.
            QVERIFY2(WorkingDays::isHoliday(day), qPrintable(day.toString(Qt::ISODate)));
        }
    }
    // Both a missing and an extra day off fail here, and the failure shows where the lists first
    // differ.
    QCOMPARE(found, daysOff);
}

void TestWorkingDays::orthodoxEaster_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("easter");

    QTest::newRow("2000") << 2000 << QDate(2000, 4, 30);
    QTest::newRow("2001, as in the West") << 2001 << QDate(2001, 4, 15);
    QTest::newRow("2002") << 2002 << QDate(2002, 5, 5);
    QTest::newRow("2005") << 2005 << QDate(2005, 5, 1);
    QTest::newRow("2008, five weeks after the West") << 2008 << QDate(2008, 4, 27);
    QTest::newRow("2010, as in the West") << 2010 << QDate(2010, 4, 4);
    QTest::newRow("2011, as in the West") << 2011 << QDate(2011, 4, 24);
    QTest::newRow("2014, as in the West") << 2014 << QDate(2014, 4, 20);
    QTest::newRow("2017, as in the West") << 2017 << QDate(2017, 4, 16);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 28);
    QTest::newRow("2021") << 2021 << QDate(2021, 5, 2);
    QTest::newRow("2024") << 2024 << QDate(2024, 5, 5);
    QTest::newRow("2025, as in the West") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2027") << 2027 << QDate(2027, 5, 2);
}

void TestWorkingDays::orthodoxEaster()
{
    QFETCH(int, year);
    QFETCH(QDate, easter);
    QCOMPARE(WorkingDays::orthodoxEaster(year), easter);
    // Guards the table itself: a mistyped date in a row would most likely not be a Sunday.
    QCOMPARE(easter.dayOfWeek(), int(Qt::Sunday));
}

void TestWorkingDays::holidayOfADay_data()
{
    QTest::addColumn<QDate>("day");
    // The enum travels as an int, so a failed comparison prints both values as plain numbers.
    QTest::addColumn<int>("holiday");

    QTest::newRow("New Year on Saturday") << QDate(2022, 1, 1) << int(Holiday::NewYear);
    // This day off replaces Sunday 2 January, the second New Year day; a holiday on a Saturday
    // gives no replacement.
    QTest::newRow("the Monday after it") << QDate(2022, 1, 3) << int(Holiday::MovedDayOff);
    QTest::newRow("Christmas") << QDate(2025, 1, 7) << int(Holiday::OrthodoxChristmas);
    QTest::newRow("the Monday after Christmas on Sunday") << QDate(2018, 1, 8) << int(Holiday::None);
    QTest::newRow("Statehood Day, second day") << QDate(2024, 2, 16) << int(Holiday::StatehoodDay);
    QTest::newRow("16 February before 2012") << QDate(2010, 2, 16) << int(Holiday::None);
    QTest::newRow("Statehood Day before the law") << QDate(2001, 2, 15) << int(Holiday::None);
    QTest::newRow("Good Friday") << QDate(2024, 5, 3) << int(Holiday::Easter);
    QTest::newRow("Easter Monday") << QDate(2024, 5, 6) << int(Holiday::Easter);
    QTest::newRow("the Tuesday after Easter") << QDate(2024, 5, 7) << int(Holiday::None);
    QTest::newRow("Western Good Friday") << QDate(2024, 3, 29) << int(Holiday::None);
    // Two holidays fall on this day, and the fixed date wins over Easter.
    QTest::newRow("Labour Day on Easter Sunday") << QDate(2021, 5, 2) << int(Holiday::LabourDay);
    QTest::newRow("the day after Easter Monday") << QDate(2021, 5, 4) << int(Holiday::MovedDayOff);
    // 9 May 2021 is a Sunday, but a holiday on which people work gives no day off to move to
    // Monday.
    QTest::newRow("Victory Day on Sunday is worked") << QDate(2021, 5, 10) << int(Holiday::None);
    QTest::newRow("Armistice Day") << QDate(2024, 11, 11) << int(Holiday::ArmisticeDay);
    QTest::newRow("11 November before 2012") << QDate(2011, 11, 11) << int(Holiday::None);
    QTest::newRow("Armistice Day on Sunday, 2029") << QDate(2029, 11, 12) << int(Holiday::MovedDayOff);
    QTest::newRow("an ordinary Saturday") << QDate(2005, 11, 26) << int(Holiday::None);
    // A null QDate must give None, so callers need not check a date first.
    QTest::newRow("an invalid date") << QDate() << int(Holiday::None);
}

void TestWorkingDays::holidayOfADay()
{
    QFETCH(QDate, day);
    QFETCH(int, holiday);
    QCOMPARE(int(WorkingDays::holiday(day)), holiday);
}

void TestWorkingDays::neighbouringWorkingDays_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("before");
    QTest::addColumn<QDate>("after");

    QTest::newRow("a Saturday") << QDate(2005, 11, 26) << QDate(2005, 11, 25) << QDate(2005, 11, 28);
    // Both neighbours are strict: a day that is itself a working day is not returned for either
    // side.
    QTest::newRow("a Wednesday") << QDate(2024, 3, 13) << QDate(2024, 3, 12) << QDate(2024, 3, 14);
    // Going back skips 1 May and Good Friday, 30 April; going forward skips Easter Monday and the
    // moved day off on 4 May.
    QTest::newRow("May 2021") << QDate(2021, 5, 2) << QDate(2021, 4, 29) << QDate(2021, 5, 5);
    // The search crosses the year's end in one direction and passes the holiday on 2 January and
    // its follower on the 3rd in the other.
    QTest::newRow("New Year 2017") << QDate(2017, 1, 1) << QDate(2016, 12, 30) << QDate(2017, 1, 4);
    QTest::newRow("Christmas 2026") << QDate(2026, 1, 7) << QDate(2026, 1, 6) << QDate(2026, 1, 8);
}

void TestWorkingDays::neighbouringWorkingDays()
{
    QFETCH(QDate, day);
    QFETCH(QDate, before);
    QFETCH(QDate, after);
    QCOMPARE(WorkingDays::workingDayBefore(day), before);
    QCOMPARE(WorkingDays::workingDayAfter(day), after);
}

void TestWorkingDays::weekdayAfterZa_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("name");

    // 21 to 27 November 2005, Monday to Sunday.
    const QStringList names{"ponedeljak", "utorak", "sredu", "četvrtak", "petak", "subotu", "nedelju"};
    // The offset runs from 0 to 6, so the dates stay within the one week. Each name serves both as
    // the row's tag and as the expected text.
    for (int offset = 0; offset < names.size(); ++offset)
        QTest::newRow(qPrintable(names.at(offset))) << QDate(2005, 11, 21 + offset) << names.at(offset);
}

void TestWorkingDays::weekdayAfterZa()
{
    QFETCH(QDate, day);
    QFETCH(QString, name);
    QCOMPARE(WorkingDays::weekdayAccusative(day), name);
}

// The guiless main creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestWorkingDays)
#include "tst_workingdays.moc"
