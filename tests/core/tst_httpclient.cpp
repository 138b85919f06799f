#include "base/Cp1250.h"
#include "net/HttpClient.h"
#include "net/HttpResponseReader.h"
#include "net/HttpTransfer.h"
#include "base/KursError.h"
#include "LoopbackServer.h"
#include "TransferError.h"
#include "TestData.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QtTest>
#include <climits>

Q_DECLARE_METATYPE(CannedResponse)
Q_DECLARE_METATYPE(HttpResponseReader::State)
Q_DECLARE_METATYPE(HttpResponseReader::Failure)

namespace {

CannedResponse answer(int status, const QByteArray &body = QByteArray())
{
    CannedResponse response;
    response.status = status;
    response.body = body;
    return response;
}

// An answer whose Content-Length promises more than the body holds.
CannedResponse shorterThanAnnounced()
{
    CannedResponse response = answer(200, "Kursna lista\r\nEMU,978,EUR,1,85.1");
    response.announcedLength = 200;
    return response;
}

CannedResponse chunkedWithoutFinalChunk()
{
    CannedResponse response = answer(200, "Kursna lista\r\nEMU,978,EUR,1,85.1");
    response.chunked = true;
    response.omitFinalChunk = true;
    return response;
}

CannedResponse cutInsideAChunk()
{
    CannedResponse response;
    response.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\nKursna lista\r\nEMU,9";
    return response;
}

CannedResponse resetMidBody()
{
    CannedResponse response = shorterThanAnnounced();
    response.reset = true;
    return response;
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void postSendsBodyAndHeaders();
    void getReturnsBodyAndContentType();
    void chunkedAnswerIsReadWhole();
    void httpsAnswerComesFromATrustedServerOnly();
    void keptConnectionCarriesEveryRequest();
    void connectionClosedWhileIdleIsReplaced();
    void transfersRunTogetherEachOnItsOwnConnection();
    void abortedTransferSaysNothing();
    void failedStartStillFinishesFromTheLoop();
    void serverName_data();
    void serverName();
    void failuresNameTheServer_data();
    void failuresNameTheServer();
    void cutAnswerIsAnErrorEveryTime_data();
    void cutAnswerIsAnErrorEveryTime();
    void timeoutIsHeldWithinBounds_data();
    void timeoutIsHeldWithinBounds();
    void negativeTimeoutStillEndsTheWait();
    void readerFindsTheEndOfTheAnswer_data();
    void readerFindsTheEndOfTheAnswer();
    void declaredCharsetIsUsedOnlyWhenClean_data();
    void declaredCharsetIsUsedOnlyWhenClean();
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
    QCOMPARE(request.header("host"), QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());
    // Nothing is carried from one transfer to the next.
    QCOMPARE(request.header("cookie"), QByteArray());
    QCOMPARE(request.header("connection"), QByteArray("keep-alive"));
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

void TestHttpClient::chunkedAnswerIsReadWhole()
{
    LoopbackServer server;
    QByteArray body;
    for (int k = 0; body.size() < 50000; ++k)
        body += "red " + QByteArray::number(k) + "\r\n";
    CannedResponse response = answer(200, body);
    response.chunked = true;
    server.route("/x", response);
    HttpClient client;
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/x"))).body, body);
}

void TestHttpClient::httpsAnswerComesFromATrustedServerOnly()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend on this machine");
    // A certificate for 127.0.0.1 that no one but this test trusts.
    const QSslCertificate certificate(TestData::read(QStringLiteral("tls/loopback-cert.pem")), QSsl::Pem);
    const QSslKey key(TestData::read(QStringLiteral("tls/loopback-key.pem")), QSsl::Rsa, QSsl::Pem);
    QVERIFY(!certificate.isNull() && !key.isNull());
    QSslServer server;
    QSslConfiguration serverConfiguration = QSslConfiguration::defaultConfiguration();
    serverConfiguration.setLocalCertificate(certificate);
    serverConfiguration.setPrivateKey(key);
    server.setSslConfiguration(serverConfiguration);
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QByteArray request;
    connect(&server, &QTcpServer::pendingConnectionAvailable, this, [&] {
        QTcpSocket *socket = server.nextPendingConnection();
        connect(socket, &QIODevice::readyRead, socket, [&request, socket] {
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: close\r\n\r\nKursna lista");
            socket->disconnectFromHost();
        });
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    });
    const QString url = QStringLiteral("https://127.0.0.1:%1/kurs?lang=sr").arg(server.serverPort());
    HttpClient client(10000);

    const QString message = errorOf(client, url);
    QVERIFY2(message.contains(QStringLiteral("Bezbedna veza sa serverom 127.0.0.1:%1").arg(server.serverPort())),
             qPrintable(message));

    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(saved); });
    QSslConfiguration trusting = saved;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    request.clear();
    QCOMPARE(client.get(QUrl(url)).body, QByteArray("Kursna lista"));
    QVERIFY2(request.startsWith("GET /kurs?lang=sr HTTP/1.1\r\n"), request.constData());
    QVERIFY2(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.serverPort()) + "\r\n"),
             request.constData());
}

