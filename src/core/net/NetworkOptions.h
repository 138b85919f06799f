#pragma once

#include "net/ProxyRules.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class Settings;

// How the network room reaches the servers: the transfer time-out and the
// answer cap, the proxy rules, and the certificate authorities trusted
// besides the system's own.
struct NetworkOptions
{
    static constexpr qint64 DefaultMaxBytes = 16 * 1024 * 1024;

    int timeoutMs = 30000;
    qint64 maxBytes = DefaultMaxBytes;
    QString maxBytesSetting; // the setting named when the cap refuses an answer
    ProxyRules proxy;        // no proxy unless read from the settings and the environment

    // [Mreza] Sertifikati: a PEM file of authorities trusted for every server.
    QString certificatesFile;
    // SSL_CERT_FILE and SSL_CERT_DIR (folders separated by ":"), as OpenSSL's
    // own tools read them; an unreadable one adds nothing.
    QString environmentCertificatesFile;
    QStringList environmentCertificatesDirs;

    // [Mreza] Timeout, Proksi and Sertifikati with the process environment
    // (http_proxy, https_proxy, all_proxy, no_proxy, SSL_CERT_FILE,
    // SSL_CERT_DIR). Throws KursError, naming the key and the settings file,
    // for a Proksi value that is no proxy address and not "bez".
    static NetworkOptions fromSettings(const Settings &settings);
    static NetworkOptions fromSettings(const Settings &settings, const QProcessEnvironment &environment);

    static const char *const ProxyKey;        // "Mreza/Proksi"
    static const char *const CertificatesKey; // "Mreza/Sertifikati"
};
