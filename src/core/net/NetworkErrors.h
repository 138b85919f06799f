#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSslError>
#include <QString>

// Every sentence the network room says, each written once. A sentence names
// the server as HttpClient::serverName() gives it, or the proxy as
// ProxyServer::name() does (never its password), and holds no text of the
// system's own libraries.
class NetworkErrors
{
    Q_DECLARE_TR_FUNCTIONS(NetworkErrors)

public:
    static QString invalidAddress(const QString &address);
    static QString noTls(const QString &server);
    static QString interrupted(const QString &server);
    static QString noAnswerInTime(const QString &server);
    static QString answerNotInTime(const QString &server);
    static QString refused(const QString &server);
    static QString hostNotFound(const QString &server);
    static QString networkFailure(const QString &server);
    static QString closedWithoutAnswer(const QString &server);
    static QString closedMidAnswer(const QString &server);
    static QString malformed(const QString &server);
    static QString headerTooLarge(const QString &server);
    static QString bodyTooLarge(const QString &server, qint64 maxBytes, const QString &setting);
    static QString unsupportedCoding(const QString &server, const QString &coding);
    static QString httpStatus(const QString &server, int status);
    static QString redirected(const QString &server, const QString &targetServer);

    // The certificate checks that failed, said by the first that matters.
    static QString tlsFailed(const QString &server, const QList<QSslError> &errors);
    // The short reason of one check ("sertifikat je istekao").
    static QString certificateReason(QSslError::SslError error);

    static QString proxyRefused(const QString &proxy);
    static QString proxyNotFound(const QString &proxy);
    static QString proxyWantsLogin(const QString &proxy);
    static QString proxyNoAnswerInTime(const QString &proxy);
    static QString proxyClosed(const QString &proxy);
    static QString proxyMalformed(const QString &proxy);
    static QString proxyStatus(const QString &proxy, const QString &server, int status);

    // The settings of the network: section/key as `key`, the settings file as `file`.
    static QString proxySettingInvalid(const QString &key, const QString &file);
    static QString certificatesUnreadable(const QString &certificates, const QString &key);
    static QString certificatesInvalid(const QString &certificates, const QString &key);
};
