/*
 * Checks how the command line fetches the rate lists of a whole period and prints one currency's
 * history as text, JSON and CSV. Every test gets a new database and a local server in place of the
 * bank, and run() writes the settings that lead the program to both. Rates reach the database only
 * through the program's own fetch, mostly by way of storeThreeDays(), which then clears the
 * server's record so that a test counts just its own requests. Tests that queue answers fetch with
 * one job, because the answers have to meet the days in order.
 */
#include "CliRunner.h"
#include "LoopbackServer.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace {

// Where the program sends its list requests. A route on it answers repeated requests, so it suits
// tests where the order of the days does not matter.
const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
const QByteArray Header = "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,"
                          "Prodajni kurs,\r\n";

// Builds one day's list with EUR for 1 unit at the given rates and JPY for 100 units at a fixed
// 72.0 and 73.0. There is no middle rate column, so middle rates in the history are computed. A
// day such as 4 March 2024 is written 04.03.2024.
CannedResponse listOf(const QDate &day, const QByteArray &buying = "117.1", const QByteArray &selling = "117.9")
{
    const QByteArray date = day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
    return CannedResponse(200, "text/csv",
                          Header + "1," + date + ",978,EMU,EUR,1," + buying + "," + selling + ",\r\n" + "1," + date
                              + ",392,Japan,JPY,100,72.0,73.0,\r\n");
}

} // namespace

class TestRateHistoryCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fetchPeriod();
    void fetchPeriodSkipsStoredDaysUnlessRefresh();
    void fetchPeriodFailingDay();
    void badPeriod_data();
    void badPeriod();
    void historyText();
    void historyJson();
    void historyCsv();
    void historyOfAPeriod();
    void historyErrors_data();
    void historyErrors();

private:
    CliResult run(const QStringList &args);
    // Mon 4 to Wed 6 March 2024 stored; EUR with a buying rate that grows by a dinar a day.
    void storeThreeDays();

    // Both objects are renewed for each test and are null outside it, and run() needs both.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestRateHistoryCli::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
}

void TestRateHistoryCli::cleanup()
{
    // The reverse of the order in which init() makes them.
    m_server.reset();
    m_testDb.reset();
}

CliResult TestRateHistoryCli::run(const QStringList &args)
{
    // The server's address belongs to the current test's server, so the settings are written again
    // for each run.
    const QString settings = m_testDb->writeSettings(
        {{QStringLiteral("Serveri/NBS"), m_server->baseUrl()}, {QStringLiteral("Mreza/Timeout"), QStringLiteral("30")}});
    return CliRunner::run(QStringList{QStringLiteral("--config"), settings} + args);
}

void TestRateHistoryCli::storeThreeDays()
{
    // EUR gets 116/118, 117/119 and 118/120, so the computed middle rates are the whole numbers
    // 117, 118 and 119.
    m_server->enqueue(listOf(QDate(2024, 3, 4), "116", "118"));
    m_server->enqueue(listOf(QDate(2024, 3, 5), "117", "119"));
    m_server->enqueue(listOf(QDate(2024, 3, 6), "118", "120"));
    // With one job the days are asked for one after another, so the first queued answer goes to 4
    // March and the last to 6 March.
    const CliResult result = run({"rates", "fetch", "--from", "2024-03-04", "--to", "2024-03-06", "--jobs", "1"});
    // A failed check leaves only this helper, and Qt Test still records the calling test as
    // failed.
    QCOMPARE(result.exitCode, 0);
    m_server->clearRequests();
}

void TestRateHistoryCli::fetchPeriod()
{
    // Friday to Monday: the weekend is not asked for.
    m_server->enqueue(listOf(QDate(2024, 3, 1)));
    // Two answers are enough for the four days from 1 to 4 March.
    m_server->enqueue(listOf(QDate(2024, 3, 4)));
    const CliResult result = run({"rates", "fetch", "--from", "2024-03-01", "--to", "2024-03-04", "--jobs", "1"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Period od 2024-03-01 do 2024-03-04: sačuvano dana 2, preskočeno (već u bazi) 0,"
                                        " neuspelo 0.\n"));
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(run({"rates", "dates"}).out, QStringLiteral("2024-03-01\n2024-03-04\n"));

    // With --all-days Saturday and Sunday are asked for as well.
    m_server->clearRequests();
    m_server->route(RateTarget, listOf(QDate(2024, 3, 1)));
    // 1 and 4 March are stored by now and are skipped, so of the four days only Saturday and
    // Sunday are left: two requests.
    QCOMPARE(run({"rates", "fetch", "--from", "2024-03-01", "--to", "2024-03-04", "--all-days"}).exitCode, 0);
    QCOMPARE(m_server->requests().size(), 2);
}

