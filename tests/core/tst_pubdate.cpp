#include "news/PubDate.h"

#include <QtTest>

class TestPubDate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitPubDate_data();
    void splitPubDate();
    void monthTable_data();
    void monthTable();
    void readPubDate_data();
    void readPubDate();
    void fixedLayoutReadsAsItsPieces_data();
    void fixedLayoutReadsAsItsPieces();
};

void TestPubDate::splitPubDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("time");

    QTest::newRow("feed date") << "Tue, 05 Jun 2007 14:30:00 +0200" << "05" << "06" << "2007" << "14:30:00";
    QTest::newRow("Serbian May") << "Thu, 31 Maj 2007 07:30:00 +0200" << "31" << "05" << "2007" << "07:30:00";
    QTest::newRow("Serbian October") << "Sat, 13 Okt 2007 18:45:10 +0200" << "13" << "10" << "2007" << "18:45:10";
    QTest::newRow("December") << "Mon, 24 Dec 2007 23:59:59 +0100" << "24" << "12" << "2007" << "23:59:59";
    // English May and October are not in the table and stay as they are.
    QTest::newRow("English May") << "Thu, 31 May 2007 07:30:00 +0200" << "31" << "May" << "2007" << "07:30:00";
    QTest::newRow("English October") << "Sat, 13 Oct 2007 18:45:10 +0200" << "13" << "Oct" << "2007" << "18:45:10";
    // A one-digit day shifts every later piece by one place.
    QTest::newRow("one-digit day") << "Mon, 1 Oct 2007 09:00:00 GMT" << "1 " << "ct " << "007 " << "9:00:00 ";
    QTest::newRow("cut short") << "Tue, 05" << "05" << "" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "" << "";
}

void TestPubDate::splitPubDate()
{
    QFETCH(QString, text);
    const PubDateParts parts = SplitPubDate(text);
    QTEST(parts.day, "day");
    QTEST(parts.month, "month");
    QTEST(parts.year, "year");
    QTEST(parts.time, "time");
}

void TestPubDate::monthTable_data()
{
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<QString>("number");
    const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        QTest::newRow(months[i]) << QString::fromLatin1(months[i]) << QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    QTest::newRow("May") << "May" << "";
    QTest::newRow("Oct") << "Oct" << "";
    QTest::newRow("lower case") << "jan" << "";
}

void TestPubDate::monthTable()
{
    QFETCH(QString, abbreviation);
    QTEST(pubDateMonthNumber(abbreviation), "number");
}

void TestPubDate::readPubDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date"); // a null date: the text does not read
    QTest::addColumn<QTime>("time");

    const QDate june5(2007, 6, 5);
    const QTime half2(14, 30, 0);
    QTest::newRow("feed date") << "Tue, 05 Jun 2007 14:30:00 +0200" << june5 << half2;
    QTest::newRow("Maj") << "Thu, 31 Maj 2007 07:30:00 +0200" << QDate(2007, 5, 31) << QTime(7, 30, 0);
    QTest::newRow("May") << "Thu, 31 May 2007 07:30:00 +0200" << QDate(2007, 5, 31) << QTime(7, 30, 0);
    QTest::newRow("Okt") << "Sat, 13 Okt 2007 18:45:10 +0200" << QDate(2007, 10, 13) << QTime(18, 45, 10);
    QTest::newRow("Oct") << "Sat, 13 Oct 2007 18:45:10 GMT" << QDate(2007, 10, 13) << QTime(18, 45, 10);
    QTest::newRow("one-digit day") << "Mon, 1 Oct 2007 09:00:00 GMT" << QDate(2007, 10, 1) << QTime(9, 0, 0);
    QTest::newRow("no weekday") << "05 Jun 2007 14:30:00 +0200" << june5 << half2;
    QTest::newRow("Serbian weekday") << "Čet, 31 Maj 2007 07:30:00 +0200" << QDate(2007, 5, 31) << QTime(7, 30, 0);
    QTest::newRow("no space after comma") << "Tue,05 Jun 2007 14:30:00 +0200" << june5 << half2;
    QTest::newRow("no seconds") << "Tue, 05 Jun 2007 14:30 +0200" << june5 << half2;
    QTest::newRow("no zone") << "Tue, 05 Jun 2007 14:30:00" << june5 << half2;
    QTest::newRow("surrounding whitespace") << "\n    Tue, 05 Jun 2007 14:30:00 +0200\n  " << june5 << half2;
    QTest::newRow("midnight") << "Sun, 01 Jan 2006 00:00:00 +0100" << QDate(2006, 1, 1) << QTime(0, 0, 0);
    QTest::newRow("leap day") << "Fri, 29 Feb 2008 12:00:00 +0100" << QDate(2008, 2, 29) << QTime(12, 0, 0);

    QTest::newRow("31 in a 30-day month") << "Tue, 31 Apr 2007 10:00:00 +0200" << QDate() << QTime();
    QTest::newRow("29 February of a common year") << "Thu, 29 Feb 2007 10:00:00 +0100" << QDate() << QTime();
    QTest::newRow("unknown month") << "Tue, 05 Jux 2007 14:30:00 +0200" << QDate() << QTime();
    QTest::newRow("time with dots") << "Tue, 05 Jun 2007 14.30.00 +0200" << QDate() << QTime();
    QTest::newRow("hour 25") << "Tue, 05 Jun 2007 25:00:00 +0200" << QDate() << QTime();
    QTest::newRow("two-digit year") << "Tue, 05 Jun 07 14:30:00 +0200" << QDate() << QTime();
    QTest::newRow("no time") << "Tue, 05 Jun 2007" << QDate() << QTime();
    QTest::newRow("ISO date") << "2007-06-05T14:30:00+02:00" << QDate() << QTime();
    QTest::newRow("empty") << "" << QDate() << QTime();
}

void TestPubDate::readPubDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const PublicationTime read = ReadPubDate(text);
    QCOMPARE(read.isValid(), date.isValid());
    if (date.isValid()) {
        QCOMPARE(read.date, date);
        QCOMPARE(read.time, time);
    }
}

// A date laid out at the fixed places reads as the pieces SplitPubDate cuts,
// whatever stands between them.
void TestPubDate::fixedLayoutReadsAsItsPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("feed date") << "Tue, 05 Jun 2007 14:30:00 +0200";
    QTest::newRow("Serbian May") << "Thu, 31 Maj 2007 07:30:00 +0200";
    QTest::newRow("Serbian October") << "Sat, 13 Okt 2007 18:45:10 +0200";
    QTest::newRow("zone without a space") << "Tue, 05 Jun 2007 14:30:00+0200";
    QTest::newRow("dashes between the pieces") << "Tue, 05-Jun-2007 14:30:00 +0200";
    QTest::newRow("no zone") << "Wed, 01 Feb 2006 08:05:09";
}

void TestPubDate::fixedLayoutReadsAsItsPieces()
{
    QFETCH(QString, text);
    const PubDateParts parts = SplitPubDate(text);
    const QDate date = QDate::fromString(parts.day + "-" + parts.month + "-" + parts.year, QStringLiteral("dd-MM-yyyy"));
    const QTime time = QTime::fromString(parts.time, QStringLiteral("HH:mm:ss"));
    QVERIFY(date.isValid() && time.isValid());
    const PublicationTime read = ReadPubDate(text);
    QCOMPARE(read.date, date);
    QCOMPARE(read.time, time);
}

QTEST_GUILESS_MAIN(TestPubDate)
#include "tst_pubdate.moc"
