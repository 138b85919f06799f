#pragma once

#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "net/HttpResponseReader.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class ConnectionPool;
class HttpConnection;

// One request in flight, made by HttpClient::start() (or waited for by its
// get() and post()). finished() comes exactly once, from the event loop,
// unless abort() comes first; then succeeded() and response(), or
// errorMessage(), say how it ended.
//
// The time-out bounds the whole transfer, from the name lookup to the last
// byte. Only a whole answer with a success status succeeds: one that ends
// where its Content-Length or its final zero-length chunk says (or, with
// neither, where the server closes). Redirections are not followed. A kept
// connection the server closed before a byte of the answer is tried once
// more on a new one.
class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    struct Limits
    {
        int timeoutMs = 30000;
        qint64 maxBytes = 0;
        QString maxBytesSetting;
    };

    HttpTransfer(ConnectionPool *pool, const HttpRequest &request, const Limits &limits, QObject *parent = nullptr);
    ~HttpTransfer() override;

    // Sends the request; HttpClient does this.
    void begin();

    const HttpRequest &request() const { return m_request; }
    bool isFinished() const { return m_finished; }
    bool succeeded() const { return m_finished && m_errorMessage.isEmpty(); }
    // The Serbian sentence of a failed transfer, naming the server or the proxy.
    QString errorMessage() const { return m_errorMessage; }
    const HttpResponse &response() const { return m_response; }

    // Stops at once: the connection is closed and finished() does not come.
    void abort();

Q_SIGNALS:
    void finished();

private:
    void useConnection(HttpConnection *connection);
    void send();
    void onReadyRead();
    void onClosed();
    void onFailed();
    void onDeadline();
    bool retryOnFreshConnection();
    void answerEnded();
    void finish(const QString &errorMessage);
    void finishLater(const QString &errorMessage);
    void releaseConnection(bool keep);
    QByteArray requestBytes() const;

    QPointer<ConnectionPool> m_pool;
    HttpRequest m_request;
    Limits m_limits;
    QString m_server;
    HttpResponseReader m_reader;
    QTimer m_deadline;
    QPointer<HttpConnection> m_connection;
    bool m_reused = false;
    bool m_retried = false;
    bool m_finished = false;
    HttpResponse m_response;
    QString m_errorMessage;
};
