#include "LoopbackServer.h"

#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

QByteArray RecordedRequest::path() const
{
    // "/spor?x=1" gives "/spor"; a target without a query is returned whole.
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    listen();
}

LoopbackServer::LoopbackServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent)
    : QObject(parent)
    , m_tls(true)
{
    auto *server = new QSslServer(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    server->setSslConfiguration(configuration);
    // QSslServer is a QTcpServer, so the rest of the code treats both kinds alike.
    m_server = server;
    listen();
}

void LoopbackServer::listen()
{
    m_server->listen(QHostAddress::LocalHost, 0);
    // Over TLS a connection is handed over once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackServer::onNewConnection);
}

LoopbackServer::~LoopbackServer() = default;

quint16 LoopbackServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackServer::baseUrl() const
{
    return (m_tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(port());
}

void LoopbackServer::route(const QByteArray &target, const CannedResponse &response)
{
    m_routes.insert(target, response);
}

void LoopbackServer::enqueue(const CannedResponse &response)
{
    // Each queued response is used once, in order, while a route keeps answering until it is
    // replaced or cleared.
    m_queue.enqueue(response);
}

void LoopbackServer::clearRoutes()
{
    m_routes.clear();
    m_queue.clear();
}

QString LoopbackServer::refusedUrl()
{
    // Bind a port, then free it: nothing listens there afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LoopbackServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackServer::closeConnections()
{
    // Works on a copy of the keys, because a socket may disconnect at once and its handler then
    // removes it from m_buffers.
    const QList<QTcpSocket *> sockets = m_buffers.keys();
    for (QTcpSocket *socket : sockets)
        socket->disconnectFromHost();
}

void LoopbackServer::onReadyRead(QTcpSocket *socket)
{
    m_buffers[socket] += socket->readAll();
    // Requests one after another on a kept connection.
    while (m_buffers.contains(socket)) {
        // Looked up again on each pass: answering may close the socket and remove its buffer,
        // which also ends the loop.
        QByteArray &buffer = m_buffers[socket];
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        RecordedRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        // A request without Content-Length counts as having no body.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // The buffer is left untouched here, so the request is parsed again from its start when
        // more bytes come.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // With headers of 40 bytes and a body of 10, 54 bytes go, and a following request then
        // starts at 0. This must come before answer(), after which the reference may no longer be
        // valid.
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);
        answer(socket, request);
    }
}

void LoopbackServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    CannedResponse response;
    // The full target is tried first, so a route for "/spor?x=1" wins over one for "/spor". The
    // queue serves only targets without a route, and 404 is the last resort.
    if (m_routes.contains(request.target))
        response = m_routes.value(request.target);
    else if (m_routes.contains(request.path()))
        response = m_routes.value(request.path());
    else if (!m_queue.isEmpty())
        response = m_queue.dequeue();
    else {
        response.status = 404;
        response.body = "Not found";
    }
    // The request is recorded but gets no answer, and the connection stays open, so the client
    // waits until it gives up.
    if (response.silent)
        return;
    if (response.hangUp) {
        socket->disconnectFromHost();
        return;
    }
    if (response.floodHeaders) {
        floodHeaders(socket);
        return;
    }
    // Only a plain answer of known length leaves the connection open.
    const bool keepOpen = m_keepAlive && response.raw.isEmpty() && !response.reset && response.dripMs == 0
        && !response.omitFinalChunk && response.announcedLength < 0;
    // A raw response is sent exactly as given, without a status line or headers added.
    const QByteArray bytes = response.raw.isEmpty() ? answerBytes(response, keepOpen) : response.raw;
    if (response.dripMs > 0) {
        drip(socket, bytes, response.dripMs, response.reset);
        return;
    }
    socket->write(bytes);
    if (!keepOpen)
        finish(socket, response.reset);
}

QByteArray LoopbackServer::answerBytes(const CannedResponse &response, bool keepAlive)
{
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    if (!response.contentType.isEmpty())
        reply += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &header : response.headers)
        reply += header.first + ": " + header.second + "\r\n";
    if (response.chunked) {
        reply += keepAlive ? "Transfer-Encoding: chunked\r\n\r\n" : "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        constexpr qsizetype ChunkSize = 16 * 1024;
        // A body of 40000 bytes goes out as chunks of 16384, 16384 and 7232 bytes, their sizes
        // written in hexadecimal as 4000, 4000 and 1c40. An empty body has no data chunk, only the
        // final one.
        for (qsizetype at = 0; at < response.body.size(); at += ChunkSize) {
            const QByteArray chunk = response.body.mid(at, ChunkSize);
            reply += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        // Without the final chunk the body has no proper end, and the client sees the connection
        // close in the middle of it.
        if (!response.omitFinalChunk)
            reply += "0\r\n\r\n";
        return reply;
    }
    // Any announced length from 0 up replaces the real one: 100 announced for a body of 10 leaves
    // the client 90 bytes short.
    const qint64 length = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
    reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
    reply += keepAlive ? "\r\n" : "Connection: close\r\n\r\n";
    reply += response.body;
    return reply;
}

// The blank line that ends the headers is never sent, so they go on for as long as the client
// stays connected. The timer belongs to the socket and goes with it.
void LoopbackServer::floodHeaders(QTcpSocket *socket)
{
    socket->write("HTTP/1.1 200 OK\r\n");
    auto *timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, count = 0]() mutable {
        // Keep a little ahead of the reader, never a mountain of it.
        if (socket->bytesToWrite() > 64 * 1024)
            return;
        QByteArray lines;
        for (int k = 0; k < 100; ++k)
            lines += "X-Flood-" + QByteArray::number(++count) + ": " + QByteArray(60, 'x') + "\r\n";
        socket->write(lines);
    });
    timer->start(0);
}

void LoopbackServer::drip(QTcpSocket *socket, const QByteArray &bytes, int intervalMs, bool reset)
{
    auto *timer = new QTimer(socket);
    // The lambda keeps its own copy of the bytes and its position, since the caller's are gone
    // when the timer fires. One byte leaves per tick, so 200 bytes at 50 ms take 10 seconds; the
    // next tick ends the connection.
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, reset, at = qsizetype(0)]() mutable {
        if (at < bytes.size()) {
            socket->write(bytes.mid(at++, 1));
            return;
        }
        timer->stop();
        finish(socket, reset);
    });
    timer->start(intervalMs);
}

void LoopbackServer::finish(QTcpSocket *socket, bool reset)
{
    if (!reset) {
        // disconnectFromHost() still sends what is waiting to be written before it closes.
        socket->disconnectFromHost();
        return;
    }
    // Once everything written has left, close with a reset (RST) instead
    // of an orderly end of the stream.
    const auto resetNow = [socket] {
        // Runs after each part written, so it waits until nothing is left; the state check keeps
        // it from acting on a socket already closed.
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
#ifdef Q_OS_UNIX
        // Lingering switched on with a time of zero makes the close send a reset.
        const linger immediately{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
#endif
        socket->abort();
    };
    // With nothing waiting, bytesWritten would not come, so the reset is made directly.
    if (socket->bytesToWrite() > 0)
        QObject::connect(socket, &QIODevice::bytesWritten, socket, resetNow);
    else
        resetNow();
}
