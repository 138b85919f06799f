// Fault drills: the three downloads of the command line against a server
// that fails in every way we know of. Each drill must end in one clear
// Serbian error within the time-out and a second, and leave the database as
// it was.
#include "CliRunner.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"
#include "net/HttpClient.h"
#include "LoopbackServer.h"
#include "news/NewsFeed.h"
#include "base/Settings.h"
#include "TestData.h"
#include "TestDatabase.h"
#include "WriteFault.h"

#include <QElapsedTimer>
#include <QtTest>
#include <memory>

// Lets a CannedResponse travel inside a QVariant, which the test table needs to keep one per row
// and QFETCH needs to take it out again.
Q_DECLARE_METATYPE(CannedResponse)

namespace {

// Goes into the settings of every run that does not ask for a longer time-out, so the stalled and
// dripping drills end after about this long.
const int TimeoutSeconds = 2;

// These labels are keys as well as text: they name the table rows, select arguments, targets and
// answers in the helpers below, and tell run() which server to make unreachable. The real command
// line comes from argumentsOf().
const QString RatesFetch = QStringLiteral("rates fetch");
const QString NewsFetch = QStringLiteral("news fetch");
const QString DirectorySearch = QStringLiteral("imenik search-web");

const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
const QByteArray FeedPath = "/info/rss/vesti.xml";
const QByteArray WhitePagesPath = "/WhitePages/";
const QByteArray SearchPath = "/WhitePages/ResultPage.asp";

// The directory search is the fallback here and in the two helpers below, so a new command needs
// its own branch in all three or it is silently treated as a search.
QStringList argumentsOf(const QString &command)
{
    if (command == RatesFetch)
        return {"rates", "fetch", "--date", "2005-11-21"};
    if (command == NewsFetch)
        return {"news", "fetch"};
    return {"imenik", "search-web", "--prezime", "petrov"};
}

// Where the command's first request goes.
QByteArray targetOf(const QString &command)
{
    if (command == RatesFetch)
        return RateTarget;
    if (command == NewsFetch)
        return FeedPath;
    return SearchPath;
}

// A whole, good answer to the command's first request.
QByteArray goodAnswerOf(const QString &command)
{
    // The drills cut, slow down or mislabel these bytes; since the answer itself is good, the
    // error a drill sees comes from the transport and not from the content.
    if (command == RatesFetch)
        return TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"));
    if (command == NewsFetch)
        return TestData::read(QStringLiteral("news/b92-vesti.xml"));
    return TestData::read(QStringLiteral("imenik/strana1.html"));
}

// Fields not set here keep their defaults, so a drill starts from a plain answer and changes only
// what should go wrong. Callers that need another content type overwrite it afterwards.
CannedResponse answer(int status, const QByteArray &body)
{
    CannedResponse response;
    response.status = status;
    response.contentType = "text/html";
    response.body = body;
    return response;
}

// Builds a feed of about a kilobyte whose title would expand to a billion copies of "lol". Each of
// the nine levels refers ten times to the level below: lol1 is 10 copies, lol2 is 100, lol9 is
// 10^9, or some 3 GB of text.
QByteArray billionLaughs()
{
    QByteArray feed = "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n  <!ENTITY lol \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        // Level 1 refers to the plain entity, which has no number; level 2 refers to lol1, and so
        // on. The reference is then repeated ten times inside the entity's value.
        const QByteArray previous = level == 1 ? QByteArray("&lol;") : "&lol" + QByteArray::number(level - 1) + ";";
        feed += "  <!ENTITY lol" + QByteArray::number(level) + " \"" + previous.repeated(10) + "\">\n";
    }
    feed += "]>\n<rss version=\"2.0\"><channel><title>B92</title>"
            "<item><title>&lol9;</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>"
            "</channel></rss>\n";
    return feed;
}

// The bank's list of one day, answered one byte every `ms` milliseconds.
CannedResponse slowRateList(const QDate &day, int ms)
{
    // The list carries its own date, written as 04.03.2024 for 4 March 2024, so each queued answer
    // has to match the day it is meant for. The body is 142 bytes: at 2 ms a byte it takes about
    // 0.3 s, at 40 ms nearly 6 s.
    const QByteArray date = day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
    CannedResponse response = answer(200, "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,"
                                          "Kupovni kurs,Prodajni kurs,\r\n1," + date + ",978,EMU,EUR,1,117.1,117.9,\r\n");
    response.contentType = "text/csv";
    response.dripMs = ms;
    return response;
}

// Every opened element is closed again, so the feed is well formed and only its depth can be
// refused. At 7 bytes a level, 100000 levels make about 700 kB.
QByteArray deeplyNested(int depth)
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel><title>B92</title><item><title>"
        + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</title></item></channel></rss>\n";
}

} // namespace

