#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>

class QSslCertificate;
class QSslKey;
class QTcpServer;
class QTcpSocket;

struct RecordedRequest
{
    QByteArray method;
    QByteArray target;                  // path and query, as sent
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray path() const;            // target without the query
    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct CannedResponse
{
    CannedResponse() = default;
    CannedResponse(int status_, const QByteArray &contentType_, const QByteArray &body_ = QByteArray(),
                   const QList<QPair<QByteArray, QByteArray>> &headers_ = {}, bool hangUp_ = false,
                   bool silent_ = false)
        : status(status_), contentType(contentType_), body(body_), headers(headers_), hangUp(hangUp_), silent(silent_)
    {
    }

    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool hangUp = false;   // close the connection without an answer
    bool silent = false;   // never answer (a dead server that accepted the connection)

    // A broken or hostile server:
    QByteArray raw;              // these bytes in place of an answer built from the fields above
    qint64 announcedLength = -1; // Content-Length to announce in place of the body's own size
    bool chunked = false;        // the body in chunks, without a Content-Length
    bool omitFinalChunk = false; // a chunked body without its final zero-length chunk
    bool reset = false;          // end with a connection reset instead of an orderly close
    int dripMs = 0;              // the answer one byte every dripMs milliseconds
    bool floodHeaders = false;   // after the status line, header lines without end
};

// An HTTP/1.1 server on 127.0.0.1 inside the test process. It answers from
// routes by target (path and query, or path alone), then from a queue, else
// 404, and records every request. Each answer closes its connection, unless
// keep-alive is on: then answers of a known length leave it open for the
// next request.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);
    // The same over TLS with this certificate and key: baseUrl() is https.
    LoopbackServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent = nullptr);
    ~LoopbackServer() override;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT" (https with TLS)

    void route(const QByteArray &target, const CannedResponse &response);
    void enqueue(const CannedResponse &response);
    void clearRoutes();

    void setKeepAlive(bool keepAlive) { m_keepAlive = keepAlive; }
    // Connections accepted so far.
    int connectionCount() const { return m_connectionCount; }
    // Closes every open connection, as a server does with idle ones.
    void closeConnections();

    QList<RecordedRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // An address on which nothing listens, for refused connections.
    static QString refusedUrl();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    static QByteArray answerBytes(const CannedResponse &response, bool keepAlive = false);
    static void floodHeaders(QTcpSocket *socket);
    static void drip(QTcpSocket *socket, const QByteArray &bytes, int intervalMs, bool reset);
    static void finish(QTcpSocket *socket, bool reset);

    void listen();

    QTcpServer *m_server;
    bool m_tls = false;
    QHash<QByteArray, CannedResponse> m_routes;
    QQueue<CannedResponse> m_queue;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    bool m_keepAlive = false;
    int m_connectionCount = 0;
};
