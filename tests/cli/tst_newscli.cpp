/*
 * Drives the "news" commands of the command-line program against a test database and a loopback
 * HTTP server, and compares the exit code, both output streams and the requests the server
 * received. The setup before each test creates the database, the server and a settings file that
 * ties them together, and the shared run helper passes that file to the program. Tests reach
 * around the program only to look up Ids or to plant rows, read marks and article texts. A test
 * that needs an empty table halfway through swaps in a new database, and must then write new
 * settings before the next run. Exit code 1 stands for work that failed, 2 for arguments that were
 * refused.
 */
#include "CliRunner.h"
#include "storage/DatabaseConnection.h"
#include "LoopbackServer.h"
#include "TestData.h"
#include "storage/SqlStatement.h"
#include "TestDatabase.h"
#include "FakeArticleExtractor.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsReadMarks.h"
#include "news/NewsText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "SavedAnswers.h"

#include <QtTest>

#include <memory>

namespace {
using SavedAnswers::FeedPath;

} // namespace

// QtTest runs each private slot as a test, except init, cleanup and the _data slots. A _data slot
// fills the table for the test of the same name, and init and cleanup then run around each of its
// rows, so rows share no database or server.
class TestNewsCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fetchStoresNewItemsOnce();
    void listNewestFirst();
    void listAsJson();
    void listJsonDocument_data();
    void listJsonDocument();
    void fetchFromAnotherAddress();
    void importStoresASavedFeedAsAFetchWould_data();
    void importStoresASavedFeedAsAFetchWould();
    void importOfAFileThatIsNoFeed();
    void fetchFailures_data();
    void fetchFailures();
    void articlesWithTheFetchAndOnDemand();
    void listUnread();
    void usageErrors_data();
    void usageErrors();
    void search_data();
    void search();
    void searchAsJson();

private:
    // Puts --config and the current settings file before the arguments. m_config is read at each
    // call, so a test redirects later runs just by assigning it.
    CliResult run(const QStringList &args)
    {
        return CliRunner::run(QStringList{QStringLiteral("--config"), m_config} + args);
    }
    // Looks up the Id the database gave an item, so that tests need not assume one. Returns -1
    // when no row has the title; the match is exact, quotes and diacritics included.
    qint64 idOf(const QString &title) const
    {
        DatabaseConnection connection(m_testDb->location());
        SqlStatement select(connection.database(), QStringLiteral("SELECT \"Id\" FROM \"b92Vesti\" WHERE \"title\" = :t"));
        select.bind(QStringLiteral(":t"), title).exec();
        return select.next() ? select.value(0).toLongLong() : -1;
    }

    // Replacing it in mid-test gives empty tables. The new database is built before the old one is
    // destroyed, and m_config has to be written again, since the old settings belong to the old
    // database.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
    QString m_config;
};

void TestNewsCli::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    // Stands before the server is made, so if it ends init early, m_server is still null. The
    // resets in cleanup accept that.
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
    // The default feed holds four items, which the counts and line positions in the tests below
    // rely on.
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    // The saved feed's items link to the real site: no articles here unless a
    // test asks for them.
    m_config = m_testDb->writeSettings({{QStringLiteral("Serveri/B92"), m_server->baseUrl() + QString::fromLatin1(FeedPath)},
                                        {QStringLiteral("Vesti/CeoTekst"), QStringLiteral("ne")}});
}

void TestNewsCli::cleanup()
{
    // The extractor is a static setting that would outlive the test that installed it. Clearing it
    // here, and not at the end of that test, also covers a test that stops at a failed check.
    NewsArticleDownload::setDefaultExtractorForTesting({});
    m_server.reset();
    m_testDb.reset();
}