// Each test prepares answers on the loopback server, runs the command line on a settings file that
// points there, and judges the exit code, the two output streams and what a further run reads back
// from the database. The rows of the first drill share one stocked database. Tests that replace or
// change the database clear m_stocked, so that a later drill does not compare against contents
// that are gone.
class TestFaultDrills : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void drillEndsInAClearErrorAndStoresNothing_data();
    void drillEndsInAClearErrorAndStoresNothing();
    void lyingCharsetStoresTheRightNames_data();
    void lyingCharsetStoresTheRightNames();
    void periodStopsAtAFullDisk_data();
    void periodStopsAtAFullDisk();
    void halfStoredDayIsFetchedAgain();
    void refusedWriteEndsInOneClearError_data();
    void refusedWriteEndsInOneClearError();
    void readOnlyRoleReadsAndRefusesEveryWrite();

private:
    // Runs kurs-cli on the database with the three servers at the loopback
    // server, or with the one of the given command at an address where
    // nothing listens.
    CliResult run(const QStringList &args, const QString &refusedCommand = QString(),
                  int timeoutSeconds = TimeoutSeconds);
    // A new database with rows in all four tables, shared by the drills that
    // follow: each must leave it as it was.
    void startStockedDatabase();
    // Everything the four tables hold, as the CLI lists it.
    QString databaseContents();

    // Replaced by every test that needs an empty database; run() reads it at each call, so a new
    // one takes effect at once.
    std::unique_ptr<TestDatabase> m_testDb;
    // True only while m_testDb holds exactly what m_contents describes. Whoever replaces or
    // changes the database must clear it.
    bool m_stocked = false;
    QString m_contents; // of the stocked database
    std::unique_ptr<LoopbackServer> m_server;
    QString m_refusedBase;
};

void TestFaultDrills::initTestCase()
{
    // The database comes first because every test needs one, and the macro checks it before the
    // server is started.
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
    m_refusedBase = LoopbackServer::refusedUrl();
}

void TestFaultDrills::init()
{
    // Qt Test calls this before every data row, so neither an answer nor a request count carries
    // over from one row to the next.
    m_server->clearRoutes();
    m_server->clearRequests();
}

void TestFaultDrills::cleanup()
{
    // A failed drill may have stored something: the next one starts afresh.
    if (QTest::currentTestFailed())
        m_stocked = false;
}

void TestFaultDrills::cleanupTestCase()
{
    m_server.reset();
    m_testDb.reset();
}

// Writes the settings afresh for each call, so the address of one server or the time-out can
// differ from run to run on the same database.
CliResult TestFaultDrills::run(const QStringList &args, const QString &refusedCommand, int timeoutSeconds)
{
    // With the default empty refusedCommand no label matches and all three servers are the
    // loopback one. Otherwise only the named command gets the dead address.
    const auto base = [&](const QString &command) {
        return command == refusedCommand ? m_refusedBase : m_server->baseUrl();
    };
    // The three settings take different forms: the bank's is a bare base address, the news one the
    // full feed address, and the directory one the address of its start folder. The targets in the
    // routes must agree with what the program builds from these.
    const QString config = m_testDb->writeSettings(
        {{QStringLiteral("Serveri/NBS"), base(RatesFetch)},
         {QStringLiteral("Serveri/B92"), base(NewsFetch) + QString::fromLatin1(FeedPath)},
         {QStringLiteral("Serveri/Imenik"), base(DirectorySearch) + QString::fromLatin1(WhitePagesPath)},
         {QStringLiteral("Mreza/Timeout"), QString::number(timeoutSeconds)},
         // The saved feeds link to the real site: the drills fetch items only.
         {QStringLiteral("Vesti/CeoTekst"), QStringLiteral("ne")}});
    // The configuration option is put before the command's own arguments.
    return CliRunner::run(QStringList{QStringLiteral("--config"), config} + args);
}

