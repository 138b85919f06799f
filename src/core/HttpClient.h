#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QUrl url;
};

// A synchronous HTTP client over QNetworkAccessManager. A request waits in a
// local event loop that keeps windows painting but drops user input, so an
// action cannot be started inside another. Redirections are not followed.
// Every failure is thrown as a KursError that names the address: refused
// connection, unknown host, time-out, a status other than 2xx, a redirection,
// or an answer larger than the cap.
class HttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static constexpr qint64 DefaultMaxBytes = 16 * 1024 * 1024;

    explicit HttpClient(int timeoutMs = 30000, qint64 maxBytes = DefaultMaxBytes);

    void setTimeoutMs(int timeoutMs) { m_timeoutMs = timeoutMs; }
    void setMaxBytes(qint64 maxBytes) { m_maxBytes = maxBytes; }

    HttpResponse get(const QUrl &url, const Headers &headers = {});
    HttpResponse post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                      const Headers &headers = {});

private:
    HttpResponse send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType, const Headers &headers);

    int m_timeoutMs;
    qint64 m_maxBytes;
};
