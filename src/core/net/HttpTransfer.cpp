/*
 * Carries one HTTP request over a pooled connection and turns the outcome into a response or an
 * error text. begin() checks the address, starts the deadline and takes a connection, whose
 * signals drive the rest: send() writes the request, onReadyRead() feeds the reader, answerEnded()
 * judges what came. Endings that are announced pass through finish(), where m_finished lets only
 * the first one count; abort() ends silently. An empty error text means success, so every failure
 * needs a non-empty one.
 */
#include "net/HttpTransfer.h"

#include "net/ConnectionPool.h"
#include "net/HttpClient.h"
#include "net/HttpConnection.h"
#include "net/NetworkErrors.h"

#include <QSslSocket>
#include <algorithm>

namespace {

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// A header line cannot carry a line break of its own.
QByteArray headerText(const QByteArray &text)
{
    QByteArray clean = text;
    clean.replace('\r', ' ').replace('\n', ' ');
    return clean;
}

} // namespace

// The reader gets maxBytes as its body bound, so the default of 0 in Limits lets only an empty
// body through.
HttpTransfer::HttpTransfer(ConnectionPool *pool, const HttpRequest &request, const Limits &limits, QObject *parent)
    : QObject(parent)
    , m_pool(pool)
    , m_request(request)
    , m_limits(limits)
    , m_server(HttpClient::serverName(request.url))
    , m_reader(limits.maxBytes)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpTransfer::onDeadline);
}

HttpTransfer::~HttpTransfer()
{
    // Uses abort() and not finish(), so that no signal leaves an object being destroyed.
    if (!m_finished)
        abort();
}

void HttpTransfer::begin()
{
    const QUrl &url = m_request.url;
    const bool secure = url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && !secure)) {
        // Failures found this early are reported through the event loop, which lets the caller
        // connect to finished() after begin() returns. The password is removed because the address
        // is shown in the message.
        finishLater(NetworkErrors::invalidAddress(url.toString(QUrl::RemovePassword)));
        return;
    }
    if (secure && !QSslSocket::supportsSsl()) {
        finishLater(NetworkErrors::noTls(m_server));
        return;
    }
    if (!m_pool) {
        finishLater(NetworkErrors::interrupted(m_server));
        return;
    }
    // Started once for the whole transfer. A retry goes through useConnection() and gets only the
    // time that is left.
    m_deadline.start(m_limits.timeoutMs);
    useConnection(m_pool->take(url));
}

void HttpTransfer::useConnection(HttpConnection *connection)
{
    m_connection = connection;
    // Read before anything is opened: a connection that is ready already was kept from an earlier
    // request, and only such a one may be retried.
    m_reused = connection->isReady();
    connect(connection, &HttpConnection::ready, this, &HttpTransfer::send);
    connect(connection, &HttpConnection::readyRead, this, &HttpTransfer::onReadyRead);
    connect(connection, &HttpConnection::closed, this, &HttpTransfer::onClosed);
    connect(connection, &HttpConnection::failed, this, &HttpTransfer::onFailed);
    // Qt clears QPointers before it emits destroyed(), so m_connection is null by now and finish()
    // does not touch the dying connection.
    connect(connection, &QObject::destroyed, this, [this] {
        if (!m_finished)
            finish(NetworkErrors::interrupted(m_server));
    });
    if (m_reused)
        send();
    else
        connection->open();
}

