#pragma once

#include "DialogHook.h"
#include "LoopbackServer.h"
#include "MainWindow.h"
#include "SampleRows.h"
#include "TestDatabase.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class DataModule;
class QTableView;
class Settings;

// The main window of a window test, on a fresh test database with a loopback
// server beside it. Made in init() and dropped in cleanup(); dropping it
// closes the window before the data module and the settings, takes away the
// dialog answer and the link handler, and restores the mouse cursor.
// Every link the window hands on is recorded instead of opened.
class GuiFixture
{
public:
    GuiFixture();
    ~GuiFixture();
    GuiFixture(const GuiFixture &) = delete;
    GuiFixture &operator=(const GuiFixture &) = delete;

    TestDatabase &database() { return m_db; }
    LoopbackServer &server() { return m_server; }

    // Shows the main window with settings that point at the test database,
    // plus the given "Section/Key" values, and waits until its start-up
    // (database, start-up offer, news views) has run.
    MainWindow &showWindow(const QMap<QString, QString> &extra = {});
    // Shows the main window with the settings file at `settingsPath`.
    MainWindow &showWindow(const QString &settingsPath);
    // Shows the main window with a settings file of its own whose database
    // (Putanja) is `location`, not the test database.
    MainWindow &showWindowOn(const QString &location);
    // Brings the page with this objectName ("TabSheet1" ... ) to the front.
    void showPage(const QString &name);

    // What showWindow() made; a test that asks before it fails.
    MainWindow &window() const;
    DataModule &data() const;
    Settings &settings() const;

    // The child of the window with this objectName and type. A missing one
    // fails the test on the spot (and ends the run: nothing after it could
    // be trusted), so no test goes on with a null pointer.
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        return find<T>(&window(), name);
    }
    template<typename T = QWidget>
    static T *find(const QObject *parent, const QString &name)
    {
        T *found = parent->findChild<T *>(name);
        if (!found)
            missing(parent, T::staticMetaObject.className(), name);
        return found;
    }

    // The links the window handed on, in order.
    QList<QUrl> openedUrls() const { return m_opened; }
    void clearOpenedUrls() { m_opened.clear(); }

    // Rows stored through a connection of their own, as another
    // installation would store them.
    void importRateList(const QString &file);
    void insertRate(const SampleRows::Rate &rate);
    void insertNews(const QString &table, const SampleRows::News &item);
    void storeDirectoryRows(const SampleRows::DirectoryRows &rows);

    // The kinds of the boxes shown so far, in order.
    static QStringList shownKinds();
    // A date as the window shows it in lists and labels.
    static QString shortDate(const QDate &date);
    // The rows a grid shows, in its order, each as its cells' texts.
    static QList<QStringList> gridRows(const QTableView *grid);

private:
    [[noreturn]] static void missing(const QObject *parent, const char *type, const QString &name);

    TestDatabase m_db;
    LoopbackServer m_server;
    QTemporaryDir m_settingsDir;
    QList<QUrl> m_opened;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataModule> m_data;
    std::unique_ptr<MainWindow> m_window;
};
