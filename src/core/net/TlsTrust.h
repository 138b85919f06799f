#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <optional>

struct NetworkOptions;

// The certificate authorities a secure connection trusts: the system's own
// store, the files SSL_CERT_FILE and SSL_CERT_DIR name, and the PEM file of
// the [Mreza] Sertifikati setting. Peers are always verified.
class TlsTrust
{
public:
    TlsTrust() = default; // the system store alone
    // Reads the setting's file at once: one that cannot be read or holds no
    // PEM certificate throws KursError naming the file and the key.
    explicit TlsTrust(const NetworkOptions &options);

    // The configuration for a client connection; with authorities besides
    // the system's, the system store and the environment's files are read
    // on the first call.
    QSslConfiguration configuration() const;

    const QList<QSslCertificate> &settingCertificates() const { return m_setting; }

private:
    QList<QSslCertificate> m_setting;
    QString m_environmentFile;
    QStringList m_environmentDirs;
    mutable std::optional<QList<QSslCertificate>> m_authorities; // empty: the system store alone
};