void TestNewsCli::fetchStoresNewItemsOnce()
{
    CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 4\n"));
    QCOMPARE(result.err, QString());
    // The second fetch reads the same feed again and must recognise its items as stored: four new,
    // then none.
    result = run({QStringLiteral("news"), QStringLiteral("fetch")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 0\n"));
    // One request for each fetch. A third would mean that an article was requested although
    // Vesti/CeoTekst is "ne".
    QCOMPARE(m_server->requests().size(), 2);
}

void TestNewsCli::listNewestFirst()
{
    // With nothing stored the command prints nothing at all, not even a message.
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list")}).out, QString());
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list")});
    QCOMPARE(result.exitCode, 0);
    // Each headline with its Id (for "news article"), its summary below it.
    const QString vlada = QStringLiteral("%1  2007-10-13 18:45:10  Vlada usvojila predlog budžeta za 2008. godinu\n"
                                         "    Vlada Srbije usvojila je danas predlog budžeta za narednu godinu. Ministar"
                                         " finansija kaže da je budžet razvojni i da deficit neće preći jedan odsto.\n")
                              .arg(idOf(QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu")));
    // An item takes two lines, headline and then summary, so the headlines are at the even indexes
    // 0, 2, 4 and 6.
    const QStringList lines = result.out.split(QLatin1Char('\n'));
    QVERIFY2(result.out.startsWith(vlada), qPrintable(result.out));
    QCOMPARE(lines.at(2), QStringLiteral("%1  2007-10-13 09:05:00  Đoković: 'Spreman sam za finale'")
                              .arg(idOf(QStringLiteral("Đoković: 'Spreman sam za finale'"))));
    QVERIFY(lines.at(4).endsWith(QStringLiteral("Šabac dobija novi most preko Save")));
    QVERIFY(lines.at(6).endsWith(QStringLiteral("Čačak: počela berba malina")));
    // The limit counts items and not lines: with 1, both lines of the newest item remain.
    const CliResult limited = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("1")});
    QCOMPARE(limited.out, vlada);
}

void TestNewsCli::listAsJson()
{
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    // The limit is given here as one argument with an equals sign; listNewestFirst gives it as
    // two. Both forms have to work.
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json"),
                                  QStringLiteral("--limit=2")});
    QCOMPARE(result.exitCode, 0);
    // Parsing is checked on its own, because a document that failed to parse would give an empty
    // array and a misleading failure at the size check.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray items = document.array();
    QCOMPARE(items.size(), 2);
    const QJsonObject first = items.at(0).toObject();
    QCOMPARE(first.value("title").toString(), QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu"));
    QCOMPARE(first.value("pubdate").toString(), QStringLiteral("2007-10-13"));
    QCOMPARE(first.value("pubtime").toString(), QStringLiteral("18:45:10"));
    QVERIFY(first.value("description").toString().startsWith(QStringLiteral("Vlada Srbije usvojila je danas")));
    QCOMPARE(first.value("link").toString(),
             QStringLiteral("http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=10&dd=13&nav_id=268001"));
    QCOMPARE(first.value("comments").toString(), QStringLiteral("http://www.b92.net/info/komentari.php?nav_id=268001"));
    // The id must be a JSON number: toInteger would give 0 for a string.
    QCOMPARE(first.value("id").toInteger(), idOf(QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu")));
    QCOMPARE(items.at(1).toObject().value("title").toString(), QStringLiteral("Đoković: 'Spreman sam za finale'"));

    // An empty table is an empty array.
    m_testDb = std::make_unique<TestDatabase>();
    // Points the next run at the new, empty database. No feed address is needed, since this part
    // only lists.
    m_config = m_testDb->writeSettings();
    const QJsonDocument empty = QJsonDocument::fromJson(
        run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json")}).out.toUtf8());
    QVERIFY(empty.isArray());
    QVERIFY(empty.array().isEmpty());
}

using NewsRow = QMap<QString, QString>;

// Rows are given oldest first, because listJsonDocument inserts them in this order and builds the
// expected list by prepending. A new row set has to keep to that order.
void TestNewsCli::listJsonDocument_data()
{
    QTest::addColumn<QList<NewsRow>>("rows");
    QTest::addColumn<QString>("document"); // empty: as QJsonDocument writes the rows

    const NewsRow older{{"title", "Stara"}, {"pubdate", "2007-10-12"}, {"pubtime", "22:10:00"},
                        {"description", "Opis"}, {"link", "http://b92.net/1"}, {"comments", ""}};
    const NewsRow newer{{"title", "Nova"}, {"pubdate", "2007-10-13"}, {"pubtime", "09:05:00"},
                        {"description", ""}, {"link", "http://b92.net/2"}, {"comments", "http://b92.net/k2"}};
    // An empty list still has its brackets on separate lines, as the indented form of
    // QJsonDocument writes it.
    QTest::newRow("no news") << QList<NewsRow>{} << QStringLiteral("[\n]\n");
    // Written out by hand to pin the layout itself: keys in alphabetical order, four spaces per
    // level, id as a bare number. "Nova" is inserted second and so has id 2, yet comes first as
    // the newer item.
    QTest::newRow("two items, newest first")
        << QList<NewsRow>{older, newer}
        << QStringLiteral("[\n"
                          "    {\n"
                          "        \"comments\": \"http://b92.net/k2\",\n"
                          "        \"description\": \"\",\n"
                          "        \"descriptionText\": \"\",\n"
                          "        \"id\": 2,\n"
                          "        \"link\": \"http://b92.net/2\",\n"
                          "        \"pubdate\": \"2007-10-13\",\n"
                          "        \"pubtime\": \"09:05:00\",\n"
                          "        \"title\": \"Nova\"\n"
                          "    },\n"
                          "    {\n"
                          "        \"comments\": \"\",\n"
                          "        \"description\": \"Opis\",\n"
                          "        \"descriptionText\": \"Opis\",\n"
                          "        \"id\": 1,\n"
                          "        \"link\": \"http://b92.net/1\",\n"
                          "        \"pubdate\": \"2007-10-12\",\n"
                          "        \"pubtime\": \"22:10:00\",\n"
                          "        \"title\": \"Stara\"\n"
                          "    }\n"
                          "]\n");
    // Starts from a complete row, so only the two fields with difficult characters differ. The
    // expected document is left empty and is built with QJsonDocument, which decides how each
    // character is escaped.
    NewsRow marks = older;
    marks["title"] = QStringLiteral("\"Navodnici\" i \\kosa crta\\ / Šš Đđ Жж €");
    // Mixes control characters that JSON must escape, some with short forms such as \n and some
    // without, with 0x7F, which it need not escape. The markup and the trailing blank make
    // descriptionText differ from description.
    marks["description"] = QStringLiteral("red 1\nred 2\r\n\ttab \b\f \x01\x1f\x7f <b>&amp;</b> ")
        + QString::fromUtf8("\xF0\x9F\x93\xB0"); // a character outside the 16-bit range
    QTest::newRow("characters JSON escapes") << QList<NewsRow>{marks} << QString();
}

// Each item is written as it is read; the document is the one QJsonDocument
// writes for the whole list, to the byte.
void TestNewsCli::listJsonDocument()
{
    QFETCH(QList<NewsRow>, rows);
    QFETCH(QString, document);
    QJsonArray expected;
    {
        // The inner block closes this connection before the command opens the database for itself.
        DatabaseConnection connection(m_testDb->location());
        for (const NewsRow &row : rows) {
            SqlStatement insert(connection.database(),
                                QStringLiteral("INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\", \"pubtime\", \"description\","
                                               " \"link\", \"comments\") VALUES (:t, :d, :v, :o, :l, :k)"));
            // Date and time are bound as typed values, while the expected JSON keeps the strings
            // of the row. The comparison therefore also shows that they come back in the same
            // form.
            insert.bind(":t", row["title"])
                .bind(":d", SqlValue::date(QDate::fromString(row["pubdate"], Qt::ISODate)))
                .bind(":v", SqlValue::time(QTime::fromString(row["pubtime"], QStringLiteral("HH:mm:ss"))))
                .bind(":o", row["description"])
                .bind(":l", row["link"])
                .bind(":k", row["comments"])
                .exec();
            QJsonObject item;
            // Copies the columns under their own names. The two keys added after the loop are not
            // in the row: one comes from the database, the other is derived from the description.
            for (auto field = row.begin(); field != row.end(); ++field)
                item.insert(field.key(), field.value());
            // Relies on a fresh table that numbers from 1. The size is taken before the item is
            // added, so the first row gets 0 + 1 = 1 and the second 1 + 1 = 2.
            item.insert(QStringLiteral("id"), expected.size() + 1);
            item.insert(QStringLiteral("descriptionText"), NewsText::toPlainText(row["description"]));
            // Prepending turns the insertion order, oldest first, into the newest-first order of
            // the command.
            expected.prepend(item);
        }
    }
    if (document.isEmpty())
        document = QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Indented));
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, document);
}

void TestNewsCli::fetchFromAnotherAddress()
{
    // The feed is in another encoding and on another path than the configured one, so this covers
    // both --url and the decoding of the text.
    m_server->route("/drugi.xml", SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti-cp1250.xml"))));
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("--url"),
                                  m_server->baseUrl() + QStringLiteral("/drugi.xml")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 2\n"));
    // The first request already goes to the given address: --url replaces the configured one and
    // is not tried after it.
    QCOMPARE(m_server->requests().first().target, QByteArray("/drugi.xml"));
    // The letters š, ž and đ lie outside ASCII, so the title matches only if the bytes were
    // decoded with the right code page.
    QVERIFY(run({QStringLiteral("news"), QStringLiteral("list")})
                .out.contains(QStringLiteral("2007-10-01 09:00:00  Niš: svečano otvoren obnovljeni Kazandžijski sokače")));
}

void TestNewsCli::fetchFailures_data()
{
    // QtTest calls this slot before init, when there is no server and no port yet. The prefix
    // marks addresses that the test completes once the server runs.
    QTest::addColumn<QString>("url"); // "loopback:PATH" for the test's server
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << LoopbackServer::refusedUrl() + "/info/rss/vesti.xml" << "je odbio vezu";
    // No route is set for this path, and the server answers such a path with 404.
    QTest::newRow("not found") << "loopback:/nema.xml" << "HTTP 404";
    QTest::newRow("not a feed") << "loopback:/strana.html" << "nije ispravan XML";
    QTest::newRow("not a web address") << "ftp://127.0.0.1/vesti.xml" << "nije ispravna web adresa";
}

void TestNewsCli::fetchFailures()
{
    QFETCH(QString, url);
    QFETCH(QString, message);
    CannedResponse page;
    page.contentType = "text/html";
    // The unclosed br is acceptable HTML but not well-formed XML, which is what makes the parser
    // refuse the page.
    page.body = "<html><body>Vesti<br></body></html>";
    m_server->route("/strana.html", page);
    if (url.startsWith(QLatin1String("loopback:")))
        url = m_server->baseUrl() + url.mid(9);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("--url"), url});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // The server by its name; an address that names none, as it was given.
    const QUrl address(url);
    // authority() includes the port where the address has one, so the message must name the port
    // as well as the host.
    QVERIFY2(result.err.contains(address.host().isEmpty() ? url : address.authority()), qPrintable(result.err));
    QCOMPARE(result.out, QString());
    // A failed fetch must leave the table as empty as it was.
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list")}).out, QString());
}