QByteArray HttpTransfer::requestBytes() const
{
    const QUrl &url = m_request.url;
    const bool viaProxy = m_connection && m_connection->forwardsToProxy();
    QByteArray target;
    if (viaProxy) {
        // The proxy is told the whole address (absolute form).
        target = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
        if (url.path().isEmpty())
            target += '/';
    } else {
        target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (!target.startsWith('/'))
            target.prepend('/');
    }
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // Only an IPv6 address has a colon in its host, and it needs brackets to keep it apart from
    // the port.
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    // The port is named only when it is not the scheme's own: 443 is left out for https, 8080 is
    // added.
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());

    // The framing headers are ours alone; the connection stays open for the
    // next request when the server agrees.
    HttpHeaders headers{{"Host", host},
                        {"User-Agent", "Mozilla/5.0"},
                        {"Accept", "*/*"},
                        {"Accept-Encoding", "identity"},
                        {"Connection", "keep-alive"}};
    // The proxy's login goes only into requests the proxy forwards. On any other connection it
    // would reach the server itself.
    if (viaProxy) {
        const QByteArray authorization = m_connection->proxy()->authorization();
        if (!authorization.isEmpty())
            headers.append({"Proxy-Authorization", authorization});
    }
    if (!m_request.contentType.isEmpty())
        headers.append({"Content-Type", m_request.contentType});
    // A POST without a body still announces a length of 0, so the server does not have to guess
    // whether one follows.
    if (m_request.method == "POST" || !m_request.body.isEmpty())
        headers.append({"Content-Length", QByteArray::number(m_request.body.size())});
    static const QList<QByteArray> Framing{"host", "connection", "content-length", "transfer-encoding",
                                           "proxy-authorization"};
    for (const auto &header : m_request.headers) {
        const QByteArray name = headerText(header.first).trimmed();
        if (name.isEmpty() || Framing.contains(name.toLower()))
            continue;
        // A caller's header replaces a default or earlier one of the same name instead of being
        // sent twice. The spelling already in the list stays: "user-agent" changes the value of
        // "User-Agent".
        auto same = std::find_if(headers.begin(), headers.end(), [&](const auto &known) {
            return known.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same != headers.end())
            same->second = headerText(header.second);
        else
            headers.append({name, headerText(header.second)});
    }

    QByteArray bytes = headerText(m_request.method) + ' ' + target + " HTTP/1.1\r\n";
    for (const auto &header : std::as_const(headers))
        bytes += header.first + ": " + header.second + "\r\n";
    bytes += "\r\n";
    bytes += m_request.body;
    return bytes;
}

void HttpTransfer::send()
{
    // Runs when a new connection is ready, or directly for a kept one. After a retry the bytes are
    // built again, since their form depends on the connection.
    if (m_finished || !m_connection)
        return;
    m_connection->write(requestBytes());
}

void HttpTransfer::onReadyRead()
{
    if (m_finished || !m_connection)
        return;
    // After an error status the rest of the body may still be on its way. finish() then gets an
    // error text, so the connection is discarded and not reused.
    m_reader.feed(m_connection->readAll());
    // An error status is known from the header section; its body is not needed.
    if (m_reader.state() != HttpResponseReader::State::Reading
        || (m_reader.headersRead() && !isSuccess(m_reader.status())))
        answerEnded();
}

bool HttpTransfer::retryOnFreshConnection()
{
    // Only a kept connection, only once, and only when nothing of the
    // answer came: the server may have closed it before it saw the request.
    if (!m_reused || m_retried || m_reader.started() || !m_pool)
        return false;
    m_retried = true;
    HttpConnection *old = m_connection;
    m_connection = nullptr;
    if (old) {
        // The signals are cut and m_connection is cleared before the discard, so the old
        // connection's end cannot finish this transfer.
        old->disconnect(this);
        m_pool->discard(old);
    }
    useConnection(m_pool->take(m_request.url, true));
    return true;
}

void HttpTransfer::onClosed()
{
    if (m_finished || !m_connection)
        return;
    // Bytes that arrived just before the close are read first. They may complete the answer, or
    // show that it had begun, which rules out a retry.
    m_reader.feed(m_connection->readAll());
    if (m_reader.state() == HttpResponseReader::State::Reading && retryOnFreshConnection())
        return;
    m_reader.closed();
    answerEnded();
}

void HttpTransfer::onFailed()
{
    if (m_finished || !m_connection)
        return;
    // Only a failure that left the connection in the Closed phase may be retried; any other is
    // reported at once.
    if (m_connection->phase() == HttpConnection::Phase::Closed && retryOnFreshConnection())
        return;
    if (m_reader.started())
        finish(NetworkErrors::closedMidAnswer(m_server));
    else
        finish(m_connection->errorMessage());
}

