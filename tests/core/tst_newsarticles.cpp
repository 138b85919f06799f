/*
 * Runs whole news fetches against a loopback server and a test database. Each test routes a feed
 * and its article pages, calls fetch, and then checks the summary's exact text, the stored rows
 * and the requests the server recorded. FakeArticleExtractor stands at both ends: its page helper
 * builds the answers and its extract function is handed to the fetch to read them. Pages have to
 * be routed before the fetch, and Ids can be looked up only after it, since the fetch is what
 * stores the items.
 */
#include "base/KursError.h"
#include "FakeArticleExtractor.h"
#include "LoopbackServer.h"
#include "SavedAnswers.h"
#include "TestDatabase.h"
#include "WriteFault.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsArticleStore.h"
#include "news/NewsFetch.h"
#include "news/NewsReadMarks.h"
#include "news/NewsSearchIndex.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"

#include <QtTest>

#include <memory>

// Lets a CannedResponse be a column of a test table, as the failed-article test needs.
Q_DECLARE_METATYPE(CannedResponse)

namespace {

using SavedAnswers::FeedPath;

using FakeArticleExtractor::page;

} // namespace

// Qt Test calls init and cleanup around each test and also around each row of a data-driven one,
// so no row sees the items or routes of another. Slots ending in _data fill the table for the slot
// of the same name.
class TestNewsArticles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void feedSite_data();
    void feedSite();
    void fetchSavesTheNewItemsArticles();
    void failedArticleIsCountedAndTheRestSaved_data();
    void failedArticleIsCountedAndTheRestSaved();
    void limitLeavesTheRestForAFullFetch();
    void automaticDownloadCanBeTurnedOff();
    void articlesLandAfterTheItemsAreKept();
    void eachArticleIsSearchableWhenTheFetchReturns_data();
    void eachArticleIsSearchableWhenTheFetchReturns();
    void refusedArticlesAreCountedTheOthersKept();
    void articlesOutliveARefusedFold();
    void oneArticleOnDemand();
    void readMarks();
    void deletedItemTakesItsArticleAndMark();

private:
    // Usable only between init and cleanup, as the server does not exist outside them.
    QString base() const { return m_server->baseUrl(); }
    // A feed of items titled by `names`, each linking to /clanak/<name> on
    // the loopback server, newest first.
    void routeFeed(const QStringList &names);
    NewsFetchOptions options() const;
    NewsFetchSummary fetch(const NewsFetchOptions &options);
    NewsFetchSummary fetch() { return fetch(options()); }
    qint64 idOf(const QString &title) const;
    // Counts from the last clearRequests call, or from init when there was none.
    int articleRequests() const;
    // The text the search matches for item `id`, as stored; empty when the
    // item has no search row.
    QString searchedTextOf(qint64 id) const;
    // A feed of `count` items "vest0", "vest1", ... whose articles hold the
    // words "clanak0", "clanak1", ...
    QStringList routeNumberedItems(int count);
    QSqlDatabase db() const { return m_connection->database(); }

    // The connection is opened on the database's location, so it is declared after it and would
    // also be destroyed before it.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestNewsArticles::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    m_server = std::make_unique<LoopbackServer>();
    // Lets one connection serve several pages. The limit on connections in
    // fetchSavesTheNewItemsArticles depends on it.
    m_server->setKeepAlive(true);
}

void TestNewsArticles::cleanup()
{
    // The reverse of the order in init, so the connection is gone before its database. Resetting
    // an empty pointer does nothing, so this also works when init ended early.
    m_server.reset();
    m_connection.reset();
    m_testDb.reset();
}

void TestNewsArticles::routeFeed(const QStringList &names)
{
    // Routing the same path again replaces the earlier answer, which lets a test publish a second
    // feed.
    m_server->route(FeedPath, SavedAnswers::feed(FakeArticleExtractor::feed(base(), names)));
}

NewsFetchOptions TestNewsArticles::options() const
{
    NewsFetchOptions options;
    // The feed and the article links share the server's base address, so the links pass the check
    // that they are on the feed's site.
    options.feedAddress = base() + QString::fromLatin1(FeedPath);
    // Ten seconds is ample for loopback. The time-out row of the failed-article test replaces it
    // with one second.
    options.network.timeoutMs = 10000;
    options.feedMaxBytes = 1024 * 1024;
    return options;
}

