#include "base/KursError.h"
#include "base/Settings.h"
#include "net/HttpClient.h"
#include "net/NetworkOptions.h"
#include "net/ProxyRules.h"
#include "LoopbackProxy.h"
#include "LoopbackServer.h"
#include "TransferError.h"
#include "TestData.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QProcessEnvironment environment(const QStringList &assignments)
{
    QProcessEnvironment env;
    for (const QString &assignment : assignments) {
        const qsizetype equals = assignment.indexOf(u'=');
        env.insert(assignment.left(equals), assignment.mid(equals + 1));
    }
    return env;
}

// A settings file in a folder of its own, with these [Mreza] lines.
struct SettingsFile
{
    explicit SettingsFile(const QByteArray &network = QByteArray())
    {
        QFile file(dir.filePath(QStringLiteral("kurs.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write("[Mreza]\n" + network);
        file.close();
        settings = std::make_unique<Settings>(file.fileName());
    }
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
};

NetworkOptions through(const QStringList &assignments, const QByteArray &network = QByteArray())
{
    SettingsFile file(network);
    NetworkOptions options = NetworkOptions::fromSettings(*file.settings, environment(assignments));
    options.timeoutMs = 5000;
    return options;
}

} // namespace

class TestProxies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noProxyMatching_data();
    void noProxyMatching();
    void proxyChosen_data();
    void proxyChosen();
    void unusableProxySettingNamesTheKeyNotThePassword();
    void httpGoesToTheProxyInAbsoluteForm();
    void httpsGoesThroughATunnel();
    void proxyFailuresNameTheProxy_data();
    void proxyFailuresNameTheProxy();
};

void TestProxies::noProxyMatching_data()
{
    QTest::addColumn<QString>("noProxy");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("direct");

    QTest::newRow("empty list") << "" << "www.nbs.rs" << 443 << false;
    QTest::newRow("star") << "*" << "www.nbs.rs" << 443 << true;
    QTest::newRow("star among others") << "localhost, *" << "www.b92.net" << 80 << true;
    QTest::newRow("same name") << "www.nbs.rs" << "www.nbs.rs" << 443 << true;
    QTest::newRow("domain suffix") << "nbs.rs" << "www.nbs.rs" << 443 << true;
    QTest::newRow("leading dot") << ".nbs.rs" << "www.nbs.rs" << 443 << true;
    QTest::newRow("leading star dot") << "*.nbs.rs" << "www.nbs.rs" << 443 << true;
    QTest::newRow("leading dot, the domain itself") << ".nbs.rs" << "nbs.rs" << 443 << true;
    QTest::newRow("suffix not at a dot") << "bs.rs" << "www.nbs.rs" << 443 << false;
    QTest::newRow("longer name is not below") << "www.nbs.rs.example" << "www.nbs.rs" << 443 << false;
    QTest::newRow("letter case") << "NBS.RS" << "www.Nbs.rs" << 443 << true;
    QTest::newRow("spaces and empty items") << " , b92.net ,, nbs.rs " << "www.nbs.rs" << 443 << true;
    QTest::newRow("space separated") << "b92.net nbs.rs" << "www.nbs.rs" << 443 << true;
    QTest::newRow("port matches") << "nbs.rs:443" << "www.nbs.rs" << 443 << true;
    QTest::newRow("port differs") << "nbs.rs:8080" << "www.nbs.rs" << 443 << false;
    QTest::newRow("address") << "127.0.0.1" << "127.0.0.1" << 8080 << true;
    QTest::newRow("address with port") << "127.0.0.1:8080" << "127.0.0.1" << 8080 << true;
    QTest::newRow("other address") << "127.0.0.1" << "127.0.0.2" << 80 << false;
    QTest::newRow("address is not a suffix") << "0.0.1" << "127.0.0.1" << 80 << false;
    QTest::newRow("network") << "10.0.0.0/8" << "10.20.30.40" << 80 << true;
    QTest::newRow("outside the network") << "10.0.0.0/8" << "11.0.0.1" << 80 << false;
    QTest::newRow("IPv6 address") << "::1" << "::1" << 80 << true;
    QTest::newRow("IPv6 in brackets with port") << "[::1]:8080" << "::1" << 8080 << true;
    QTest::newRow("IPv6 other port") << "[::1]:8080" << "::1" << 80 << false;
    QTest::newRow("host with final dot") << "nbs.rs" << "www.nbs.rs." << 443 << true;
}

void TestProxies::noProxyMatching()
{
    QFETCH(QString, noProxy);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, direct);
    QCOMPARE(ProxyRules::bypasses(noProxy, host, port), direct);
}

