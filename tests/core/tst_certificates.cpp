#include "base/KursError.h"
#include "base/Settings.h"
#include "net/HttpClient.h"
#include "net/NetworkOptions.h"
#include "LoopbackServer.h"
#include "TransferError.h"
#include "TestData.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

class TestCertificates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void serverIsTrustedOnlyWhenItsCertificateIs_data();
    void serverIsTrustedOnlyWhenItsCertificateIs();
    void settingNamesTheAuthorities();
    void unusableCertificateFileIsNamed_data();
    void unusableCertificateFileIsNamed();
};

void TestCertificates::initTestCase()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS backend on this machine");
}

void TestCertificates::serverIsTrustedOnlyWhenItsCertificateIs_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("trust"); // "", "setting", "SSL_CERT_FILE", "SSL_CERT_DIR"
    QTest::addColumn<QString>("reason"); // empty: the answer arrives

    QTest::newRow("self-signed") << "loopback-cert.pem" << "setting" << "sertifikat je samopotpisan";
    QTest::newRow("unknown issuer") << "ca-signed-cert.pem" << "" << "izdavalac sertifikata nije poznat";
    QTest::newRow("expired") << "expired-cert.pem" << "setting" << "sertifikat je istekao";
    QTest::newRow("issued for another name") << "wrong-name-cert.pem" << "setting" << "sertifikat je izdat za drugo ime";
    QTest::newRow("authority from the setting") << "ca-signed-cert.pem" << "setting" << "";
    QTest::newRow("authority from SSL_CERT_FILE") << "ca-signed-cert.pem" << "SSL_CERT_FILE" << "";
    QTest::newRow("authority from SSL_CERT_DIR") << "ca-signed-cert.pem" << "SSL_CERT_DIR" << "";
}

void TestCertificates::serverIsTrustedOnlyWhenItsCertificateIs()
{
    QFETCH(QString, certificate);
    QFETCH(QString, trust);
    QFETCH(QString, reason);
    const QSslCertificate served(TestData::read(QStringLiteral("tls/") + certificate), QSsl::Pem);
    const QSslKey key(TestData::read(QStringLiteral("tls/loopback-key.pem")), QSsl::Rsa, QSsl::Pem);
    QVERIFY(!served.isNull() && !key.isNull());
    LoopbackServer server(served, key);
    server.route("/kurs", {200, "text/csv", "Kursna lista", {}, false, false});

    QTemporaryDir dir;
    const QString authority = TestData::path(QStringLiteral("tls/test-ca-cert.pem"));
    NetworkOptions options;
    options.timeoutMs = 10000;
    if (trust == QLatin1String("setting")) {
        options.certificatesFile = authority;
    } else if (trust == QLatin1String("SSL_CERT_FILE")) {
        options.environmentCertificatesFile = authority;
    } else if (trust == QLatin1String("SSL_CERT_DIR")) {
        QVERIFY(QFile::copy(authority, dir.filePath(QStringLiteral("kancelarija.pem"))));
        options.environmentCertificatesDirs = {dir.filePath(QStringLiteral("nema")), dir.path()};
    }
    HttpClient client(options);
    const QUrl url(server.baseUrl() + QStringLiteral("/kurs"));
    const QString message = errorOf(client, url);
    if (reason.isEmpty()) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        return;
    }
    QCOMPARE(message, QStringLiteral("Bezbedna veza sa serverom 127.0.0.1:%1 nije uspostavljena: %2.")
                          .arg(server.port())
                          .arg(reason));
    QVERIFY(server.requests().isEmpty());
}

void TestCertificates::settingNamesTheAuthorities()
{
    // A relative path is read beside the settings file.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(TestData::path(QStringLiteral("tls/test-ca-cert.pem")), dir.filePath(QStringLiteral("firma.pem"))));
    QFile ini(dir.filePath(QStringLiteral("kurs.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Mreza]\nSertifikati=firma.pem\n");
    ini.close();
    Settings settings(ini.fileName());
    const NetworkOptions options = NetworkOptions::fromSettings(settings, QProcessEnvironment());
    QCOMPARE(QFileInfo(options.certificatesFile).canonicalFilePath(),
             QFileInfo(dir.filePath(QStringLiteral("firma.pem"))).canonicalFilePath());

    const QSslCertificate served(TestData::read(QStringLiteral("tls/ca-signed-cert.pem")), QSsl::Pem);
    const QSslKey key(TestData::read(QStringLiteral("tls/loopback-key.pem")), QSsl::Rsa, QSsl::Pem);
    LoopbackServer server(served, key);
    server.route("/kurs", {200, "text/csv", "Kursna lista", {}, false, false});
    HttpClient client(options);
    QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/kurs"))).body, QByteArray("Kursna lista"));
}

void TestCertificates::unusableCertificateFileIsNamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << TestData::path(QStringLiteral("tls/nema-je.pem")) << "ne može da se pročita";
    QTest::newRow("a folder") << TestData::path(QStringLiteral("tls")) << "ne može da se pročita";
    QTest::newRow("not PEM") << TestData::path(QStringLiteral("tls/not-a-certificate.pem"))
                             << "ne sadrži nijedan ispravan PEM sertifikat";
    QTest::newRow("a key, not a certificate") << TestData::path(QStringLiteral("tls/loopback-key.pem"))
                                              << "ne sadrži nijedan ispravan PEM sertifikat";
}

void TestCertificates::unusableCertificateFileIsNamed()
{
    QFETCH(QString, file);
    QFETCH(QString, what);
    NetworkOptions options;
    options.certificatesFile = file;
    try {
        HttpClient client(options);
        QFAIL("the file was taken");
    } catch (const KursError &error) {
        QCOMPARE(error.message(), QStringLiteral("Datoteka sertifikata %1 (podešavanje Mreza/Sertifikati) %2.")
                                      .arg(QDir::toNativeSeparators(file), what));
    }
}

QTEST_GUILESS_MAIN(TestCertificates)
#include "tst_certificates.moc"