NewsFetchSummary TestNewsArticles::fetch(const NewsFetchOptions &options)
{
    // The extractor is passed in as a function, so the results depend on the routed pages and not
    // on how real pages are parsed.
    return NewsFetch::run(db(), options, &FakeArticleExtractor::extract);
}

qint64 TestNewsArticles::idOf(const QString &title) const
{
    // Titles work as keys here because each test gives its items distinct ones. A missing item
    // gives -1, which is why a positive result proves that the row exists.
    SqlStatement select(db(), QStringLiteral("SELECT \"Id\" FROM \"b92Vesti\" WHERE \"title\" = :title"));
    select.bind(QStringLiteral(":title"), title).exec();
    return select.next() ? select.value(0).toLongLong() : -1;
}

int TestNewsArticles::articleRequests() const
{
    int count = 0;
    // The request for the feed itself has another path and is left out.
    for (const RecordedRequest &request : m_server->requests())
        count += request.path().startsWith("/clanak/") ? 1 : 0;
    return count;
}

QString TestNewsArticles::searchedTextOf(qint64 id) const
{
    // The expression for the search table's row Id depends on the backend, so it is built for the
    // alias p and put into the query in place of %1. The Id itself is bound as a value.
    const DatabaseBackend backend = m_testDb->isPostgres() ? DatabaseBackend::Postgres : DatabaseBackend::Sqlite;
    SqlStatement select(db(), QStringLiteral("SELECT p.\"Sve\" FROM \"KursVestiPretraga\" p WHERE %1 = :id")
                                  .arg(NewsSearchIndex::rowIdOf(QStringLiteral("p"), backend)));
    select.bind(QStringLiteral(":id"), id).exec();
    return select.next() ? select.value(0).toString() : QString();
}

QStringList TestNewsArticles::routeNumberedItems(int count)
{
    QStringList names;
    for (int k = 0; k < count; ++k)
        names << QStringLiteral("vest%1").arg(k);
    routeFeed(names);
    // For k = 3 the item is titled vest3 and its page says "Tekst o clanak3." under the title
    // "Vest". The number is in the item's title and in the page's text but not in the page's
    // title, so a match tells which of the two was found.
    for (int k = 0; k < count; ++k)
        m_server->route("/clanak/vest" + QByteArray::number(k), page("Vest", "Tekst o clanak" + QByteArray::number(k) + "."));
    return names;
}

// The rows pin down the rule for links: http or https only, no name or password, and a host that
// is the feed's site or a subdomain of it. A leading www, the case of letters and the port make no
// difference.
void TestNewsArticles::feedSite_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("fetched");

    const QString feed = QStringLiteral("https://www.b92.net/info/rss/vesti.xml");
    QTest::newRow("same host") << feed << QStringLiteral("https://www.b92.net/info/vesti/1") << true;
    QTest::newRow("plain http") << feed << QStringLiteral("http://www.b92.net/info/vesti/1") << true;
    QTest::newRow("site without www") << feed << QStringLiteral("https://b92.net/a") << true;
    QTest::newRow("subdomain, any case") << feed << QStringLiteral("https://Sport.B92.net/a") << true;
    QTest::newRow("other port of the site") << feed << QStringLiteral("http://www.b92.net:8080/a") << true;
    QTest::newRow("other host") << feed << QStringLiteral("https://example.com/a") << false;
    // This row and the next need a comparison by whole host labels. A plain test for how the name
    // starts would accept this one, and a test for how it ends would accept notb92.net.
    QTest::newRow("site's name as a prefix") << feed << QStringLiteral("https://b92.net.example.com/a") << false;
    QTest::newRow("site's name as a suffix") << feed << QStringLiteral("https://notb92.net/a") << false;
    QTest::newRow("name and password") << feed << QStringLiteral("https://user:pw@www.b92.net/a") << false;
    QTest::newRow("file") << feed << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("ftp") << feed << QStringLiteral("ftp://www.b92.net/a") << false;
    QTest::newRow("javascript") << feed << QStringLiteral("javascript:alert(1)") << false;
    // The link is not resolved against the feed's address, so without a scheme and host it belongs
    // to no site.
    QTest::newRow("relative") << feed << QStringLiteral("/info/vesti/1") << false;
    // Hosts are compared by name. That both names lead to the same machine does not count.
    QTest::newRow("loopback feed, other name") << QStringLiteral("http://127.0.0.1:8000/f.xml")
                                               << QStringLiteral("http://localhost:8000/a") << false;
}