void TestHttpClient::keptConnectionCarriesEveryRequest()
{
    LoopbackServer server;
    server.setKeepAlive(true);
    server.route("/strana", answer(200, "strana"));
    CannedResponse chunked = answer(200, "u delovima");
    chunked.chunked = true;
    server.route("/delovi", chunked);
    HttpClient client(10000);
    const QUrl page(server.baseUrl() + QStringLiteral("/strana"));
    // A page walk: a search, then the pages one after another.
    QCOMPARE(client.post(page, "a=1", "application/x-www-form-urlencoded").body, QByteArray("strana"));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(client.get(page).body, QByteArray("strana"));
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/delovi"))).body, QByteArray("u delovima"));
    QCOMPARE(server.requests().size(), 6);
    QCOMPARE(server.connectionCount(), 1);

    // An error status leaves its body unread: that connection is not reused.
    server.route("/greska", answer(500, QByteArray(100, 'x')));
    QVERIFY(errorOf(client, server.baseUrl() + QStringLiteral("/greska")).contains(QStringLiteral("HTTP 500")));
    QCOMPARE(client.get(page).body, QByteArray("strana"));
    QCOMPARE(server.connectionCount(), 2);

    // A new client starts with connections of its own.
    HttpClient other(10000);
    QCOMPARE(other.get(page).body, QByteArray("strana"));
    QCOMPARE(server.connectionCount(), 3);
}

void TestHttpClient::connectionClosedWhileIdleIsReplaced()
{
    LoopbackServer server;
    server.setKeepAlive(true);
    server.route("/x", answer(200, "ok"));
    const QUrl url(server.baseUrl() + QStringLiteral("/x"));
    HttpClient client(10000);
    QCOMPARE(client.get(url).body, QByteArray("ok"));
    // The server drops the idle connection; the client may not have seen
    // it yet when the next request leaves.
    server.closeConnections();
    QCOMPARE(client.get(url).body, QByteArray("ok"));
    QCOMPARE(server.connectionCount(), 2);
    QTest::qWait(50);
    server.closeConnections();
    QTest::qWait(50);
    QCOMPARE(client.get(url).body, QByteArray("ok"));
    QCOMPARE(server.connectionCount(), 3);
}

void TestHttpClient::transfersRunTogetherEachOnItsOwnConnection()
{
    LoopbackServer server;
    server.setKeepAlive(true);
    // Slow enough that all are in flight at once.
    for (int k = 0; k < 4; ++k) {
        CannedResponse slow;
        slow.raw = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nposao" + QByteArray::number(k);
        slow.dripMs = 5;
        server.route("/posao" + QByteArray::number(k), slow);
    }
    server.route("/posle", answer(200, "posle"));
    HttpClient client(10000);
    QObject owner;
    QList<HttpTransfer *> transfers;
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (int k = 0; k < 4; ++k) {
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(server.baseUrl() + QStringLiteral("/posao%1").arg(k));
        request.body = "dan=" + QByteArray::number(k);
        request.contentType = "application/x-www-form-urlencoded";
        transfers.append(client.start(request, &owner));
        spies.append(std::make_shared<QSignalSpy>(transfers.last(), &HttpTransfer::finished));
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(transfers.cbegin(), transfers.cend(),
                                         [](const HttpTransfer *transfer) { return transfer->isFinished(); }),
                             5000);
    QTest::qWait(20);
    for (int k = 0; k < 4; ++k) {
        QVERIFY2(transfers.at(k)->succeeded(), qPrintable(transfers.at(k)->errorMessage()));
        QCOMPARE(transfers.at(k)->response().body, "posao" + QByteArray::number(k));
        QCOMPARE(spies.at(k)->count(), 1);
    }
    QCOMPARE(server.connectionCount(), 4);
    // The dripped answers closed their connections; a later request opens
    // one more, then keeps it.
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/posle"))).body, QByteArray("posle"));
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/posle"))).body, QByteArray("posle"));
    QCOMPARE(server.connectionCount(), 5);
}

