#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

// An HTTP proxy on 127.0.0.1 inside the test process, as an office has one:
// a request in absolute form is passed on to its server, CONNECT opens a
// tunnel, and with a login set anything without that Proxy-Authorization
// is answered 407. It records the first line and the Proxy-Authorization
// of every request it is asked. After its first request a connection is a
// plain pipe between the two sides.
class LoopbackProxy : public QObject
{
    Q_OBJECT
public:
    struct Seen
    {
        QByteArray requestLine;   // "GET http://127.0.0.1:1234/x HTTP/1.1"
        QByteArray authorization; // Proxy-Authorization as sent
    };

    explicit LoopbackProxy(QObject *parent = nullptr);
    ~LoopbackProxy() override;

    quint16 port() const;
    QString url() const; // "http://127.0.0.1:PORT"

    // Asks for this user and password (Basic), or nothing when empty.
    void requireLogin(const QByteArray &user, const QByteArray &password);

    QList<Seen> seen() const { return m_seen; }

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *client);
    void pipe(QTcpSocket *client, const QByteArray &host, quint16 port, const QByteArray &first, bool tunnel);

    QTcpServer *m_server;
    QByteArray m_expectedAuthorization;
    QList<Seen> m_seen;
};