void TestNewsArticles::feedSite()
{
    QFETCH(QString, feed);
    QFETCH(QString, link);
    QFETCH(bool, fetched);
    // The check works on the two addresses alone, so the real host names in the table are never
    // contacted.
    QCOMPARE(NewsArticleDownload::isOnFeedSite(QUrl(link), QUrl(feed)), fetched);
}

void TestNewsArticles::fetchSavesTheNewItemsArticles()
{
    // The pages get different titles and texts, so an article saved under the wrong item would
    // show in the checks below.
    routeFeed({QStringLiteral("prva"), QStringLiteral("druga"), QStringLiteral("treca")});
    m_server->route("/clanak/prva", page("Prva vest", "Ceo tekst prve vesti."));
    m_server->route("/clanak/druga", page("Druga vest", "Ceo tekst druge."));
    m_server->route("/clanak/treca", page("Treća vest", "Ceo tekst treće."));

    const NewsFetchSummary first = fetch();
    QCOMPARE(first.text(), QStringLiteral("Novih vesti: 3, ceo tekst sačuvan za 3"));
    // Looks at the middle item of the three, through its title in the feed and not the title of
    // its page.
    const std::optional<StoredArticle> article = NewsArticleStore::find(db(), idOf(QStringLiteral("druga")));
    QVERIFY(article);
    QCOMPARE(article->address, base() + QStringLiteral("/clanak/druga"));
    QCOMPARE(article->title, QStringLiteral("Druga vest"));
    QCOMPARE(article->text, QStringLiteral("Ceo tekst druge."));
    QVERIFY(article->html.contains(QStringLiteral("<p>Ceo tekst druge.</p>")));
    QVERIFY(article->saved.isValid());
    // The items and their articles are folded for the search by the fetch
    // itself, also for a later search by a role that may only read.
    SqlStatement queued(db(), QStringLiteral("SELECT COUNT(*) FROM \"KursVestiPretragaRed\""));
    queued.exec();
    QVERIFY(queued.next());
    // A row left in this queue would mean an item or article that the fetch had not folded yet.
    QCOMPARE(queued.value(0).toInt(), 0);
    // Several pages of one site share a few kept connections.
    QVERIFY(m_server->connectionCount() <= 1 + NewsArticleDownload::Connections);

    // Nothing new: no article is asked for again.
    m_server->clearRequests();
    QCOMPARE(fetch().text(), QStringLiteral("Novih vesti: 0"));
    QCOMPARE(articleRequests(), 0);
}

// Each row makes the second item of the feed fail in another way. The last three rows fail on the
// link itself, so nothing may be requested and their answer is never used.
void TestNewsArticles::failedArticleIsCountedAndTheRestSaved_data()
{
    QTest::addColumn<CannedResponse>("answer");
    QTest::addColumn<QString>("link");    // of the failing item; empty: /clanak/losa here
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("reason");  // a part of the failure's sentence
    QTest::addColumn<bool>("requested");  // whether the failing page was asked for

    const CannedResponse none;
    QTest::newRow("not found") << CannedResponse(404, "text/html", "nema") << QString() << 10000
                               << QStringLiteral("HTTP 404") << true;
    QTest::newRow("no main text") << CannedResponse(200, "text/html", "<html><a href=x>x</a></html>") << QString()
                                  << 10000 << QStringLiteral("nije pronađen glavni tekst") << true;
    // The eight bytes in front of the MaxBytes letters put the body just over the limit.
    QTest::newRow("larger than 4 MB")
        << CannedResponse(200, "text/html", "TEKST:x|" + QByteArray(NewsArticleDownload::MaxBytes, 'a')) << QString()
        << 10000 << QStringLiteral("najviše 4 MB") << true;
    // The server takes the request but sends no answer. The row waits one second instead of ten,
    // so the test stays quick.
    CannedResponse silent;
    silent.silent = true;
    QTest::newRow("no answer within the time-out") << silent << QString() << 1000 << QStringLiteral("nije odgovorio na vreme")
                                                   << true;
    // The test puts the server's port in place of %1. The link would therefore reach the same
    // server, and only the host's name rules it out.
    QTest::newRow("another host") << none << QStringLiteral("http://localhost:%1/clanak/losa") << 10000
                                  << QStringLiteral("nije na sajtu 127.0.0.1") << false;
    QTest::newRow("not a web address") << none << QStringLiteral("file:///etc/passwd") << 10000
                                       << QStringLiteral("nije na sajtu") << false;
    // A single space and not an empty string, because an empty link selects the default address in
    // this table.
    QTest::newRow("no link") << none << QStringLiteral(" ") << 10000 << QStringLiteral("nema adresu") << false;
}