void TestNewsCli::articlesWithTheFetchAndOnDemand()
{
    // Replaces the article extractor with a fake one, so the test controls what text a page
    // yields. cleanup removes it again.
    NewsArticleDownload::setDefaultExtractorForTesting(&FakeArticleExtractor::extract);
    const QString base = m_server->baseUrl();
    m_server->route(FeedPath, SavedAnswers::feed(FakeArticleExtractor::feed(base, {QStringLiteral("a"), QStringLiteral("b")})));
    // Only article a has a page. The request for b ends in a 404, which gives one success and one
    // failure in the same fetch.
    m_server->route("/clanak/a", FakeArticleExtractor::page("A", "Ceo tekst a."));
    // Written again to turn article download on, which init had turned off. The database stays the
    // same.
    m_config = m_testDb->writeSettings({{QStringLiteral("Serveri/B92"), base + QString::fromLatin1(FeedPath)},
                                        {QStringLiteral("Vesti/CeoTekst"), QStringLiteral("da")}});

    // The fetch goes on past an article it could not have, and says which.
    CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch")});
    // A missing article does not fail the fetch, since the items themselves were stored. The
    // failure appears only in the summary and on the error stream.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 2, ceo tekst sačuvan za 1, nije uspelo 1\n"));
    const qint64 a = idOf(QStringLiteral("a"));
    const qint64 b = idOf(QStringLiteral("b"));
    QVERIFY2(result.err.startsWith(QStringLiteral("Ceo tekst vesti %1 („b“) nije sačuvan: ").arg(b)), qPrintable(result.err));
    QVERIFY2(result.err.contains(QLatin1String("HTTP 404")), qPrintable(result.err));

    result = run({QStringLiteral("news"), QStringLiteral("article"), QString::number(a)});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Ceo tekst a.\n"));

    // Here the article is all that was asked for, so the same missing page gives exit code 1. The
    // message has the Id but not the title that the fetch adds.
    result = run({QStringLiteral("news"), QStringLiteral("article"), QString::number(b)});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(QStringLiteral("Ceo tekst vesti %1 nije sačuvan: ").arg(b)), qPrintable(result.err));

    // An Id far above those of a table with two rows. An unknown item gets its own message,
    // distinct from an article that could not be had.
    result = run({QStringLiteral("news"), QStringLiteral("article"), QStringLiteral("999999")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("Vest 999999 nije sačuvana u bazi.\n"));

    // The full fetch takes what is still missing.
    m_server->route("/clanak/b", FakeArticleExtractor::page("B", "Ceo tekst b."));
    // Cleared so that the count below covers this run alone: the feed and article b. A third
    // request would mean that the saved article a was downloaded again.
    m_server->clearRequests();
    result = run({QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("--full")});
    // The feed brings no new items, yet an article is saved: --full also covers items stored
    // earlier. The part about failures is left out when there are none.
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 0, ceo tekst sačuvan za 1\n"));
    QCOMPARE(result.err, QString());
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(m_server->requests().last().target, QByteArray("/clanak/b"));
}

