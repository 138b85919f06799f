/*
 * Builds the TLS configuration for client connections from the system store, the settings' PEM
 * file and the environment's files. The settings' file is strict: it is read in the constructor,
 * which throws on trouble. The environment's files are lenient and wait for the first call to
 * configuration(), whose merged list is cached and reused by later calls, so later changes to
 * those files go unseen.
 */
#include "net/TlsTrust.h"

#include "base/KursError.h"
#include "net/NetworkErrors.h"
#include "net/NetworkOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSslSocket>
#include <algorithm>

namespace {

QList<QSslCertificate> readPemFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.readAll(), QSsl::Pem);
}

} // namespace

TlsTrust::TlsTrust(const NetworkOptions &options)
    : m_environmentFile(options.environmentCertificatesFile)
    , m_environmentDirs(options.environmentCertificatesDirs)
{
    if (options.certificatesFile.isEmpty())
        return;
    const QString key = QString::fromLatin1(NetworkOptions::CertificatesKey);
    const QString shown = QDir::toNativeSeparators(options.certificatesFile);
    QFile file(options.certificatesFile);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        throw KursError(NetworkErrors::certificatesUnreadable(shown, key));
    const QByteArray pem = file.readAll();
    m_setting = QSslCertificate::fromData(pem, QSsl::Pem);
    // A file with a block Qt cannot read is refused whole, not half used.
    const qsizetype blocks = pem.count("-----BEGIN CERTIFICATE-----");
    const bool allRead = std::none_of(m_setting.cbegin(), m_setting.cend(),
                                      [](const QSslCertificate &certificate) { return certificate.isNull(); });
    // Three BEGIN markers but only two certificates read, for example, means a damaged block; a
    // file without a marker gives an empty list and is refused too.
    if (m_setting.isEmpty() || m_setting.size() != blocks || !allRead)
        throw KursError(NetworkErrors::certificatesInvalid(shown, key));
}

QSslConfiguration TlsTrust::configuration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Unset means not built yet; a list that is set but empty means no authority was added.
    if (!m_authorities) {
        QList<QSslCertificate> extra = m_setting;
        if (!m_environmentFile.isEmpty())
            extra += readPemFile(m_environmentFile);
        for (const QString &dir : m_environmentDirs) {
            const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Readable);
            // Subfolders are not entered, and a file without PEM certificates adds nothing.
            for (const QFileInfo &info : files)
                extra += readPemFile(info.filePath());
        }
        QList<QSslCertificate> all;
        if (!extra.isEmpty()) {
            // Trusting one more authority must not drop the system's own:
            // the store that loads on demand is given up for one read whole.
            all = QSslConfiguration::systemCaCertificates();
            QSet<QByteArray> known;
            for (const QSslCertificate &certificate : std::as_const(all))
                known.insert(certificate.digest(QCryptographicHash::Sha256));
            for (const QSslCertificate &certificate : std::as_const(extra)) {
                // Digests drop repeats, so a certificate present in both the system store and
                // SSL_CERT_FILE is listed once.
                const QByteArray digest = certificate.digest(QCryptographicHash::Sha256);
                if (!certificate.isNull() && !known.contains(digest)) {
                    known.insert(digest);
                    all.append(certificate);
                }
            }
        }
        m_authorities = all;
    }
    // With nothing added the default authorities stay untouched; setting an empty list would leave
    // none to trust.
    if (!m_authorities->isEmpty())
        configuration.setCaCertificates(*m_authorities);
    return configuration;
}
