#pragma once

#include "net/ProxyRules.h"
#include "net/TlsTrust.h"

#include <QList>
#include <QObject>
#include <QUrl>

class HttpConnection;

// The connections of one client: a transfer takes an idle kept-alive one to
// the same server through the same proxy when there is one, else a new one,
// and gives it back when its answer ended cleanly. Several transfers at once
// each have a connection of their own. An idle connection the server closes,
// or on which anything arrives unasked, is dropped.
class ConnectionPool : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxIdle = 8;

    ConnectionPool(const ProxyRules &proxy, const TlsTrust &trust, QObject *parent = nullptr);
    ~ConnectionPool() override;

    // A ready idle connection for `url`, else a new one not yet opened.
    // With `fresh`, always a new one. The pool stays the owner.
    HttpConnection *take(const QUrl &url, bool fresh = false);
    // Back to the idle ones when it can carry another request, else closed.
    void giveBack(HttpConnection *connection);
    // Closed and let go.
    void discard(HttpConnection *connection);

    const ProxyRules &proxyRules() const { return m_proxy; }

private:
    void dropIdle(HttpConnection *connection);

    ProxyRules m_proxy;
    TlsTrust m_trust;
    QList<HttpConnection *> m_idle; // oldest first
};
