/*
 * Builds and tears down the main window for window tests, together with the settings and data
 * module it works on. showWindow() must come before window(), data(), settings() or child(), which
 * otherwise end the run through qFatal(). The row helpers write to the test database through a
 * short-lived connection of their own, apart from the window's. Dialog records, the link handler
 * and the override cursor are global to the process, so the destructor resets them for the next
 * test.
 */
#include "GuiFixture.h"

#include "base/IniFile.h"

#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DisplayFormat.h"
#include "base/Settings.h"
#include "UrlOpener.h"

#include <QApplication>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

GuiFixture::GuiFixture()
{
    DialogHook::clearShown();
    UrlOpener::setHandler([this](const QUrl &url) { m_opened << url; });
}

GuiFixture::~GuiFixture()
{
    // The window holds on to the data module and the settings it was built with, so it goes first.
    m_window.reset();
    m_data.reset();
    m_settings.reset();
    DialogHook::uninstall();
    DialogHook::clearShown();
    // An answer that no dialog used would otherwise be taken by the first file dialog of a later
    // test.
    if (DialogHook::hasNextOpenFileName())
        DialogHook::takeNextOpenFileName();
    // The handler captures this fixture, so it must not outlive it.
    UrlOpener::setHandler(nullptr);
    // Override cursors form a stack and each restore removes one, so it repeats until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

MainWindow &GuiFixture::showWindow(const QMap<QString, QString> &extra)
{
    return showWindow(m_db.writeSettings(extra));
}

MainWindow &GuiFixture::showWindow(const QString &settingsPath)
{
    // A second call in the same test drops the old window first; only then may the settings it
    // refers to be replaced.
    m_window.reset();
    m_data.reset();
    m_settings = std::make_unique<Settings>(settingsPath);
    m_data = std::make_unique<DataModule>();
    // As the program starts: the database opens while the window is made.
    MainWindow::openDatabaseAhead(*m_settings, *m_data);
    m_window = std::make_unique<MainWindow>(*m_settings, *m_data);
    m_window->show();
    // The start-up runs in the first show: a test starts from the window as
    // the user finds it then.
    if (!m_window->startUpDone())
        qFatal("the main window did not finish its start-up");
    return *m_window;
}

MainWindow &GuiFixture::showWindowOn(const QString &location)
{
    const QString settingsPath = m_settingsDir.filePath(QStringLiteral("kurs.ini"));
    IniFile(settingsPath).setValue(QStringLiteral("Putanja"), QStringLiteral("Putanja"), location);
    return showWindow(settingsPath);
}

void GuiFixture::showPage(const QString &name)
{
    // child() never returns null, so a wrong page name ends the run here instead of leaving the
    // old page in front.
    child<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentWidget(child<QWidget>(name));
}

MainWindow &GuiFixture::window() const
{
    if (!m_window)
        qFatal("the test asks for the main window before showWindow()");
    return *m_window;
}

DataModule &GuiFixture::data() const
{
    if (!m_data)
        qFatal("the test asks for the data module before showWindow()");
    return *m_data;
}

Settings &GuiFixture::settings() const
{
    if (!m_settings)
        qFatal("the test asks for the settings before showWindow()");
    return *m_settings;
}

void GuiFixture::missing(const QObject *parent, const char *type, const QString &name)
{
    // qFatal() does not return, which is what lets find() hand back its pointer without a further
    // check.
    qFatal("%s has no child %s named \"%s\"", qPrintable(parent->objectName()), type, qPrintable(name));
}

void GuiFixture::importRateList(const QString &file)
{
    DatabaseConnection connection(m_db.location());
    SampleRows::importRateList(connection.database(), file);
}

void GuiFixture::insertRate(const SampleRows::Rate &rate)
{
    DatabaseConnection connection(m_db.location());
    SampleRows::insertRate(connection.database(), rate);
}

void GuiFixture::insertNews(const QString &table, const SampleRows::News &item)
{
    DatabaseConnection connection(m_db.location());
    SampleRows::insertNews(connection.database(), table, item);
}

void GuiFixture::storeDirectoryRows(const SampleRows::DirectoryRows &rows)
{
    DatabaseConnection connection(m_db.location());
    SampleRows::storeDirectoryRows(connection.database(), connection.backend(), rows);
}

QStringList GuiFixture::shownKinds()
{
    QStringList kinds;
    for (const ShownDialog &dialog : DialogHook::shown())
        kinds << dialog.kind;
    return kinds;
}

QString GuiFixture::shortDate(const QDate &date)
{
    return DisplayFormat::date(date);
}

QList<QStringList> GuiFixture::gridRows(const QTableView *grid)
{
    // Reads the grid's model, not its painted cells, so hidden columns are included and a sorting
    // proxy's order is kept.
    const QAbstractItemModel *model = grid->model();
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row.append(model->index(r, c).data().toString());
        rows.append(row);
    }
    return rows;
}