void HttpTransfer::onDeadline()
{
    if (m_finished)
        return;
    finish(m_connection ? m_connection->timeoutMessage(m_reader.started())
                        : NetworkErrors::noAnswerInTime(m_server));
}

void HttpTransfer::answerEnded()
{
    const QUrl &url = m_request.url;
    // The status is judged before the reader's failure, so a 404 with a cut or oversized body is
    // still reported as a 404.
    if (m_reader.headersRead()) {
        const int status = m_reader.status();
        if (status >= 300 && status < 400) {
            // Location may be relative: "/new" resolves to the same server.
            const QUrl target = url.resolved(QUrl::fromEncoded(m_reader.header("location"), QUrl::TolerantMode));
            finish(NetworkErrors::redirected(m_server, target.host().isEmpty() ? QString() : HttpClient::serverName(target)));
            return;
        }
        // A 407 is put down to the proxy only when the proxy forwarded the request. Otherwise it
        // is reported as a plain error status of the server.
        if (status == 407 && m_connection && m_connection->forwardsToProxy()) {
            finish(NetworkErrors::proxyWantsLogin(m_connection->proxy()->name()));
            return;
        }
        if (!isSuccess(status)) {
            finish(NetworkErrors::httpStatus(m_server, status));
            return;
        }
    }
    // No failure at this point means a whole answer with a success status: an error status has
    // returned above, and a reader still in Reading was settled by closed().
    switch (m_reader.failure()) {
    case HttpResponseReader::Failure::None:
        break;
    case HttpResponseReader::Failure::NoAnswer:
        finish(NetworkErrors::closedWithoutAnswer(m_server));
        return;
    case HttpResponseReader::Failure::CutShort:
        finish(NetworkErrors::closedMidAnswer(m_server));
        return;
    case HttpResponseReader::Failure::Malformed:
        finish(NetworkErrors::malformed(m_server));
        return;
    case HttpResponseReader::Failure::HeaderTooLarge:
        finish(NetworkErrors::headerTooLarge(m_server));
        return;
    case HttpResponseReader::Failure::BodyTooLarge:
        finish(NetworkErrors::bodyTooLarge(m_server, m_limits.maxBytes, m_limits.maxBytesSetting));
        return;
    case HttpResponseReader::Failure::UnsupportedCoding:
        finish(NetworkErrors::unsupportedCoding(m_server, QString::fromLatin1(m_reader.unsupportedCoding())));
        return;
    }
    m_response.url = url;
    m_response.status = m_reader.status();
    m_response.contentType = m_reader.header("content-type");
    m_response.body = m_reader.body();
    finish(QString());
}

void HttpTransfer::releaseConnection(bool keep)
{
    HttpConnection *connection = m_connection;
    m_connection = nullptr;
    if (!connection)
        return;
    // Cut before the connection is closed or handed over, so nothing it emits from then on reaches
    // this transfer.
    connection->disconnect(this);
    if (!m_pool) {
        connection->close();
        return;
    }
    if (keep)
        m_pool->giveBack(connection);
    else
        m_pool->discard(connection);
}

void HttpTransfer::finish(const QString &errorMessage)
{
    if (m_finished)
        return;
    m_deadline.stop();
    // Set before the connection is released, so that a handler called meanwhile returns at once.
    m_finished = true;
    m_errorMessage = errorMessage;
    releaseConnection(errorMessage.isEmpty() && m_reader.keepsConnection());
    // Comes last, when the outcome can be read and the connection has been let go.
    Q_EMIT finished();
}

void HttpTransfer::finishLater(const QString &errorMessage)
{
    // The call is bound to this object, so Qt drops it if the transfer is deleted first. If
    // abort() came first, finish() returns without a signal.
    QMetaObject::invokeMethod(this, [this, errorMessage] { finish(errorMessage); }, Qt::QueuedConnection);
}

// Does the work of finish() without emitting finished(). The connection is never kept, as an
// answer may still be on its way.
void HttpTransfer::abort()
{
    if (m_finished)
        return;
    m_deadline.stop();
    m_finished = true;
    m_errorMessage = NetworkErrors::interrupted(m_server);
    releaseConnection(false);
}
