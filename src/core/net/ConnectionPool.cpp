/*
 * Hands out connections by key and takes them back, keeping a few idle. take() looks among the
 * idle ones first and otherwise builds a new, unopened connection; giveBack() stores a ready one.
 * The pool listens to a connection just while it is idle, so both methods cut the old signal links
 * when it changes hands.
 */
#include "net/ConnectionPool.h"

#include "net/HttpConnection.h"

ConnectionPool::ConnectionPool(const ProxyRules &proxy, const TlsTrust &trust, QObject *parent)
    : QObject(parent)
    , m_proxy(proxy)
    , m_trust(trust)
{
}

ConnectionPool::~ConnectionPool() = default;

HttpConnection *ConnectionPool::take(const QUrl &url, bool fresh)
{
    const std::optional<ProxyServer> proxy = m_proxy.proxyFor(url);
    const QString key = HttpConnection::keyFor(url, proxy);
    if (!fresh) {
        // Newest first, from the end: removing item k leaves the lower indices still to be visited
        // unchanged.
        for (qsizetype k = m_idle.size() - 1; k >= 0; --k) {
            HttpConnection *connection = m_idle.at(k);
            if (connection->key() != key)
                continue;
            m_idle.removeAt(k);
            // Without this, the first readyRead of the borrower's answer would run dropIdle() and
            // close the connection.
            connection->disconnect(this);
            if (connection->isReady())
                return connection;
            connection->deleteLater();
        }
    }
    const bool secure = url.scheme() == QLatin1String("https");
    return new HttpConnection(url, proxy, secure ? m_trust.configuration() : QSslConfiguration(), this);
}

void ConnectionPool::giveBack(HttpConnection *connection)
{
    if (!connection)
        return;
    connection->disconnect();
    if (!connection->isReady()) {
        discard(connection);
        return;
    }
    // Closed by the server, or spoken to unasked: no longer fit to reuse.
    connect(connection, &HttpConnection::closed, this, [this, connection] { dropIdle(connection); });
    connect(connection, &HttpConnection::failed, this, [this, connection] { dropIdle(connection); });
    connect(connection, &HttpConnection::readyRead, this, [this, connection] { dropIdle(connection); });
    m_idle.append(connection);
    // With eight idle, a ninth pushes out the one at the front.
    while (m_idle.size() > MaxIdle)
        dropIdle(m_idle.constFirst());
}

void ConnectionPool::discard(HttpConnection *connection)
{
    if (!connection)
        return;
    m_idle.removeOne(connection);
    connection->disconnect();
    connection->close();
    // Deletion waits for the event loop, since this may run inside a signal of the connection
    // itself.
    connection->deleteLater();
}

void ConnectionPool::dropIdle(HttpConnection *connection)
{
    discard(connection);
}
