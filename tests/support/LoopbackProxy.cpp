/*
 * Plays an HTTP proxy for tests: it reads a connection's first request, records it, checks the
 * login and then joins the client to the wanted server. onReadyRead() collects bytes until the
 * headers are complete and answers 407 or calls pipe(), which from then on copies bytes both ways.
 * Everything runs on signals in the owner's thread, so that thread must keep its event loop going.
 */
#include "LoopbackProxy.h"

#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

LoopbackProxy::LoopbackProxy(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackProxy::onNewConnection);
}

LoopbackProxy::~LoopbackProxy() = default;

quint16 LoopbackProxy::port() const
{
    return m_server->serverPort();
}

QString LoopbackProxy::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackProxy::requireLogin(const QByteArray &user, const QByteArray &password)
{
    // An empty user stores an empty value, which switches the login check off whatever the
    // password is.
    m_expectedAuthorization = user.isEmpty() ? QByteArray() : "Basic " + (user + ':' + password).toBase64();
}

void LoopbackProxy::onNewConnection()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // The unfinished request is kept on the socket itself, so clients connected at the same
        // time do not mix their bytes.
        client->setProperty("head", QByteArray());
        connect(client, &QTcpSocket::readyRead, this, [this, client] { onReadyRead(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void LoopbackProxy::onReadyRead(QTcpSocket *client)
{
    QByteArray head = client->property("head").toByteArray() + client->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        client->setProperty("head", head);
        return;
    }
    // From here on the client's bytes go to the server.
    disconnect(client, &QTcpSocket::readyRead, this, nullptr);
    const QList<QByteArray> lines = head.left(end).split('\n');
    Seen seen;
    seen.requestLine = lines.value(0).trimmed();
    for (const QByteArray &line : lines) {
        // Header names are matched in lower case, but the value is cut from the original line
        // because Base64 is case-sensitive.
        if (line.toLower().startsWith("proxy-authorization:"))
            seen.authorization = line.mid(line.indexOf(':') + 1).trimmed();
    }
    // Recorded before the login check, so refused requests are in the list too.
    m_seen.append(seen);
    if (!m_expectedAuthorization.isEmpty() && seen.authorization != m_expectedAuthorization) {
        client->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"kancelarija\"\r\n"
                      "Content-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    const QList<QByteArray> parts = seen.requestLine.split(' ');
    if (parts.value(0) == "CONNECT") {
        const QByteArray target = parts.value(1);
        const qsizetype colon = target.lastIndexOf(':');
        pipe(client, target.left(colon), quint16(target.mid(colon + 1).toUInt()), head.mid(end + 4), true);
        return;
    }
    // Absolute form to origin form; the Proxy-Authorization stays here.
    const QUrl url = QUrl::fromEncoded(parts.value(1));
    QByteArray forwarded = parts.value(0) + ' ' + url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + ' '
        + parts.value(2) + "\r\n";
    for (qsizetype k = 1; k < lines.size(); ++k) {
        if (!lines.at(k).toLower().startsWith("proxy-authorization:"))
            forwarded += lines.at(k) + '\n';
    }
    forwarded += "\r\n" + head.mid(end + 4);
    pipe(client, url.host().toLatin1(), quint16(url.port(80)), forwarded, false);
}

void LoopbackProxy::pipe(QTcpSocket *client, const QByteArray &host, quint16 port, const QByteArray &first, bool tunnel)
{
    // As a child of the client socket it is deleted along with it.
    auto *server = new QTcpSocket(client);
    connect(server, &QTcpSocket::connected, client, [=] {
        if (tunnel)
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        server->write(first);
        // Bytes that came in while the connection was being made were left unread by the handler
        // below, so they are fetched here, after the first part.
        if (client->bytesAvailable() > 0)
            server->write(client->readAll());
    });
    connect(server, &QTcpSocket::errorOccurred, client, [=](QAbstractSocket::SocketError error) {
        // The server closing its side is a normal end, handled by the disconnected signal; other
        // errors are answered 502.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        client->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
    });
    connect(server, &QTcpSocket::readyRead, client, [=] { client->write(server->readAll()); });
    connect(server, &QTcpSocket::disconnected, client, [=] { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::readyRead, server, [=] {
        if (server->state() == QAbstractSocket::ConnectedState)
            server->write(client->readAll());
    });
    connect(client, &QTcpSocket::disconnected, server, [=] { server->disconnectFromHost(); });
    server->connectToHost(QString::fromLatin1(host), port);
}
