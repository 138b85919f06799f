#include "HttpClient.h"
#include "KursError.h"
#include "LoopbackServer.h"

#include <QtTest>

class TestHttpClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void postSendsBodyAndHeaders();
    void getReturnsBodyAndContentType();
    void failuresNameTheAddress_data();
    void failuresNameTheAddress();
};

void TestHttpClient::postSendsBodyAndHeaders()
{
    LoopbackServer server;
    server.route("/form?x=1", {200, "text/csv", "ok", {}, false, false});
    HttpClient client;
    const HttpResponse response = client.post(QUrl(server.baseUrl() + QStringLiteral("/form?x=1")), "a=1&b=2",
                                              "application/x-www-form-urlencoded", {{"User-Agent", "kurs-test"}});
    QCOMPARE(response.status, 200);
    QCOMPARE(response.body, QByteArray("ok"));
    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest request = server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/form?x=1"));
    QCOMPARE(request.body, QByteArray("a=1&b=2"));
    QCOMPARE(request.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.header("user-agent"), QByteArray("kurs-test"));
}

void TestHttpClient::getReturnsBodyAndContentType()
{
    LoopbackServer server;
    server.route("/feed.xml", {200, "application/xml; charset=utf-8", "<rss/>", {}, false, false});
    HttpClient client;
    const HttpResponse response = client.get(QUrl(server.baseUrl() + QStringLiteral("/feed.xml")));
    QCOMPARE(response.body, QByteArray("<rss/>"));
    QCOMPARE(response.contentType, QByteArray("application/xml; charset=utf-8"));
    QCOMPARE(server.requests().constFirst().method, QByteArray("GET"));
}

void TestHttpClient::failuresNameTheAddress_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("http error status") << "status" << "HTTP 500";
    QTest::newRow("redirection") << "redirect" << "preusmeri";
    QTest::newRow("refused connection") << "refused" << "odbio vezu";
    QTest::newRow("no answer in time") << "silent" << "nije odgovorio na vreme";
    QTest::newRow("answer over the cap") << "large" << "veći od dozvoljenog";
    QTest::newRow("connection closed without answer") << "hangup" << "";
    QTest::newRow("not a web address") << "scheme" << "nije ispravna web adresa";
}

void TestHttpClient::failuresNameTheAddress()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    LoopbackServer server;
    CannedResponse response;
    QString url = server.baseUrl() + QStringLiteral("/x");
    HttpClient client(800, 1024);
    if (kind == QLatin1String("status")) {
        response.status = 500;
    } else if (kind == QLatin1String("redirect")) {
        response.status = 302;
        response.headers = {{"Location", "/elsewhere"}};
    } else if (kind == QLatin1String("refused")) {
        url = LoopbackServer::refusedUrl() + QStringLiteral("/x");
    } else if (kind == QLatin1String("silent")) {
        response.silent = true;
    } else if (kind == QLatin1String("large")) {
        response.body = QByteArray(4096, 'x');
    } else if (kind == QLatin1String("hangup")) {
        response.hangUp = true;
    } else if (kind == QLatin1String("scheme")) {
        url = QStringLiteral("file:///etc/passwd");
    }
    server.route("/x", response);
    try {
        client.get(QUrl(url));
        QFAIL("a failed transfer was reported as success");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(url), qPrintable(error.message()));
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
