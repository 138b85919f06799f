/*
 * Runs the news feed import against a loopback HTTP server and a fresh test database. A test first
 * routes a canned answer on the server, then calls ImportNewsFeed, and then compares the returned
 * count, the error text and the rows read back with plain SQL. The server, the connection and the
 * database are shared members, built in init() and torn down in cleanup(), so a route must be set
 * after init() and before the import that fetches it. One test also calls StoreNewsFeed directly,
 * to tell a database failure from a network one.
 */
#include "base/Cp1250.h"
#include "CommitFault.h"
#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "LoopbackServer.h"
#include "news/NewsFeed.h"
#include "news/NewsFeedImport.h"
#include "net/NetworkOptions.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"
#include "TestData.h"
#include "TestDatabase.h"

#include "SavedAnswers.h"

#include <QtTest>

#include <memory>

namespace {

// Straight to the loopback server, no proxy, within `timeoutMs`.
NetworkOptions directly(int timeoutMs)
{
    NetworkOptions options;
    options.timeoutMs = timeoutMs;
    return options;
}

using SavedAnswers::FeedPath;
// The first line of a failed import's message, by what failed.
const QString Offline = QStringLiteral("Došlo je do greške, proverite vašu vezu sa Internetom.");
// Stands for an answer that arrived but could not be read as a feed. A wrong HTTP status, a
// redirection or a body over the size cap still counts as Offline, as the rows of failures_data()
// show.
const QString NotAFeed = QStringLiteral("Ne mogu da pročitam vesti.");

QByteArray feed(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>\n<title>B92</title>\n"
        + entries + "\n</channel></rss>\n";
}

// One row as read back. The fields stand in the order of the columns in storedNews(), which fills
// them by position, so the two must change together.
struct StoredNews
{
    QString title;
    QDate pubdate;
    QTime pubtime;
    QString description;
    QString link;
    QString comments;
};

// The table as the news page lists it: newest first.
QList<StoredNews> storedNews(const QSqlDatabase &db, const QString &table = QStringLiteral("b92Vesti"))
{
    // A table name cannot be a bound value, so it is put into the text; the callers pass fixed
    // names only.
    SqlStatement select(db, QStringLiteral("SELECT \"title\", \"pubdate\", \"pubtime\", \"description\", \"link\","
                                           " \"comments\" FROM \"%1\" ORDER BY \"pubdate\" DESC, \"pubtime\" DESC")
                                .arg(table));
    select.exec();
    QList<StoredNews> rows;
    while (select.next()) {
        rows.append({select.value(0).toString(), SqlValue::toDate(select.value(1)), SqlValue::toTime(select.value(2)),
                     select.value(3).toString(), select.value(4).toString(), select.value(5).toString()});
    }
    return rows;
}

// Keeps the order of the rows, so comparing the result with a list also checks the sorting.
QStringList titles(const QList<StoredNews> &rows)
{
    QStringList result;
    for (const StoredNews &row : rows)
        result << row.title;
    return result;
}

} // namespace

class TestNewsFeedImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function and around each row of a
    // data-driven one, so no row sees what another has stored.
    void init();
    void cleanup();
    void firstFetchStoresSecondStoresNothing();
    void duplicateKeyIsDayAndTitle();
    void emptyTitleIsNotStoredTwice();
    void itemWithoutDateTakesDayZero();
    void longAndUnicodeTextsAreStoredWhole();
    void feedWithoutDeclaredEncoding_data();
    void feedWithoutDeclaredEncoding();
    void failures_data();
    void failures();
    void onlyNewsTablesAreWritten();
    void sizeCapComesFromTheCaller_data();
    void sizeCapComesFromTheCaller();
    void feedNotKeptStoresNothing();

