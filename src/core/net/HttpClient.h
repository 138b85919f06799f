#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QUrl url;
};

// A synchronous HTTP/1.1 client over a Qt socket (QTcpSocket, QSslSocket for
// https) of its own for every request: no cookies, credentials or connections
// outlive a transfer. A request waits in a local event loop that keeps
// windows painting but drops user input, so an action cannot be started
// inside another. Redirections are not followed.
//
// The time-out bounds the whole transfer, from the name lookup to the last
// byte, and the transfer is torn down at once when it fires. It is held
// between MinTimeoutMs and MaxTimeoutMs whatever it is given.
//
// Only a whole answer is returned: one that ends where its Content-Length or
// its final zero-length chunk says. Every failure is thrown as a KursError,
// one sentence that names the server (serverName(), not the whole address)
// and says what went wrong: refused connection, unknown host, time-out, a cut
// or malformed answer, a status other than 2xx, a redirection, an answer or
// a header section larger than its cap, a coding the client did not ask for.
class HttpClient
{
    Q_DECLARE_TR_FUNCTIONS(HttpClient)

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static constexpr qint64 DefaultMaxBytes = 16 * 1024 * 1024;
    static constexpr qint64 MinTimeoutMs = 1000;
    static constexpr qint64 MaxTimeoutMs = 3600 * 1000;

    explicit HttpClient(qint64 timeoutMs = 30000, qint64 maxBytes = DefaultMaxBytes);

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

private:
    HttpResponse send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType, const Headers &headers);

    int m_timeoutMs;
    qint64 m_maxBytes;
    QString m_maxBytesSetting;
};
