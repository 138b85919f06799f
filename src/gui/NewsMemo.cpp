/*
 * Passes each clicked link to UrlOpener with web addresses allowed, and answers every resource
 * request of the displayed text with nothing.
 */
#include "NewsMemo.h"

#include "UrlOpener.h"

NewsMemo::NewsMemo(QWidget *parent)
    : QTextBrowser(parent)
{
    // Otherwise QTextBrowser would also try to load the clicked address itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { UrlOpener::open(url, UrlOpener::Allow::Web); });
}

QVariant NewsMemo::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    return QVariant();
}