private:
    // The base URL comes from the running server, so this needs m_server and works only after
    // init().
    QString feedUrl() const { return m_server->baseUrl() + QString::fromLatin1(FeedPath); }
    // Returns how many items were added. Errors come out as KursError, which a test expecting a
    // failure has to catch.
    int import(const QString &table = QStringLiteral("b92Vesti"))
    {
        return ImportNewsFeed(m_connection->database(), table, feedUrl(), directly(10000));
    }

    // Members are destroyed in reverse order of declaration, which is the order cleanup() uses:
    // server, connection, database.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestNewsFeedImport::init()
{
    // The database comes first, because the connection is opened on its location. The check stands
    // before anything that needs it.
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    m_server = std::make_unique<LoopbackServer>();
}

void TestNewsFeedImport::cleanup()
{
    // The connection goes before the database it was opened on. Resetting an empty pointer does
    // nothing, so this also holds where init() stopped early.
    m_server.reset();
    m_connection.reset();
    m_testDb.reset();
}

void TestNewsFeedImport::firstFetchStoresSecondStoresNothing()
{
    // The sample file holds four items, which is where the 4 here and in
    // onlyNewsTablesAreWritten() comes from.
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    QCOMPARE(import(), 4);
    // One import makes one request, with no probing request before the GET.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->requests().first().method, QByteArray("GET"));

    const QList<StoredNews> rows = storedNews(m_connection->database());
    // These are in the order of storedNews(), newest first, which need not be the order in the
    // file.
    QCOMPARE(titles(rows), (QStringList{QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu"),
                                        QStringLiteral("Đoković: 'Spreman sam za finale'"),
                                        QStringLiteral("Šabac dobija novi most preko Save"),
                                        QStringLiteral("Čačak: počela berba malina")}));
    QCOMPARE(rows[0].pubdate, QDate(2007, 10, 13));
    QCOMPARE(rows[0].pubtime, QTime(18, 45, 10));
    QCOMPARE(rows[0].link, QStringLiteral("http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=10&dd=13&nav_id=268001"));
    QCOMPARE(rows[0].comments, QStringLiteral("http://www.b92.net/info/komentari.php?nav_id=268001"));
    QCOMPARE(rows[3].pubdate, QDate(2007, 5, 31));
    // A null QString equals an empty one, so this accepts a missing link stored either as NULL or
    // as empty text.
    QCOMPARE(rows[3].comments, QString());

    // The title with an apostrophe is found like the others.
    QCOMPARE(import(), 0);
    QCOMPARE(storedNews(m_connection->database()).size(), 4);
}

void TestNewsFeedImport::duplicateKeyIsDayAndTitle()
{
    m_server->route(FeedPath, SavedAnswers::feed(feed("<item><title>Ista vest</title><description>prvi tekst</description>"
                                                "<pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>")));
    // This first version of the item is the one that must survive the second feed.
    QCOMPARE(import(), 1);
    m_server->route(FeedPath,
                    SavedAnswers::feed(feed("<item><title>Ista vest</title><description>izmenjen tekst</description>"
                                      "<pubDate>Tue, 05 Jun 2007 20:00:00 +0200</pubDate></item>\n"
                                      "<item><title>Ista vest</title><pubDate>Wed, 06 Jun 2007 09:00:00 +0200</pubDate></item>\n"
                                      "<item><title>ista vest</title><pubDate>Tue, 05 Jun 2007 09:00:00 +0200</pubDate></item>")));
    // Same day and title: skipped, even with another time and text. Another
    // day, or a title that differs only in case: stored.
    QCOMPARE(import(), 2);
    // Sorted newest first, the rows are 6 June 09:00, 5 June 14:30 and 5 June 09:00, so index 1 is
    // the item from the first feed.
    const QList<StoredNews> rows = storedNews(m_connection->database());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1].title, QStringLiteral("Ista vest"));
    // The old text and the old time show that a known item is left as it was and not updated: the
    // second feed had "izmenjen tekst" and 20:00 for it.
    QCOMPARE(rows[1].description, QStringLiteral("prvi tekst"));
    QCOMPARE(rows[1].pubtime, QTime(14, 30, 0));
}

