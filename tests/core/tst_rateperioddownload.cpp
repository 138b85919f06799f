/*
 * Downloads periods of daily rate lists from a loopback server that plays the bank, and checks
 * what was requested, what ended up in the database and what the summary says. Each test prepares
 * answers on the server, either queued one per request or routed so that each request gets the
 * same one, then calls run() and compares. With one job the requests go out in date order, so
 * queued answers meet the intended days. With several jobs the order is open, so the tests sort
 * the requests, use one common answer or check only what holds in any order. Settings carry the
 * server address and timeout, and must be ready before the download is constructed.
 */
#include "storage/DatabaseConnection.h"
#include "net/HttpClient.h"
#include "LoopbackServer.h"
#include "rates/RateListImport.h"
#include "rates/RatePeriodDownload.h"
#include "base/Settings.h"
#include "storage/DatabaseTransaction.h"
#include "storage/SqlStatement.h"
#include "base/KursError.h"
#include "news/NewsFeedImport.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QtTest>
#include <memory>

// Lets a CannedResponse be a column of test data, for addColumn() and QFETCH.
Q_DECLARE_METATYPE(CannedResponse)

namespace {

// The path is matched together with its query, both when an answer is routed and when a recorded
// request is compared.
const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
const QString AuthorWebSite = QStringLiteral("https://karvelin.example/kurs");
const QByteArray Header = "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,"
                          "Prodajni kurs,\r\n";

// The bank's list of one day: two currencies.
QByteArray listOf(const QDate &day)
{
    // The same day.month.year form as in the request body, for example 05.03.2024. The whole list
    // is 183 bytes: 101 for the header and 41 for each currency, which the timing of the slow
    // answers builds on.
    const QByteArray date = day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
    return Header + "1," + date + ",978,EMU,EUR,1,117.1,117.9,\r\n" + "1," + date + ",840,SAD,USD,1,108.2,108.8,\r\n";
}

CannedResponse answer(const QByteArray &body, int status = 200)
{
    // The status defaults to 200, so only the server error row names another one.
    return CannedResponse(status, "text/csv", body);
}

// The list of `day`, one byte every `ms` milliseconds: a distant bank.
CannedResponse slowAnswer(const QDate &day, int ms)
{
    CannedResponse response = answer(listOf(day));
    // At 2 ms a byte the 183 bytes take at least 366 ms.
    response.dripMs = ms;
    return response;
}

// The list of `day` cut after its first currency, in the ways a connection
// can end too early.
CannedResponse cutAnswer(const QDate &day, const QString &how)
{
    const QByteArray whole = listOf(day);
    // The last "1," is the unit in the USD line, so the part ends with "840,SAD,USD,": EUR is
    // whole and USD has lost its rates. That is 167 of 183 bytes.
    const QByteArray part = whole.left(whole.lastIndexOf("1,"));
    CannedResponse response = answer(part);
    if (how == QLatin1String("reset")) {
        // Promises 183 bytes, sends 167 and then resets the connection.
        response.announcedLength = whole.size();
        response.reset = true;
    } else if (how == QLatin1String("short")) {
        // The same promise without a reset: only the announced length reveals that bytes are
        // missing.
        response.announcedLength = whole.size();
    } else {
        // Here all bytes of the list are sent and only the closing chunk is left out. The text
        // looks complete, so the missing end mark is the only sign that the answer was cut.
        response.body = whole;
        response.chunked = true;
        response.omitFinalChunk = true;
    }
    return response;
}

// The date the bank's form asked for, from a recorded request body.
QDate requestedDay(const RecordedRequest &request)
{
    for (const QByteArray &field : request.body.split('&')) {
        // The 6 is the length of "datum=". From "...&godina=2024&datum=05.03.2024&vrsta=1..." this
        // gives 5 March 2024; a body without the field gives a null date.
        if (field.startsWith("datum="))
            return QDate::fromString(QString::fromLatin1(field.mid(6)), QStringLiteral("dd.MM.yyyy"));
    }
    return QDate();
}

} // namespace

class TestRatePeriodDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void periodError_data();
    void periodError();
    void workingDays();
    void holidaysNotRequested_data();
    void holidaysNotRequested();
    void requestsEachDayLikeTheSingleDay_data();
    void requestsEachDayLikeTheSingleDay();
    void storedDaysSkippedUnlessRefresh();
    void failingDayInTheMiddle_data();
    void failingDayInTheMiddle();
    void unreachableServerFailsEveryDay();
    void cancelKeepsFinishedDaysOnly_data();
    void cancelKeepsFinishedDaysOnly();
    void emptyPeriodFinishesAtOnce();
    void cutAnswerStoresNothingForThatDay_data();
    void cutAnswerStoresNothingForThatDay();
    void slowServerEndsByTheTimeOut_data();
    void slowServerEndsByTheTimeOut();
    void writerNotLockedOutWhileWaiting();
    void databaseErrorStopsTheDownload_data();
    void databaseErrorStopsTheDownload();

private:
    QList<QDate> storedDays() const;
    void store(const QDate &day);
    void useServer(const QString &address, int timeoutSeconds = 30);

    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<Settings> m_settings;
};

void TestRatePeriodDownload::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    m_server = std::make_unique<LoopbackServer>();
    // Needs both the test database, which writes the settings, and the server, whose address goes
    // into them.
    useServer(m_server->baseUrl());
}

void TestRatePeriodDownload::cleanup()
{
    // Taken down in the reverse order of init(), with the test database last because the
    // connection is open on it.
    m_settings.reset();
    m_server.reset();
    m_connection.reset();
    m_testDb.reset();
}

void TestRatePeriodDownload::useServer(const QString &address, int timeoutSeconds)
{
    // Replaces the earlier Settings object, so a test that wants another address or timeout calls
    // this before it constructs its download from *m_settings.
    m_settings = std::make_unique<Settings>(m_testDb->writeSettings(
        {{QStringLiteral("Serveri/NBS"), address},
         {QStringLiteral("Autor/Web"), AuthorWebSite},
         {QStringLiteral("Mreza/Timeout"), QString::number(timeoutSeconds)}}));
}

QList<QDate> TestRatePeriodDownload::storedDays() const
{
    // A day has one row per currency, so DISTINCT is needed to get it once. The ascending order
    // lets tests compare the result directly with lists of days.
    SqlStatement query(m_connection->database(), QStringLiteral("SELECT DISTINCT \"Datum\" FROM \"Kurs\" ORDER BY \"Datum\""));
    query.exec();
    QList<QDate> days;
    while (query.next())
        days << SqlValue::toDate(query.value(0));
    return days;
}

void TestRatePeriodDownload::store(const QDate &day)
{
    // Stores a day without any request, so that a test can begin with days already held. The list
    // ends with a line break, and SkipEmptyParts drops the empty line that the split would leave
    // there.
    ImportRateList(m_connection->database(), QString::fromLatin1(listOf(day)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

void TestRatePeriodDownload::periodError_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("error"); // a part of the message; empty when the period is fine

    // Must be the same day that periodError() passes as today, so that the results do not depend
    // on the real date.
    const QDate today(2024, 6, 14);
    QTest::newRow("one day") << today << today << QString();
    // The limit itself is allowed; one day more, from 13 June 2004, is refused further down.
    QTest::newRow("exactly twenty years") << QDate(2004, 6, 14) << today << QString();
    QTest::newRow("end before start") << QDate(2024, 6, 10) << QDate(2024, 6, 9)
                                      << QStringLiteral("Kraj perioda (2024-06-09) je pre njegovog početka (2024-06-10).");
    QTest::newRow("twenty years and a day") << QDate(2004, 6, 13) << today << QStringLiteral("duži od 20 godina");
    QTest::newRow("reaching into tomorrow") << QDate(2024, 6, 1) << QDate(2024, 6, 15)
                                            << QStringLiteral("zalazi u budućnost (danas je 2024-06-14)");
    QTest::newRow("no start") << QDate() << today << QStringLiteral("nije potpun");
}

void TestRatePeriodDownload::periodError()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, error);
    const QString message = RatePeriodDownload::periodError(from, to, QDate(2024, 6, 14));
    // An empty expectation demands an empty message. It needs its own branch because contains()
    // with an empty text is true for any message.
    if (error.isEmpty())
        QVERIFY2(message.isEmpty(), qPrintable(message));
    else
        QVERIFY2(message.contains(error), qPrintable(message));
}

