/*
 * Brings one socket from unopened to ready for HTTP, then passes bytes through until it ends.
 * open() starts the connect and socket signals drive the rest: onConnected() goes to the CONNECT
 * exchange, to TLS or straight to ready, and readProxyAnswer() leads on to TLS. The handlers share
 * m_phase, which tells them what a socket event means; once it is Closed, later events raise no
 * signal, so the first failure keeps its message.
 */
#include "net/HttpConnection.h"

#include "net/HttpClient.h"
#include "net/NetworkErrors.h"

#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>

namespace {

// Longest answer a proxy may give to CONNECT.
constexpr qsizetype MaxProxyAnswer = 16 * 1024;

QByteArray authority(const QUrl &url, int defaultPort)
{
    // The encoded host is plain ASCII, so Latin-1 loses nothing. An IPv6 host is bracketed, as in
    // [::1]:443.
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    return host + ':' + QByteArray::number(url.port(defaultPort));
}

} // namespace

HttpConnection::HttpConnection(const QUrl &origin, const std::optional<ProxyServer> &proxy,
                               const QSslConfiguration &tls, QObject *parent)
    : QObject(parent)
    , m_origin(origin)
    , m_secure(origin.scheme() == QLatin1String("https"))
    , m_proxy(proxy)
    , m_tls(tls)
    , m_key(keyFor(origin, proxy))
{
}

