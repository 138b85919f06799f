#pragma once

#include <QWidget>
#include <memory>

class AboutPage;
class DataModule;
class DeferredPage;
class DirectoryPage;
class HistoryPage;
class NewsPage;
class QTabWidget;
class RatesPage;
class Settings;
class WindowKeyFilter;
class WindowState;

// The main window: its pages, the keyboard rules and the database connection.
// Its start-up (database, start-up offer, news views) runs when it is first
// shown, before it is drawn; the pages no view needs at start-up are made
// when first shown.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~MainWindow() override;

    static const char *const Title;

    // Opens the database the settings name in `data` ahead of the window's
    // start-up, which takes it (or reports its failure) when it connects.
    static void openDatabaseAhead(const Settings &settings, DataModule &data);

    // Reopens the database named by the settings and refills the "Kurs" page;
    // returns whether that worked. A failure shows "Ne mogu da ostvarim
    // konekciju ka bazi." with the database's own error on a second line.
    // A missing file is made only at the default location.
    bool ConnectDatabase();
    // Lets the user pick another database file, stores it and reconnects. A
    // name of a file that does not exist makes a new database when the user
    // confirms it.
    void bPutanjaClick();
    void PageControl1Change(int index);

    RatesPage *ratesPage() const { return m_ratesPage; }
    // Pages made when first shown: asking for one makes it now. Each is held
    // by the tab's page, which carries its name.
    NewsPage *newsPage();
    DirectoryPage *directoryPage();
    HistoryPage *historyPage();
    AboutPage *aboutPage();

    // Whether the start-up of the first show (database, start-up offer,
    // news views) has run; startUpFinished() says when it has.
    bool startUpDone() const { return m_startUpDone; }

Q_SIGNALS:
    void startUpFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void startUp();
    void FormShow();
    void FormClose();
    bool connectDatabase(bool newFileConfirmed);
    void showConnectionFailure(const QString &location, const QString &cause);
    // "Vesti B92 (12)" on the news tab, or "Vesti B92" when nothing is new.
    void showUnreadCount(int count);
    // Shows the page `step` pages on (-1: the one before), round the ends.
    void turnPage(int step);

    Settings &m_settings;
    DataModule &m_data;
    QTabWidget *m_pages;
    RatesPage *m_ratesPage;
    DeferredPage *m_newsSheet;
    NewsPage *m_newsPage = nullptr;
    DeferredPage *m_directorySheet;
    DirectoryPage *m_directoryPage = nullptr;
    DeferredPage *m_historySheet;
    HistoryPage *m_historyPage = nullptr;
    DeferredPage *m_aboutSheet;
    AboutPage *m_aboutPage = nullptr;
    WindowState *m_state;
    bool m_shown = false;
    bool m_startUpDone = false;
    std::unique_ptr<WindowKeyFilter> m_keys;
};