void TestRatePeriodDownload::workingDays()
{
    // Friday 2024-03-01 to Monday 2024-03-04.
    const QDate friday(2024, 3, 1);
    const QDate monday(2024, 3, 4);
    // Saturday and Sunday fall out, leaving two of the four days; with true all four remain.
    QCOMPARE(RatePeriodDownload::days(friday, monday, false), (QList<QDate>{friday, monday}));
    QCOMPARE(RatePeriodDownload::days(friday, monday, true).size(), 4);
    // A period of only a weekend gives an empty list, not an error.
    QVERIFY(RatePeriodDownload::days(QDate(2024, 3, 2), QDate(2024, 3, 3), false).isEmpty());
}

void TestRatePeriodDownload::holidaysNotRequested_data()
{
    QTest::addColumn<bool>("allDays");
    QTest::addColumn<QList<QDate>>("asked");
    QTest::addColumn<QList<QDate>>("holidays");

    // 26 April to 8 May 2024: Labour Day on Wednesday and Thursday, the
    // Easter holidays from Friday 3 May to Monday 6 May.
    const QList<QDate> daysOff{QDate(2024, 5, 1), QDate(2024, 5, 2), QDate(2024, 5, 3), QDate(2024, 5, 6)};
    QTest::newRow("working days")
        << false << QList<QDate>{QDate(2024, 4, 26), QDate(2024, 4, 29), QDate(2024, 4, 30), QDate(2024, 5, 7), QDate(2024, 5, 8)}
        << daysOff;
    // All 13 days from 26 April to 8 May. When every day is asked for, nothing is left out, so no
    // holidays are reported either.
    QList<QDate> everyDay;
    for (QDate day(2024, 4, 26); day <= QDate(2024, 5, 8); day = day.addDays(1))
        everyDay << day;
    QTest::newRow("every day") << true << everyDay << QList<QDate>();
}

void TestRatePeriodDownload::holidaysNotRequested()
{
    QFETCH(bool, allDays);
    QFETCH(QList<QDate>, asked);
    QFETCH(QList<QDate>, holidays);
    // Each request gets the list of 26 April, whatever day it asks for. This test looks only at
    // the requests and the summary, not at the stored rates.
    m_server->route(RateTarget, answer(listOf(QDate(2024, 4, 26))));

    RatePeriodDownload download(*m_settings, m_connection->database());
    // The values are the first day, the last day, the number of jobs, whether stored days are
    // fetched again, and whether weekends and holidays are included.
    const RatePeriodSummary summary = download.run({QDate(2024, 4, 26), QDate(2024, 5, 8), 2, false, allDays});
    QCOMPARE(summary.requested, int(asked.size()));
    QCOMPARE(summary.holidays, holidays);
    QList<QDate> requested;
    for (const RecordedRequest &request : m_server->requests())
        requested << requestedDay(request);
    // Two requests can be under way at once, so their order of arrival is not fixed.
    std::sort(requested.begin(), requested.end());
    QCOMPARE(requested, asked);
}

void TestRatePeriodDownload::requestsEachDayLikeTheSingleDay_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("default") << RatePeriodDownload::DefaultJobs;
    QTest::newRow("most") << RatePeriodDownload::MaxJobs;
}