void TestNewsFeedImport::emptyTitleIsNotStoredTwice()
{
    // The empty title is still part of the key. In SQL a NULL is not equal to another NULL, so a
    // title looked up as NULL would not be found and the item would be stored again.
    m_server->route(FeedPath, SavedAnswers::feed(feed("<item><title/><description>Vest bez naslova</description>"
                                                "<pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>")));
    QCOMPARE(import(), 1);
    QCOMPARE(import(), 0);
    const QList<StoredNews> rows = storedNews(m_connection->database());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].title, QString());
    // The description shows that the item was kept for its text although it has no title.
    QCOMPARE(rows[0].description, QStringLiteral("Vest bez naslova"));
}

void TestNewsFeedImport::itemWithoutDateTakesDayZero()
{
    // The place of each item matters: the first has no date before it to take, the second sets
    // one, and the third takes over the second's.
    m_server->route(FeedPath, SavedAnswers::feed(feed("<item><title>Bez datuma</title></item>\n"
                                                "<item><title>Sa datumom</title><pubDate>Mon, 1 Oct 2007 09:00:00 GMT</pubDate></item>\n"
                                                "<item><title>Posle datuma</title></item>")));
    QCOMPARE(import(), 3);
    QList<StoredNews> rows = storedNews(m_connection->database());
    QCOMPARE(rows.size(), 3);
    // The item after a dated one shares its date and time, so the two stand
    // in either order; the undated first item comes last.
    QCOMPARE(rows[2].title, QStringLiteral("Bez datuma"));
    // This day and midnight are what an item gets while no earlier item in the feed has given a
    // date.
    QCOMPARE(rows[2].pubdate, QDate(1899, 12, 30));
    QCOMPARE(rows[2].pubtime, QTime(0, 0, 0));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rows[i].pubdate, QDate(2007, 10, 1));
        // The clock time is stored as the feed writes it. Here 09:00 GMT stays 09:00, and in
        // duplicateKeyIsDayAndTitle() 14:30 +0200 stays 14:30, so neither is converted to a common
        // zone.
        QCOMPARE(rows[i].pubtime, QTime(9, 0, 0));
    }
    // The substituted dates are part of the key too, so they must come out the same on each
    // import; a date taken from the current day would break this on the next day.
    QCOMPARE(import(), 0);
}

void TestNewsFeedImport::longAndUnicodeTextsAreStoredWhole()
{
    // The emoji lies outside the basic plane: two UTF-16 units and four bytes in UTF-8. Together
    // with the Cyrillic and the 3000 letters after it, it shows up a store that cuts text or drops
    // characters.
    const QString title = QStringLiteral("Ћирилица и 😀 ") + QString(3000, QChar(u'ž'));
    // Each of these letters takes two bytes in UTF-8, so the description is 400,000 bytes on the
    // wire and 200,000 characters in the table.
    const QString description = QString(200000, QChar(u'đ'));
    const QString link = QStringLiteral("http://www.b92.net/vest?id=") + QString(1000, QLatin1Char('9'));
    m_server->route(FeedPath, SavedAnswers::feed(feed("<item><title>" + title.toUtf8() + "</title><description>"
                                                + description.toUtf8() + "</description><link>" + link.toUtf8()
                                                + "</link><comments>" + link.toUtf8() + "#k</comments></item>")));
    QCOMPARE(import(), 1);
    // The lookup has to compare the whole title. One shortened on storing would no longer equal
    // the title in the feed, and the item would be added a second time.
    QCOMPARE(import(), 0);
    const QList<StoredNews> rows = storedNews(m_connection->database());
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].title, title);
    QCOMPARE(rows[0].description, description);
    QCOMPARE(rows[0].link, link);
    QCOMPARE(rows[0].comments, link + QStringLiteral("#k"));
}

