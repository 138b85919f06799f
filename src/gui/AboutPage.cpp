#include "AboutPage.h"

#include "LinkLabel.h"
#include "base/Settings.h"
#include "UrlOpener.h"

#include <QLabel>

namespace {
QLabel *placeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

LinkLabel *placeLink(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new LinkLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}
} // namespace

AboutPage::AboutPage(Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TabSheet4"));
    placeLabel(this, "Label28", tr("Autor:"), 64, 32);
    placeLabel(this, "Label29", tr("e-mail:"), 64, 48);
    placeLabel(this, "Label30", tr("web:"), 64, 64);
    placeLabel(this, "Label31", tr("Forum gde možete postavljati pitanja,\ndavati predloge i prijavljivati greške:"),
               64, 80);
    placeLabel(this, "Label32", tr("Karvelin Tevrik"), 256, 32);
    connect(placeLink(this, "Label33", settings.authorEmail(), 256, 48), &LinkLabel::clicked, this,
            &AboutPage::Label33Click);
    connect(placeLink(this, "Label34", settings.authorWebSite(), 256, 64), &LinkLabel::clicked, this,
            &AboutPage::Label34Click);
    connect(placeLink(this, "Label35", settings.authorForum(), 256, 96), &LinkLabel::clicked, this,
            &AboutPage::Label35Click);
}

void AboutPage::Label33Click()
{
    UrlOpener::open(QUrl(QStringLiteral("mailto:") + m_settings.authorEmail()), UrlOpener::Allow::WebAndMail);
}

void AboutPage::Label34Click()
{
    UrlOpener::open(QUrl(m_settings.authorWebSite()));
}

void AboutPage::Label35Click()
{
    UrlOpener::open(QUrl(m_settings.authorForum()));
}
