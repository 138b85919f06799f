/*
 * Tests the white pages search against a loopback server with prepared answers. A search posts the
 * form, takes the links from the first page and then fetches the further pages in turn, handing
 * the entries of each answered page to a callback, which in two tests stores them in a database.
 * The tests compare the requests the server recorded with the entries, page counts and messages
 * the search reports. Answers have to be routed or queued before the search runs. The later tests
 * fetch a single page directly to check its decoding, or look at the error text.
 */
#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "directory/DirectoryStore.h"
#include "net/HttpClient.h"
#include "base/KursError.h"
#include "LoopbackServer.h"
#include "SavedAnswers.h"
#include "TestDatabase.h"
#include "directory/WhitePagesSearch.h"

#include <QStringEncoder>
#include <QtTest>
#include <algorithm>

namespace {

using Rows = QList<QStringList>;

// Works on its own copy and gives both sides of a comparison the same order, so the tests do not
// depend on the order in which the database returns rows.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}


// Encodes the body to fit the content type it is sent with. Whatever names neither utf-8 nor
// ISO-8859-2, spelled just so, is encoded as code page 1250, including a header without a charset
// or with an unknown one.
CannedResponse pageText(const QString &text, const QByteArray &contentType = "text/html")
{
    CannedResponse response;
    response.contentType = contentType;
    if (contentType.contains("utf-8"))
        response.body = text.toUtf8();
    else if (contentType.contains("ISO-8859-2"))
        response.body = QStringEncoder("ISO-8859-2").encode(text);
    else
        response.body = Cp1250::encode(text);
    return response;
}

// A first page with anchors to the given links and one entry.
QString firstPage(const QStringList &links)
{
    QString anchors;
    for (const QString &link : links)
        anchors += QStringLiteral("<A HREF=\"%1\">x</a> ").arg(link);
    // The entry has Serbian letters in the surname and the street, so wrong decoding shows in the
    // parsed lists. Links go into the HREF as given, without HTML escaping, so a test decides
    // exactly what the search finds there.
    return QStringLiteral("<HTML>\r\n<P>%1</P>\r\n<TABLE>\r\n<TR>\r\n<TD><B>ILIĆ, ANA</B></TD>\r\n<TD>011/222-333</TD>\r\n"
                          "<TD>KNEZA MILOŠA 5, BEOGRAD</TD>\r\n<TD>&nbsp;</TD>\r\n</TR>\r\n</TABLE>\r\n</HTML>\r\n")
        .arg(anchors);
}

const QByteArray ResultPath = "/WhitePages/ResultPage.asp";
// The "&amp;amp;" is part of the expected request target: the search sends a link as the page
// wrote it and does not turn the entity into a plain ampersand.
const QByteArray Page2 = "/WhitePages/ResultPage.asp?strana=2&amp;upit=4471";
const QByteArray Page3 = "/WhitePages/ResultPage.asp?strana=3&amp;upit=4471";

// The entries of the saved result set, each once.
const Rows SavedPage1 = {
    {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"},
    {"ĐORĐE", "ŠARAC", "021/6334-118", "ŽELEZNIČKA", "7", "NOVI SAD"},
    {"MILICA", "KOVAČEVIĆ", "021/528-940", "ULICA MAKSIMA GORKOG", "3", "NOVI SAD"},
    {"PETAR", "NIKOLIĆ", "021/711-052", "SAVE KOVAČEVIĆA", "44", "PETROVARADIN"},
};
// Holds three rows although the page has four entries; the fourth was already on page 1. The last
// page with entries likewise has two, of which one is new.
const Rows SavedPage2New = {
    {"JELENA", "STANKOVIĆ", "021/443-671", "FUTOŠKA", "101", "NOVI SAD"},
    {"PAOLA", "D'AMICO", "021/6612-300", "NARODNIH HEROJA", "9", "NOVI SAD"},
    {"ZORAN", "ILIĆ", "021/882-417", "CARA DUŠANA", "15", "FUTOG"},
};
// The small ć and š among the capitals belong to the expected text. Rows are compared exactly, so
// evening out the case here would break the test.
const Rows SavedPage3New = {
    {"ANA", "JOVANOVIĆ", "021/555-010", "OBRENOVIćEVA", "5", "NIš"},
};

} // namespace

class TestWhitePagesSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walksEveryPageAndStoresEachOnce();
    void failureOnTheThirdRequestKeepsEarlierPages();
    void furtherPagesFollowTheLinkCount_data();
    void furtherPagesFollowTheLinkCount();
    void progressAndCancel_data();
    void progressAndCancel();
    void answerCharset_data();
    void answerCharset();
    void unlabelledUtf8Page();
    void refusedConnectionNamesTheServer();
    void nulInTheAnswerHidesNothing();
    void failedLinkIsNotQuoted();

private:
    // The server is declared before the client and is therefore destroyed after it. A test makes
    // its own Fixture, so recorded requests do not carry over from one test or data row to the
    // next.
    struct Fixture
    {
        LoopbackServer server;
        HttpClient client{10000};
        QString base() const { return server.baseUrl() + QStringLiteral("/WhitePages/"); }
    };
    static WhitePagesQuery typedQuery();
};