void TestNewsFeedImport::feedWithoutDeclaredEncoding_data()
{
    // `prolog` goes in front of the document as it stands. `utf8` only chooses the bytes the title
    // is written in; the import is not told.
    QTest::addColumn<QByteArray>("prolog");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("UTF-8, declaration without encoding") << QByteArray("<?xml version=\"1.0\"?>\n") << true;
    QTest::newRow("UTF-8, no declaration") << QByteArray() << true;
    // Nothing in this answer names code page 1250, so the import can tell it only from the bytes.
    // XML without a declared encoding is by default UTF-8, which these bytes are not.
    QTest::newRow("code page 1250, declaration without encoding") << QByteArray("<?xml version=\"1.0\"?>\n") << false;
    QTest::newRow("code page 1250, no declaration") << QByteArray() << false;
    QTest::newRow("code page 1250 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n") << false;
}

// The server names no charset either; the title keeps its letters.
void TestNewsFeedImport::feedWithoutDeclaredEncoding()
{
    QFETCH(QByteArray, prolog);
    QFETCH(bool, utf8);
    const QString title = QStringLiteral("Češka i Švajcarska: đak ćuti, žaba");
    // The letters with diacritics become one byte each in code page 1250 and two bytes each in
    // UTF-8.
    const QByteArray titleBytes = utf8 ? title.toUtf8() : Cp1250::encode(title);
    // The answer is built by hand so that its content type carries no charset; the helper feed()
    // is no use either, because it declares UTF-8.
    CannedResponse response;
    response.contentType = "application/rss+xml";
    response.body = prolog + "<rss version=\"2.0\"><channel>\n<title>B92</title>\n<item><title>" + titleBytes
        + "</title></item>\n</channel></rss>\n";
    m_server->route(FeedPath, response);
    QCOMPARE(import(), 1);
    QCOMPARE(titles(storedNews(m_connection->database())), QStringList{title});
}