HttpConnection::~HttpConnection()
{
    if (m_socket) {
        // Cut first, so that abort() cannot call slots of an object already being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

QString HttpConnection::keyFor(const QUrl &origin, const std::optional<ProxyServer> &proxy)
{
    const bool secure = origin.scheme() == QLatin1String("https");
    // The port is always written out, so an https address with :443 and one without share a key.
    // The proxy's part keeps a direct connection from matching a proxied one.
    return origin.scheme() + QLatin1String("://") + QString::fromLatin1(authority(origin, secure ? 443 : 80))
        + (proxy ? QLatin1Char(' ') + proxy->key() : QString());
}

QString HttpConnection::serverName() const
{
    return HttpClient::serverName(m_origin);
}

bool HttpConnection::isReady() const
{
    // The socket's own state counts too, since it may have left the connected state before the
    // phase was changed.
    return m_phase == Phase::Ready && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool HttpConnection::forwardsToProxy() const
{
    return !m_secure && m_proxy && m_proxy->kind == ProxyServer::Kind::Http;
}

void HttpConnection::open()
{
    // A connection opens once; after close() or a failure this does nothing.
    if (m_phase != Phase::Unopened)
        return;
    m_phase = Phase::Connecting;
    QTcpSocket *socket = m_secure ? new QSslSocket(this) : new QTcpSocket(this);
    m_socket = socket;
    // The proxy is ours to speak to, never one Qt would pick on its own.
    if (m_proxy && m_proxy->kind == ProxyServer::Kind::Socks5) {
        socket->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, m_proxy->host, m_proxy->port, m_proxy->user,
                                       m_proxy->password));
    } else {
        socket->setProxy(QNetworkProxy::NoProxy);
    }
    connect(socket, &QAbstractSocket::connected, this, &HttpConnection::onConnected);
    connect(socket, &QIODevice::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QAbstractSocket::disconnected, this, &HttpConnection::onDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { onError(int(error)); });
    // TLS is set up now but started later, in startTls(), because through an http proxy the tunnel
    // must stand first.
    if (m_secure) {
        auto *tls = static_cast<QSslSocket *>(socket);
        tls->setSslConfiguration(m_tls);
        // Through an http proxy the socket connects to the proxy's host, so the name the
        // certificate must carry is given explicitly.
        tls->setPeerVerifyName(m_origin.host());
        // Only recorded for the error message; this does not tell the socket to go on despite
        // them.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
        connect(tls, &QSslSocket::encrypted, this, &HttpConnection::becomeReady);
    }

    const quint16 port = quint16(m_origin.port(m_secure ? 443 : 80));
    // A SOCKS proxy is already set on the socket, so there the server itself is the target.
    if (m_proxy && m_proxy->kind == ProxyServer::Kind::Http)
        socket->connectToHost(m_proxy->host, m_proxy->port);
    else
        socket->connectToHost(m_origin.host(), port);
}

void HttpConnection::onConnected()
{
    if (m_phase != Phase::Connecting)
        return;
    if (m_secure && m_proxy && m_proxy->kind == ProxyServer::Kind::Http) {
        // A tunnel to the server; TLS runs inside it, end to end.
        m_phase = Phase::ProxyHandshake;
        const QByteArray target = authority(m_origin, 443);
        QByteArray request = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
        const QByteArray authorization = m_proxy->authorization();
        if (!authorization.isEmpty())
            request += "Proxy-Authorization: " + authorization + "\r\n";
        request += "\r\n";
        m_socket->write(request);
        return;
    }
    if (m_secure)
        startTls();
    else
        becomeReady();
}

void HttpConnection::startTls()
{
    // Set before the handshake starts, so that a close during it is reported as a TLS failure.
    m_phase = Phase::TlsHandshake;
    static_cast<QSslSocket *>(m_socket)->startClientEncryption();
}

void HttpConnection::becomeReady()
{
    if (m_phase == Phase::Closed)
        return;
    m_phase = Phase::Ready;
    Q_EMIT ready();
}

void HttpConnection::onReadyRead()
{
    if (m_phase == Phase::ProxyHandshake) {
        readProxyAnswer();
        return;
    }
    if (m_phase == Phase::Ready)
        Q_EMIT readyRead();
}

void HttpConnection::readProxyAnswer()
{
    // Read no further than the end of the proxy's answer: what follows it
    // is the server's, inside the tunnel.
    while (m_socket->bytesAvailable() > 0 && !m_proxyAnswer.endsWith("\r\n\r\n") && !m_proxyAnswer.endsWith("\n\n")) {
        // The answer may come in several pieces: m_proxyAnswer keeps what has arrived, and the
        // next readyRead goes on from there.
        char c;
        if (!m_socket->getChar(&c))
            break;
        m_proxyAnswer.append(c);
        // 16384 bytes still pass and one more fails, so an endless answer cannot grow the buffer
        // without limit.
        if (m_proxyAnswer.size() > MaxProxyAnswer) {
            fail(NetworkErrors::proxyMalformed(m_proxy->name()));
            return;
        }
    }
    if (!m_proxyAnswer.endsWith("\r\n\r\n") && !m_proxyAnswer.endsWith("\n\n"))
        return;
    // "HTTP/1.x NNN reason"
    const QByteArray statusLine = m_proxyAnswer.left(m_proxyAnswer.indexOf('\n')).trimmed();
    // "HTTP/1.1 200 OK" gives 200 as its second part. If there is none, value(1) is empty and
    // toInt() refuses it, with no out-of-range access.
    const QList<QByteArray> parts = statusLine.split(' ');
    bool ok = false;
    const int status = parts.value(1).toInt(&ok);
    if (!statusLine.startsWith("HTTP/1.") || !ok || parts.value(1).size() != 3) {
        fail(NetworkErrors::proxyMalformed(m_proxy->name()));
        return;
    }
    if (status == 407) {
        fail(NetworkErrors::proxyWantsLogin(m_proxy->name()));
        return;
    }
    // Any 2xx opens the tunnel; a 1xx counts as a failure here as well.
    if (status < 200 || status >= 300) {
        fail(NetworkErrors::proxyStatus(m_proxy->name(), serverName(), status));
        return;
    }
    startTls();
}

void HttpConnection::onError(int socketError)
{
    const auto error = QAbstractSocket::SocketError(socketError);
    if (m_phase == Phase::Closed)
        return;
    if (m_phase == Phase::Ready) {
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onDisconnected();
            return;
        }
        fail(NetworkErrors::networkFailure(serverName()));
        return;
    }
    // An http proxy is the host the socket dials, so "refused" or "not found" while Connecting is
    // about the proxy, not the server.
    const bool throughHttpProxy = m_proxy && m_proxy->kind == ProxyServer::Kind::Http;
    const QString proxy = m_proxy ? m_proxy->name() : QString();
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        fail(throughHttpProxy && m_phase == Phase::Connecting ? NetworkErrors::proxyRefused(proxy)
                                                              : NetworkErrors::refused(serverName()));
        return;
    case QAbstractSocket::HostNotFoundError:
        fail(throughHttpProxy && m_phase == Phase::Connecting ? NetworkErrors::proxyNotFound(proxy)
                                                              : NetworkErrors::hostNotFound(serverName()));
        return;
    // Qt raises the Proxy errors for a proxy it speaks to itself, here the SOCKS one.
    case QAbstractSocket::ProxyConnectionRefusedError:
        fail(NetworkErrors::proxyRefused(proxy));
        return;
    case QAbstractSocket::ProxyNotFoundError:
        fail(NetworkErrors::proxyNotFound(proxy));
        return;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        fail(NetworkErrors::proxyWantsLogin(proxy));
        return;
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyProtocolError:
        fail(NetworkErrors::proxyClosed(proxy));
        return;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        fail(NetworkErrors::proxyNoAnswerInTime(proxy));
        return;
    case QAbstractSocket::SocketTimeoutError:
        fail(timeoutMessage(false));
        return;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        fail(NetworkErrors::tlsFailed(serverName(), m_sslErrors));
        return;
    case QAbstractSocket::RemoteHostClosedError:
        // The phase decides whom the message names: the proxy until its tunnel stands, the server
        // after that.
        if (m_phase == Phase::ProxyHandshake)
            fail(NetworkErrors::proxyClosed(proxy));
        else if (m_phase == Phase::TlsHandshake)
            fail(NetworkErrors::tlsFailed(serverName(), m_sslErrors));
        else
            fail(NetworkErrors::closedWithoutAnswer(serverName()));
        return;
    default:
        fail(NetworkErrors::networkFailure(serverName()));
        return;
    }
}