// A failed QCOMPARE only leaves this function, not the test that called it. That is why m_stocked
// is set on the very last line and callers check it after the call.
void TestFaultDrills::startStockedDatabase()
{
    // On PostgreSQL a new TestDatabase empties the one server database.
    m_testDb = std::make_unique<TestDatabase>();
    m_stocked = false;
    // This is the list of 22 November, while the drills fetch the 21st. A drill that wrongly
    // stored something would therefore add a new date and not repeat an old one.
    QCOMPARE(run({"rates", "import", TestData::path(QStringLiteral("rates/kursna-lista-2005-11-22.csv"))}).exitCode, 0);
    m_server->route(FeedPath, answer(200, TestData::read(QStringLiteral("news/b92-vesti-cp1250.xml"))));
    QCOMPARE(run({"news", "fetch"}).exitCode, 0);

    // The search without a name is walked through all its result pages: the first answers at the
    // search path, the second and third at the addresses with a page number, and the start page
    // has its own route.
    m_server->route(SearchPath, answer(200, TestData::read(QStringLiteral("imenik/strana1.html"))));
    m_server->route("/WhitePages/ResultPage.asp?strana=2&amp;upit=4471",
                    answer(200, TestData::read(QStringLiteral("imenik/strana2.html"))));
    m_server->route("/WhitePages/ResultPage.asp?strana=3&amp;upit=4471",
                    answer(200, TestData::read(QStringLiteral("imenik/strana3.html"))));
    m_server->route(WhitePagesPath, answer(200, TestData::read(QStringLiteral("imenik/pocetna.html"))));
    QCOMPARE(run({"imenik", "search-web"}).exitCode, 0);
    // Stocking happens inside the first drill's row, after init() has already run. Without
    // clearing again, the good answers would stay routed and these requests would count against
    // the drill's limit of one.
    m_server->clearRoutes();
    m_server->clearRequests();

    // Taken through the same function the drills use later, so the two texts can be compared
    // directly. The check that follows proves that all three kinds of data are in it; otherwise
    // two empty listings would count as "unchanged".
    m_contents = databaseContents();
    QVERIFY2(m_contents.contains(QStringLiteral("EUR")) && m_contents.contains(QStringLiteral("Đurđevdanski"))
                 && m_contents.contains(QStringLiteral("PETROVIĆ")),
             qPrintable(m_contents));
    m_stocked = true;
}

// Joins each command, its exit code and its standard output into one text, so a changed row, a
// vanished day or a listing that starts to fail all show up as a difference. It reads through the
// command line itself and so sees only what a user could see.
QString TestFaultDrills::databaseContents()
{
    QString contents;
    // Returns the output as well as recording it, because the list of dates decides which days are
    // asked for next.
    const auto list = [&](const QStringList &args) {
        const CliResult result = run(args);
        contents += args.join(QLatin1Char(' ')) + QStringLiteral(" -> %1\n").arg(result.exitCode) + result.out;
        return result.out;
    };
    list({"db", "check"});
    // Every stored day is listed in full; the dates alone would not show a changed rate within a
    // day.
    const QStringList dates = list({"rates", "dates"}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &date : dates)
        list({"rates", "show", "--json", "--date", date});
    list({"news", "list", "--json"});
    list({"imenik", "search", "--json"});
    return contents;
}

void TestFaultDrills::drillEndsInAClearErrorAndStoresNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<CannedResponse>("response");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<qint64>("bodyBytes"); // > 0: a body of that many bytes, made when the row runs
    QTest::addColumn<QString>("expected");

    for (const QString &command : {RatesFetch, NewsFetch, DirectorySearch}) {
        const QByteArray good = goodAnswerOf(command);
        const QByteArray half = good.left(good.size() / 2);
        // Fills in the first column and hands back the row, so that each line below only streams
        // the remaining four: response, refused, bodyBytes and expected, in that order.
        const auto row = [&](const char *drill) -> QTestData & {
            return QTest::newRow(qPrintable(command + QStringLiteral(": ") + QLatin1String(drill))) << command;
        };

        // Announces the full length but sends only half the body, so the loss can be told from the
        // length alone.
        CannedResponse shortAnswer = answer(200, half);
        shortAnswer.announcedLength = good.size();
        // The same half answer, ended by a reset instead of an ordinary close; the user must get a
        // different message for it.
        CannedResponse reset = shortAnswer;
        reset.reset = true;
        // Here the whole body arrives and only the closing chunk is missing. It must still fail,
        // because without that chunk nothing proves that the body is complete.
        CannedResponse noFinalChunk = answer(200, good);
        noFinalChunk.chunked = true;
        noFinalChunk.omitFinalChunk = true;
        CannedResponse cutChunk;
        // Written out by hand to break off inside a chunk: the size line, in hexadecimal, promises
        // the full answer and only half follows. For 1000 bytes it would read 3e8, with 500 bytes
        // after it.
        cutChunk.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n"
            + QByteArray::number(good.size(), 16) + "\r\n" + half;
        CannedResponse stall;
        stall.silent = true;
        // At 50 ms a byte, the 2 second time-out lets through only about 40 bytes. Data never
        // stops coming, so a limit on silence alone would not end this download; the time for the
        // whole answer has to be limited.
        CannedResponse drip = answer(200, good);
        drip.dripMs = 50;
        CannedResponse flood;
        flood.floodHeaders = true;
        // The redirect leads back to the address that was asked for. Following it would never end,
        // and would also break the limit of one request checked in the drill.
        CannedResponse loop = answer(302, "Premešteno");
        loop.headers = {{"Location", targetOf(command)}};
        // A chunked answer announces no total length, so the program can notice the excess only by
        // counting the bytes as they arrive. The body is left empty here and filled in when the
        // row runs, to keep large buffers out of the table.
        CannedResponse oversize = answer(200, QByteArray());
        oversize.chunked = true;
        // The feed has its own limit, set in megabytes, and the other two use the client's
        // default. The conversion to qint64 comes before the multiplication, so the product is not
        // computed in int.
        const qint64 cap =
            command == NewsFetch ? qint64(Settings::DefaultNewsFeedMaxMB) * 1024 * 1024 : HttpClient::DefaultMaxBytes;

        // The canned answer is never served in this row: the command is sent to the address where
        // nothing listens.
        row("refused connection") << CannedResponse() << true << qint64(0) << "je odbio vezu";
        row("reset mid-body") << reset << false << qint64(0) << "je prekinuo vezu";
        row("shorter than announced") << shortAnswer << false << qint64(0) << "prekinuo vezu pre kraja odgovora";
        row("chunked without final chunk") << noFinalChunk << false << qint64(0)
                                            << "prekinuo vezu pre kraja odgovora";
        row("cut inside a chunk") << cutChunk << false << qint64(0) << "prekinuo vezu pre kraja odgovora";
        row("stall past the time-out") << stall << false << qint64(0) << "nije odgovorio na vreme";
        row("slow drip") << drip << false << qint64(0) << "nije poslao ceo odgovor na vreme";
        row("header flood") << flood << false << qint64(0) << "preveliko zaglavlje";
        row("not found with a body") << answer(404, "<html>Nema takve strane</html>") << false << qint64(0)
                                      << "greškom HTTP 404";
        row("server error with a body") << answer(500, "<html>Greška</html>") << false << qint64(0)
                                         << "greškom HTTP 500";
        row("redirect loop") << loop << false << qint64(0) << "preusmerenje se ne prati";
        // One byte over the limit is the smallest body that must be refused, so this also catches
        // a limit that is off by one in the lenient direction.
        row("body past the size cap") << oversize << false << cap + 1 << "veći od dozvoljenog";
        // Only the feed is XML. Both answers arrive whole with status 200, so the refusal has to
        // come from reading the document and not from the download.
        if (command == NewsFetch) {
            row("entity bomb") << answer(200, billionLaughs()) << false << qint64(0) << "sa entitetima";
            row("100000 levels deep") << answer(200, deeplyNested(100000)) << false << qint64(0)
                                       << "ugnežđen dublje";
        }
    }
}