void TestNewsFeedImport::failures_data()
{
    // Each row describes an answer, the text its error must contain, the titles left in the table
    // and the first line of the message.
    QTest::addColumn<QByteArray>("route"); // empty: nothing listens
    QTest::addColumn<int>("status"); // -1: the server takes the request and never answers
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("firstLine");

    // The newer item comes first, so the titles read back in the same order, Prva and then Druga.
    const QByteArray good = "<item><title>Prva</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>\n"
                            "<item><title>Druga</title><pubDate>Tue, 05 Jun 2007 10:00:00 +0200</pubDate></item>\n";
    QTest::newRow("no server") << QByteArray() << 200 << QByteArray() << "je odbio vezu" << QStringList() << Offline;
    QTest::newRow("not found") << FeedPath << 404 << QByteArray("nema") << "HTTP 404" << QStringList() << Offline;
    QTest::newRow("server error") << FeedPath << 500 << QByteArray("greška") << "HTTP 500" << QStringList() << Offline;
    // failures() adds the Location header for this status.
    QTest::newRow("redirection") << FeedPath << 301 << QByteArray() << "preusmerenje se ne prati" << QStringList() << Offline;
    // This row lasts as long as the timeout set in failures().
    QTest::newRow("never answers") << FeedPath << -1 << QByteArray() << "nije odgovorio na vreme" << QStringList() << Offline;
    QTest::newRow("not well-formed") << FeedPath << 200 << QByteArray("<rss><channel><title>B92</title><item>")
                                     << "nije ispravan XML" << QStringList() << NotAFeed;
    // The whole document is read before anything is stored.
    QTest::newRow("not well-formed after good items")
        << FeedPath << 200 << feed(good + "<item><title>Treća</item>") << "nije ispravan XML (red 6," << QStringList() << NotAFeed;
    // The entity b stands for ten times a, only 100 characters, so the document is refused for
    // declaring entities and not for its length.
    QTest::newRow("entity declarations")
        << FeedPath << 200
        << QByteArray("<!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                      "<rss><channel><title>B92</title><item><title>&b;</title></item></channel></rss>")
        << "entitetima" << QStringList() << NotAFeed;
    // The description alone fills the cap, 16 × 1024 × 1024 = 16,777,216 bytes, and the markup
    // around it takes the feed over. The message has the 16 written out, so it must change along
    // with the default.
    QTest::newRow("far too large")
        << FeedPath << 200
        << feed(good + "<item><description>" + QByteArray(Settings::DefaultNewsFeedMaxMB * 1024 * 1024, 'x')
                + "</description></item>")
        << "veći od dozvoljenog (najviše 16 MB, podešavanje Mreza/MaksVelicinaVestiMB)" << QStringList() << Offline;
    // Items before the faulty one stay stored.
    QTest::newRow("markup in an item")
        << FeedPath << 200 << feed(good + "<item><title>Treća</title><description>a <i>b</i></description></item>")
        << "Element „description“ u vesti br. 3 ne sadrži samo tekst."
        << QStringList{QStringLiteral("Prva"), QStringLiteral("Druga")} << NotAFeed;
    // April has 30 days. The fault is in the value and the XML itself is well-formed, so the two
    // items before it are stored first.
    QTest::newRow("date that does not read")
        << FeedPath << 200 << feed(good + "<item><title>Treća</title><pubDate>Tue, 31 Apr 2007 10:00:00</pubDate></item>")
        << "nije ispravan" << QStringList{QStringLiteral("Prva"), QStringLiteral("Druga")} << NotAFeed;
}

void TestNewsFeedImport::failures()
{
    QFETCH(QByteArray, route);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    QFETCH(QString, firstLine);

    // The address that refuses connections is the default; a row with a route replaces it with the
    // real server's.
    QString url = LoopbackServer::refusedUrl() + QString::fromLatin1(FeedPath);
    if (!route.isEmpty()) {
        CannedResponse response = SavedAnswers::feed(body);
        response.status = status;
        response.silent = status < 0;
        // The target is on the same server but gets no route here; the row expects the message
        // that redirections are not followed.
        if (status == 301)
            response.headers.append({"Location", m_server->baseUrl().toLatin1() + "/drugde.xml"});
        m_server->route(route, response);
        url = feedUrl();
    }
    try {
        // Two seconds, against ten in import(), keep the row that never answers short.
        ImportNewsFeed(m_connection->database(), QStringLiteral("b92Vesti"), url, directly(2000));
        QFAIL("the import did not fail");
    } catch (const KursError &error) {
        // What the user is told, then what failed: the server by its name.
        const QStringList lines = error.message().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), firstLine);
        QVERIFY2(lines.at(1).contains(message), qPrintable(error.message()));
        // The authority is the host with its port. The next check makes sure that the path stays
        // out of the message.
        QVERIFY2(lines.at(1).contains(QUrl(url).authority()), qPrintable(error.message()));
        QVERIFY2(!lines.at(1).contains(QString::fromLatin1(FeedPath)), qPrintable(error.message()));
        if (firstLine == NotAFeed)
            QVERIFY2(lines.at(1).contains(QStringLiteral("odgovor nije ispravna RSS datoteka")), qPrintable(error.message()));
    }
    // This runs after the error was caught, and tells a feed refused as a whole from one stored up
    // to the faulty item.
    QCOMPARE(titles(storedNews(m_connection->database())), stored);
}

void TestNewsFeedImport::onlyNewsTablesAreWritten()
{
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    // The table name is checked against the news tables, so another table's name is refused with
    // an error.
    QVERIFY_THROWS_EXCEPTION(KursError, import(QStringLiteral("Kurs")));
    // The quote in this name would end the quoted identifier and let the rest run as SQL, so it
    // has to be refused too.
    QVERIFY_THROWS_EXCEPTION(KursError, import(QStringLiteral("b92Vesti\" (\"title\") VALUES ('x'); --")));
    // Both names are refused before anything is fetched. This check must stay ahead of the next
    // import, which does make a request.
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(import(QStringLiteral("rtsVesti")), 4);
    QCOMPARE(storedNews(m_connection->database(), QStringLiteral("rtsVesti")).size(), 4);
    // The default table stays empty: the items went only to the table that was named.
    QCOMPARE(storedNews(m_connection->database()).size(), 0);
}