void HttpConnection::onDisconnected()
{
    if (m_phase == Phase::Closed)
        return;
    // A drop while opening is treated as a remote close. Had an error been reported already, the
    // phase would be Closed and this signal ignored.
    if (m_phase != Phase::Ready) {
        onError(int(QAbstractSocket::RemoteHostClosedError));
        return;
    }
    // Changed before the signal, so a slot that asks isReady() gets false. The socket stays, and
    // bytes already received can still be read through readAll().
    m_phase = Phase::Closed;
    Q_EMIT closed();
}

void HttpConnection::fail(const QString &message)
{
    if (m_phase == Phase::Closed)
        return;
    // Phase and message are set before the signal, because slots may read both at once.
    m_phase = Phase::Closed;
    m_errorMessage = message;
    Q_EMIT failed();
}

QString HttpConnection::timeoutMessage(bool answerStarted) const
{
    switch (m_phase) {
    case Phase::Unopened:
    case Phase::Connecting:
        // A SOCKS handshake happens within Connecting, so either kind of proxy is named for a
        // time-out there.
        if (m_proxy)
            return NetworkErrors::proxyNoAnswerInTime(m_proxy->name());
        return NetworkErrors::noAnswerInTime(serverName());
    case Phase::ProxyHandshake:
        return NetworkErrors::proxyNoAnswerInTime(m_proxy->name());
    case Phase::TlsHandshake:
        return NetworkErrors::noAnswerInTime(serverName());
    case Phase::Ready:
    case Phase::Closed:
        break;
    }
    return answerStarted ? NetworkErrors::answerNotInTime(serverName()) : NetworkErrors::noAnswerInTime(serverName());
}

void HttpConnection::write(const QByteArray &bytes)
{
    // Before open() there is no socket and the bytes are dropped, so callers wait for ready()
    // first.
    if (m_socket)
        m_socket->write(bytes);
}

QByteArray HttpConnection::readAll()
{
    return m_socket ? m_socket->readAll() : QByteArray();
}

void HttpConnection::close()
{
    // Ends the connection silently: with the socket's signals cut, neither closed() nor failed()
    // follows. abort() discards bytes not yet sent.
    m_phase = Phase::Closed;
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}
