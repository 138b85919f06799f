#pragma once

#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "net/NetworkOptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class ConnectionPool;
class HttpTransfer;

// The program's HTTP/1.1 client: every download goes through it. It speaks
// over Qt sockets of its own (QTcpSocket, QSslSocket for https), through the
// proxy its options name, trusting the authorities they name besides the
// system's. No cookies or credentials outlive a request; connections are
// kept between the requests of one client when the server allows, so a page
// walk or the jobs of a period download reuse them. Several transfers may
// run at once (start()), each on a connection of its own.
//
// get() and post() wait in a local event loop, so windows keep painting;
// keeping the user's input out meanwhile is the caller's business. Every
// failure is thrown as a KursError, one sentence (see NetworkErrors) that
// names the server (serverName(), not the whole address) or the proxy.
//
// The time-out bounds each whole transfer, from the name lookup to the last
// byte. It is held between MinTimeoutMs and MaxTimeoutMs whatever it is given.
class HttpClient
{
    Q_DECLARE_TR_FUNCTIONS(HttpClient)

public:
    using Headers = HttpHeaders;

    static constexpr qint64 DefaultMaxBytes = NetworkOptions::DefaultMaxBytes;
    static constexpr qint64 MinTimeoutMs = 1000;
    static constexpr qint64 MaxTimeoutMs = 3600 * 1000;

    // Directly, trusting the system's store alone.
    explicit HttpClient(qint64 timeoutMs = 30000, qint64 maxBytes = DefaultMaxBytes);
    // Throws KursError when the options' certificate file cannot be used.
    explicit HttpClient(const NetworkOptions &options);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    void setTimeoutMs(qint64 timeoutMs);
    int timeoutMs() const { return m_timeoutMs; }
    // An answer larger than maxBytes is refused; the error names the limit
    // and, when given, the setting that sets it.
    void setMaxBytes(qint64 maxBytes, const QString &settingName = QString());

    // The host of `url`, with the port when it is not the scheme's own:
    // how an error names the server.
    static QString serverName(const QUrl &url);

    HttpResponse get(const QUrl &url, const Headers &headers = {});
    HttpResponse post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                      const Headers &headers = {});
    HttpResponse send(const HttpRequest &request);

    // Starts a transfer and returns at once; it reports with finished().
    // The transfer belongs to `parent` (else to the caller, who deletes it).
    // A transfer that outlives its client fails as interrupted.
    HttpTransfer *start(const HttpRequest &request, QObject *parent = nullptr);

private:
    int m_timeoutMs;
    qint64 m_maxBytes;
    QString m_maxBytesSetting;
    std::unique_ptr<ConnectionPool> m_pool;
};
