#include "CliRunner.h"
#include "storage/DatabaseConnection.h"
#include "LoopbackServer.h"
#include "TestData.h"
#include "storage/SqlStatement.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "SavedAnswers.h"

#include <QtTest>

#include <memory>

namespace {
using SavedAnswers::FeedPath;

} // namespace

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
    void fetchFailures_data();
    void fetchFailures();
    void usageErrors_data();
    void usageErrors();
    void search_data();
    void search();
    void searchAsJson();

private:
    CliResult run(const QStringList &args)
    {
        return CliRunner::run(QStringList{QStringLiteral("--config"), m_config} + args);
    }

    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
    QString m_config;
};

void TestNewsCli::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
    m_server->route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    m_config = m_testDb->writeSettings(
        {{QStringLiteral("Serveri/B92"), m_server->baseUrl() + QString::fromLatin1(FeedPath)}});
}

void TestNewsCli::cleanup()
{
    m_server.reset();
    m_testDb.reset();
}

void TestNewsCli::fetchStoresNewItemsOnce()
{
    CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 4\n"));
    QCOMPARE(result.err, QString());
    result = run({QStringLiteral("news"), QStringLiteral("fetch")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 0\n"));
    QCOMPARE(m_server->requests().size(), 2);
}

void TestNewsCli::listNewestFirst()
{
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list")}).out, QString());
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("2007-10-13 18:45:10  Vlada usvojila predlog budžeta za 2008. godinu\n"
                                        "2007-10-13 09:05:00  Đoković: 'Spreman sam za finale'\n"
                                        "2007-10-12 22:10:00  Šabac dobija novi most preko Save\n"
                                        "2007-05-31 07:30:00  Čačak: počela berba malina\n"));
    const CliResult limited = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--limit"), QStringLiteral("1")});
    QCOMPARE(limited.out, QStringLiteral("2007-10-13 18:45:10  Vlada usvojila predlog budžeta za 2008. godinu\n"));
}

void TestNewsCli::listAsJson()
{
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("fetch")}).exitCode, 0);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json"),
                                  QStringLiteral("--limit=2")});
    QCOMPARE(result.exitCode, 0);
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
    QCOMPARE(items.at(1).toObject().value("title").toString(), QStringLiteral("Đoković: 'Spreman sam za finale'"));

    // An empty table is an empty array.
    m_testDb = std::make_unique<TestDatabase>();
    m_config = m_testDb->writeSettings();
    const QJsonDocument empty = QJsonDocument::fromJson(
        run({QStringLiteral("news"), QStringLiteral("list"), QStringLiteral("--json")}).out.toUtf8());
    QVERIFY(empty.isArray());
    QVERIFY(empty.array().isEmpty());
}

using NewsRow = QMap<QString, QString>;