// Fills the boxes with text that needs different treatment: a plus and a blank, Serbian letters,
// and an ampersand with an equals sign that go out as typed. The place stays unset to cover an
// empty piece.
WhitePagesQuery TestWhitePagesSearch::typedQuery()
{
    WhitePagesQuery query;
    query.telefon = QStringLiteral("+381 21");
    query.ulica = QStringLiteral("Bulevar oslobođenja");
    query.mg = QStringLiteral("021");
    query.ime = QStringLiteral("Miloš");
    query.broj = QStringLiteral("12&a=b");
    query.prezime = QStringLiteral("Kovačević");
    return query;
}

void TestWhitePagesSearch::walksEveryPageAndStoresEachOnce()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    Fixture f;
    SavedAnswers::routeWhitePages(f.server);

    WhitePagesSearch search(f.client, f.base());
    QList<qsizetype> pageSizes;
    // Called once per answered page, while the search is still running. Storing here and not after
    // the walk is what lets earlier pages survive a later failure.
    search.run(typedQuery(), [&](const DirectoryEntryLists &entries) {
        pageSizes.append(entries.size());
        DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
    });

    const QList<RecordedRequest> requests = f.server.requests();
    // One POST for the form and three GETs: pages 2 and 3, then the base address.
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests.at(0).method, QByteArray("POST"));
    QCOMPARE(requests.at(0).target, ResultPath);
    QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(requests.at(0).body,
             QByteArray("Telefon=%2B381%2021&Ulica=Bulevar%20oslobo%F0enja&MG=021&Ime=Milo%9A&Broj=12&a=b&Mesto=&"
                        "Prezime=Kova%E8evi%E6&submit.x=34&submit.y=12&"));
    // Links 2 and 3 as the page wrote them, then the bare base address.
    QCOMPARE(requests.at(1).method, QByteArray("GET"));
    QCOMPARE(requests.at(1).target, Page2);
    QCOMPARE(requests.at(2).target, Page3);
    QCOMPARE(requests.at(3).method, QByteArray("GET"));
    QCOMPARE(requests.at(3).target, QByteArray("/WhitePages/"));
    QCOMPARE(search.pagesFetched(), 4);
    // The last answer, from the base address, has no entries, but its empty lists are still handed
    // on. The ten entries of the other pages come down to eight stored rows, 4 + 3 + 1.
    QCOMPARE(pageSizes, (QList<qsizetype>{4, 4, 2, 0}));

    // Entries met again on later pages (same name, phone, street and place)
    // are stored once.
    QCOMPARE(sorted(DirectoryStore::fetchRows(connection.database(), DirectoryStore::showAllStatement())),
             sorted(SavedPage1 + SavedPage2New + SavedPage3New));
}

