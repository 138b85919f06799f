#include "rates/RateFreshness.h"

#include <QtTest>

namespace {

// A week of November 2005: Thursday the 17th to Wednesday the 23rd.
const QDate Thursday(2005, 11, 17);
const QDate Friday(2005, 11, 18);
const QDate Saturday(2005, 11, 19);
const QDate Sunday(2005, 11, 20);
const QDate Monday(2005, 11, 21);
const QDate Tuesday(2005, 11, 22);
const QDate Wednesday(2005, 11, 23);

} // namespace

class TestRateFreshness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acrossDaysOff_data();
    void acrossDaysOff();
    void nothingStored();
};

void TestRateFreshness::acrossDaysOff_data()
{
    QTest::addColumn<QDate>("newest");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    QTest::addColumn<bool>("current");

    QTest::newRow("Friday's list on Saturday") << Friday << Saturday << Friday << true;
    QTest::newRow("Friday's list on Sunday") << Friday << Sunday << Friday << true;
    QTest::newRow("Friday's list on Monday") << Friday << Monday << Friday << true;
    QTest::newRow("Friday's list on Tuesday") << Friday << Tuesday << Monday << false;
    QTest::newRow("Thursday's list on Saturday") << Thursday << Saturday << Friday << false;
    QTest::newRow("Thursday's list on Sunday") << Thursday << Sunday << Friday << false;
    QTest::newRow("Thursday's list on Monday") << Thursday << Monday << Friday << false;
    QTest::newRow("Thursday's list on Friday, before the bank publishes") << Thursday << Friday << Thursday << true;
    QTest::newRow("Monday's list on Tuesday") << Monday << Tuesday << Monday << true;
    QTest::newRow("Monday's list on Wednesday") << Monday << Wednesday << Tuesday << false;
    QTest::newRow("today's list") << Tuesday << Tuesday << Monday << true;
    QTest::newRow("a list for Saturday on Monday") << Saturday << Monday << Friday << true;
    QTest::newRow("a list from the year before") << QDate(2004, 11, 19) << Monday << Friday << false;

    // 2024: Labour Day on Wednesday and Thursday, then the Easter holidays
    // from Friday 3 May to Monday 6 May.
    const QDate april30(2024, 4, 30);
    QTest::newRow("30 April's list on 2 May") << april30 << QDate(2024, 5, 2) << april30 << true;
    QTest::newRow("30 April's list on Easter Monday") << april30 << QDate(2024, 5, 6) << april30 << true;
    QTest::newRow("30 April's list on 7 May") << april30 << QDate(2024, 5, 7) << april30 << true;
    QTest::newRow("30 April's list on 8 May") << april30 << QDate(2024, 5, 8) << QDate(2024, 5, 7) << false;
    QTest::newRow("29 April's list on 3 May") << QDate(2024, 4, 29) << QDate(2024, 5, 3) << april30 << false;
    // 2023: New Year on Sunday, so Tuesday 3 January is off as well.
    QTest::newRow("30 December's list on 4 January") << QDate(2022, 12, 30) << QDate(2023, 1, 4)
                                                     << QDate(2022, 12, 30) << true;
    QTest::newRow("Christmas on Sunday moves nothing") << QDate(2018, 1, 5) << QDate(2018, 1, 9)
                                                       << QDate(2018, 1, 8) << false;
}

void TestRateFreshness::acrossDaysOff()
{
    QFETCH(QDate, newest);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    QFETCH(bool, current);
    const RateFreshness freshness(newest, today);
    QVERIFY(freshness.hasList());
    QCOMPARE(freshness.newest(), newest);
    QCOMPARE(freshness.expected(), expected);
    QCOMPARE(freshness.isCurrent(), current);
}

void TestRateFreshness::nothingStored()
{
    const RateFreshness freshness(QDate(), Tuesday);
    QVERIFY(!freshness.hasList());
    QVERIFY(!freshness.isCurrent());
    QCOMPARE(freshness.expected(), Monday);
}

QTEST_GUILESS_MAIN(TestRateFreshness)
#include "tst_ratefreshness.moc"