void TestNewsCli::listUnread()
{
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    const qint64 read = idOf(QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu"));
    {
        // Marks the newest item as read directly in the database, and closes the connection before
        // the command runs.
        DatabaseConnection connection(m_testDb->location());
        NewsReadMarks::markRead(connection.database(), read);
    }
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--unread")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!result.out.contains(QLatin1String("Vlada usvojila")));
    // With the newest item hidden, the next newest has to move up to the first line.
    QVERIFY(result.out.startsWith(QStringLiteral("%1  2007-10-13 09:05:00  Đoković").arg(idOf(QStringLiteral("Đoković: 'Spreman sam za finale'")))));
    const QJsonArray items = QJsonDocument::fromJson(run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--unread"),
                                                          QStringLiteral("--json")})
                                                         .out.toUtf8())
                                 .array();
    // Four items fetched less the one marked as read. The filter must hold for JSON as well as for
    // text.
    QCOMPARE(items.size(), 3);
    for (const QJsonValue &item : items)
        QVERIFY(item.toObject().value("id").toInteger() != read);
}

void TestNewsCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no subcommand") << QStringList{"news"};
    QTest::newRow("unknown subcommand") << QStringList{"news", "obrisi"};
    QTest::newRow("extra argument") << QStringList{"news", "fetch", "sada"};
    QTest::newRow("unknown option") << QStringList{"news", "list", "--sve"};
    QTest::newRow("limit zero") << QStringList{"news", "list", "--limit", "0"};
    QTest::newRow("limit not a number") << QStringList{"news", "list", "--limit", "pet"};
    QTest::newRow("url without value") << QStringList{"news", "fetch", "--url"};
    QTest::newRow("article without an Id") << QStringList{"news", "article"};
    QTest::newRow("article Id not a number") << QStringList{"news", "article", "pet"};
    QTest::newRow("article with two Ids") << QStringList{"news", "article", "1", "2"};
    QTest::newRow("search without text") << QStringList{"news", "search"};
    // The argument is present but holds only blanks, so counting arguments would not catch it.
    QTest::newRow("search for blanks") << QStringList{"news", "search", "  "};
    // --limit belongs to "news list"; search must refuse it and not treat it as words to find.
    QTest::newRow("search, unknown option") << QStringList{"news", "search", "most", "--limit", "2"};
}