void TestProxies::proxyChosen_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("setting"); // the [Mreza] lines
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("proxy"); // name, empty: directly

    const QString http = QStringLiteral("http://www.b92.net/info/rss/vesti.xml");
    const QString https = QStringLiteral("https://www.nbs.rs/kursna");
    QTest::newRow("nothing set") << QStringList() << QByteArray() << https << "";
    QTest::newRow("http_proxy for http")
        << QStringList{"http_proxy=http://proksi.firma.rs:3128"} << QByteArray() << http << "proksi.firma.rs:3128";
    QTest::newRow("http_proxy not for https")
        << QStringList{"http_proxy=http://proksi.firma.rs:3128"} << QByteArray() << https << "";
    QTest::newRow("https_proxy for https")
        << QStringList{"https_proxy=proksi.firma.rs:8080"} << QByteArray() << https << "proksi.firma.rs:8080";
    QTest::newRow("upper case") << QStringList{"HTTPS_PROXY=http://gore:8080"} << QByteArray() << https << "gore:8080";
    QTest::newRow("lower case first")
        << QStringList{"HTTPS_PROXY=http://gore:8080", "https_proxy=http://dole:8080"} << QByteArray() << https
        << "dole:8080";
    QTest::newRow("all_proxy for both") << QStringList{"all_proxy=http://svi:3128"} << QByteArray() << http << "svi:3128";
    QTest::newRow("all_proxy behind https_proxy")
        << QStringList{"ALL_PROXY=http://svi:3128", "https_proxy=http://tajni:443"} << QByteArray() << https
        << "tajni:443";
    QTest::newRow("no port given") << QStringList{"http_proxy=http://proksi"} << QByteArray() << http << "proksi:1080";
    QTest::newRow("empty variable") << QStringList{"http_proxy="} << QByteArray() << http << "";
    QTest::newRow("no_proxy") << QStringList{"http_proxy=http://proksi:3128", "no_proxy=b92.net"} << QByteArray()
                              << http << "";
    QTest::newRow("NO_PROXY star") << QStringList{"all_proxy=http://proksi:3128", "NO_PROXY=*"} << QByteArray() << https
                                   << "";
    QTest::newRow("setting wins") << QStringList{"https_proxy=http://okolina:3128"}
                                  << QByteArray("Proksi=http://podesen:8080\n") << https << "podesen:8080";
    QTest::newRow("setting bez") << QStringList{"https_proxy=http://okolina:3128"} << QByteArray("Proksi=bez\n") << https
                                 << "";
    QTest::newRow("setting empty leaves the environment")
        << QStringList{"https_proxy=http://okolina:3128"} << QByteArray("Proksi=\n") << https << "okolina:3128";
    QTest::newRow("no_proxy with the setting")
        << QStringList{"no_proxy=.nbs.rs"} << QByteArray("Proksi=http://podesen:8080\n") << https << "";
}

void TestProxies::proxyChosen()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, setting);
    QFETCH(QString, url);
    QFETCH(QString, proxy);
    const NetworkOptions options = through(environment, setting);
    const std::optional<ProxyServer> chosen = options.proxy.proxyFor(QUrl(url));
    QCOMPARE(chosen ? chosen->name() : QString(), proxy);
}

void TestProxies::unusableProxySettingNamesTheKeyNotThePassword()
{
    SettingsFile file("Proksi=ftp://pera:tajna123@proksi:21\n");
    try {
        NetworkOptions::fromSettings(*file.settings, QProcessEnvironment());
        QFAIL("an ftp proxy was taken");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("Mreza/Proksi")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(file.settings->filePath()), qPrintable(error.message()));
        QVERIFY2(!error.message().contains(QStringLiteral("tajna123")), qPrintable(error.message()));
    }
}

