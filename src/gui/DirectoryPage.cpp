#include "DirectoryPage.h"
#include "ui_DirectoryPage.h"

#include "Application.h"
#include "GridLook.h"
#include "StatusLine.h"
#include "DataModule.h"
#include "DirectoryModel.h"
#include "DirectorySearchIndex.h"
#include "DirectoryStore.h"
#include "HttpClient.h"
#include "KursError.h"
#include "NetworkGroupTable.h"
#include "Settings.h"
#include "OverrideCursor.h"
#include "UiFonts.h"
#include "UserInputBlocker.h"
#include "WhitePagesSearch.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>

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

    m_ui->cbxMG->addItems(NetworkGroupTable::items());
    m_ui->cbxMG->setCurrentIndex(NetworkGroupTable::defaultIndex());

    QTableView *grid = m_ui->DBGrid3;
    grid->setModel(m_data.adsImenikSrbije());
    grid->setFont(arialFont(17));
    grid->horizontalHeader()->setFont(arialFont(13));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setHighlightSections(false);
    GridLook::fitToFont(grid);
    // What the last web search stored, on two lines under "Broj".
    m_status = StatusLine::place(m_ui->Panel3, "lStatusImenik", 450, 58, 160);
    m_status->setWordWrap(true);
    m_status->setFixedHeight(2 * m_status->fontMetrics().lineSpacing());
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

        HttpClient client(m_settings.transferTimeoutMs());
        WhitePagesSearch search(client, m_settings.whitePagesBase());
        // A failing request or duplicate test ends the search here: the pages
        // stored before it stay stored and the grid keeps its rows.
        DirectoryStoreResult total;
        m_status->clear();
        search.run(query, [this, &total](const DirectoryEntryLists &entries) {
            const DirectoryStoreResult page = StoreDirectoryEntries(entries);
            total.stored += page.stored;
            total.duplicates += page.duplicates;
        });
        m_status->setText(StatusLine::directorySearched(total.stored, total.duplicates));

        OverrideCursor databaseWait(Qt::BusyCursor);
        m_data.reopenDirectoryView();
    }
    SearchLocalDirectory();
}

DirectoryStoreResult DirectoryPage::StoreDirectoryEntries(const DirectoryEntryLists &entries)
{
    const DirectoryStoreResult result =
        DirectoryStore::StoreDirectoryEntries(m_data.database(), m_data.backend(), entries);
    // Repaint between pages; input is dropped, as during the requests.
    UserInputBlocker blocker;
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