void TestHttpClient::abortedTransferSaysNothing()
{
    LoopbackServer server;
    CannedResponse silent;
    silent.silent = true;
    server.route("/x", silent);
    HttpClient client(10000);
    HttpRequest request;
    request.url = QUrl(server.baseUrl() + QStringLiteral("/x"));
    std::unique_ptr<HttpTransfer> transfer(client.start(request));
    QSignalSpy finished(transfer.get(), &HttpTransfer::finished);
    QTRY_COMPARE(server.requests().size(), 1);
    transfer->abort();
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!transfer->succeeded());
    QVERIFY(transfer->errorMessage().contains(QStringLiteral("prekinut")));
}

void TestHttpClient::failedStartStillFinishesFromTheLoop()
{
    HttpClient client;
    HttpRequest request;
    request.url = QUrl(QStringLiteral("ftp://server/x"));
    std::unique_ptr<HttpTransfer> transfer(client.start(request));
    // Nothing is reported before the caller could connect to the signal.
    QSignalSpy finished(transfer.get(), &HttpTransfer::finished);
    QVERIFY(!transfer->isFinished());
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(transfer->errorMessage().contains(QStringLiteral("nije ispravna web adresa")));
}

void TestHttpClient::serverName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("http, its own port") << "http://www.b92.net/info/rss/vesti.xml" << "www.b92.net";
    QTest::newRow("https, its own port") << "https://www.nbs.rs:443/kursna?lista=1" << "www.nbs.rs";
    QTest::newRow("another port") << "http://127.0.0.1:8080/WhitePages/" << "127.0.0.1:8080";
    QTest::newRow("https on the http port") << "https://server:80/x" << "server:80";
    QTest::newRow("IPv6 address") << "http://[::1]:8080/x" << "[::1]:8080";
    QTest::newRow("user and password left out") << "http://pera:tajna@server/x" << "server";
}

void TestHttpClient::serverName()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(HttpClient::serverName(QUrl(url)), name);
}

void TestHttpClient::failuresNameTheServer_data()
{
    QTest::addColumn<CannedResponse>("response");
    QTest::addColumn<QString>("url"); // empty: the loopback server
    QTest::addColumn<QString>("expected");

    CannedResponse redirect = answer(302);
    redirect.headers = {{"Location", "/elsewhere"}};
    CannedResponse redirectLoop = answer(307);
    redirectLoop.headers = {{"Location", "/x"}};
    CannedResponse longRedirect = answer(302);
    longRedirect.headers = {{"Location", "/" + QByteArray(20000, 'a')}};
    CannedResponse otherServer = answer(301);
    otherServer.headers = {{"Location", "https://drugi.example.rs:8443/" + QByteArray(500, 'a')}};
    CannedResponse silent;
    silent.silent = true;
    CannedResponse hangUp;
    hangUp.hangUp = true;
    CannedResponse overCapChunked = answer(200, QByteArray(4096, 'x'));
    overCapChunked.chunked = true;
    CannedResponse flood;
    flood.floodHeaders = true;
    CannedResponse drip = answer(200, QByteArray(200, 'x'));
    drip.dripMs = 20;
    CannedResponse dripBySecond = answer(200, QByteArray(30, 'x'));
    dripBySecond.dripMs = 1000;
    CannedResponse compressed = answer(200, "\x1f\x8b\x08");
    compressed.headers = {{"Content-Encoding", "gzip"}};
    CannedResponse notHttp;
    notHttp.raw = "SSH-2.0-OpenSSH_9.2\r\n\r\n";

    QTest::newRow("http error status") << answer(500, "Greška na serveru") << QString() << "greškom HTTP 500";
    QTest::newRow("not found with a body") << answer(404, QByteArray(4096, 'x')) << QString() << "greškom HTTP 404";
    QTest::newRow("redirection") << redirect << QString() << "preusmerio zahtev na drugu adresu; preusmerenje se ne prati";
    QTest::newRow("long redirect not quoted") << longRedirect << QString() << "na drugu adresu; preusmerenje se ne prati";
    QTest::newRow("redirect to another server")
        << otherServer << QString() << "na server drugi.example.rs:8443; preusmerenje se ne prati";
    QTest::newRow("redirect loop") << redirectLoop << QString() << "preusmerenje se ne prati";
    QTest::newRow("refused connection") << CannedResponse() << LoopbackServer::refusedUrl() + QStringLiteral("/x")
                                        << "odbio vezu";
    QTest::newRow("no answer in time") << silent << QString() << "nije odgovorio na vreme";
    QTest::newRow("slow drip") << drip << QString() << "nije poslao ceo odgovor na vreme";
    QTest::newRow("a byte a second") << dripBySecond << QString() << "na vreme";
    QTest::newRow("header flood") << flood << QString() << "preveliko zaglavlje";
    QTest::newRow("answer over the cap") << answer(200, QByteArray(4096, 'x')) << QString() << "veći od dozvoljenog";
    QTest::newRow("chunked answer over the cap") << overCapChunked << QString() << "veći od dozvoljenog";
    QTest::newRow("closed without answer") << hangUp << QString() << "prekinuo vezu bez odgovora";
    QTest::newRow("shorter than announced") << shorterThanAnnounced() << QString() << "pre kraja odgovora";
    QTest::newRow("chunked without final chunk") << chunkedWithoutFinalChunk() << QString() << "pre kraja odgovora";
    QTest::newRow("reset mid-body") << resetMidBody() << QString() << "prekinuo vezu";
    QTest::newRow("compressed though not asked") << compressed << QString() << "u kodiranju „gzip“";
    QTest::newRow("not an HTTP answer") << notHttp << QString() << "nije poslao ispravan HTTP odgovor";
    QTest::newRow("not a web address") << CannedResponse() << QStringLiteral("file:///etc/passwd")
                                       << "nije ispravna web adresa";
}