void TestWhitePagesSearch::failureOnTheThirdRequestKeepsEarlierPages()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    Fixture f;
    SavedAnswers::routeWhitePages(f.server);
    CannedResponse failure;
    failure.status = 500;
    failure.body = "Server Error";
    // Routed after the saved answers, so that this failure is what the third request gets.
    f.server.route(Page3, failure);

    WhitePagesSearch search(f.client, f.base());
    // Kept outside the try block so that the checks on the server and the database can run after
    // the exception.
    QString message;
    try {
        search.run(typedQuery(), [&](const DirectoryEntryLists &entries) {
            DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
        });
        QFAIL("the search should have failed");
    } catch (const KursError &error) {
        message = error.message();
    }
    // The text must tell the user both which server failed and with which status.
    QVERIFY2(message.contains(HttpClient::serverName(QUrl(f.base()))), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("HTTP 500")), qPrintable(message));
    // The walk stops at the failure: the form, page 2 and page 3 were requested, and the base
    // address was not.
    QCOMPARE(f.server.requests().size(), 3);
    // Counts answered pages, so the request that failed is left out.
    QCOMPARE(search.pagesFetched(), 2);
    QCOMPARE(sorted(DirectoryStore::fetchRows(connection.database(), DirectoryStore::showAllStatement())),
             sorted(SavedPage1 + SavedPage2New));
}

using Progress = QList<QPair<int, int>>;

void TestWhitePagesSearch::progressAndCancel_data()
{
    QTest::addColumn<bool>("severalPages");
    QTest::addColumn<int>("cancelAfter"); // stored pages after which Cancel is pressed; 0 for never
    QTest::addColumn<Progress>("progress"); // (page, pages) before each request
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("cancelled");

    // Before the first request the number of pages is still unknown and given as 0. It comes from
    // the links on the first page, so later calls report 4.
    const Progress all{{1, 0}, {2, 4}, {3, 4}, {4, 4}};
    QTest::newRow("whole walk") << true << 0 << all << 4 << false;
    QTest::newRow("cancel after the first page") << true << 1 << Progress{{1, 0}} << 1 << true;
    // Two pages were requested and stored before the cancel took effect, so the progress seen is
    // the first two pairs, {1, 0} and {2, 4}.
    QTest::newRow("cancel after the second page") << true << 2 << all.mid(0, 2) << 2 << true;
    // Pressed while the last page is on its way: nothing is left to stop.
    QTest::newRow("cancel during the last page") << true << 4 << all << 4 << false;
    QTest::newRow("a single page") << false << 0 << Progress{{1, 0}} << 1 << false;
    // With one page there is nothing left to skip, so a pressed Cancel does not count as
    // cancelled.
    QTest::newRow("a single page, cancel pressed") << false << 1 << Progress{{1, 0}} << 1 << false;
}

void TestWhitePagesSearch::progressAndCancel()
{
    QFETCH(bool, severalPages);
    QFETCH(int, cancelAfter);
    QFETCH(Progress, progress);
    QFETCH(int, requests);
    QFETCH(bool, cancelled);
    Fixture f;
    if (severalPages)
        SavedAnswers::routeWhitePages(f.server);
    else
        f.server.route(ResultPath, pageText(firstPage({})));

    WhitePagesSearch search(f.client, f.base());
    Progress seen;
    int stored = 0;
    // Takes three callbacks: one for the entries of a page, one for progress and one that is asked
    // whether to stop. The stop answer depends on the stored count, so the cancel happens at the
    // same point in each run, without timing.
    search.run(
        typedQuery(), [&](const DirectoryEntryLists &) { ++stored; },
        [&](int page, int pages) {
            // Each call comes before its request goes out.
            QCOMPARE(f.server.requests().size(), page - 1);
            // A failed comparison above leaves just this lambda, so the pair is then missing from
            // the list as well and the final comparison differs too.
            seen.append({page, pages});
        },
        [&] { return cancelAfter > 0 && stored >= cancelAfter; });

    QCOMPARE(seen, progress);
    QCOMPARE(f.server.requests().size(), requests);
    QCOMPARE(stored, requests); // every page answered is handed on
    QCOMPARE(search.pagesFetched(), requests);
    // The plan is made from the first page and is not reduced by a cancel: it stays 4 even when
    // one page was fetched.
    QCOMPARE(search.pagesPlanned(), severalPages ? 4 : 1);
    QCOMPARE(search.cancelled(), cancelled);
}

