#include "MainWindow.h"

#include "AboutPage.h"
#include "DatabaseFileDialog.h"
#include "Application.h"
#include "DataModule.h"
#include "DeferredPage.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "DirectoryPage.h"
#include "FixedTextFit.h"
#include "HistoryPage.h"
#include "base/KursError.h"
#include "NewsPage.h"
#include "rates/RateLookup.h"
#include "RatesPage.h"
#include "base/Settings.h"
#include "UiFonts.h"
#include "WindowKeyFilter.h"
#include "WindowState.h"
#include "YUMessageDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The first line is the one the user knows; the second says which database
// failed and why (a URL is shown without its password). The log keeps the
// cause for a report from the field, with the database's address in its
// shown form: a password written into the setting never reaches it.
void reportConnectionFailure(const QString &location, const QString &cause)
{
    QString logged = cause;
    if (!location.isEmpty())
        logged.replace(location, DatabaseConnection::displayLocation(location));
    qWarning("Ne mogu da ostvarim konekciju ka bazi: %s", qUtf8Printable(logged));
    Application::showPlainBox(
        QCoreApplication::translate("MainWindow", "Upozorenje"),
        QCoreApplication::translate("MainWindow", "Ne mogu da ostvarim konekciju ka bazi.\n%1").arg(cause));
}

int connectTimeoutSeconds(const Settings &settings)
{
    return settings.transferTimeoutMs() / 1000;
}
} // namespace

const char *const MainWindow::Title = QT_TRANSLATE_NOOP("MainWindow", "Tevrik Karvelin - Kurs Narodne banke Srbije");

MainWindow::MainWindow(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr(Title));
    setFont(arialFont(11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_ratesPage = new RatesPage(settings, data);
    // The other pages are made when first shown: none of them is seen at
    // start-up, and they hold nothing another page needs. The news page's
    // tab counts the unread items before the page is made (below).
    m_newsSheet = new DeferredPage(QStringLiteral("TabSheet2"), [this](QWidget *sheet) {
        m_newsPage = new NewsPage(m_settings, m_data, sheet);
        connect(m_newsPage, &NewsPage::unreadCountChanged, this, &MainWindow::showUnreadCount);
        m_newsPage->followNewsView();
        return m_newsPage;
    });
    m_directorySheet = new DeferredPage(QStringLiteral("TabSheet3"), [this](QWidget *sheet) {
        m_directoryPage = new DirectoryPage(m_settings, m_data, sheet);
        // Moving through the directory grid refreshes the news page's time label too.
        if (auto *directoryGrid = m_directoryPage->findChild<QTableView *>(QStringLiteral("DBGrid3"))) {
            connect(directoryGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
                if (m_newsPage)
                    m_newsPage->adsB92VestiAfterScroll();
            });
        }
        return m_directoryPage;
    });
    m_historySheet = new DeferredPage(QStringLiteral("TabSheet5"), [this](QWidget *sheet) {
        m_historyPage = new HistoryPage(m_settings, m_data, sheet);
        connect(m_historyPage, &HistoryPage::ratesChanged, this, &MainWindow::ConnectDatabase);
        // Whether the database has opened yet or not, the page reads the
        // rates when it shows, as after any reconnection.
        m_historyPage->markStale();
        return m_historyPage;
    });
    m_aboutSheet = new DeferredPage(QStringLiteral("TabSheet4"), [this](QWidget *sheet) {
        m_aboutPage = new AboutPage(m_settings, sheet);
        return m_aboutPage;
    });
    // A page made later takes the sizes its splitters were left with.
    for (DeferredPage *sheet : {m_newsSheet, m_directorySheet, m_historySheet, m_aboutSheet})
        connect(sheet, &DeferredPage::made, this, [this](QWidget *contents) { m_state->watchSplitters(contents); });
    m_pages->addTab(m_ratesPage, tr("Kurs"));
    m_pages->addTab(m_newsSheet, tr("Vesti B92"));
    m_pages->addTab(m_directorySheet, tr("Imenik Srbije"));
    m_pages->addTab(m_historySheet, tr("Istorija kursa"));
    m_pages->addTab(m_aboutSheet, tr("O programu"));
    m_pages->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::PageControl1Change);

    connect(m_ratesPage, &RatesPage::pathChangeRequested, this, &MainWindow::bPutanjaClick);
    connect(m_ratesPage, &RatesPage::closeRequested, this, &QWidget::close);
    connect(m_ratesPage, &RatesPage::refreshRequested, this, &MainWindow::ConnectDatabase);
    // The news tab says how many items are new; the news page counts them
    // once it is made.
    connect(&m_data, &DataModule::newsViewReset, this, [this] {
        if (!m_newsPage)
            showUnreadCount(NewsPage::storedUnreadCount(m_data));
    });

    // 823 x 565 outside on the reference desktop: the client area below is
    // that less the frame and the title bar.
    resize(807, 527);
    // A deferred page fits its contents when it makes them.
    FixedTextFit::fitWhenShown(m_ratesPage);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(823 / 2, 565 / 2));
    }

    // Where the user left the window last time, if it is still on a screen.
    m_state = new WindowState(settings, this, m_pages);
    m_state->restore();

    // Enter moves on as Tab does; Escape closes the window; Ctrl+Tab and
    // Ctrl+PgDn turn the page from whichever control has the focus.
    m_keys = std::make_unique<WindowKeyFilter>(
        this, [this] { focusNextPrevChild(true); }, [this] { close(); }, [this](int step) { turnPage(step); });

    // The tab control places its pages only once it shows, after it has
    // shown them: the page the window opens on waits for that, so it is made
    // and its texts fitted in its final size (see showEvent).
    m_pages->currentWidget()->hide();
}