void TestRatePeriodDownload::requestsEachDayLikeTheSingleDay()
{
    QFETCH(int, jobs);
    // Every request gets the same answer here; what matters is what was asked.
    m_server->route(RateTarget, answer(listOf(QDate(2024, 1, 31))));

    RatePeriodDownload download(*m_settings, m_connection->database());
    QList<int> progressDone;
    // The progress signal comes while run() is still working. A failed QCOMPARE in here is
    // recorded as a failure but leaves only the lambda, not the test.
    connect(&download, &RatePeriodDownload::progress, this, [&](int done, int total) {
        QCOMPARE(total, 21);
        progressDone << done;
    });
    // January 2024: 23 days Monday to Friday, New Year's 1 and 2 January
    // off among them: 21 working days.
    const RatePeriodSummary summary = download.run({QDate(2024, 1, 1), QDate(2024, 1, 31), jobs, false, false});

    QCOMPARE(summary.requested, 21);
    // Each answer carries the list of 31 January, yet 21 days count as stored: the summary goes by
    // the day asked for, not by the date inside the list.
    QCOMPARE(summary.stored.size(), 21);
    QVERIFY(summary.failed.isEmpty());
    QCOMPARE(summary.holidays, (QList<QDate>{QDate(2024, 1, 1), QDate(2024, 1, 2)}));
    QCOMPARE(progressDone.constLast(), 21);
    // The count may never go back, even when several answers come close together; equal neighbours
    // would pass.
    QVERIFY(std::is_sorted(progressDone.cbegin(), progressDone.cend()));

    QList<QDate> asked;
    for (const RecordedRequest &request : m_server->requests()) {
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, RateTarget);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.header("User-Agent"), AuthorWebSite.toUtf8());
        const QDate day = requestedDay(request);
        // The whole body is compared, so the order of the fields counts too. For 3 January the
        // date part is "datum=03.01.2024".
        QCOMPARE(request.body, "lang=sr&broj=br.&godina=2024&datum=" + day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1()
                                   + "&vrsta=1&eksport=csv");
        asked << day;
    }
    std::sort(asked.begin(), asked.end());
    // Requests may arrive in any order, hence the sort. Comparing the whole lists also rules out a
    // day asked twice, and shows that days() leaves out the two holidays as run() does.
    QCOMPARE(asked, RatePeriodDownload::days(QDate(2024, 1, 1), QDate(2024, 1, 31), false));
}

void TestRatePeriodDownload::storedDaysSkippedUnlessRefresh()
{
    const QDate monday(2024, 3, 4);
    const QDate friday(2024, 3, 8);
    store(QDate(2024, 3, 5));
    store(QDate(2024, 3, 7));
    // Three answers for the three missing days, in date order. The single job asks in the same
    // order, so each list reaches its own day.
    for (const QDate &day : {monday, QDate(2024, 3, 6), friday})
        m_server->enqueue(answer(listOf(day)));

    RatePeriodDownload download(*m_settings, m_connection->database());
    RatePeriodSummary summary = download.run({monday, friday, 1, false, false});
    QCOMPARE(summary.skipped, (QList<QDate>{QDate(2024, 3, 5), QDate(2024, 3, 7)}));
    QCOMPARE(summary.stored, (QList<QDate>{monday, QDate(2024, 3, 6), friday}));
    QCOMPARE(m_server->requests().size(), 3);
    // The days held before and the ones just fetched together make up the whole working week.
    QCOMPARE(storedDays(), RatePeriodDownload::days(monday, friday, false));

    // The recorded requests of the first run are dropped, so the count below is that of the second
    // run alone.
    m_server->clearRequests();
    m_server->route(RateTarget, answer(listOf(monday)));
    // The fourth value asks for stored days again: all five are held by now, and all five are
    // requested. The same download object can run a second time.
    summary = download.run({monday, friday, 2, true, false});
    QVERIFY(summary.skipped.isEmpty());
    QCOMPARE(m_server->requests().size(), 5);
}

void TestRatePeriodDownload::failingDayInTheMiddle_data()
{
    QTest::addColumn<CannedResponse>("middle");
    QTest::addColumn<QString>("reason");

    const QDate wednesday(2024, 3, 6);
    QTest::newRow("server error") << answer("Greska", 500) << QStringLiteral("odgovorio greškom HTTP 500");
    // A proper 200 answer with no currency in it must count as a failure, not as an empty day.
    QTest::newRow("header only") << answer(Header)
                                 << QStringLiteral("Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije.");
    // The first line is good; the day must still be stored whole or not at all.
    QTest::newRow("bad line after a good one")
        << answer(listOf(wednesday) + "1,06.03.2024,756,Svajcarska,CHF,1,abc,122.0,\r\n") << QStringLiteral("red 4");
    QTest::newRow("no answer in time") << CannedResponse(200, "text/csv", QByteArray(), {}, false, true)
                                       << QStringLiteral("nije odgovorio na vreme");
}