void TestRateHistoryCli::fetchPeriodSkipsStoredDaysUnlessRefresh()
{
    storeThreeDays();
    // An answer is ready even though no request is expected, so the empty request list below is
    // the program's choice and not the result of a failed transfer.
    m_server->route(RateTarget, listOf(QDate(2024, 3, 4)));
    CliResult result = run({"rates", "fetch", "--from", "2024-03-04", "--to", "2024-03-06"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY2(result.out.contains(QStringLiteral("preskočeno (već u bazi) 3")), qPrintable(result.out));

    // With --refresh the three stored days are asked for again. Eight is the largest number of
    // jobs accepted, and the routed answer fits whatever order they run in.
    result = run({"rates", "fetch", "--from", "2024-03-04", "--to", "2024-03-06", "--refresh", "--jobs", "8"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(m_server->requests().size(), 3);
}

void TestRateHistoryCli::fetchPeriodFailingDay()
{
    m_server->enqueue(listOf(QDate(2024, 3, 4)));
    // The second answer goes to 5 March. The third is still fetched, so one failing day does not
    // end the period.
    m_server->enqueue(CannedResponse(503, "text/plain", "zauzeto"));
    m_server->enqueue(listOf(QDate(2024, 3, 6)));
    const CliResult result = run({"rates", "fetch", "--from", "2024-03-04", "--to", "2024-03-06", "--jobs", "1"});
    QCOMPARE(result.exitCode, 1);
    // The error line starts with its day, so it can be told apart in a long period.
    QVERIFY2(result.err.startsWith(QStringLiteral("2024-03-05: Server ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("HTTP 503")), qPrintable(result.err));
    // The summary goes to standard output even when the exit code is 1, and it names the failed
    // day again.
    QCOMPARE(result.out, QStringLiteral("Period od 2024-03-04 do 2024-03-06: sačuvano dana 2, preskočeno (već u bazi) 0,"
                                        " neuspelo 1.\nNeuspeli dani: 2024-03-05.\n"));
    QCOMPARE(run({"rates", "dates"}).out, QStringLiteral("2024-03-04\n2024-03-06\n"));
}

void TestRateHistoryCli::badPeriod_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    // Counted from the real date, so the row stays in the future whenever the test runs.
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    QTest::newRow("end before start") << QStringList{"--from", "2024-03-06", "--to", "2024-03-04"}
                                      << QStringLiteral("Kraj perioda (2024-03-04) je pre njegovog početka (2024-03-06).");
    // Twenty years from 1 January 2000 end on 1 January 2020, so this period is one day too long.
    QTest::newRow("more than 20 years") << QStringList{"--from", "2000-01-01", "--to", "2020-01-02"}
                                        << QStringLiteral("Period od 2000-01-01 do 2020-01-02 je duži od 20 godina.");
    QTest::newRow("in the future") << QStringList{"--from", "2024-03-04", "--to", tomorrow}
                                   << QStringLiteral("zalazi u budućnost");
    QTest::newRow("no end") << QStringList{"--from", "2024-03-04"} << QStringLiteral("Upotreba: kurs-cli rates fetch --from");
    QTest::newRow("not a date") << QStringList{"--from", "4.3.2024", "--to", "2024-03-06"}
                                << QStringLiteral("Datum \"4.3.2024\" uz --from nije ispravan");
    // One above the largest accepted number of jobs.
    QTest::newRow("nine jobs") << QStringList{"--from", "2024-03-04", "--to", "2024-03-06", "--jobs", "9"}
                               << QStringLiteral("Opcija --jobs prima broj od 1 do 8, a ne 9.");
}

void TestRateHistoryCli::badPeriod()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliResult result = run(QStringList{"rates", "fetch"} + args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // A bad period is refused before anything is asked of the server.
    QVERIFY(m_server->requests().isEmpty());
}

void TestRateHistoryCli::historyText()
{
    storeThreeDays();
    const CliResult result = run({"rates", "history", "eur"});
    QCOMPARE(result.exitCode, 0);
    // On 4 March (116 + 118) / 2 = 117, marked with a star because it is computed. Whole numbers
    // are written without decimals.
    QCOMPARE(result.out, QStringLiteral("Datum\tKupovni\tSrednji\tProdajni\n"
                                        "2024-03-04\t116\t117*\t118\n"
                                        "2024-03-05\t117\t118*\t119\n"
                                        "2024-03-06\t118\t119*\t120\n"
                                        "* izračunat kao (kupovni + prodajni) / 2\n"));
}

void TestRateHistoryCli::historyJson()
{
    storeThreeDays();
    const CliResult result = run({"rates", "history", "JPY", "--json"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray rows = document.array();
    QCOMPARE(rows.size(), 3);
    const QJsonObject first = rows.at(0).toObject();
    QCOMPARE(first.value("Datum").toString(), QStringLiteral("2024-03-04"));
    // Per unit: the list quotes 100 yen.
    QCOMPARE(first.value("Kupovni").toDouble(), 0.72);
    // The middle of 72 and 73 is 72.5 for 100 yen, so 0.725 for one.
    QCOMPARE(first.value("Srednji").toDouble(), 0.725);
    QCOMPARE(first.value("Prodajni").toDouble(), 0.73);
    QCOMPARE(first.value("SrednjiIzracunat").toBool(), true);
    // keys() returns the names sorted, so this checks which members there are and not the order
    // they were written in.
    QCOMPARE(first.keys(), (QStringList{"Datum", "DatumListe", "Kupovni", "Prodajni", "Srednji", "SrednjiIzracunat"}));
}

void TestRateHistoryCli::historyCsv()
{
    storeThreeDays();
    const CliResult result = run({"rates", "history", "EUR", "--csv", "--from", "2024-03-05"});
    QCOMPARE(result.exitCode, 0);
    // The CSV has its own forms: semicolons, CRLF, day before month, and a column with "da" where
    // the text has a star. With --from alone the period runs to the newest stored day.
    QCOMPARE(result.out, QStringLiteral("Datum;Kupovni;Srednji;Prodajni;Srednji izračunat\r\n"
                                        "05.03.2024;117;118;119;da\r\n"
                                        "06.03.2024;118;119;120;da\r\n"));
}

void TestRateHistoryCli::historyOfAPeriod()
{
    storeThreeDays();
    // The same day at both ends gives that day's row, so both ends belong to the period.
    QCOMPARE(run({"rates", "history", "EUR", "--from", "2024-03-05", "--to", "2024-03-05"}).out,
             QStringLiteral("Datum\tKupovni\tSrednji\tProdajni\n2024-03-05\t117\t118*\t119\n"
                            "* izračunat kao (kupovni + prodajni) / 2\n"));
    // A currency with rates but none in the period gives an empty array, while a currency without
    // any rate is an error, as the table below expects.
    QCOMPARE(run({"rates", "history", "EUR", "--to", "2024-03-01", "--json"}).out, QStringLiteral("[\n]\n"));
}

void TestRateHistoryCli::historyErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown currency") << QStringList{"GBP"} << 1
                                      << QStringLiteral("Za valutu \"GBP\" u bazi nema nijednog kursa.");
    QTest::newRow("end before start") << QStringList{"EUR", "--from", "2024-03-06", "--to", "2024-03-05"} << 2
                                      << QStringLiteral("Kraj perioda (2024-03-05) je pre njegovog početka");
    QTest::newRow("json and csv") << QStringList{"EUR", "--json", "--csv"} << 2 << QStringLiteral("Upotreba:");
    QTest::newRow("no code") << QStringList{} << 2 << QStringLiteral("Upotreba:");
}

void TestRateHistoryCli::historyErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Rates are stored for the refused commands too, so an empty database cannot be what causes
    // the error.
    storeThreeDays();
    const CliResult result = run(QStringList{"rates", "history"} + args);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

// The commands tested here draw nothing, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestRateHistoryCli)
#include "tst_ratehistorycli.moc"
