#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QQueue>
#include <QString>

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
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    bool hangUp = false;   // close the connection without an answer
    bool silent = false;   // never answer (a dead server that accepted the connection)
};

// An HTTP/1.1 server on 127.0.0.1 inside the test process. It answers from
// routes by target (path and query, or path alone), then from a queue, else
// 404, and records every request.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"

    void route(const QByteArray &target, const CannedResponse &response);
    void enqueue(const CannedResponse &response);
    void clearRoutes();

    QList<RecordedRequest> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    // An address on which nothing listens, for refused connections.
    static QString refusedUrl();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);

    QTcpServer *m_server;
    QHash<QByteArray, CannedResponse> m_routes;
    QQueue<CannedResponse> m_queue;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