void TestRatePeriodDownload::failingDayInTheMiddle()
{
    QFETCH(CannedResponse, middle);
    QFETCH(QString, reason);
    // With the usual 30 seconds the silent server would hold up the test for that long; one second
    // is enough to see the timeout.
    if (middle.silent)
        useServer(m_server->baseUrl(), 1);
    const QDate tuesday(2024, 3, 5);
    const QDate wednesday(2024, 3, 6);
    const QDate thursday(2024, 3, 7);
    // One job and three queued answers: the second one, the bad one, meets Wednesday.
    m_server->enqueue(answer(listOf(tuesday)));
    m_server->enqueue(middle);
    m_server->enqueue(answer(listOf(thursday)));

    RatePeriodDownload download(*m_settings, m_connection->database());
    const RatePeriodSummary summary = download.run({tuesday, thursday, 1, false, false});

    // Thursday is stored although Wednesday failed: a failed answer costs its own day and does not
    // end the download.
    QCOMPARE(summary.stored, (QList<QDate>{tuesday, thursday}));
    QCOMPARE(summary.failed.size(), 1);
    QCOMPARE(summary.failed.constFirst().day, wednesday);
    QVERIFY2(summary.failed.constFirst().reason.contains(reason, Qt::CaseInsensitive),
             qPrintable(summary.failed.constFirst().reason));
    // The database must agree with the summary, which also shows that nothing of a half-good list
    // was kept.
    QCOMPARE(storedDays(), (QList<QDate>{tuesday, thursday}));
}

void TestRatePeriodDownload::unreachableServerFailsEveryDay()
{
    const QString refused = LoopbackServer::refusedUrl();
    useServer(refused);
    RatePeriodDownload download(*m_settings, m_connection->database());
    const RatePeriodSummary summary = download.run({QDate(2024, 3, 4), QDate(2024, 3, 8), 4, false, false});
    // Monday to Friday: each day is tried and gets its own entry, and the first refusal does not
    // stop the rest.
    QCOMPARE(summary.failed.size(), 5);
    QVERIFY(summary.stored.isEmpty());
    const QString reason = summary.failed.constFirst().reason;
    QVERIFY2(reason.contains(QStringLiteral("odbio vezu")), qPrintable(reason));
    // The reason names the server a person can check, not the request's whole address.
    QVERIFY2(reason.contains(HttpClient::serverName(QUrl(refused))), qPrintable(reason));
    QVERIFY2(!reason.contains(QStringLiteral("http://")), qPrintable(reason));
    QVERIFY(storedDays().isEmpty());
}

void TestRatePeriodDownload::cancelKeepsFinishedDaysOnly_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("several in flight") << 3;
}

void TestRatePeriodDownload::cancelKeepsFinishedDaysOnly()
{
    QFETCH(int, jobs);
    const QDate from(2024, 3, 4);
    const QDate to(2024, 3, 15);
    // Ten working days, so seven are left when the third one cancels the download.
    const QList<QDate> days = RatePeriodDownload::days(from, to, false);
    if (jobs == 1) {
        for (const QDate &day : days)
            m_server->enqueue(answer(listOf(day)));
    } else {
        // Answers in any order: every request gets the list of the first day.
        m_server->route(RateTarget, answer(listOf(from)));
    }

    RatePeriodDownload download(*m_settings, m_connection->database());
    const int cancelAfter = 3;
    // Cancels from inside the progress signal, while run() is still on the stack; run() must then
    // return by itself with a summary.
    connect(&download, &RatePeriodDownload::progress, this, [&](int done, int) {
        if (done == cancelAfter)
            download.cancel();
    });
    const RatePeriodSummary summary = download.run({from, to, jobs, false, false});

    QVERIFY(summary.cancelled);
    // Exactly three even with three jobs: requests still in flight at the moment of cancelling
    // count as not done, and their answers are not stored.
    QCOMPARE(summary.stored.size() + summary.failed.size(), cancelAfter);
    // Every day of the period ends up in one of the three lists: 3 finished and 7 not done.
    QCOMPARE(summary.stored.size() + summary.failed.size() + summary.notDone.size(), days.size());
    QVERIFY(!download.isRunning());
    if (jobs == 1) {
        QCOMPARE(summary.stored, days.mid(0, cancelAfter));
        QCOMPARE(summary.notDone, days.mid(cancelAfter));
        QCOMPARE(storedDays(), days.mid(0, cancelAfter));
    } else {
        // The summary holds three finished days, but each answer carried the list of the first
        // day, so the database has just that one.
        QCOMPARE(storedDays(), QList<QDate>{from});
    }
    // Every stored day is whole: both currencies.
    SqlStatement count(m_connection->database(), QStringLiteral("SELECT COUNT(*) FROM \"Kurs\""));
    count.exec();
    QVERIFY(count.next());
    // Six rows with one job, two with several. In the second case the same day was stored three
    // times, so storing must replace the rows and not add to them.
    QCOMPARE(count.value(0).toInt(), 2 * int(storedDays().size()));
}