void TestNewsCli::listJsonDocument_data()
{
    QTest::addColumn<QList<NewsRow>>("rows");
    QTest::addColumn<QString>("document"); // empty: as QJsonDocument writes the rows

    const NewsRow older{{"title", "Stara"}, {"pubdate", "2007-10-12"}, {"pubtime", "22:10:00"},
                        {"description", "Opis"}, {"link", "http://b92.net/1"}, {"comments", ""}};
    const NewsRow newer{{"title", "Nova"}, {"pubdate", "2007-10-13"}, {"pubtime", "09:05:00"},
                        {"description", ""}, {"link", "http://b92.net/2"}, {"comments", "http://b92.net/k2"}};
    QTest::newRow("no news") << QList<NewsRow>{} << QStringLiteral("[\n]\n");
    QTest::newRow("two items, newest first")
        << QList<NewsRow>{older, newer}
        << QStringLiteral("[\n"
                          "    {\n"
                          "        \"comments\": \"http://b92.net/k2\",\n"
                          "        \"description\": \"\",\n"
                          "        \"link\": \"http://b92.net/2\",\n"
                          "        \"pubdate\": \"2007-10-13\",\n"
                          "        \"pubtime\": \"09:05:00\",\n"
                          "        \"title\": \"Nova\"\n"
                          "    },\n"
                          "    {\n"
                          "        \"comments\": \"\",\n"
                          "        \"description\": \"Opis\",\n"
                          "        \"link\": \"http://b92.net/1\",\n"
                          "        \"pubdate\": \"2007-10-12\",\n"
                          "        \"pubtime\": \"22:10:00\",\n"
                          "        \"title\": \"Stara\"\n"
                          "    }\n"
                          "]\n");
    NewsRow marks = older;
    marks["title"] = QStringLiteral("\"Navodnici\" i \\kosa crta\\ / Šš Đđ Жж €");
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
        DatabaseConnection connection(m_testDb->location());
        for (const NewsRow &row : rows) {
            SqlStatement insert(connection.database(),
                                QStringLiteral("INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\", \"pubtime\", \"description\","
                                               " \"link\", \"comments\") VALUES (:t, :d, :v, :o, :l, :k)"));
            insert.bind(":t", row["title"])
                .bind(":d", SqlValue::date(QDate::fromString(row["pubdate"], Qt::ISODate)))
                .bind(":v", SqlValue::time(QTime::fromString(row["pubtime"], QStringLiteral("HH:mm:ss"))))
                .bind(":o", row["description"])
                .bind(":l", row["link"])
                .bind(":k", row["comments"])
                .exec();
            QJsonObject item;
            for (auto field = row.begin(); field != row.end(); ++field)
                item.insert(field.key(), field.value());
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
    m_server->route("/drugi.xml", SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti-cp1250.xml"))));
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("--url"),
                                  m_server->baseUrl() + QStringLiteral("/drugi.xml")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Novih vesti: 2\n"));
    QCOMPARE(m_server->requests().first().target, QByteArray("/drugi.xml"));
    QVERIFY(run({QStringLiteral("news"), QStringLiteral("list")})
                .out.contains(QStringLiteral("2007-10-01 09:00:00  Niš: svečano otvoren obnovljeni Kazandžijski sokače")));
}

void TestNewsCli::fetchFailures_data()
{
    QTest::addColumn<QString>("url"); // "loopback:PATH" for the test's server
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << LoopbackServer::refusedUrl() + "/info/rss/vesti.xml" << "je odbio vezu";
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
    page.body = "<html><body>Vesti<br></body></html>";
    m_server->route("/strana.html", page);
    if (url.startsWith(QLatin1String("loopback:")))
        url = m_server->baseUrl() + url.mid(9);
    const CliResult result = run({QStringLiteral("news"), QStringLiteral("fetch"), QStringLiteral("--url"), url});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    // The server by its name; an address that names none, as it was given.
    const QUrl address(url);
    QVERIFY2(result.err.contains(address.host().isEmpty() ? url : address.authority()), qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QCOMPARE(run({QStringLiteral("news"), QStringLiteral("list")}).out, QString());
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
    QTest::newRow("search without text") << QStringList{"news", "search"};
    QTest::newRow("search for blanks") << QStringList{"news", "search", "  "};
    QTest::newRow("search, unknown option") << QStringList{"news", "search", "most", "--limit", "2"};
}

void TestNewsCli::usageErrors()
{
    QFETCH(QStringList, args);
    const CliResult result = run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(QStringLiteral("kurs-cli --help")));
    QVERIFY(m_server->requests().isEmpty());
}

namespace {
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
    QTest::newRow("words as several arguments") << QStringList{"novi", "MOST"} << BridgeLine;
    QTest::newRow("words as one argument") << QStringList{"most novi"} << BridgeLine;
    QTest::newRow("diacritics kept") << QStringList{"cacak"} << QString();
    QTest::newRow("bez kvačica") << QStringList{"cacak", "--bez-kvacica"} << RaspberryLine;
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
    QVERIFY(item.contains(QStringLiteral("description")));
    QVERIFY(item.contains(QStringLiteral("comments")));

    const QJsonDocument none = QJsonDocument::fromJson(
        run({QStringLiteral("news"), QStringLiteral("search"), QStringLiteral("kriptovaluta"), QStringLiteral("--json")})
            .out.toUtf8());
    QVERIFY(none.isArray());
    QVERIFY(none.array().isEmpty());
}

QTEST_GUILESS_MAIN(TestNewsCli)
#include "tst_newscli.moc"