// The number of further requests follows from the anchors on the first page. One anchor leads to
// none. Two anchors lead to two: the second anchor's link, then the bare base address. The first
// anchor is not requested in these rows.
void TestWhitePagesSearch::furtherPagesFollowTheLinkCount_data()
{
    QTest::addColumn<QStringList>("anchors");
    QTest::addColumn<QList<QByteArray>>("furtherTargets");

    QTest::newRow("no anchor") << QStringList{} << QList<QByteArray>{};
    QTest::newRow("one anchor: three links") << QStringList{"p1.asp"} << QList<QByteArray>{};
    QTest::newRow("two anchors: four links")
        << QStringList{"p1.asp", "p2.asp"} << QList<QByteArray>{"/WhitePages/p2.asp", "/WhitePages/"};
    // The entity and the plus sign reach the server unchanged; decoding or escaping them would
    // alter the target.
    QTest::newRow("link kept as written")
        << QStringList{"ResultPage.asp?strana=1", "ResultPage.asp?strana=2&amp;grad=NOVI+SAD"}
        << QList<QByteArray>{"/WhitePages/ResultPage.asp?strana=2&amp;grad=NOVI+SAD", "/WhitePages/"};
    // Characters that cannot stand in a request line are escaped: a blank as %20, and š as %9A,
    // its code page 1250 byte, as in the form body.
    QTest::newRow("link with a blank and a Serbian letter")
        << QStringList{"a", "Strana 2 š.asp"} << QList<QByteArray>{"/WhitePages/Strana%202%20%9A.asp", "/WhitePages/"};
}

void TestWhitePagesSearch::furtherPagesFollowTheLinkCount()
{
    QFETCH(QStringList, anchors);
    QFETCH(QList<QByteArray>, furtherTargets);
    Fixture f;
    f.server.route(ResultPath, pageText(firstPage(anchors)));
    // Queues more empty pages than a row needs, so a surplus request would get an answer and show
    // up in the list of targets.
    for (int i = 0; i < 4; ++i)
        f.server.enqueue(pageText(QStringLiteral("<HTML></HTML>")));

    WhitePagesSearch search(f.client, f.base());
    int pages = 0;
    search.run(WhitePagesQuery(), [&](const DirectoryEntryLists &) { ++pages; });

    QList<QByteArray> targets;
    const QList<RecordedRequest> requests = f.server.requests();
    // Starts at 1 because request 0 is the POST of the form.
    for (qsizetype i = 1; i < requests.size(); ++i)
        targets.append(requests.at(i).target);
    QCOMPARE(targets, furtherTargets);
    // The first page is handed on too, hence the added one.
    QCOMPARE(pages, 1 + furtherTargets.size());
}

void TestWhitePagesSearch::answerCharset_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::newRow("no charset: code page 1250") << QByteArray("text/html");
    QTest::newRow("charset named by the server") << QByteArray("text/html; charset=utf-8");
    QTest::newRow("code page 1250 named") << QByteArray("text/html; charset=Windows-1250");
    QTest::newRow("quoted code page 1250") << QByteArray("text/html; charset=\"cp1250\"");
    // An unknown name must not make the search fail: the text is read as code page 1250, which is
    // also how pageText encodes it.
    QTest::newRow("unknown charset: code page 1250") << QByteArray("text/html; charset=x-nepoznat");
    QTest::newRow("ISO-8859-2 named") << QByteArray("text/html; charset=ISO-8859-2");
}

void TestWhitePagesSearch::answerCharset()
{
    QFETCH(QByteArray, contentType);
    Fixture f;
    f.server.route(ResultPath, pageText(firstPage({QStringLiteral("p1.asp")}), contentType));
    WhitePagesSearch search(f.client, f.base());
    PageLinks links;
    DirectoryEntryLists entries;
    // Fetches and reads one page without the walk. The links and entries come back through the
    // last two arguments.
    search.SearchWhitePages(WhitePagesQuery(), WhitePagesSearch::ResultPageName, links, entries);
    QCOMPARE(entries.Surnames, QStringList{QStringLiteral("ILIĆ")});
    // This comparison tells ISO-8859-2 from code page 1250: Ć is byte C6 in both, but Š is A9 in
    // the first and 8A in the second. The surname alone would pass with either.
    QCOMPARE(entries.Streets, QStringList{QStringLiteral("KNEZA MILOŠA")});
}