void TestHttpClient::failuresNameTheServer()
{
    QFETCH(CannedResponse, response);
    QFETCH(QString, url);
    QFETCH(QString, expected);
    LoopbackServer server;
    if (url.isEmpty())
        url = server.baseUrl() + QStringLiteral("/x");
    server.route("/x", response);
    HttpClient client(1000, 1024);
    QElapsedTimer clock;
    clock.start();
    const QString message = errorOf(client, url);
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(!message.isEmpty(), "a failed transfer was reported as success");
    // The server by its name; the whole address only when it has none.
    const QUrl address(url);
    if (address.host().isEmpty()) {
        QVERIFY2(message.contains(url), qPrintable(message));
    } else {
        QVERIFY2(message.contains(QStringLiteral(" %1 ").arg(HttpClient::serverName(address))), qPrintable(message));
        QVERIFY2(!message.contains(address.path()), qPrintable(message));
    }
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.size() < 200, qPrintable(message.left(300)));
    // Whatever the server does, the wait ends within the time-out and a second.
    QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    QVERIFY(server.requests().size() <= 1);
}

void TestHttpClient::cutAnswerIsAnErrorEveryTime_data()
{
    QTest::addColumn<CannedResponse>("response");
    QTest::newRow("shorter than announced") << shorterThanAnnounced();
    QTest::newRow("chunked without final chunk") << chunkedWithoutFinalChunk();
    QTest::newRow("cut inside a chunk") << cutInsideAChunk();
    QTest::newRow("reset mid-body") << resetMidBody();
}

void TestHttpClient::cutAnswerIsAnErrorEveryTime()
{
    QFETCH(CannedResponse, response);
    LoopbackServer server;
    server.route("/x", response);
    const QString url = server.baseUrl() + QStringLiteral("/x");
    HttpClient client(10000);
    // How the end of the connection and the last bytes meet varies from run
    // to run; no run may take a cut answer for a whole one.
    for (int run = 0; run < 40; ++run) {
        const QString message = errorOf(client, url);
        QVERIFY2(message.contains(QStringLiteral("prekinuo vezu")),
                 qPrintable(QStringLiteral("run %1: %2").arg(run).arg(message)));
    }
}

void TestHttpClient::timeoutIsHeldWithinBounds_data()
{
    QTest::addColumn<qint64>("given");
    QTest::addColumn<int>("used");
    QTest::newRow("zero") << qint64(0) << 1000;
    QTest::newRow("below a second") << qint64(200) << 1000;
    QTest::newRow("negative") << qint64(-30000) << 1000;
    QTest::newRow("overflowed int") << qint64(INT_MIN) << 1000;
    QTest::newRow("in range") << qint64(45000) << 45000;
    QTest::newRow("largest int") << qint64(INT_MAX) << 3600 * 1000;
    QTest::newRow("a year") << qint64(365) * 24 * 3600 * 1000 << 3600 * 1000;
}