void TestFaultDrills::drillEndsInAClearErrorAndStoresNothing()
{
    QFETCH(QString, command);
    QFETCH(CannedResponse, response);
    QFETCH(bool, refused);
    QFETCH(qint64, bodyBytes);
    QFETCH(QString, expected);
    // Stocked on first use and again after a failed row, since cleanup() clears the flag; passing
    // rows all share the same database.
    if (!m_stocked)
        startStockedDatabase();
    // Stops the row if stocking failed, because a failed check in the helper does not end this
    // function.
    QVERIFY(m_stocked);

    // Moving a body past the cap through loopback takes its time on a slow
    // (or sanitized) build; that drill is about the cap, not the clock.
    const int timeoutSeconds = bodyBytes > 0 ? 30 : TimeoutSeconds;
    // The filler only has to be long enough: the size limit should end the download before anyone
    // looks at the content.
    if (bodyBytes > 0)
        response.body = QByteArray(bodyBytes, 'x');
    m_server->route(targetOf(command), response);
    // Measures the whole run, including the start of the program, not just the network part.
    QElapsedTimer clock;
    clock.start();
    const CliResult result = run(argumentsOf(command), refused ? command : QString(), timeoutSeconds);
    const qint64 elapsed = clock.elapsed();

    // A failure is reported by the exit code and on the error stream only. Standard output must
    // stay empty, so a script that reads it does not take half a result for a whole one.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(expected), qPrintable(result.err));
    // The message names the server that failed.
    QVERIFY2(result.err.contains(QUrl(refused ? m_refusedBase : m_server->baseUrl()).authority()), qPrintable(result.err));
    // Ended by the time-out, not by the server (a stall never ends); the
    // margin covers starting the program on a loaded or sanitized build.
    QVERIFY2(elapsed < (timeoutSeconds + 5) * 1000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    // None at all for the refused connection, otherwise one: no retry, no followed redirect and no
    // further result page after a failure.
    QVERIFY(m_server->requests().size() <= 1);
    QCOMPARE(databaseContents(), m_contents);
}

// Three commands times two wrong charsets. The expected names hold letters that come out wrong if
// the header is believed: the CP1250 byte D0 is Đ, but in ISO-8859-1 it is Ð, and in UTF-8 it
// opens a two-byte sequence.
void TestFaultDrills::lyingCharsetStoresTheRightNames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<QStringList>("expected");

    const QStringList rates{"rates", "show", "--date", "2005-11-21"};
    const QStringList ratesNames{"Češka", "Mađarska", "Norveška", "Švedska", "Švajcarska"};
    const QStringList news{"news", "list"};
    const QStringList newsTitles{"Niš: svečano otvoren obnovljeni Kazandžijski sokače",
                                 "Đurđevdanski uranak u Zaječaru"};
    // Whole rows are expected here, with tabs between the fields, so a damaged letter in any
    // column is noticed.
    const QStringList directory{"imenik", "search"};
    const QStringList directoryRows{"MARKO\tPETROVIĆ\t021/451-203\tBULEVAR OSLOBOĐENJA\t12\tNOVI SAD",
                                    "ĐORĐE\tŠARAC\t021/6334-118\tŽELEZNIČKA\t7\tNOVI SAD"};
    for (const QByteArray &charset : {QByteArray("UTF-8"), QByteArray("ISO-8859-1")}) {
        const QString suffix = QStringLiteral(", sent as ") + QString::fromLatin1(charset);
        QTest::newRow(qPrintable(RatesFetch + suffix)) << RatesFetch << charset << rates << ratesNames;
        QTest::newRow(qPrintable(NewsFetch + suffix)) << NewsFetch << charset << news << newsTitles;
        QTest::newRow(qPrintable(DirectorySearch + suffix)) << DirectorySearch << charset << directory << directoryRows;
    }
}