// A server that sends UTF-8 and names no charset: its letters are kept.
void TestWhitePagesSearch::unlabelledUtf8Page()
{
    Fixture f;
    CannedResponse response;
    response.contentType = "text/html";
    // The header is the same as in the first row of answerCharset, where the bytes are code page
    // 1250. The choice between the two therefore has to come from the body itself.
    response.body = firstPage({QStringLiteral("p1.asp")}).toUtf8();
    f.server.route(ResultPath, response);
    WhitePagesSearch search(f.client, f.base());
    PageLinks links;
    DirectoryEntryLists entries;
    search.SearchWhitePages(WhitePagesQuery(), WhitePagesSearch::ResultPageName, links, entries);
    QCOMPARE(entries.Surnames, QStringList{QStringLiteral("ILIĆ")});
    QCOMPARE(entries.Streets, QStringList{QStringLiteral("KNEZA MILOŠA")});
}

void TestWhitePagesSearch::refusedConnectionNamesTheServer()
{
    HttpClient client(10000);
    const QString base = LoopbackServer::refusedUrl() + QStringLiteral("/WhitePages/");
    WhitePagesSearch search(client, base);
    int pages = 0;
    try {
        search.run(WhitePagesQuery(), [&](const DirectoryEntryLists &) { ++pages; });
        QFAIL("the search should have failed");
    } catch (const KursError &error) {
        // The message gives host and port as they stand in the base address, and the comparison is
        // exact, so nothing else may be added to it.
        QCOMPARE(error.message(),
                 QStringLiteral("Server %1 je odbio vezu.").arg(QUrl(base).authority()));
    }
    QCOMPARE(pages, 0);
    QCOMPARE(search.pagesFetched(), 0);
}

void TestWhitePagesSearch::nulInTheAnswerHidesNothing()
{
    Fixture f;
    QByteArray body = Cp1250::encode(firstPage({QStringLiteral("p1.asp")}));
    // The length 3 is needed because the text starts with a NUL, and without it the array would be
    // empty. The bytes go in before the table, so a reader that stopped at the NUL would miss the
    // entry.
    body.insert(body.indexOf("<TABLE>"), QByteArray("\0\r\n", 3));
    CannedResponse response;
    response.contentType = "text/html";
    response.body = body;
    f.server.route(ResultPath, response);
    WhitePagesSearch search(f.client, f.base());
    PageLinks links;
    DirectoryEntryLists entries;
    search.SearchWhitePages(WhitePagesQuery(), WhitePagesSearch::ResultPageName, links, entries);
    QCOMPARE(entries.Surnames, QStringList{QStringLiteral("ILIĆ")});
}

void TestWhitePagesSearch::failedLinkIsNotQuoted()
{
    // A page may link anything: the error names the server, not the link.
    Fixture f;
    // Placed as the second anchor, since the first one is not requested. No answer is prepared for
    // it, so the server replies with 404.
    const QString link = QString(100000, u'x') + QStringLiteral(".asp");
    f.server.route(ResultPath, pageText(firstPage({QStringLiteral("a"), link})));
    WhitePagesSearch search(f.client, f.base());
    try {
        // The first page is answered and has an entry, so this also relies on run accepting an
        // empty callback.
        search.run(WhitePagesQuery(), nullptr);
        QFAIL("a page nobody serves was taken for an answer");
    } catch (const KursError &error) {
        // An exact comparison: the message holds the server name and the status, and no part of
        // the 100,004-character link.
        QCOMPARE(error.message(),
                 QStringLiteral("Server %1 je odgovorio greškom HTTP 404.").arg(HttpClient::serverName(QUrl(f.base()))));
    }
}

QTEST_GUILESS_MAIN(TestWhitePagesSearch)
#include "tst_whitepagessearch.moc"