void TestNewsArticles::failedArticleIsCountedAndTheRestSaved()
{
    QFETCH(CannedResponse, answer);
    QFETCH(QString, link);
    QFETCH(int, timeoutMs);
    QFETCH(QString, reason);
    QFETCH(bool, requested);

    // One good item, one failing one.
    const QString badLink = link.isEmpty() ? base() + QStringLiteral("/clanak/losa")
                                           : link.contains(QLatin1String("%1")) ? link.arg(m_server->port()) : link;
    // The feed is written out here because routeFeed can link only to the server's own pages. Both
    // markers are filled by one arg call, so a percent sign in the link is not taken for a marker,
    // and the link is escaped to keep the XML well formed.
    const QByteArray items = QStringLiteral("<item><title>dobra</title><link>%1/clanak/dobra</link>"
                                            "<pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>\n"
                                            "<item><title>losa</title><link>%2</link>"
                                            "<pubDate>Tue, 05 Jun 2007 14:20:00 +0200</pubDate></item>\n")
                                 .arg(base(), badLink.toHtmlEscaped())
                                 .toUtf8();
    m_server->route(FeedPath, SavedAnswers::feed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><channel>"
                                                 "<title>B92</title>\n" + items + "</channel></rss>\n"));
    m_server->route("/clanak/dobra", page("Dobra", "Tekst."));
    // Routed for every row, also for those where the page must not be asked for.
    m_server->route("/clanak/losa", answer);

    NewsFetchOptions fetchOptions = options();
    fetchOptions.network.timeoutMs = timeoutMs;
    const NewsFetchSummary summary = fetch(fetchOptions);
    // The same sentence for every row: both items are kept, one has its text, and the failure does
    // not stop the other download.
    QCOMPARE(summary.text(), QStringLiteral("Novih vesti: 2, ceo tekst sačuvan za 1, nije uspelo 1"));
    QCOMPARE(summary.articles.failed.size(), 1);
    QCOMPARE(summary.articles.failed.first().title, QStringLiteral("losa"));
    // Only a part of the reason is compared, and the whole of it is printed when the part is
    // missing.
    QVERIFY2(summary.articles.failed.first().reason.contains(reason), qPrintable(summary.articles.failed.first().reason));
    QVERIFY(NewsArticleStore::find(db(), idOf(QStringLiteral("dobra"))));
    QVERIFY(!NewsArticleStore::find(db(), idOf(QStringLiteral("losa"))));
    // Tells a link refused before any request from a page that was asked for and then failed.
    bool asked = false;
    for (const RecordedRequest &request : m_server->requests())
        asked = asked || request.path() == "/clanak/losa";
    QCOMPARE(asked, requested);
}

