/*
 * Checks which stored rate list applies to a given day and what the user is told about it.
 * RateInForce::find() takes the day's own list or, on weekends and holidays, goes back to the last
 * working day. Its result then feeds sourceNote(), which explains a borrowed list, and
 * missingMessage(), which names the day whose list is lacking. The stored days are chosen so that
 * some working days have no list.
 */
#include "rates/RateInForce.h"
#include "SampleRows.h"
#include "storage/DatabaseConnection.h"
#include "TestDatabase.h"

#include <QtTest>

#include <memory>

class TestRateInForce : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listOfADay_data();
    void listOfADay();

private:
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
};

void TestRateInForce::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    // The stored lists, one currency each.
    const QList<QDate> listDays{
        QDate(2005, 11, 20), // a Sunday: a list stored for it serves it
        QDate(2005, 11, 25), // Friday; Monday 28 November has none
        QDate(2005, 12, 1),  // Thursday; Friday 2 December has none
        QDate(2021, 4, 29),  // Thursday before Easter and 1-2 May 2021; then Wednesday 5 May has none
        QDate(2022, 4, 29),  // Friday before 1-2 May 2022 (Sunday and Monday)
        QDate(2022, 5, 4),   // Wednesday after them
    };
    // One currency is enough to make a list exist for a day; the tests compare days and texts, not
    // rates.
    for (const QDate &day : listDays)
        SampleRows::insertRate(m_connection->database(), day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 84);
}

void TestRateInForce::cleanup()
{
    m_connection.reset();
    m_testDb.reset();
}

void TestRateInForce::listOfADay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QDate>("listDay"); // invalid: none
    QTest::addColumn<QString>("said");  // the note, or the message when there is no list

    // A day served by its own list gets no note, since there is nothing to explain.
    QTest::newRow("a day's own list") << QDate(2005, 11, 25) << false << QDate(2005, 11, 25) << QString();
    QTest::newRow("Saturday") << QDate(2005, 11, 26) << false << QDate(2005, 11, 25)
                              << "Kurs za subotu 26.11.2005. je iz liste od 25.11.2005. (važi do sledeće liste)";
    QTest::newRow("Sunday") << QDate(2005, 11, 27) << false << QDate(2005, 11, 25)
                            << "Kurs za nedelju 27.11.2005. je iz liste od 25.11.2005. (važi do sledeće liste)";
    // The day's own list is looked for before the calendar is asked, so a Sunday with a list does
    // not go back to Friday.
    QTest::newRow("a Sunday with a list of its own") << QDate(2005, 11, 20) << false << QDate(2005, 11, 20)
                                                     << QString();
    // Friday's list is stored, but it does not reach over a working Monday.
    QTest::newRow("a working day without its list")
        << QDate(2005, 11, 28) << false << QDate() << "Za radni dan 28.11.2005. nema sačuvane kursne liste.";
    // From Saturday the search goes to Friday 2 December and ends there. Thursday's list is not
    // used, and the message names the Friday, not the day asked for.
    QTest::newRow("Saturday after a Friday without its list")
        << QDate(2005, 12, 3) << false << QDate() << "Za radni dan 02.12.2005. nema sačuvane kursne liste.";
    // ExactDay does not go back at all, and its message says just "dan", since nothing was decided
    // about working days.
    QTest::newRow("Saturday, its own list only")
        << QDate(2005, 11, 26) << true << QDate() << "Za dan 26.11.2005. nema sačuvane kursne liste.";
    QTest::newRow("a day's own list, exactly") << QDate(2005, 11, 25) << true << QDate(2005, 11, 25) << QString();
    QTest::newRow("Labour Day")
        << QDate(2022, 5, 2) << false << QDate(2022, 4, 29)
        << "Kurs za ponedeljak 02.05.2022. (Praznik rada) je iz liste od 29.04.2022. (važi do sledeće liste)";
    // 1 May 2022 is a Sunday, so the holiday runs on to Tuesday. The search passes Tuesday,
    // Monday, Sunday and Saturday before it reaches Friday 29 April.
    QTest::newRow("the day off after Labour Day's Sunday")
        << QDate(2022, 5, 3) << false << QDate(2022, 4, 29)
        << "Kurs za utorak 03.05.2022. (Praznik rada) je iz liste od 29.04.2022. (važi do sledeće liste)";
    QTest::newRow("the working day after") << QDate(2022, 5, 4) << false << QDate(2022, 5, 4) << QString();
    QTest::newRow("Good Friday")
        << QDate(2021, 4, 30) << false << QDate(2021, 4, 29)
        << "Kurs za petak 30.04.2021. (Vaskršnji praznici) je iz liste od 29.04.2021. (važi do sledeće liste)";
    // Two holidays fall on this day, and the note names Labour Day.
    QTest::newRow("Easter Sunday on Labour Day")
        << QDate(2021, 5, 2) << false << QDate(2021, 4, 29)
        << "Kurs za nedelju 02.05.2021. (Praznik rada) je iz liste od 29.04.2021. (važi do sledeće liste)";
    // The longest way back here: 4, 3, 2 and 1 May and 30 April are all free, which leaves
    // Thursday 29 April.
    QTest::newRow("the day off after Easter Monday")
        << QDate(2021, 5, 4) << false << QDate(2021, 4, 29)
        << "Kurs za utorak 04.05.2021. (Praznik rada) je iz liste od 29.04.2021. (važi do sledeće liste)";
    QTest::newRow("the first working day after, without its list")
        << QDate(2021, 5, 5) << false << QDate() << "Za radni dan 05.05.2021. nema sačuvane kursne liste.";
    // The search ends at the first working day, 31 December 2004, even with no older list at all,
    // so it does not run back without limit.
    QTest::newRow("a holiday before any list")
        << QDate(2005, 1, 1) << false << QDate() << "Za radni dan 31.12.2004. nema sačuvane kursne liste.";
}

void TestRateInForce::listOfADay()
{
    QFETCH(QDate, day);
    QFETCH(bool, exact);
    QFETCH(QDate, listDay);
    QFETCH(QString, said);
    const RateListInForce inForce = RateInForce::find(
        m_connection->database(), day, exact ? RateInForce::Match::ExactDay : RateInForce::Match::InForce);
    QCOMPARE(inForce.day, day);
    QCOMPARE(inForce.listDay, listDay);
    QCOMPARE(inForce.found(), listDay.isValid());
    if (inForce.found()) {
        // A found list never has a missing message and a missing one never has a note, so a caller
        // may show whichever text is not empty.
        QCOMPARE(RateInForce::sourceNote(inForce), said);
        QVERIFY(RateInForce::missingMessage(inForce).isEmpty());
    } else {
        QCOMPARE(RateInForce::missingMessage(inForce), said);
        QVERIFY(RateInForce::sourceNote(inForce).isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestRateInForce)
#include "tst_rateinforce.moc"