void TestRatePeriodDownload::emptyPeriodFinishesAtOnce()
{
    RatePeriodDownload download(*m_settings, m_connection->database());
    QSignalSpy finished(&download, &RatePeriodDownload::finished);
    // A weekend without --all-days.
    const RatePeriodSummary summary = download.run({QDate(2024, 3, 9), QDate(2024, 3, 10), 4, false, false});
    // The signal must come once even when there is nothing to request, or a caller waiting for it
    // would wait for ever.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(summary.requested, 0);
    QVERIFY(m_server->requests().isEmpty());
}

void TestRatePeriodDownload::cutAnswerStoresNothingForThatDay_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QString>("how");
    for (const int jobs : {1, 3}) {
        for (const char *how : {"reset", "short", "chunked"}) {
            // Gives six rows such as "reset, 1 in flight". The name puts the way of cutting first,
            // while the values follow the order of the columns.
            QTest::addRow("%s, %d in flight", how, jobs) << jobs << QString::fromLatin1(how);
        }
    }
}

void TestRatePeriodDownload::cutAnswerStoresNothingForThatDay()
{
    QFETCH(int, jobs);
    QFETCH(QString, how);
    const QDate tuesday(2024, 3, 5);
    const QDate wednesday(2024, 3, 6);
    const QDate thursday(2024, 3, 7);
    if (jobs == 1) {
        m_server->enqueue(answer(listOf(tuesday)));
        m_server->enqueue(cutAnswer(wednesday, how));
        m_server->enqueue(answer(listOf(thursday)));
    } else {
        // Which request gets which answer is up to the network: every one is cut.
        m_server->route(RateTarget, cutAnswer(wednesday, how));
    }

    RatePeriodDownload download(*m_settings, m_connection->database());
    const RatePeriodSummary summary = download.run({tuesday, thursday, jobs, false, false});

    // With one job only the middle answer is cut; with three, all of them are.
    const QList<QDate> failed = jobs == 1 ? QList<QDate>{wednesday} : QList<QDate>{tuesday, wednesday, thursday};
    QList<QDate> failedDays;
    for (const RatePeriodFailure &failure : summary.failed) {
        failedDays << failure.day;
        QVERIFY2(failure.reason.contains(QStringLiteral("prekinuo vezu")), qPrintable(failure.reason));
    }
    // The order is compared too: failures are listed by date, even when the answers came in
    // another order.
    QCOMPARE(failedDays, failed);
    QCOMPARE(summary.stored, jobs == 1 ? (QList<QDate>{tuesday, thursday}) : QList<QDate>());
    // Holds for both cases: with one job the neighbours of the cut day are there, and with three
    // the database is empty.
    QCOMPARE(storedDays(), summary.stored);
    // A day that failed is not taken as held: the next download asks again.
    m_server->clearRequests();
    // The cut answer routed for three jobs must go, so that the second run gets the whole lists
    // queued next.
    m_server->clearRoutes();
    for (int k = 0; k < failed.size(); ++k)
        m_server->enqueue(answer(listOf(failed.at(k))));
    // The second run stores just the days that failed. With one job Tuesday and Thursday are held
    // and skipped, so a single request goes out.
    QCOMPARE(download.run({tuesday, thursday, jobs, false, false}).stored, failed);
    QCOMPARE(m_server->requests().size(), failed.size());
}

void TestRatePeriodDownload::slowServerEndsByTheTimeOut_data()
{
    QTest::addColumn<CannedResponse>("response");
    QTest::addColumn<QString>("reason");
    CannedResponse drip = answer(listOf(QDate(2024, 3, 5)));
    // 183 bytes at 40 ms each take over 7 seconds, against a timeout of one. A limit on silence
    // alone would never strike here, since a byte comes every 40 ms; the limit must cover the
    // whole answer.
    drip.dripMs = 40; // always something on the way, never the whole answer in time
    CannedResponse flood;
    flood.floodHeaders = true;
    QTest::newRow("slow drip") << drip << QStringLiteral("nije poslao ceo odgovor na vreme");
    // This one is expected to end because of the size of the header, as the reason says, and not
    // because time ran out.
    QTest::newRow("header flood") << flood << QStringLiteral("preveliko zaglavlje");
}

