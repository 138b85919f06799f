/*
 * Turns the settings and the process environment into one NetworkOptions value. The environment's
 * proxy rules are laid down first and a usable proxy setting then overrides them, so the order
 * matters. Certificate locations are only collected here; no certificate file is opened.
 */
#include "net/NetworkOptions.h"

#include "base/KursError.h"
#include "base/Settings.h"
#include "net/NetworkErrors.h"

#include <QDir>
#include <QFileInfo>

const char *const NetworkOptions::ProxyKey = "Mreza/Proksi";
const char *const NetworkOptions::CertificatesKey = "Mreza/Sertifikati";

NetworkOptions NetworkOptions::fromSettings(const Settings &settings)
{
    return fromSettings(settings, QProcessEnvironment::systemEnvironment());
}

NetworkOptions NetworkOptions::fromSettings(const Settings &settings, const QProcessEnvironment &environment)
{
    NetworkOptions options;
    options.timeoutMs = settings.transferTimeoutMs();
    options.proxy = ProxyRules::fromEnvironment(environment);
    // A missing or blank setting keeps what the environment gave; only a filled one replaces it.
    if (const std::optional<QString> setting = settings.proxy(); setting && !setting->trimmed().isEmpty()) {
        if (ProxyRules::isNone(*setting)) {
            // Clears the proxy for both schemes, so the proxy variables no longer count.
            options.proxy.useSetting(std::nullopt);
        } else {
            const std::optional<ProxyServer> proxy = ProxyRules::parseProxy(*setting);
            // The value is not repeated: it may hold a password.
            if (!proxy)
                throw KursError(NetworkErrors::proxySettingInvalid(QString::fromLatin1(ProxyKey), settings.filePath()));
            options.proxy.useSetting(proxy);
        }
    }

    const QString certificates = settings.extraCertificates().trimmed();
    // QFileInfo keeps an absolute path as it is; with the settings in /etc/app/a.ini, "ca.pem"
    // becomes /etc/app/ca.pem.
    if (!certificates.isEmpty()) {
        // A relative path is read beside the settings file.
        options.certificatesFile =
            QFileInfo(QFileInfo(settings.filePath()).absoluteDir(), QDir::fromNativeSeparators(certificates)).filePath();
    }
    options.environmentCertificatesFile = environment.value(QStringLiteral("SSL_CERT_FILE"));
    options.environmentCertificatesDirs =
        environment.value(QStringLiteral("SSL_CERT_DIR")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return options;
}