void TestNewsArticles::limitLeavesTheRestForAFullFetch()
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    routeFeed(names);
    for (const QString &name : names)
        m_server->route("/clanak/" + name.toUtf8(), page(name.toUtf8(), "tekst " + name.toUtf8()));

    NewsFetchOptions limited = options();
    // With four new items and a limit of two, a and b get their texts while c and d are reported
    // as left for the next time.
    limited.articleLimit = 2;
    QCOMPARE(fetch(limited).text(),
             QStringLiteral("Novih vesti: 4, ceo tekst sačuvan za 2, ostavljeno za sledeći put 2"));
    // The newest ones first.
    QVERIFY(NewsArticleStore::find(db(), idOf(QStringLiteral("a"))));
    QVERIFY(NewsArticleStore::find(db(), idOf(QStringLiteral("b"))));
    QVERIFY(!NewsArticleStore::find(db(), idOf(QStringLiteral("c"))));

    // The full fetch takes the stored items without a text, within the limit.
    m_server->clearRequests();
    // The feed brings nothing new now, so the two downloads can only be c and d, which were stored
    // without a text.
    limited.olderToo = true;
    QCOMPARE(fetch(limited).text(), QStringLiteral("Novih vesti: 0, ceo tekst sačuvan za 2"));
    QCOMPARE(articleRequests(), 2);
    QVERIFY(NewsArticleStore::find(db(), idOf(QStringLiteral("d"))));
    m_server->clearRequests();
    // All four items have their text by now, so even a full fetch has nothing to ask for.
    QCOMPARE(fetch(limited).text(), QStringLiteral("Novih vesti: 0"));
    QCOMPARE(articleRequests(), 0);
}

void TestNewsArticles::automaticDownloadCanBeTurnedOff()
{
    routeFeed({QStringLiteral("a"), QStringLiteral("b")});
    // The page for b is not routed on purpose, which gives the last step of this test its one
    // failure.
    m_server->route("/clanak/a", page("a", "tekst"));
    NewsFetchOptions off = options();
    // Switches off the download for new items only. The items themselves are stored as usual.
    off.saveArticles = false;
    QCOMPARE(fetch(off).text(), QStringLiteral("Novih vesti: 2"));
    QCOMPARE(articleRequests(), 0);
    // Asked for explicitly, it still fetches.
    off.olderToo = true;
    // Both stored items are tried: a is saved and b, which has no page, is counted as failed.
    QCOMPARE(fetch(off).text(), QStringLiteral("Novih vesti: 0, ceo tekst sačuvan za 1, nije uspelo 1"));
}

void TestNewsArticles::articlesLandAfterTheItemsAreKept()
{
    // A database that refuses the articles keeps the items all the same,
    // and each article is counted as failed.
    routeFeed({QStringLiteral("a"), QStringLiteral("b")});
    m_server->route("/clanak/a", page("a", "tekst"));
    m_server->route("/clanak/b", page("b", "tekst"));
    // Dropped before the fetch, so the pages download normally and the failure comes when they are
    // stored.
    SqlStatement::execute(db(), QStringLiteral("DROP TABLE \"KursVestiTekst\""));
    const NewsFetchSummary summary = fetch();
    QCOMPARE(summary.text(), QStringLiteral("Novih vesti: 2, ceo tekst sačuvan za 0, nije uspelo 2"));
    // Being able to find both items shows that the failed writes of the articles did not undo
    // them.
    QVERIFY(idOf(QStringLiteral("a")) > 0);
    QVERIFY(idOf(QStringLiteral("b")) > 0);
}

void TestNewsArticles::eachArticleIsSearchableWhenTheFetchReturns_data()
{
    QTest::addColumn<int>("dripMs");
    // Pages that come at once are stored mostly after the last one; pages
    // that take a while, a round of answers at a time between them.
    QTest::newRow("quick site") << 0;
    QTest::newRow("slow site") << 1;
}

void TestNewsArticles::eachArticleIsSearchableWhenTheFetchReturns()
{
    QFETCH(int, dripMs);
    // More items than connections, so the articles are stored in several
    // goes, one of them failing.
    const QStringList names = routeNumberedItems(3 * NewsArticleDownload::Connections + 1);
    for (int k = 0; k < names.size(); ++k) {
        CannedResponse answer = page("Vest", "Tekst o clanak" + QByteArray::number(k) + ".");
        answer.dripMs = dripMs;
        // Replaces the page from routeNumberedItems with the same text sent at the row's pace.
        m_server->route("/clanak/vest" + QByteArray::number(k), answer);
    }
    // Has to come after the loop, which would otherwise put a good page back in its place.
    m_server->route("/clanak/vest5", CannedResponse(404, "text/html", "nema"));
    const NewsFetchSummary summary = fetch();
    QCOMPARE(summary.articles.saved, int(names.size()) - 1);
    QCOMPARE(summary.articles.failed.size(), 1);
    QCOMPARE(summary.articles.failed.first().title, QStringLiteral("vest5"));

    // A search that cannot bring the search table up to date (a reader's)
    // finds each item by a word of its article, and the failed one by its
    // title.
    for (int k = 0; k < names.size(); ++k) {
        // Reads the search row as it is stored. Searching through the application's own code could
        // update the table first and hide an article that the fetch had not folded.
        const QString text = searchedTextOf(idOf(names.at(k)));
        QVERIFY2(text.contains(names.at(k)), qPrintable(names.at(k)));
        // Every article's own word must be there except that of vest5, whose page was never saved.
        // Its title is still found by the check above.
        QCOMPARE(text.contains(QStringLiteral("clanak%1").arg(k)), k != 5);
    }
}