void TestNewsFeedImport::sizeCapComesFromTheCaller_data()
{
    // The cap goes to the import as an argument, and the description sets the size of the feed.
    QTest::addColumn<int>("capMB");
    QTest::addColumn<int>("descriptionMB");
    QTest::addColumn<QString>("message"); // empty: the feed is stored

    QTest::newRow("7 MB feed under the default cap") << Settings::DefaultNewsFeedMaxMB << 7 << QString();
    QTest::newRow("2 MB feed over a 1 MB cap")
        << 1 << 2 << QStringLiteral("je veći od dozvoljenog (najviše 1 MB, podešavanje Mreza/MaksVelicinaVestiMB)");
}

void TestNewsFeedImport::sizeCapComesFromTheCaller()
{
    QFETCH(int, capMB);
    QFETCH(int, descriptionMB);
    QFETCH(QString, message);
    // For 7 MB this is 7,340,032 bytes; the rest of the feed adds only a few hundred.
    const QByteArray description(descriptionMB * 1024 * 1024, 'x');
    m_server->route(FeedPath,
                    SavedAnswers::feed(feed("<item><title>Velika</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate>"
                                      "<description>" + description + "</description></item>")));
    // One body serves both outcomes: with an empty `message` the import must return, otherwise it
    // must throw. Each branch first checks that it is the expected one.
    try {
        // The cap is widened to qint64 before it is multiplied, because 2048 MB is already too
        // much for an int. The long timeout leaves time for a feed of several megabytes.
        const int added = ImportNewsFeed(m_connection->database(), QStringLiteral("b92Vesti"), feedUrl(), directly(60000),
                                         qint64(capMB) * 1024 * 1024);
        QVERIFY2(message.isEmpty(), "a feed over the cap was stored");
        QCOMPARE(added, 1);
        const QList<StoredNews> rows = storedNews(m_connection->database());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].description.size(), description.size());
    } catch (const KursError &error) {
        QVERIFY2(!message.isEmpty(), qPrintable(error.message()));
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        // A feed over the cap leaves no rows behind, not even for items that came before the
        // limit.
        QVERIFY(storedNews(m_connection->database()).isEmpty());
    }
}

void TestNewsFeedImport::feedNotKeptStoresNothing()
{
    const QSqlDatabase db = m_connection->database();
    // Lives to the end of the function, so the direct store and the fetched import below both run
    // under it.
    const CommitFault fault(db, QStringLiteral("b92Vesti"));
    // The error must name the database that failed: by its name on PostgreSQL, otherwise by its
    // location.
    const QString name = m_testDb->isPostgres() ? db.databaseName() : m_testDb->location();
    try {
        StoreNewsFeed(db, QStringLiteral("b92Vesti"), TestData::read(QStringLiteral("news/b92-vesti.xml")));
        QFAIL("a feed the database did not keep was reported as stored");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(name), qPrintable(error.message()));
    }
    QVERIFY(storedNews(db).isEmpty());

    // Fetched, the same failure is the database's, not the Internet's.
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    try {
        import();
        QFAIL("a feed the database did not keep was reported as stored");
    } catch (const KursError &error) {
        const QStringList lines = error.message().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // A third first line, different from Offline and NotAFeed: the feed arrived and was
        // readable, so the user is not sent to look at the connection.
        QCOMPARE(lines.at(0), QStringLiteral("Ne mogu da sačuvam vesti u bazu podataka."));
        QVERIFY2(lines.at(1).contains(name), qPrintable(error.message()));
    }
    QVERIFY(storedNews(db).isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNewsFeedImport)
#include "tst_newsfeedimport.moc"