void TestNewsCli::usageErrors()
{
    QFETCH(QStringList, args);
    const CliResult result = run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("--help\" za uputstvo.")), qPrintable(result.err));
    // Arguments are checked before any work starts: even "news fetch sada", which names a real
    // command, must not reach the server.
    QVERIFY(m_server->requests().isEmpty());
}

void TestNewsCli::importStoresASavedFeedAsAFetchWould_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-8") << QStringLiteral("news/b92-vesti.xml");
    QTest::newRow("windows-1250") << QStringLiteral("news/b92-vesti-cp1250.xml");
}

// A feed saved to a file gives the rows a fetch of the same feed gives, and
// is read without a request.
void TestNewsCli::importStoresASavedFeedAsAFetchWould()
{
    QFETCH(QString, file);
    // Replaces the feed that init put on this path, so the fetch and the import read the same
    // bytes.
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(file)));
    const CliResult fetch = run({QStringLiteral("news"), QStringLiteral("fetch")});
    QCOMPARE(fetch.exitCode, 0);
    // Guards the comparisons below: if the fetch stored nothing, two empty lists would match and
    // prove nothing.
    QVERIFY(fetch.out != QStringLiteral("Novih vesti: 0\n"));
    // The JSON holds the ids too, so the import must store the items in the same order as the
    // fetch to match it.
    const QString fetched = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json")}).out;
    m_server->clearRequests();

    // The import needs an empty table of its own; in the old one each item would already be stored
    // and the count would be 0.
    m_testDb = std::make_unique<TestDatabase>();
    m_config = m_testDb->writeSettings(
        {{QStringLiteral("Serveri/B92"), m_server->baseUrl() + QString::fromLatin1(FeedPath)}});
    CliResult result = run({QStringLiteral("news"), QStringLiteral("import"), TestData::path(file)});
    // Compared before the exit code, because a failed check ends the test and this one shows the
    // program's own message.
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, fetch.out);
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json")}).out, fetched);

    // Again, and then a fetch of the same feed: nothing new.
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("import"), TestData::path(file)}).out,
             QStringLiteral("Novih vesti: 0\n"));
    // Has to stand before the last fetch, which does make a request. Up to here both imports must
    // have worked from the file alone.
    QVERIFY(m_server->requests().isEmpty());
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).out, QStringLiteral("Novih vesti: 0\n"));
}

