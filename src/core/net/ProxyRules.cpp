/*
 * Decides which proxy, if any, a request goes through. Proxy addresses from the environment or a
 * setting pass through one parser into one slot for http and one for https; a lookup picks the
 * slot by the URL's scheme and then lets the no_proxy list veto it. That list stays raw text and
 * is taken apart at lookup time, so a setting can replace the slots without touching it.
 */
#include "net/ProxyRules.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The variable in lower case, else in upper case; empty counts as unset.
QString variable(const QProcessEnvironment &environment, const QString &name)
{
    // Trimming comes before the test, so a lower-case variable holding only spaces also gives way
    // to the upper-case one.
    const QString lower = environment.value(name).trimmed();
    if (!lower.isEmpty())
        return lower;
    return environment.value(name.toUpper()).trimmed();
}

// The port of a no_proxy entry split off, -1 when it has none.
QString splitPort(const QString &entry, int *port)
{
    *port = -1;
    // Brackets mark an IPv6 address: "[::1]:8080" gives "::1" and port 8080, while a missing "]"
    // returns the entry whole.
    if (entry.startsWith(u'[')) {
        const qsizetype close = entry.indexOf(u']');
        if (close < 0)
            return entry;
        const QString rest = entry.mid(close + 1);
        if (rest.startsWith(u':')) {
            bool ok = false;
            const int value = rest.mid(1).toInt(&ok);
            if (ok)
                *port = value;
        }
        return entry.mid(1, close - 1);
    }
    // A bare IPv6 address has several colons and no port.
    if (entry.count(u':') != 1)
        return entry;
    const qsizetype colon = entry.indexOf(u':');
    bool ok = false;
    const int value = entry.mid(colon + 1).toInt(&ok);
    if (ok)
        *port = value;
    return entry.left(colon);
}

} // namespace

QString ProxyServer::name() const
{
    // An IPv6 host has colons of its own, so brackets set the port apart: "::1" with 3128 shows as
    // "[::1]:3128".
    const QString shown = host.contains(u':') ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return shown + QLatin1Char(':') + QString::number(port);
}

QByteArray ProxyServer::authorization() const
{
    if (user.isEmpty())
        return QByteArray();
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

QString ProxyServer::key() const
{
    // The password stays out of the key: it is never shown, but a key may be.
    return (kind == Kind::Socks5 ? QStringLiteral("socks5://") : QStringLiteral("http://")) + user
        + QLatin1Char('@') + name();
}

ProxyRules ProxyRules::fromEnvironment(const QProcessEnvironment &environment)
{
    ProxyRules rules;
    const QString all = variable(environment, QStringLiteral("all_proxy"));
    const QString http = variable(environment, QStringLiteral("http_proxy"));
    const QString https = variable(environment, QStringLiteral("https_proxy"));
    // all_proxy steps in only for an empty variable; one that is filled but does not parse leaves
    // its scheme without a proxy.
    rules.m_http = parseProxy(http.isEmpty() ? all : http);
    rules.m_https = parseProxy(https.isEmpty() ? all : https);
    rules.m_noProxy = variable(environment, QStringLiteral("no_proxy"));
    return rules;
}

std::optional<ProxyServer> ProxyRules::parseProxy(const QString &text)
{
    QString address = text.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    // Without a scheme, "proxy.lan:3128" would parse as scheme "proxy.lan" and path "3128", so the
    // default goes in first.
    if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("http://"));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    ProxyServer proxy;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http"))
        proxy.kind = ProxyServer::Kind::Http;
    else if (scheme == QLatin1String("socks5") || scheme == QLatin1String("socks5h"))
        proxy.kind = ProxyServer::Kind::Socks5;
    else
        return std::nullopt;
    // A proxy address names a server, not a page, so a path beyond a lone slash is refused.
    const QString path = url.path();
    if (!path.isEmpty() && path != QLatin1String("/"))
        return std::nullopt;
    proxy.host = url.host();
    const int port = url.port(1080);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    proxy.port = quint16(port);
    // Percent-escapes are undone here, so a password written "p%40ss" is kept as "p@ss".
    proxy.user = url.userName(QUrl::FullyDecoded);
    proxy.password = url.password(QUrl::FullyDecoded);
    return proxy;
}

bool ProxyRules::isNone(const QString &text)
{
    return text.trimmed().compare(QLatin1String("bez"), Qt::CaseInsensitive) == 0;
}

void ProxyRules::useSetting(const std::optional<ProxyServer> &proxy)
{
    m_http = proxy;
    m_https = proxy;
}

std::optional<ProxyServer> ProxyRules::proxyFor(const QUrl &url) const
{
    const bool secure = url.scheme() == QLatin1String("https");
    const std::optional<ProxyServer> &proxy = secure ? m_https : m_http;
    // The port matters to entries such as "example.rs:8080"; a URL without one counts as 443 or 80
    // by its scheme.
    if (!proxy || bypasses(m_noProxy, url.host(), url.port(secure ? 443 : 80)))
        return std::nullopt;
    return proxy;
}

bool ProxyRules::bypasses(const QString &noProxy, const QString &host, int port)
{
    QString name = host.trimmed().toLower();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    while (name.endsWith(u'.'))
        name.chop(1);
    if (name.isEmpty())
        return false;
    // Null for a host name, as nothing is resolved here; this picks between the two ways of
    // matching below.
    const QHostAddress address(name);
    const QStringList entries = noProxy.toLower().split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &raw : entries) {
        if (raw == QLatin1String("*"))
            return true;
        int entryPort = -1;
        QString entry = splitPort(raw, &entryPort);
        if (entryPort >= 0 && entryPort != port)
            continue;
        if (entry.startsWith(QLatin1String("*.")))
            entry.remove(0, 2);
        else if (entry.startsWith(u'.'))
            entry.remove(0, 1);
        while (entry.endsWith(u'.'))
            entry.chop(1);
        if (entry.isEmpty())
            continue;
        if (!address.isNull()) {
            if (entry.contains(u'/')) {
                const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(entry);
                if (!subnet.first.isNull() && address.isInSubnet(subnet))
                    return true;
                continue;
            }
            const QHostAddress other(entry);
            if (!other.isNull() && other.isEqual(address))
                return true;
            continue;
        }
        if (name == entry || name.endsWith(QLatin1Char('.') + entry))
            return true;
    }
    return false;
}
