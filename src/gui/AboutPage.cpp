#include "AboutPage.h"

#include "LinkLabel.h"
#include "base/Settings.h"
#include "storage/DatabaseConnection.h"
#include "UrlOpener.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {
// From the value column to a little short of the page's right edge.
constexpr int ValueWidth = 527;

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
// A value the user may want to copy into a mail or a report: selectable and
// scrolled rather than cut when a path is longer than the page is wide.
QLineEdit *placeValue(QWidget *parent, const char *name, int left, int top)
{
    auto *value = new QLineEdit(parent);
    value->setObjectName(QString::fromLatin1(name));
    value->setReadOnly(true);
    value->setFrame(false);
    // It reads as the labels beside it: the page's colour behind the text.
    QPalette colours = value->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    value->setPalette(colours);
    value->setGeometry(left, top - 2, ValueWidth, value->fontMetrics().height() + 4);
    return value;
}

void showValue(QLineEdit *value, const QString &text)
{
    value->setText(text);
    value->setCursorPosition(0);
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

    // What a report of a fault needs: which program and which files.
    placeLabel(this, "Label36", tr("Verzija:"), 64, 128);
    placeLabel(this, "Label37", tr("Baza podataka:"), 64, 148);
    placeLabel(this, "Label38", tr("Datoteka podešavanja:"), 64, 168);
    showValue(placeValue(this, "lVerzija", 256, 128), QStringLiteral(KURS_VERSION));
    m_database = placeValue(this, "lBaza", 256, 148);
    m_settingsFile = placeValue(this, "lPodesavanja", 256, 168);
    showFiles();
}

void AboutPage::showFiles()
{
    // A server is named by host:port/database: the password stays in the setting.
    showValue(m_database, DatabaseConnection::placeName(m_settings.databasePath()));
    showValue(m_settingsFile, QDir::toNativeSeparators(m_settings.filePath()));
}

void AboutPage::showEvent(QShowEvent *event)
{
    // The database may have been changed since ("Promeni putanju ka bazi").
    showFiles();
    QWidget::showEvent(event);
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