// An HTML page given to the import counts as failed work, exit code 1, not as wrong usage. The
// message names the file and nothing is stored.
void TestNewsCli::importOfAFileThatIsNoFeed()
{
    const QString page = TestData::path(QStringLiteral("imenik/strana1.html"));
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("import"), page});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("Ne mogu da uvezem vesti iz datoteke %1: ").arg(page)),
             qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list")}).out, QString());
}

namespace {
// Search prints one line per item, without the Id and summary that list shows. These lines are
// therefore complete and can be joined to form an expected output.
const QString BudgetLine = QStringLiteral("2007-10-13 18:45:10  Vlada usvojila predlog budžeta za 2008. godinu\n");
const QString FinalLine = QStringLiteral("2007-10-13 09:05:00  Đoković: 'Spreman sam za finale'\n");
const QString BridgeLine = QStringLiteral("2007-10-12 22:10:00  Šabac dobija novi most preko Save\n");
const QString RaspberryLine = QStringLiteral("2007-05-31 07:30:00  Čačak: počela berba malina\n");
} // namespace

void TestNewsCli::search_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("word of a title") << QStringList{"budžeta"} << BudgetLine;
    QTest::newRow("Cyrillic finds Latin") << QStringList{"БУЏЕТА"} << BudgetLine;
    // The title has "novi most": letter case does not matter, and the next row shows that word
    // order does not either.
    QTest::newRow("words as several arguments") << QStringList{"novi", "MOST"} << BridgeLine;
    QTest::newRow("words as one argument") << QStringList{"most novi"} << BridgeLine;
    // Without the option, c and č are different letters and nothing is found. The next row runs
    // the same word with the option and finds the item.
    QTest::newRow("diacritics kept") << QStringList{"cacak"} << QString();
    QTest::newRow("bez kvačica") << QStringList{"cacak", "--bez-kvacica"} << RaspberryLine;
    // The word comes from the article text that search() plants for two items. The October item
    // precedes the May one, whatever the order of planting.
    QTest::newRow("saved article text, newest first") << QStringList{"meč"} << FinalLine + RaspberryLine;
    QTest::newRow("nothing found") << QStringList{"kriptovaluta"} << QString();
}