void TestHttpClient::timeoutIsHeldWithinBounds()
{
    QFETCH(qint64, given);
    QFETCH(int, used);
    QCOMPARE(HttpClient(given).timeoutMs(), used);
    HttpClient client;
    client.setTimeoutMs(given);
    QCOMPARE(client.timeoutMs(), used);
}

void TestHttpClient::negativeTimeoutStillEndsTheWait()
{
    LoopbackServer server;
    CannedResponse silent;
    silent.silent = true;
    server.route("/x", silent);
    HttpClient client(-1);
    QElapsedTimer clock;
    clock.start();
    const QString message = errorOf(client, server.baseUrl() + QStringLiteral("/x"));
    QVERIFY2(message.contains(QStringLiteral("nije odgovorio na vreme")), qPrintable(message));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

void TestHttpClient::readerFindsTheEndOfTheAnswer_data()
{
    using State = HttpResponseReader::State;
    using Failure = HttpResponseReader::Failure;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<State>("state");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QByteArray>("body");

    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
    // Body cap of every row: 16 bytes.
    QTest::newRow("length reached") << ok + "Content-Length: 5\r\n\r\nhello" << false << State::Complete
                                    << Failure::None << QByteArray("hello");
    QTest::newRow("length not reached, closed")
        << ok + "Content-Length: 10\r\n\r\nhello" << true << State::Failed << Failure::CutShort << QByteArray("hello");
    QTest::newRow("length not reached, open")
        << ok + "Content-Length: 10\r\n\r\nhello" << false << State::Reading << Failure::None << QByteArray("hello");
    QTest::newRow("no length, closed") << QByteArray("HTTP/1.0 200 OK\r\n\r\nhello") << true << State::Complete
                                       << Failure::None << QByteArray("hello");
    QTest::newRow("no length, open") << QByteArray("HTTP/1.0 200 OK\r\n\r\nhello") << false << State::Reading
                                     << Failure::None << QByteArray("hello");
    QTest::newRow("chunks, extension, trailer")
        << chunked + "5;ime=vrednost\r\nhello\r\n6\r\n world\r\n0\r\nX-Zavrsetak: da\r\n\r\n" << false
        << State::Complete << Failure::None << QByteArray("hello world");
    QTest::newRow("chunk size in capitals") << chunked + "A\r\n0123456789\r\n0\r\n\r\n" << false << State::Complete
                                            << Failure::None << QByteArray("0123456789");
    QTest::newRow("chunks without final chunk, closed")
        << chunked + "5\r\nhello\r\n" << true << State::Failed << Failure::CutShort << QByteArray("hello");
    QTest::newRow("final chunk without its blank line, closed")
        << chunked + "5\r\nhello\r\n0\r\n" << true << State::Failed << Failure::CutShort << QByteArray("hello");
    QTest::newRow("cut inside a chunk, closed")
        << chunked + "9\r\nhello" << true << State::Failed << Failure::CutShort << QByteArray("hello");
    QTest::newRow("chunk size not hexadecimal")
        << chunked + "zz\r\nhello\r\n" << false << State::Failed << Failure::Malformed << QByteArray();
    QTest::newRow("chunk not followed by a line break")
        << chunked + "5\r\nhelloX\r\n" << false << State::Failed << Failure::Malformed << QByteArray("hello");
    QTest::newRow("chunk over the cap") << chunked + "11\r\n" << false << State::Failed << Failure::BodyTooLarge
                                        << QByteArray();
    QTest::newRow("chunk size beyond any number")
        << chunked + "ffffffffffffffffffff\r\n" << false << State::Failed << Failure::BodyTooLarge << QByteArray();
    QTest::newRow("announced length over the cap")
        << ok + "Content-Length: 17\r\n\r\n" << false << State::Failed << Failure::BodyTooLarge << QByteArray();
    QTest::newRow("body to the close over the cap") << QByteArray("HTTP/1.0 200 OK\r\n\r\n0123456789abcdefg") << false
                                                    << State::Failed << Failure::BodyTooLarge << QByteArray();
    QTest::newRow("transfer coding decides over length")
        << ok + "Content-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n" << false
        << State::Complete << Failure::None << QByteArray("ok");
    QTest::newRow("interim answer skipped")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") + ok + "Content-Length: 2\r\n\r\nok" << false << State::Complete
        << Failure::None << QByteArray("ok");
    QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << State::Complete
                                << Failure::None << QByteArray();
    QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok") << false
                                     << State::Complete << Failure::None << QByteArray("ok");
    QTest::newRow("compressed body") << ok + "Content-Encoding: gzip\r\nContent-Length: 2\r\n\r\nok" << false
                                     << State::Failed << Failure::UnsupportedCoding << QByteArray();
    QTest::newRow("other transfer coding") << ok + "Transfer-Encoding: gzip, chunked\r\n\r\n" << false << State::Failed
                                           << Failure::UnsupportedCoding << QByteArray();
    QTest::newRow("two different lengths") << ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nok" << false
                                           << State::Failed << Failure::Malformed << QByteArray();
    QTest::newRow("length not a number") << ok + "Content-Length: -2\r\n\r\nok" << false << State::Failed
                                         << Failure::Malformed << QByteArray();
    QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n") << false << State::Failed
                              << Failure::Malformed << QByteArray();
    QTest::newRow("switching protocols") << QByteArray("HTTP/1.1 101 Switching Protocols\r\n\r\n") << false
                                         << State::Failed << Failure::Malformed << QByteArray();
    QTest::newRow("nothing, closed") << QByteArray() << true << State::Failed << Failure::NoAnswer << QByteArray();
    QTest::newRow("header section cut, closed")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-") << true << State::Failed << Failure::CutShort << QByteArray();
    QByteArray flood = ok;
    while (flood.size() <= HttpResponseReader::DefaultMaxHeaderBytes)
        flood += "X-Poplava: " + QByteArray(60, 'x') + "\r\n";
    QTest::newRow("header section without end") << flood << false << State::Failed << Failure::HeaderTooLarge
                                                << QByteArray();
    QTest::newRow("interim answers without end")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3000) << false << State::Failed
        << Failure::HeaderTooLarge << QByteArray();
    QTest::newRow("trailer without end") << chunked + "0\r\n" + flood.mid(ok.size()).repeated(2) << false << State::Failed
                                         << Failure::HeaderTooLarge << QByteArray();
}