void TestRatePeriodDownload::slowServerEndsByTheTimeOut()
{
    QFETCH(CannedResponse, response);
    QFETCH(QString, reason);
    const int timeoutSeconds = 1;
    useServer(m_server->baseUrl(), timeoutSeconds);
    m_server->route(RateTarget, response);

    RatePeriodDownload download(*m_settings, m_connection->database());
    QElapsedTimer clock;
    clock.start();
    // Two jobs for two days, so both waits run side by side. One after the other they would take
    // two seconds and break the limit below.
    const RatePeriodSummary summary = download.run({QDate(2024, 3, 5), QDate(2024, 3, 6), 2, false, false});
    const qint64 elapsed = clock.elapsed();

    // The bound is 2000 ms: one second for the timeout and one to spare.
    QVERIFY2(elapsed < (timeoutSeconds + 1) * 1000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    QCOMPARE(summary.failed.size(), 2);
    for (const RatePeriodFailure &failure : summary.failed)
        QVERIFY2(failure.reason.contains(reason), qPrintable(failure.reason));
    QVERIFY(storedDays().isEmpty());
}

void TestRatePeriodDownload::writerNotLockedOutWhileWaiting()
{
    // Another program writes news while the bank answers slowly (some
    // hundreds of milliseconds apart). On SQLite it waits for a lock far
    // shorter than that: a lock held while the download waits refuses it.
    // On a server, no transaction of the download stays open meanwhile.
    const QString writerName = QStringLiteral("drugi_program");
    {
        // Declared before writer, so that the copied handle is destroyed before the connection it
        // came from.
        std::unique_ptr<DatabaseConnection> serverWriter;
        QSqlDatabase writer;
        if (m_testDb->isPostgres()) {
            serverWriter = std::make_unique<DatabaseConnection>(m_testDb->location());
            writer = serverWriter->database();
        } else {
            writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writerName);
            writer.setDatabaseName(m_testDb->location());
            // The writer gives up after 300 ms, less than the 366 ms or more that one answer
            // takes.
            writer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
            QVERIFY(writer.open());
        }
        const QByteArray feed = TestData::read(QStringLiteral("news/b92-vesti.xml"));
        const QList<QDate> days = RatePeriodDownload::days(QDate(2024, 3, 4), QDate(2024, 3, 8), false);
        // At least 366 ms for each of five days, two at a time, makes about 1.1 seconds of waiting
        // in which the writer gets its turns.
        for (const QDate &day : days)
            m_server->enqueue(slowAnswer(day, 2));

        RatePeriodDownload download(*m_settings, m_connection->database());
        QStringList refusals;
        int writes = 0;
        QTimer tick;
        // Runs on this same thread, from the event loop that turns while run() waits. The download
        // cannot go on during a write, so a lock it held would not be released in the meantime and
        // the write would surely be refused.
        connect(&tick, &QTimer::timeout, this, [&] {
            if (!download.isRunning())
                return;
            try {
                if (m_testDb->isPostgres()) {
                    // Counts connections to this database that have sat in an open transaction for
                    // over 300 ms; shorter transactions are normal while a day is being stored.
                    // The pattern also covers transactions that have already failed. The current
                    // clock is used, not the start time of the transaction.
                    SqlStatement open(writer, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname ="
                                                             " current_database() AND state LIKE 'idle in transaction%'"
                                                             " AND state_change < clock_timestamp() - interval '300 ms'"));
                    open.exec();
                    if (open.next() && open.value(0).toInt() > 0)
                        refusals << QStringLiteral("a transaction is open while the download waits");
                }
                StoreNewsFeed(writer, QStringLiteral("b92Vesti"), feed);
                ++writes;
            } catch (const KursError &error) {
                refusals << error.message();
            }
        });
        tick.start(25);
        const RatePeriodSummary summary = download.run({days.constFirst(), days.constLast(), 2, false, false});
        tick.stop();

        QVERIFY2(refusals.isEmpty(), qPrintable(refusals.join(QLatin1Char('\n'))));
        // Guards against an empty success: without enough writes, no refusals would prove nothing.
        // About 1.1 seconds at 25 ms leaves room for some 40, so 10 is a modest demand.
        QVERIFY2(writes >= 10, qPrintable(QString::number(writes)));
        QCOMPARE(summary.stored, days);
        QCOMPARE(storedDays(), days);
    }
    // Qt wants a connection removed only when no handle or query uses it any more, which is why
    // the block above ends first. On a server this name was never added, and the call does
    // nothing.
    QSqlDatabase::removeDatabase(writerName);
}