void TestFaultDrills::lyingCharsetStoresTheRightNames()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, charset);
    QFETCH(QStringList, listing);
    QFETCH(QStringList, expected);

    // An empty database, so that only this fetch can show the names.
    m_testDb = std::make_unique<TestDatabase>();
    m_stocked = false;
    // Every answer is in CP1250 whatever its Content-Type says.
    const auto lying = [&](const QString &file, const QByteArray &type) {
        CannedResponse response = answer(200, TestData::read(file));
        response.contentType = type + "; charset=" + charset;
        return response;
    };
    // All routes are set for every row although each row runs one command; the directory search
    // needs its start page and all three result pages.
    m_server->route(RateTarget, lying(QStringLiteral("rates/kursna-lista-2005-11-21.csv"), "text/csv"));
    m_server->route(FeedPath, lying(QStringLiteral("news/b92-vesti-cp1250.xml"), "application/rss+xml"));
    m_server->route(SearchPath, lying(QStringLiteral("imenik/strana1.html"), "text/html"));
    m_server->route("/WhitePages/ResultPage.asp?strana=2&amp;upit=4471",
                    lying(QStringLiteral("imenik/strana2.html"), "text/html"));
    m_server->route("/WhitePages/ResultPage.asp?strana=3&amp;upit=4471",
                    lying(QStringLiteral("imenik/strana3.html"), "text/html"));
    m_server->route(WhitePagesPath, lying(QStringLiteral("imenik/pocetna.html"), "text/html"));

    // The error stream must be empty too: the wrong header is to be overcome silently, not stored
    // correctly with a complaint.
    const CliResult fetched = run(argumentsOf(command));
    QCOMPARE(fetched.err, QString());
    QCOMPARE(fetched.exitCode, 0);
    const CliResult listed = run(listing);
    QCOMPARE(listed.exitCode, 0);
    for (const QString &text : expected)
        QVERIFY2(listed.out.contains(text), qPrintable(listed.out));
}

void TestFaultDrills::periodStopsAtAFullDisk_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("several in flight") << 3;
}