void TestNewsArticles::refusedArticlesAreCountedTheOthersKept()
{
    // Item vest6 is refused by name below, so at least seven items are needed: three connections
    // give 2 * 3 + 1 = 7, two would give only five.
    const QStringList names = routeNumberedItems(2 * NewsArticleDownload::Connections + 1);
    // Makes a write to the article table fail as on a full disk, but only for a row with this
    // title, so the other articles can still be stored.
    const WriteFault fault(db(), QStringLiteral("KursVestiTekst"), WriteFault::Kind::DiskFull,
                           QStringLiteral("NEW.\"naslov\" = 'odbijen'"));
    // The page's title is what ends up in the column the fault looks at. The item keeps its title
    // vest6 in the feed.
    m_server->route("/clanak/vest6", page("odbijen", "Tekst o clanak6."));

    // The fault's function exists in the SQLite connections opened after it.
    const DatabaseConnection fetching(m_testDb->location());
    // Runs on the connection opened after the fault and not through the fetch helper, which would
    // use the older one from init.
    const NewsFetchSummary summary = NewsFetch::run(fetching.database(), options(), &FakeArticleExtractor::extract);
    // The articles stored together with the refused one are lost with it,
    // and counted; every other one is kept.
    QVERIFY(!summary.articles.failed.isEmpty());
    // Each item is either saved or failed. How many fail is not fixed, because it depends on which
    // articles were stored together with the refused one.
    QCOMPARE(summary.articles.saved + summary.articles.failed.size(), names.size());
    // Collects the titles that the summary reports, so they can be held against the database
    // below.
    QSet<QString> failed;
    for (const ArticleFailure &failure : summary.articles.failed) {
        QVERIFY2(!failure.reason.isEmpty(), qPrintable(failure.title));
        failed.insert(failure.title);
    }
    QVERIFY(failed.contains(QStringLiteral("vest6")));
    // Checks both directions: a reported failure has no stored article, and an item that was not
    // reported has one.
    for (const QString &name : names)
        QCOMPARE(NewsArticleStore::find(db(), idOf(name)).has_value(), !failed.contains(name));
}

void TestNewsArticles::articlesOutliveARefusedFold()
{
    // A search table the database no longer takes costs the search, not the
    // articles.
    const QStringList names = routeNumberedItems(NewsArticleDownload::Connections + 1);
    // Dropped after init and before the fetch, so folding the items and the articles both meet the
    // missing table.
    SqlStatement::execute(db(), QStringLiteral("DROP TABLE \"KursVestiPretraga\""));
    // One arg call fills both places of %1, so the number of new items and of saved texts must be
    // the same and no failure may be mentioned.
    QCOMPARE(fetch().text(), QStringLiteral("Novih vesti: %1, ceo tekst sačuvan za %1").arg(names.size()));
    for (int k = 0; k < names.size(); ++k)
        QCOMPARE(NewsArticleStore::find(db(), idOf(names.at(k)))->text, QStringLiteral("Tekst o clanak%1.").arg(k));
}

