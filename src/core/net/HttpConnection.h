#pragma once

#include "net/ProxyRules.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <optional>

class QTcpSocket;

// One connection to a server, directly or through a proxy, ready to carry
// HTTP requests one after another: the socket, the TLS handshake and the
// proxy's part (a CONNECT tunnel for https through an http proxy; plain
// http is sent to the proxy itself in absolute form; a SOCKS 5 proxy is
// the socket's own). Until it is ready a failure names the party that
// failed, the proxy or the server.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Unopened, Connecting, ProxyHandshake, TlsHandshake, Ready, Closed };

    // `origin` gives scheme, host and port; `tls` is used for https.
    HttpConnection(const QUrl &origin, const std::optional<ProxyServer> &proxy, const QSslConfiguration &tls,
                   QObject *parent = nullptr);
    ~HttpConnection() override;

    // The pool's key for a connection to `origin` through `proxy`.
    static QString keyFor(const QUrl &origin, const std::optional<ProxyServer> &proxy);
    QString key() const { return m_key; }

    void open();
    Phase phase() const { return m_phase; }
    bool isReady() const;

    // Plain http through an http proxy: requests go to the proxy in
    // absolute form and carry the proxy's authorization.
    bool forwardsToProxy() const;
    const std::optional<ProxyServer> &proxy() const { return m_proxy; }

    void write(const QByteArray &bytes);
    QByteArray readAll();
    void close();

    // Why the connection failed, once failed() is emitted.
    QString errorMessage() const { return m_errorMessage; }
    // What a transfer that ran out of time in the current phase says;
    // `answerStarted` once bytes of the answer have arrived.
    QString timeoutMessage(bool answerStarted) const;

Q_SIGNALS:
    void ready();
    void readyRead();
    // The other side ended a ready connection (an orderly close or a reset).
    void closed();
    // Opening failed, or a ready connection broke otherwise than by a close.
    void failed();

private:
    void onConnected();
    void onReadyRead();
    void onError(int socketError);
    void onDisconnected();
    void readProxyAnswer();
    void startTls();
    void becomeReady();
    void fail(const QString &message);

    QString serverName() const;

    QUrl m_origin;
    bool m_secure;
    std::optional<ProxyServer> m_proxy;
    QSslConfiguration m_tls;
    QString m_key;
    QTcpSocket *m_socket = nullptr;
    Phase m_phase = Phase::Unopened;
    QByteArray m_proxyAnswer;
    QList<QSslError> m_sslErrors;
    QString m_errorMessage;
};