// The items a fetch stored, searched by the command.
void TestNewsCli::search()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    {
        DatabaseConnection connection(m_testDb->location());
        for (const QString &title : {QStringLiteral("Đoković: 'Spreman sam za finale'"),
                                     QStringLiteral("Čačak: počela berba malina")}) {
            // The Id is taken from the stored item by its title, so the text belongs to the right
            // row. A title that matches nothing would insert nothing and raise no error here; only
            // the expected output would then differ.
            SqlStatement(connection.database(),
                         QStringLiteral("INSERT INTO \"KursVestiTekst\" (\"Id\", \"adresa\", \"html\", \"tekst\","
                                        " \"sacuvano\") SELECT \"Id\", 'https://www.b92.net/', '', 'Meč je trajao.',"
                                        " '2007-10-14 10:00:00' FROM \"b92Vesti\" WHERE \"title\" = :t"))
                .bind(QStringLiteral(":t"), title)
                .exec();
        }
    }
    const CliResult result = run(QStringList{QStringLiteral("news"), QStringLiteral("search")} + args);
    QCOMPARE(result.err, QString());
    // Finding nothing is a valid result: exit code 0 and no output on either stream.
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, out);
}

void TestNewsCli::searchAsJson()
{
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("search"), QStringLiteral("Đoković"),
                                  QStringLiteral("--json")});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonArray items = document.array();
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.at(0).toObject();
    QCOMPARE(item.value("title").toString(), QStringLiteral("Đoković: 'Spreman sam za finale'"));
    QCOMPARE(item.value("pubdate").toString(), QStringLiteral("2007-10-13"));
    QCOMPARE(item.value("pubtime").toString(), QStringLiteral("09:05:00"));
    QVERIFY(item.value("link").toString().startsWith(QStringLiteral("http://www.b92.net/")));
    // Only the presence of these two keys is checked; their values are left open.
    QVERIFY(item.contains(QStringLiteral("description")));
    QVERIFY(item.contains(QStringLiteral("comments")));

    // A search without a match must still print a valid document, an empty array, where the text
    // form prints nothing.
    const QJsonDocument none = QJsonDocument::fromJson(
        run({QStringLiteral("news"), QStringLiteral("search"), QStringLiteral("kriptovaluta"), QStringLiteral("--json")})
            .out.toUtf8());
    QVERIFY(none.isArray());
    QVERIFY(none.array().isEmpty());
}

// Creates a QCoreApplication, so the tests need no display. The .moc file is included because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestNewsCli)
#include "tst_newscli.moc"