void TestFaultDrills::periodStopsAtAFullDisk()
{
    QFETCH(int, jobs);
    m_testDb = std::make_unique<TestDatabase>();
    m_stocked = false;
    // Two weeks; the disk fills up as the third day is written.
    const QDate first(2024, 3, 4);
    // The same date stands as text in the fault's condition below; the two must be changed
    // together.
    const QDate full(2024, 3, 6);
    const QDate last(2024, 3, 15);
    // The fault is set up from this process but has to act on the writes of the command line. It
    // is declared after the connection it uses, so it is destroyed before it, and both last until
    // the end of the test.
    DatabaseConnection connection(m_testDb->location());
    const WriteFault fault(connection.database(), QStringLiteral("Kurs"), WriteFault::Kind::DiskFull,
                           QStringLiteral("NEW.\"Datum\" >= '2024-03-06'"));
    // Answers some hundreds of milliseconds apart, as from a distant bank;
    // those after the full day take seconds, so the error comes while they
    // are on their way however slowly the database writes.
    int days = 0;
    // Weekends are left out, so the answers are for 4 to 8 and 11 to 15 March and days ends at 10.
    // They are queued in date order, one for each request expected.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() < Qt::Saturday) {
            m_server->enqueue(slowRateList(day, day <= full ? 2 : 40));
            ++days;
        }
    }

    // The slow answers take nearly 6 seconds each, so the usual 2 second time-out would end them
    // first and hide the database error this test is about.
    const CliResult result = run({"rates", "fetch", "--from", first.toString(Qt::ISODate), "--to",
                                  last.toString(Qt::ISODate), "--jobs", QString::number(jobs)},
                                 QString(), 30);

    QCOMPARE(result.exitCode, 1);
    // One error, naming the database; no day repeats it.
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.constFirst().contains(QStringLiteral("disk je pun")), qPrintable(result.err));
    const QString database = DatabaseConnection::placeName(m_testDb->location());
    QVERIFY2(errors.constFirst().contains(database), qPrintable(result.err));
    // The summary still appears on standard output and says why the download stopped; the error
    // itself is on the other stream.
    QVERIFY2(result.out.contains(QStringLiteral("Preuzimanje je zaustavljeno greškom baze")), qPrintable(result.out));
    // The days before stay, no request follows the error.
    if (jobs == 1) {
        // One at a time, the outcome is exact: 4 and 5 March are stored and 6 March is refused.
        // The four requests are those three days and one more.
        QVERIFY2(result.out.contains(QStringLiteral("sačuvano dana 2,")), qPrintable(result.out));
        QCOMPARE(m_server->requests().size(), 4);
    } else {
        // With several downloads in flight the count depends on timing, so it is only required
        // that fewer than all ten days were asked for.
        QVERIFY2(m_server->requests().size() < days, qPrintable(QString::number(m_server->requests().size())));
    }
    const CliResult dates = run({"rates", "dates"});
    QVERIFY2(!dates.out.contains(full.toString(Qt::ISODate)), qPrintable(dates.out));
    if (jobs == 1)
        QCOMPARE(dates.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2);
}

namespace {

// The day's list with a bad rate on data line `lineNumber`.
QByteArray listWithBadLine(int lineNumber)
{
    QList<QByteArray> lines = TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv")).split('\n');
    QList<QByteArray> fields = lines[lineNumber - 1].split(',');
    fields[6] = "pedeset";
    lines[lineNumber - 1] = fields.join(',');
    return lines.join('\n');
}

// Differs from answer() only in the content type, so the list arrives as the bank's own kind of
// file.
CannedResponse rateList(const QByteArray &body)
{
    CannedResponse response = answer(200, body);
    response.contentType = "text/csv";
    return response;
}

} // namespace