void TestHttpClient::readerFindsTheEndOfTheAnswer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closed);
    QFETCH(HttpResponseReader::State, state);
    QFETCH(HttpResponseReader::Failure, failure);
    QFETCH(QByteArray, body);
    // The same bytes whole and one at a time: where the network splits them
    // must not matter.
    for (const bool byByte : {false, true}) {
        HttpResponseReader reader(16);
        if (byByte) {
            for (qsizetype k = 0; k < bytes.size() && reader.state() == HttpResponseReader::State::Reading; ++k)
                reader.feed(bytes.mid(k, 1));
        } else {
            reader.feed(bytes);
        }
        if (closed)
            reader.closed();
        QCOMPARE(reader.state(), state);
        QCOMPARE(reader.failure(), failure);
        if (state != HttpResponseReader::State::Failed || failure == HttpResponseReader::Failure::CutShort)
            QCOMPARE(reader.body(), body);
    }
}

void TestHttpClient::declaredCharsetIsUsedOnlyWhenClean_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");

    const QString serbian = QStringLiteral("ŠARAC Đorđe, Žabalj; Švajcarska, češka");
    const QByteArray cp1250 = Cp1250::encode(serbian);
    QTest::newRow("CP1250 declared UTF-8") << cp1250 << QByteArray("text/html; charset=UTF-8") << serbian;
    QTest::newRow("CP1250 declared ISO-8859-1") << cp1250 << QByteArray("text/csv; charset=ISO-8859-1") << serbian;
    QTest::newRow("CP1250 declared quoted utf-8") << cp1250 << QByteArray("text/html; charset=\"utf-8\"") << serbian;
    QTest::newRow("UTF-8 declared UTF-8") << serbian.toUtf8() << QByteArray("text/html; charset=utf-8") << serbian;
    QTest::newRow("Latin-1 declared ISO-8859-1")
        << QStringLiteral("Müller, café").toLatin1() << QByteArray("text/html; charset=ISO-8859-1")
        << QStringLiteral("Müller, café");
    QTest::newRow("unknown charset") << cp1250 << QByteArray("text/html; charset=x-nepoznat") << serbian;
    QTest::newRow("no charset") << cp1250 << QByteArray("text/html") << serbian;
    QTest::newRow("no content type") << cp1250 << QByteArray() << serbian;
}

void TestHttpClient::declaredCharsetIsUsedOnlyWhenClean()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QCOMPARE(Cp1250::decodeBody(body, contentType), text);
}

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
