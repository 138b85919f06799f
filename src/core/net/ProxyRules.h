#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <optional>

// One proxy server: where it is and, when its address carries them, the name
// and password it is logged in with.
struct ProxyServer
{
    enum class Kind { Http, Socks5 };

    Kind kind = Kind::Http;
    QString host;
    quint16 port = 0;
    QString user;
    QString password;

    // "host:port": how errors and logs name the proxy. Never the user or
    // the password.
    QString name() const;
    // The Proxy-Authorization value (Basic), empty without a user.
    QByteArray authorization() const;
    // What tells two proxies apart when connections are kept for reuse.
    QString key() const;

    bool operator==(const ProxyServer &other) const
    {
        return kind == other.kind && host == other.host && port == other.port && user == other.user
            && password == other.password;
    }
};

// Which proxy a request goes through, read as Linux programs read it:
// http_proxy for http addresses, https_proxy for https ones, all_proxy for
// both when the first is not set (each in lower or upper case, lower case
// first), and no_proxy for the hosts reached directly. The [Mreza] Proksi
// setting, when present, takes the place of the three proxy variables: a
// proxy address, or "bez" for none; no_proxy still applies.
class ProxyRules
{
public:
    ProxyRules() = default; // every request goes directly

    static ProxyRules fromEnvironment(const QProcessEnvironment &environment);

    // A proxy address as the variables and the setting write it:
    // "[scheme://][user[:password]@]host[:port]", scheme http (the default),
    // socks5 or socks5h; no port gives 1080. Nothing for any other text.
    static std::optional<ProxyServer> parseProxy(const QString &text);
    // Whether a setting value means "no proxy".
    static bool isNone(const QString &text);

    // The setting's proxy in place of the variables'; nothing: no proxy.
    void useSetting(const std::optional<ProxyServer> &proxy);

    // The proxy for `url`, nothing when it goes directly.
    std::optional<ProxyServer> proxyFor(const QUrl &url) const;

    // Whether a no_proxy list sends host:port directly: "*" every host; a
    // name matches itself and every name below it ("example.rs",
    // ".example.rs" and "*.example.rs" all match "www.example.rs"); an entry
    // with ":port" only that port; an address only itself, or with "/bits"
    // its network. Letter case does not matter.
    static bool bypasses(const QString &noProxy, const QString &host, int port);

    void setNoProxy(const QString &noProxy) { m_noProxy = noProxy; }

private:
    std::optional<ProxyServer> m_http;
    std::optional<ProxyServer> m_https;
    QString m_noProxy;
};
