/*
 * Runs HTTP requests over one shared connection pool, blocking or not. get() and post() fill in a
 * request and pass it to send(), which waits for the transfer in an event loop of its own and
 * turns failure into an exception; start() hands the begun transfer to the caller instead. Both
 * ways use the client's current time-out and size limit.
 */
#include "net/HttpClient.h"

#include "base/KursError.h"
#include "net/ConnectionPool.h"
#include "net/HttpTransfer.h"
#include "net/NetworkErrors.h"
#include "net/TlsTrust.h"

#include <QEventLoop>

namespace {

int boundedTimeout(qint64 timeoutMs)
{
    // 500 becomes 1000 and 5000000 becomes 3600000, so the result fits an int.
    return int(qBound(HttpClient::MinTimeoutMs, timeoutMs, HttpClient::MaxTimeoutMs));
}

// No proxy and no authorities besides the system's.
NetworkOptions directOptions(qint64 timeoutMs, qint64 maxBytes)
{
    NetworkOptions options;
    options.timeoutMs = boundedTimeout(timeoutMs);
    options.maxBytes = maxBytes;
    return options;
}

} // namespace

HttpClient::HttpClient(qint64 timeoutMs, qint64 maxBytes)
    : HttpClient(directOptions(timeoutMs, maxBytes))
{
}

HttpClient::HttpClient(const NetworkOptions &options)
    : m_timeoutMs(boundedTimeout(options.timeoutMs))
    , m_maxBytes(options.maxBytes)
    , m_maxBytesSetting(options.maxBytesSetting)
    , m_pool(std::make_unique<ConnectionPool>(options.proxy, TlsTrust(options)))
{
}

// Defined here, where ConnectionPool is a complete type, as the unique_ptr needs to delete it.
HttpClient::~HttpClient() = default;

void HttpClient::setMaxBytes(qint64 maxBytes, const QString &settingName)
{
    m_maxBytes = maxBytes;
    m_maxBytesSetting = settingName;
}

QString HttpClient::serverName(const QUrl &url)
{
    // An IPv6 host is bracketed to keep its colons apart from the port: ::1 on port 8080 reads
    // [::1]:8080.
    QString host = url.host();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += QLatin1Char(':') + QString::number(url.port());
    return host;
}

void HttpClient::setTimeoutMs(qint64 timeoutMs)
{
    m_timeoutMs = boundedTimeout(timeoutMs);
}

HttpResponse HttpClient::get(const QUrl &url, const Headers &headers)
{
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    return send(request);
}

HttpResponse HttpClient::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                              const Headers &headers)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.contentType = contentType;
    request.headers = headers;
    return send(request);
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    HttpTransfer transfer(m_pool.get(), request, {m_timeoutMs, m_maxBytes, m_maxBytesSetting});
    QEventLoop loop;
    // Connected before begin(), and the loop is entered only if the transfer is still running: a
    // quit() sent before exec() is lost, and the wait would not end.
    QObject::connect(&transfer, &HttpTransfer::finished, &loop, &QEventLoop::quit);
    transfer.begin();
    if (!transfer.isFinished())
        loop.exec();
    if (!transfer.isFinished()) {
        // The wait was ended from outside, as when the program quits.
        transfer.abort();
    }
    if (!transfer.succeeded())
        throw KursError(transfer.errorMessage());
    return transfer.response();
}

HttpTransfer *HttpClient::start(const HttpRequest &request, QObject *parent)
{
    auto *transfer = new HttpTransfer(m_pool.get(), request, {m_timeoutMs, m_maxBytes, m_maxBytesSetting}, parent);
    // Runs before the caller can connect to finished(), so the caller should check isFinished()
    // too, as send() does.
    transfer->begin();
    return transfer;
}
