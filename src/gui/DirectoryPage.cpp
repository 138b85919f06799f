#include "DirectoryPage.h"
#include "ui_DirectoryPage.h"

#include "Application.h"
#include "GridLook.h"
#include "StatusLine.h"
#include "DataModule.h"
#include "directory/DirectoryModel.h"
#include "directory/DirectorySearchIndex.h"
#include "directory/DirectoryStore.h"
#include "net/HttpClient.h"
#include "base/KursError.h"
#include "directory/NetworkGroupTable.h"
#include "base/Settings.h"
#include "OverrideCursor.h"
#include "UiFonts.h"
#include "UserInputBlocker.h"
#include "directory/WhitePagesSearch.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QWindow>

const int DirectoryPage::ColumnWidths[6] = {192, 140, 153, 123, 45, 87};

namespace {

// Keeps the search panel disabled while a web search runs, so the repaint
// between pages cannot start a second search; gives the focus back after.
class PanelLock
{
public:
    explicit PanelLock(QWidget *panel)
        : m_panel(panel)
        , m_focus(QApplication::focusWidget())
    {
        m_panel->setEnabled(false);
    }
    ~PanelLock()
    {
        m_panel->setEnabled(true);
        if (m_focus && m_panel->isAncestorOf(m_focus))
            m_focus->setFocus();
    }
    PanelLock(const PanelLock &) = delete;
    PanelLock &operator=(const PanelLock &) = delete;

private:
    QWidget *m_panel;
    QPointer<QWidget> m_focus;
};

} // namespace

DirectoryPage::DirectoryPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::DirectoryPage)
    , m_settings(settings)
    , m_data(data)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TabSheet3"));

    m_ui->cbxMG->addItems(NetworkGroupTable::shownItems());
    m_ui->cbxMG->setCurrentIndex(NetworkGroupTable::defaultIndex());

    QTableView *grid = m_ui->DBGrid3;
    grid->setModel(m_data.adsImenikSrbije());
    grid->setFont(arialFont(17));
    grid->horizontalHeader()->setFont(arialFont(13));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    GridLook::fitToFont(grid);
    // The row under the panel: what the last web search stored, and while
    // one runs, the page it is at with the button that stops it.
    m_status = m_ui->lStatusImenik;
    for (QWidget *shown : {static_cast<QWidget *>(m_ui->lStatusImenik), static_cast<QWidget *>(m_ui->lStrana)})
        shown->setFont(arialFont(13));
    m_ui->pbStrane->setFixedHeight(m_ui->lStrana->fontMetrics().height());
    // As high with the button as without it: the grid does not jump.
    m_ui->pnlPretraga->setFixedHeight(m_ui->bOtkaziPretragu->sizeHint().height() + 6);
    showSearchRunning(false);
    connect(m_ui->bOtkaziPretragu, &QPushButton::clicked, this, [this] {
        m_cancelRequested = true;
        // Pressed once is enough: the page on its way is still stored.
        m_ui->bOtkaziPretragu->setEnabled(false);
    });
    // A reopened view makes new columns: give them their widths again.
    connect(m_data.adsImenikSrbije(), &QAbstractItemModel::modelReset, this, &DirectoryPage::applyColumnWidths);
    applyColumnWidths();

    connect(m_ui->Button2, &QPushButton::clicked, this, [this] { runHandler([this] { Button2Click(); }); });
    connect(m_ui->Button4, &QPushButton::clicked, this, [this] { runHandler([this] { Button4Click(); }); });
    connect(m_ui->Button3, &QPushButton::clicked, this, [this] { runHandler([this] { Button3Click(); }); });
}

DirectoryPage::~DirectoryPage() = default;

void DirectoryPage::runHandler(const std::function<void()> &handler)
{
    // The standard error box, as for any handler's failure; the program goes on.
    try {
        handler();
    } catch (const KursError &error) {
        Application::showErrorBox(error.message());
    }
}

void DirectoryPage::applyColumnWidths()
{
    QHeaderView *header = m_ui->DBGrid3->horizontalHeader();
    for (int column = 0; column < 6 && column < header->count(); ++column)
        header->resizeSection(column, ColumnWidths[column]);
}

DirectorySearch DirectoryPage::searchBoxes() const
{
    return DirectorySearch{m_ui->edtTelefon->text(),
                           m_ui->edtIme->text(),
                           m_ui->edtPrezime->text(),
                           m_ui->edtUlica->text(),
                           m_ui->edtBroj->text(),
                           m_ui->cbBezKvacica->isChecked() ? SerbianText::Diacritics::Ignore
                                                           : SerbianText::Diacritics::Keep};
}

void DirectoryPage::showSearchRunning(bool running)
{
    m_ui->lStrana->setVisible(running);
    m_ui->pbStrane->setVisible(running);
    m_ui->bOtkaziPretragu->setVisible(running);
    m_ui->bOtkaziPretragu->setEnabled(running);
    // Once nothing runs, the row stays only to say what the search stored.
    m_ui->pnlPretraga->setVisible(running || !m_status->text().isEmpty());
}