void TestProxies::httpGoesToTheProxyInAbsoluteForm()
{
    LoopbackServer server;
    server.route("/info/rss/vesti.xml", {200, "application/xml", "<rss/>", {}, false, false});
    LoopbackProxy proxy;
    proxy.requireLogin("pera", "tajna:123");
    HttpClient client(through({QStringLiteral("http_proxy=http://pera:tajna%3A123@127.0.0.1:%1").arg(proxy.port())}));
    const QString url = server.baseUrl() + QStringLiteral("/info/rss/vesti.xml");
    QCOMPARE(client.get(QUrl(url)).body, QByteArray("<rss/>"));
    QCOMPARE(proxy.seen().size(), 1);
    QCOMPARE(proxy.seen().constFirst().requestLine, "GET " + url.toLatin1() + " HTTP/1.1");
    QCOMPARE(proxy.seen().constFirst().authorization, "Basic " + QByteArray("pera:tajna:123").toBase64());
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().constFirst().target, QByteArray("/info/rss/vesti.xml"));
    QCOMPARE(server.requests().constFirst().header("proxy-authorization"), QByteArray());

    // no_proxy sends the same request past the proxy.
    HttpClient direct(through({QStringLiteral("http_proxy=%1").arg(proxy.url()), QStringLiteral("no_proxy=127.0.0.1")}));
    QCOMPARE(direct.get(QUrl(url)).body, QByteArray("<rss/>"));
    QCOMPARE(proxy.seen().size(), 1);
    QCOMPARE(server.requests().size(), 2);
}

void TestProxies::httpsGoesThroughATunnel()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend on this machine");
    const QSslCertificate certificate(TestData::read(QStringLiteral("tls/ca-signed-cert.pem")), QSsl::Pem);
    const QSslKey key(TestData::read(QStringLiteral("tls/loopback-key.pem")), QSsl::Rsa, QSsl::Pem);
    LoopbackServer server(certificate, key);
    server.route("/kurs", {200, "text/csv", "Kursna lista", {}, false, false});
    LoopbackProxy proxy;
    NetworkOptions options = through({QStringLiteral("https_proxy=%1").arg(proxy.url())});
    options.certificatesFile = TestData::path(QStringLiteral("tls/test-ca-cert.pem"));
    HttpClient client(options);
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/kurs"))).body, QByteArray("Kursna lista"));
    QCOMPARE(proxy.seen().size(), 1);
    QCOMPARE(proxy.seen().constFirst().requestLine,
             QStringLiteral("CONNECT 127.0.0.1:%1 HTTP/1.1").arg(server.port()).toLatin1());
    // The proxy saw the tunnel, never the request inside it.
    QCOMPARE(server.requests().constFirst().target, QByteArray("/kurs"));
}

void TestProxies::proxyFailuresNameTheProxy_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("kind"); // 0: refusing proxy, 1: proxy asking for a login
    QTest::addColumn<QString>("sentence");

    QTest::newRow("http, refused") << "http" << 0 << "Proksi server %1 je odbio vezu.";
    QTest::newRow("https, refused") << "https" << 0 << "Proksi server %1 je odbio vezu.";
    QTest::newRow("http, login") << "http" << 1 << "Proksi server %1 traži prijavu (HTTP 407).";
    QTest::newRow("https, login") << "https" << 1 << "Proksi server %1 traži prijavu (HTTP 407).";
}

void TestProxies::proxyFailuresNameTheProxy()
{
    QFETCH(QString, scheme);
    QFETCH(int, kind);
    QFETCH(QString, sentence);
    LoopbackServer server;
    LoopbackProxy proxy;
    proxy.requireLogin("pera", "prava");
    const QString proxyAddress = kind == 0 ? LoopbackServer::refusedUrl() : proxy.url();
    const QUrl proxyUrl(proxyAddress);
    const QString withLogin =
        QStringLiteral("%1_proxy=http://pera:pogresna@127.0.0.1:%2").arg(scheme).arg(proxyUrl.port());
    HttpClient client(through({withLogin}));
    const QString url = QStringLiteral("%1://127.0.0.1:%2/x").arg(scheme).arg(server.port());
    const QString message = errorOf(client, QUrl(url));
    QCOMPARE(message, sentence.arg(QStringLiteral("127.0.0.1:%1").arg(proxyUrl.port())));
    QVERIFY(!message.contains(QStringLiteral("pogresna")));
    QVERIFY(server.requests().isEmpty());
}

QTEST_GUILESS_MAIN(TestProxies)
#include "tst_proxies.moc"