NewsPage *MainWindow::newsPage()
{
    m_newsSheet->contents();
    return m_newsPage;
}

void MainWindow::showUnreadCount(int count)
{
    m_pages->setTabText(m_pages->indexOf(m_newsSheet), count > 0 ? tr("Vesti B92 (%1)").arg(count) : tr("Vesti B92"));
}

DirectoryPage *MainWindow::directoryPage()
{
    m_directorySheet->contents();
    return m_directoryPage;
}

HistoryPage *MainWindow::historyPage()
{
    m_historySheet->contents();
    return m_historyPage;
}

AboutPage *MainWindow::aboutPage()
{
    m_aboutSheet->contents();
    return m_aboutPage;
}

void MainWindow::turnPage(int step)
{
    const int count = m_pages->count();
    m_pages->setCurrentIndex((m_pages->currentIndex() + step + count) % count);
    // The focus goes where the user left it on that page, else to the
    // page's first control, so the keyboard goes on working there.
    QWidget *page = m_pages->currentWidget();
    QWidget *target = page->focusWidget();
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        for (QWidget *next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
            if (page->isAncestorOf(next) && next->isVisible() && next->isEnabled()
                && (next->focusPolicy() & Qt::TabFocus)) {
                target = next;
                break;
            }
        }
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
    else
        m_pages->tabBar()->setFocus(Qt::TabFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        m_pages->currentWidget()->show();
        // Before the window is drawn, so that every question of the
        // start-up is seen before the window.
        startUp();
    }
}

void MainWindow::startUp()
{
    // Done also when an error leaves the start-up (the window opens all the
    // same).
    const auto finished = qScopeGuard([this] {
        m_startUpDone = true;
        Q_EMIT startUpFinished();
    });
    FormShow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void MainWindow::FormShow()
{
    // Numbers never follow the locale (our own conversions use "." and ","),
    // so no process-wide format needs changing here.
    const bool connected = ConnectDatabase();
    try {
        // The offer is for a database that opened and has no rates, never
        // for one that could not be reached.
        if (connected && m_ratesPage->runStartUpOffer())
            ConnectDatabase();
        if (m_data.isOpen()) {
            m_data.openNewsView();
            m_data.openRtsView();
        }
    } catch (const KursError &error) {
        // Like any handler's failure: the box, then the window opens all the same.
        Application::showErrorBox(error.message());
    }
}

void MainWindow::FormClose()
{
    m_state->save();
    m_data.close();
}

void MainWindow::PageControl1Change(int)
{
    if (m_data.isOpen() && !m_data.newsViewOpen())
        m_data.openNewsView();
}

void MainWindow::openDatabaseAhead(const Settings &settings, DataModule &data)
{
    try {
        const QString path = settings.databasePath();
        data.openAhead(path, DatabaseConnection::openModeFor(path, settings.defaultDatabasePath(), false),
                       connectTimeoutSeconds(settings));
    } catch (const KursError &) {
        // No database named: the start-up says so when it connects.
    }
}

bool MainWindow::ConnectDatabase()
{
    return connectDatabase(false);
}

bool MainWindow::connectDatabase(bool newFileConfirmed)
{
    m_ratesPage->setDecimalPlacesText(m_settings.decimalPlaces());
    // Whether the database opens again or fails, the history shown is old.
    if (m_historyPage)
        m_historyPage->markStale();
    QString path;
    try {
        path = m_settings.databasePath();
        m_data.open(path, DatabaseConnection::openModeFor(path, m_settings.defaultDatabasePath(), newFileConfirmed),
                    connectTimeoutSeconds(m_settings));
        const QSqlDatabase db = m_data.database();
        const RateLookup::Currencies currencies = RateLookup::currencies(db, m_data.backend());
        m_ratesPage->fillLists(currencies.codes, currencies.countries, RateLookup::storedDays(db, m_data.backend()));
        m_ratesPage->openRateView();
        m_ratesPage->showCurrencyCode(QStringLiteral("EUR"));
        m_ratesPage->showDatabaseOpen();
        return true;
    } catch (const KursError &error) {
        showConnectionFailure(path, error.message());
    } catch (const std::exception &error) {
        showConnectionFailure(path, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void MainWindow::showConnectionFailure(const QString &location, const QString &cause)
{
    // The box goes, the line stays: the window says that it works without a database.
    m_ratesPage->showDatabaseClosed(cause);
    reportConnectionFailure(location, cause);
}

void MainWindow::bPutanjaClick()
{
    QString fileName;
    if (DialogHook::hasNextOpenFileName()) {
        fileName = DialogHook::takeNextOpenFileName();
    } else {
        DatabaseFileDialog dialog(m_settings.databasePath(), QFileInfo(m_settings.defaultDatabasePath()).absolutePath(),
                                  this);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            fileName = dialog.selectedFiles().constFirst();
    }
    if (fileName.isEmpty())
        return;
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const bool isNew = !QFileInfo::exists(path);
    if (isNew
        && YUMessageDlg(tr("Datoteka ne postoji. Da li želite da napravite novu bazu?"),
                        MessageDialog::DialogKind::Confirmation, MessageDialog::Yes | MessageDialog::No, 0)
            != MessageDialog::ResultYes) {
        return;
    }
    m_data.close();
    // A failed write leaves the handler here: the connection stays closed and
    // the stored path keeps its old value.
    m_settings.setDatabasePath(path);
    connectDatabase(isNew);
}
