/*
 * Checks an address's scheme and host, then passes it to the handler if one is set, otherwise to
 * the desktop.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl &)> testHandler;
}

namespace UrlOpener {

bool open(const QUrl &url, Allow allow)
{
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    const bool mail = scheme == QLatin1String("mailto") && allow == Allow::WebAndMail;
    // A mailto address has no host, so an empty host rules out web addresses only.
    if (!url.isValid() || (!web && !mail) || (web && url.host().isEmpty()))
        return false;
    if (testHandler)
        testHandler(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

void setHandler(const std::function<void(const QUrl &)> &handler)
{
    testHandler = handler;
}

} // namespace UrlOpener