void DirectoryPage::showProgress(int page, int pages)
{
    QProgressBar *bar = m_ui->pbStrane;
    if (pages > 0) {
        m_ui->lStrana->setText(tr("strana %1 od %2").arg(page).arg(pages));
        bar->setRange(0, pages);
        bar->setValue(page - 1); // the pages stored so far
    } else {
        m_ui->lStrana->setText(tr("strana %1").arg(page));
        bar->setRange(0, 0); // how many is not known yet
    }
}

bool DirectoryPage::reachesCancel(QObject *watched, QEvent *event) const
{
    QPushButton *cancel = m_ui->bOtkaziPretragu;
    if (!cancel->isVisible() || !cancel->isEnabled())
        return false;
    if (watched == cancel)
        return true;
    // The window gets the input first and hands it on to the widget.
    QWidget *top = cancel->window();
    if (watched != top->windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (cancel->isDown())
            return true;
        Q_FALLTHROUGH();
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return top->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()) == cancel;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return QApplication::focusWidget() == cancel;
    default:
        return false;
    }
}

void DirectoryPage::Button2Click()
{
    if (!m_data.directoryViewOpen())
        m_data.reopenDirectoryView();
    {
        OverrideCursor hourglass(Qt::WaitCursor);
        PanelLock lock(m_ui->Panel3);

        WhitePagesQuery query;
        query.telefon = m_ui->edtTelefon->text();
        query.ulica = m_ui->edtUlica->text();
        query.mg = NetworkGroupTable::codeFor(m_ui->cbxMG->currentText());
        query.ime = m_ui->edtIme->text();
        query.broj = m_ui->edtBroj->text();
        query.prezime = m_ui->edtPrezime->text();

        // The window repaints while a page is on its way; of the user's
        // input only a press of Cancel gets through.
        UserInputBlocker blocker([this](QObject *watched, QEvent *event) { return reachesCancel(watched, event); });
        HttpClient client(NetworkOptions::fromSettings(m_settings));
        WhitePagesSearch search(client, m_settings.whitePagesBase());
        // A failing request or duplicate test ends the search here: the pages
        // stored before it stay stored and the grid keeps its rows.
        DirectoryStoreResult total;
        m_status->clear();
        m_cancelRequested = false;
        showSearchRunning(true);
        const auto hideProgress = qScopeGuard([this] { showSearchRunning(false); });
        search.run(
            query,
            [this, &total](const DirectoryEntryLists &entries) {
                const DirectoryStoreResult page = StoreDirectoryEntries(entries);
                total.stored += page.stored;
                total.duplicates += page.duplicates;
            },
            [this](int page, int pages) { showProgress(page, pages); }, [this] { return m_cancelRequested; });
        const QString stored = StatusLine::directorySearched(total.stored, total.duplicates);
        if (search.cancelled()) {
            m_status->setText(tr("Pretraga je otkazana posle strane %1 od %2. %3")
                                  .arg(search.pagesFetched())
                                  .arg(search.pagesPlanned())
                                  .arg(stored));
        } else {
            m_status->setText(stored);
        }

        OverrideCursor databaseWait(Qt::BusyCursor);
        m_data.reopenDirectoryView();
    }
    SearchLocalDirectory();
    // The grid reads its rows as it scrolls: the count is asked for when
    // it has not read them all.
    DirectoryModel *grid = m_data.adsImenikSrbije();
    const qint64 shown = grid->canFetchMore(QModelIndex())
        ? DirectoryStore::countRows(m_data.database(), DirectoryStore::SearchLocalDirectory(searchBoxes(), m_data.backend()))
        : grid->rowCount();
    m_status->setText(m_status->text() + QLatin1Char(' ') + StatusLine::directoryShown(shown));
}

DirectoryStoreResult DirectoryPage::StoreDirectoryEntries(const DirectoryEntryLists &entries)
{
    const DirectoryStoreResult result =
        DirectoryStore::StoreDirectoryEntries(m_data.database(), m_data.backend(), entries);
    // Repaint between pages; input is dropped, as during the requests, but
    // for a press of Cancel.
    UserInputBlocker blocker([this](QObject *watched, QEvent *event) { return reachesCancel(watched, event); });
    QCoreApplication::processEvents();
    return result;
}

void DirectoryPage::SearchLocalDirectory()
{
    OverrideCursor databaseWait(Qt::BusyCursor);
    const DirectorySearch search = searchBoxes();
    // A box the search cannot take is refused before the view lets its rows go.
    DirectoryStore::SearchLocalDirectory(search, m_data.backend());
    // Says once in the log when the directory has no search index.
    DirectorySearchIndex::kind(m_data.database(), m_data.backend());
    {
        UserInputBlocker blocker;
        QCoreApplication::processEvents();
    }
    // Only the directory view is reopened; the shared connection and the
    // other pages' views stay as they are.
    m_data.openDirectoryView(search);
}

void DirectoryPage::Button4Click()
{
    SearchLocalDirectory();
}

void DirectoryPage::Button3Click()
{
    m_data.openDirectoryView(DirectorySearch());
}