void TestNewsArticles::oneArticleOnDemand()
{
    NewsFetchOptions off = options();
    off.saveArticles = false;
    routeFeed({QStringLiteral("a"), QStringLiteral("b")});
    // Stores the items without their texts, so what is found later can come only from fetchOne.
    fetch(off);
    m_server->route("/clanak/a", page("Naslov", "Prvi tekst."));
    // Takes the feed's address as well, since a single download is also tied to the feed's site.
    NewsArticleDownload download(off.network, off.feedAddress, &FakeArticleExtractor::extract);
    // The source holds what a download needs to know about a stored item. It is read once and used
    // for all three downloads below.
    const std::optional<ArticleSource> source = NewsArticleStore::source(db(), idOf(QStringLiteral("a")));
    QVERIFY(source);
    QCOMPARE(download.fetchOne(db(), *source).text, QStringLiteral("Prvi tekst."));

    // A second download replaces the saved text.
    m_server->route("/clanak/a", page("Naslov", "Ispravljen tekst."));
    QCOMPARE(download.fetchOne(db(), *source).text, QStringLiteral("Ispravljen tekst."));
    // Read back from the database, as the returned article alone would not show that the saved one
    // was replaced.
    QCOMPARE(NewsArticleStore::find(db(), source->id)->text, QStringLiteral("Ispravljen tekst."));

    // A failure says why and keeps what was saved.
    m_server->route("/clanak/a", CannedResponse(500, "text/html", "greška"));
    // A failed single download is reported by an exception, unlike in a whole fetch, where it is
    // counted. QFAIL is reached only when none was thrown.
    try {
        download.fetchOne(db(), *source);
        QFAIL("a failed download was reported as saved");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(QLatin1String("500")), qPrintable(error.message()));
    }
    QCOMPARE(NewsArticleStore::find(db(), source->id)->text, QStringLiteral("Ispravljen tekst."));
    // An Id without an item gives an empty result and no exception.
    QVERIFY(!NewsArticleStore::source(db(), 999999));
}

void TestNewsArticles::readMarks()
{
    NewsFetchOptions off = options();
    // Read marks belong to items, so no article pages are routed or needed here.
    off.saveArticles = false;
    routeFeed({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    fetch(off);
    QCOMPARE(NewsReadMarks::unreadCount(db()), 3);
    const qint64 a = idOf(QStringLiteral("a"));
    NewsReadMarks::markRead(db(), a);
    // Marking the same item twice must be harmless: the count goes from 3 to 2, not to 1, and the
    // set holds the Id once.
    NewsReadMarks::markRead(db(), a);
    QCOMPARE(NewsReadMarks::unreadCount(db()), 2);
    QCOMPARE(NewsReadMarks::readIds(db()), QSet<qint64>{a});
    // An Id with no item is no mark.
    NewsReadMarks::markRead(db(), 999999);
    QCOMPARE(NewsReadMarks::readIds(db()), QSet<qint64>{a});

    // Two items are still unread at this point, and a is already marked, so this must cope with
    // existing marks.
    NewsReadMarks::markAllRead(db());
    QCOMPARE(NewsReadMarks::unreadCount(db()), 0);
    // Items of a later fetch are new again.
    routeFeed({QStringLiteral("d")});
    // The feed now lists only d, while a, b and c stay in the database as read. That leaves one
    // unread item of four.
    fetch(off);
    QCOMPARE(NewsReadMarks::unreadCount(db()), 1);
    QVERIFY(!NewsReadMarks::readIds(db()).contains(idOf(QStringLiteral("d"))));
}

void TestNewsArticles::deletedItemTakesItsArticleAndMark()
{
    routeFeed({QStringLiteral("a"), QStringLiteral("b")});
    m_server->route("/clanak/a", page("a", "tekst a"));
    m_server->route("/clanak/b", page("b", "tekst b"));
    fetch();
    const qint64 a = idOf(QStringLiteral("a"));
    const qint64 b = idOf(QStringLiteral("b"));
    // Gives both items a mark, so the test can see one go and the other stay.
    NewsReadMarks::markAllRead(db());
    // Deletes from the item table alone, with no call to the article store or the read marks. The
    // article and the mark must disappear as a result of this one statement.
    SqlStatement(db(), QStringLiteral("DELETE FROM \"b92Vesti\" WHERE \"Id\" = :id")).bind(QStringLiteral(":id"), a).exec();
    QVERIFY(!NewsArticleStore::find(db(), a));
    // The other item keeps its article and its mark, so the removal is limited to the deleted Id.
    QVERIFY(NewsArticleStore::find(db(), b));
    QCOMPARE(NewsReadMarks::readIds(db()), QSet<qint64>{b});
}

// Supplies a main with an application object but no window system, so the test also runs on a
// machine without a display.
QTEST_GUILESS_MAIN(TestNewsArticles)
#include "tst_newsarticles.moc"