void TestRatePeriodDownload::databaseErrorStopsTheDownload_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("several in flight") << 3;
}

void TestRatePeriodDownload::databaseErrorStopsTheDownload()
{
    QFETCH(int, jobs);
    const QList<QDate> days = RatePeriodDownload::days(QDate(2024, 3, 4), QDate(2024, 3, 15), false);
    // Wednesday 6 March; Monday and Tuesday can still be written.
    const QDate full = days.at(2);
    // The disk fills up as the third day is written.
    const QSqlDatabase db = m_connection->database();
    // Both triggers refuse rows from that day onwards, not for that day alone, so with several
    // jobs a later day that comes first is refused as well.
    if (m_testDb->isPostgres()) {
        SqlStatement::execute(db, QStringLiteral("CREATE OR REPLACE FUNCTION \"disk_pun\"() RETURNS trigger LANGUAGE plpgsql AS"
                                                 " $$ BEGIN RAISE EXCEPTION 'could not extend file: No space left on device'"
                                                 " USING ERRCODE = 'disk_full'; END $$"));
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"disk_pun\" BEFORE INSERT ON \"Kurs\" FOR EACH ROW"
                                                 " WHEN (NEW.\"Datum\" >= DATE '%1') EXECUTE FUNCTION \"disk_pun\"()")
                                      .arg(full.toString(Qt::ISODate)));
    } else {
        // The comparison is one of texts, which works because dates in ISO form sort in the order
        // of time.
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"disk_pun\" BEFORE INSERT ON \"Kurs\""
                                                 " WHEN NEW.\"Datum\" >= '%1'"
                                                 " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                                      .arg(full.toString(Qt::ISODate)));
    }
    // Answers far enough apart that one at a time each day is stored before
    // the next comes.
    for (const QDate &day : days)
        m_server->enqueue(slowAnswer(day, 2));

    RatePeriodDownload download(*m_settings, db);
    const RatePeriodSummary summary = download.run({days.constFirst(), days.constLast(), jobs, false, false});

    // Said once, naming the database; no day repeats it.
    QVERIFY2(summary.databaseError.contains(DatabaseConnection::placeName(db)), qPrintable(summary.databaseError));
    QVERIFY2(summary.databaseError.contains(QStringLiteral("disk"), Qt::CaseInsensitive),
             qPrintable(summary.databaseError));
    // A database error is not the fault of any one day, so it goes into databaseError and no day
    // is listed as failed.
    QVERIFY(summary.failed.isEmpty());
    QVERIFY(!download.isRunning());
    // The days stored before stay; the others are not done.
    QCOMPARE(storedDays(), summary.stored);
    // Joined in this order the two lists must give the period again, so the stored days are an
    // unbroken run from its start.
    QCOMPARE(summary.stored + summary.notDone, days);
    QVERIFY(summary.notDone.contains(full));
    // No request after the error: only those already in flight were sent.
    const QDate lastStored = summary.stored.isEmpty() ? QDate() : summary.stored.constLast();
    if (jobs == 1) {
        QCOMPARE(summary.stored, days.mid(0, 2));
        // Two days stored, the third refused, and the request for the fourth already sent when the
        // refusal came: four of the ten days were asked for.
        QCOMPARE(m_server->requests().size(), 4);
    } else {
        QVERIFY(lastStored < full);
        // With three jobs the exact number depends on timing, so the test only demands that some
        // of the ten days were never requested.
        QVERIFY2(m_server->requests().size() < days.size(), qPrintable(QString::number(m_server->requests().size())));
    }
}

QTEST_GUILESS_MAIN(TestRatePeriodDownload)
#include "tst_rateperioddownload.moc"
