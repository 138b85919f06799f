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
    void acrossAWeekend_data();
    void acrossAWeekend();
    void nothingStored();
};

void TestRateFreshness::acrossAWeekend_data()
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
}

void TestRateFreshness::acrossAWeekend()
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