// Follows one day through its states: a bad line leaves it half stored, every reader says so, the
// period download fetches it again, and the complete list removes the note. The steps build on
// each other and cannot be reordered.
void TestFaultDrills::halfStoredDayIsFetchedAgain()
{
    m_testDb = std::make_unique<TestDatabase>();
    m_stocked = false;
    // Line 8 is bad: the six lines before it are stored, five are not.
    m_server->route(RateTarget, rateList(listWithBadLine(8)));
    const CliResult fetched = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(fetched.exitCode, 1);
    QVERIFY2(fetched.err.contains(QStringLiteral("Greška u kursnoj listi, red 8")), qPrintable(fetched.err));

    // Six of twelve: the bad line and the five after it are missing. The total is known although
    // those lines were never stored, and both commands below must give the same sentence.
    const QString note = QStringLiteral("Kursna lista za 21.11.2005. nije potpuna: sačuvano 6 od 12 redova.");
    const CliResult shown = run({"rates", "show", "--date", "2005-11-21"});
    // Showing a partial day still succeeds, with the note on the error stream; only the
    // conversion, which lacks its rate, fails.
    QCOMPARE(shown.exitCode, 0);
    QVERIFY2(shown.err.contains(note), qPrintable(shown.err));
    // A currency of the lines not stored: the answer says why it is missing.
    const QByteArray missing = TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv")).split('\n').at(9).split(',').at(4);
    // The currency is taken from index 9, the tenth line of the file. That lies behind the bad
    // eighth line, so its rate cannot have been stored.
    const CliResult converted = run({"convert", "100", QString::fromLatin1(missing), "--date", "2005-11-21"});
    QCOMPARE(converted.exitCode, 1);
    QVERIFY2(converted.err.contains(note), qPrintable(converted.err));
    // An incomplete list is no list for the freshness rule.
    const CliResult status = run({"rates", "status"});
    QVERIFY2(status.out.contains(QStringLiteral("ne sadrži nijednu")), qPrintable(status.out));

    // The period download asks for the day again, and its whole list makes the day complete.
    m_server->route(RateTarget, rateList(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"))));
    // A period of a single day is enough, because it is the period download that skips days it
    // already has. "Preskočeno 0" in the summary shows that the partial day did not count as one
    // of them.
    const CliResult period = run({"rates", "fetch", "--from", "2005-11-21", "--to", "2005-11-21"});
    QCOMPARE(period.exitCode, 0);
    QVERIFY2(period.out.contains(QStringLiteral("sačuvano dana 1, preskočeno (već u bazi) 0")), qPrintable(period.out));
    const CliResult whole = run({"rates", "show", "--date", "2005-11-21"});
    QCOMPARE(whole.err, QString());
    // The tabs on both sides make the currency match as a whole field and not as part of some
    // other word.
    QVERIFY2(whole.out.contains(QStringLiteral("\t") + QString::fromLatin1(missing) + QStringLiteral("\t")), qPrintable(whole.out));
    QVERIFY2(run({"rates", "status"}).out.contains(QStringLiteral("2005-11-21")), "the whole day counts");
}

void TestFaultDrills::refusedWriteEndsInOneClearError_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");

    // Three reasons are crossed with three commands, nine rows in all; each command is paired with
    // the table its download writes to.
    const struct
    {
        const char *name;
        WriteFault::Kind kind;
        const char *reason;
    } kinds[] = {
        {"disk full", WriteFault::Kind::DiskFull, "disk je pun"},
        {"read only", WriteFault::Kind::ReadOnly, "baza je samo za čitanje"},
        {"no right to write", WriteFault::Kind::NoPermission, "nemate pravo upisa u bazu"},
    };
    for (const auto &kind : kinds) {
        for (const auto &[command, table] : {std::pair{RatesFetch, QStringLiteral("Kurs")},
                                             std::pair{DirectorySearch, QStringLiteral("ImenikSrbije")},
                                             std::pair{NewsFetch, QStringLiteral("b92Vesti")}}) {
            // The kind travels through the table as an int and is cast back in the test. The
            // reason is read as UTF-8 because it contains Serbian letters.
            QTest::newRow(qPrintable(command + QStringLiteral(": ") + QLatin1String(kind.name)))
                << command << table << int(kind.kind) << QString::fromUtf8(kind.reason);
        }
    }
}

void TestFaultDrills::refusedWriteEndsInOneClearError()
{
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    m_testDb = std::make_unique<TestDatabase>();
    m_stocked = false;
    m_server->route(RateTarget, rateList(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"))));
    m_server->route(FeedPath, answer(200, TestData::read(QStringLiteral("news/b92-vesti-cp1250.xml"))));
    m_server->route(SearchPath, answer(200, TestData::read(QStringLiteral("imenik/strana1.html"))));
    m_server->route(WhitePagesPath, answer(200, TestData::read(QStringLiteral("imenik/pocetna.html"))));

    // Declared outside the block so that the result outlives the fault. The fault and then its
    // connection are gone before the later checks run the program again.
    CliResult result;
    {
        DatabaseConnection connection(m_testDb->location());
        // The list's first line goes in, the third is refused (AUD, 036).
        const QString condition = table == QLatin1String("Kurs") ? QStringLiteral("NEW.\"Valuta\" = 36")
                                                                 : QStringLiteral("TRUE");
        // For the rates only the row with currency number 36 is refused, so the day ends up partly
        // stored. For the other two tables the condition is TRUE and no row gets in.
        const WriteFault fault(connection.database(), table, WriteFault::Kind(kind), condition);
        result = run(argumentsOf(command));
    }

    // The three reasons differ only in the text; the exit code is the same for all of them.
    QCOMPARE(result.exitCode, 1);
    // Said once, in Serbian, naming the database; the database's own words
    // and a blame on the data stay out of it.
    QCOMPARE(result.err.count(reason), 1);
    const QString database = DatabaseConnection::placeName(m_testDb->location());
    QVERIFY2(result.err.contains(database), qPrintable(result.err));
    // A refused write must not be reported as an error in the bank's list, which is in fact good.
    QVERIFY2(!result.err.contains(QStringLiteral("Greška u kursnoj listi")), qPrintable(result.err));
    QVERIFY2(!result.err.contains(QStringLiteral("simulated")), qPrintable(result.err));
    QVERIFY2(!result.out.contains(QStringLiteral("baza odbila")), qPrintable(result.out));
    if (command == RatesFetch) {
        QVERIFY2(result.err.contains(QStringLiteral("Ne mogu da upišem kursnu listu za 21.11.2005.")), qPrintable(result.err));
        // The line before the refused one stays, and the day says it is incomplete.
        const CliResult shown = run({"rates", "show", "--date", "2005-11-21"});
        QVERIFY2(shown.err.contains(QStringLiteral("nije potpuna: sačuvano 1 od 12 redova")), qPrintable(shown.err));
    }
}

void TestFaultDrills::readOnlyRoleReadsAndRefusesEveryWrite()
{
    if (!m_testDb->isPostgres())
        QSKIP("a role is a PostgreSQL matter");
    startStockedDatabase();
    QVERIFY(m_stocked);
    // Cleared right away, since the directory is emptied further down and the database then no
    // longer matches m_contents.
    m_stocked = false;
    // Roles belong to the whole PostgreSQL server and not to one database, so the process number
    // keeps two test runs at the same time from using the same name.
    const QString role = QStringLiteral("kurs_citac_%1").arg(QCoreApplication::applicationPid());
    {
        DatabaseConnection connection(m_testDb->location());
        const QSqlDatabase db = connection.database();
        SqlStatement::execute(db, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'citac'").arg(role));
        SqlStatement::execute(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(role));
        // This grant covers only the tables that exist at this moment, so the role has to be
        // created after the database has been stocked.
        SqlStatement::execute(db, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(role));
    }
    // Does the work of run() but overrides the database location, so the program logs in as the
    // reading role while the test keeps its own full rights. The server, port and database name
    // come from the usual PostgreSQL environment variables.
    const auto asReader = [&](const QStringList &args) {
        const QString config = m_testDb->writeSettings(
            {{QStringLiteral("Putanja/Putanja"), QStringLiteral("postgresql://%1:citac@%2:%3/%4")
                                                     .arg(role, qEnvironmentVariable("PGHOST", QStringLiteral("localhost")),
                                                          qEnvironmentVariable("PGPORT", QStringLiteral("5432")),
                                                          qEnvironmentVariable("PGDATABASE"))},
             {QStringLiteral("Serveri/NBS"), m_server->baseUrl()},
             {QStringLiteral("Serveri/B92"), m_server->baseUrl() + QString::fromLatin1(FeedPath)},
             {QStringLiteral("Serveri/Imenik"), m_server->baseUrl() + QString::fromLatin1(WhitePagesPath)},
             {QStringLiteral("Mreza/Timeout"), QString::number(TimeoutSeconds)}});
        return CliRunner::run(QStringList{QStringLiteral("--config"), config} + args);
    };

    for (const QStringList &reading : {QStringList{"rates", "show", "--date", "2005-11-22"},
                                       QStringList{"convert", "100", "EUR", "--date", "2005-11-22"},
                                       QStringList{"rates", "history", "EUR"}, QStringList{"rates", "status"},
                                       QStringList{"imenik", "search", "--prezime", "petrov"},
                                       QStringList{"news", "list"}}) {
        const CliResult result = asReader(reading);
        // The status command may end with another exit code here, as its answer depends on how
        // fresh the list is. It must still report no error, which the next check covers.
        QVERIFY2(result.exitCode == 0 || reading.contains(QStringLiteral("status")),
                 qPrintable(reading.join(QLatin1Char(' ')) + QStringLiteral(": ") + result.err));
        QVERIFY2(result.err.isEmpty(), qPrintable(reading.join(QLatin1Char(' ')) + QStringLiteral(": ") + result.err));
    }

    // Every write below has something new to store.
    {
        DatabaseConnection connection(m_testDb->location());
        // The directory page served below was already stored during stocking, so without this the
        // search would have nothing to write and could not be refused. It runs over the test's own
        // connection, because the reading role may not delete.
        SqlStatement::execute(connection.database(), QStringLiteral("DELETE FROM \"ImenikSrbije\""));
    }
    m_server->route(RateTarget, rateList(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"))));
    m_server->route(FeedPath, answer(200, TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    m_server->route(SearchPath, answer(200, TestData::read(QStringLiteral("imenik/strana1.html"))));
    m_server->route(WhitePagesPath, answer(200, TestData::read(QStringLiteral("imenik/pocetna.html"))));
    // No write succeeds, so the data stays new for the next one: the 21st can be fetched, fetched
    // as a period and imported from a file in turn, and each must be refused.
    for (const QStringList &writing :
         {QStringList{"rates", "fetch", "--date", "2005-11-21"}, QStringList{"rates", "fetch", "--from", "2005-11-21", "--to", "2005-11-21"},
          QStringList{"rates", "import", TestData::path(QStringLiteral("rates/kursna-lista-2005-11-21.csv"))},
          QStringList{"news", "fetch"}, QStringList{"imenik", "search-web", "--prezime", "novak"}}) {
        const CliResult result = asReader(writing);
        const QString label = writing.join(QLatin1Char(' ')) + QStringLiteral(": ") + result.err;
        QVERIFY2(result.exitCode == 1, qPrintable(label));
        QVERIFY2(result.err.count(QStringLiteral("nemate pravo upisa u bazu")) == 1, qPrintable(label));
    }
    {
        DatabaseConnection connection(m_testDb->location());
        // PostgreSQL does not drop a role that still holds privileges, so those are removed first.
        SqlStatement::execute(connection.database(), QStringLiteral("DROP OWNED BY %1").arg(role));
        SqlStatement::execute(connection.database(), QStringLiteral("DROP ROLE %1").arg(role));
    }
}

// Runs the tests with a plain QCoreApplication, so no display is needed. The moc file is included
// below because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFaultDrills)
#include "tst_faultdrills.moc"
