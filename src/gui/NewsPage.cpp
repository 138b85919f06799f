/*
 * Ties the news grid, the memo beneath it and the read marks together. A move in the grid runs
 * currentRowChanged(), which fills memo and date through showRow() and the time through
 * adsB92VestiAfterScroll(). Fetching and searching both reopen the view in DataModule, and its
 * newsViewReset signal brings the page back to the first row. m_shown holds a copy of the item in
 * the memo. m_readIds and m_unreadCount mirror the stored marks, so drawing a row needs no query;
 * they change only after the database was written or read again.
 */
#include "NewsPage.h"

#include "Application.h"
#include "DataModule.h"
#include "DisplayFormat.h"
#include "GridLook.h"
#include "StatusLine.h"
#include "directory/DirectoryModel.h"
#include "base/KursError.h"
#include "LinkLabel.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsArticleStore.h"
#include "news/NewsFetch.h"
#include "news/NewsReadMarks.h"
#include "news/NewsText.h"
#include "NewsListModel.h"
#include "NewsMemo.h"
#include "OverrideCursor.h"
#include "UnreadNewsDelegate.h"
#include "UserInputBlocker.h"
#include "base/Settings.h"
#include "news/NewsSearch.h"
#include "news/NewsStore.h"
#include "UiFonts.h"
#include "UrlOpener.h"
#include "YUMessageDlg.h"
#include "ui_NewsPage.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

// Only marked for translation here; tr() looks the text up at the moment it is shown.
const char *const NewsPage::FetchFailedText =
    QT_TRANSLATE_NOOP("NewsPage", "Došlo je do greške, proverite vašu vezu sa Internetom.");

namespace {

const char *const NewsTable = "b92Vesti";

// How long typing pauses before the list is filtered.
constexpr int SearchPauseMs = 250;

// The log keeps what the box said. Addresses in the core's errors are
// written without their passwords.
void logFetchFailure(const std::exception &error)
{
    qWarning("Vesti B92 nisu preuzete: %s", error.what());
}

// Database trouble while reading: the page goes on, the log keeps it.
void logReadFailure(const std::exception &error)
{
    qWarning("Oznake pročitanih vesti nisu dostupne: %s", error.what());
}

// Labels keep their designed width, growing only when the text needs more.
void fitWidth(QLabel *label)
{
    // Call it after the text is set. A label 99 wide whose text needs 120 becomes 120 wide, and it
    // stays so when a shorter text follows.
    if (label->width() < label->sizeHint().width())
        label->resize(label->sizeHint().width(), label->height());
}

LinkLabel *placeLink(QWidget *parent, const char *name, const QString &text, int left, int top, int width, int height)
{
    auto *label = new LinkLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = arialFont(13);
    font.setUnderline(true);
    label->setFont(font);
    label->setGeometry(left, top, width, height);
    return label;
}

} // namespace

// The order matters in places: the form is set up before its widgets are used, the grid gets its
// model before its selection model is connected, and the added controls take their places from
// those already laid out.
NewsPage::NewsPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
    , m_ui(new Ui::NewsPage)
{
    // The page's font first, so its controls are made with it and not
    // laid out again for it.
    setFont(arialFont(13));
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &NewsPage::Button1Click);
    // How many items the last fetch added, right of its button.
    const QRect button = m_ui->Button1->geometry();
    m_status = StatusLine::place(m_ui->Panel1, "lStatusVesti", button.right() + 16, button.center().y() - 9, 376);

    // The search over the stored news, right of the status line.
    m_search = new QLineEdit(m_ui->Panel1);
    m_search->setObjectName(QStringLiteral("edtTrazi"));
    m_search->setPlaceholderText(tr("Traži u vestima"));
    m_search->setClearButtonEnabled(true);
    // The status line takes 16 + 376 = 392 pixels right of the button, so starting at 400 leaves a
    // gap of 8.
    m_search->setGeometry(button.right() + 400, button.top(), 150, button.height());
    m_searchWithoutDiacritics = new QCheckBox(tr("Bez kvačica"), m_ui->Panel1);
    m_searchWithoutDiacritics->setObjectName(QStringLiteral("cbBezKvacicaVesti"));
    m_searchWithoutDiacritics->setGeometry(m_search->geometry().right() + 6, button.top(), 95, button.height());
    m_searchPause = new QTimer(this);
    m_searchPause->setObjectName(QStringLiteral("tmrTrazi"));
    m_searchPause->setSingleShot(true);
    m_searchPause->setInterval(SearchPauseMs);
    connect(m_searchPause, &QTimer::timeout, this, &NewsPage::edtTraziChange);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A cleared box lists everything at once.
        if (text.trimmed().isEmpty()) {
            // A timeout still pending from earlier typing would otherwise run the search a second
            // time.
            m_searchPause->stop();
            edtTraziChange();
        } else {
            // Starting a running timer begins its interval anew: keys at 0 and 200 ms lead to one
            // search, at 450 ms.
            m_searchPause->start();
        }
    });
    // The search reads the box as it stands, so text still waiting for the pause is taken along
    // and the timer is no longer needed.
    connect(m_searchWithoutDiacritics, &QCheckBox::toggled, this, [this] {
        m_searchPause->stop();
        edtTraziChange();
    });

    QTableView *grid = m_ui->DBGrid2;
    grid->setModel(m_data.adsB92Vesti());
    grid->setFont(arialFont(17));
    grid->horizontalHeader()->setFont(arialFont(13));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // setModel() gives the view a new selection model, so this connection has to come after it and
    // would be lost if another model were set later.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { currentRowChanged(current); });

    GridLook::fitToFont(grid);
    m_ui->DBMemo1->setFont(arialFont(17));
    // The delegate asks for each row as it paints. The answer comes from m_readIds, so a change
    // there needs a repaint of the viewport to be seen.
    grid->setItemDelegate(new UnreadNewsDelegate([this](const QModelIndex &index) { return isUnread(index.row()); }, grid));

    QSplitter *splitter = m_ui->Splitter2;
    splitter->setStyleSheet(QStringLiteral("QSplitter#Splitter2::handle { background-color: rgb(166, 202, 240); }"));
    // The grid takes every change of the height; the memo keeps its own.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({230, 124});

    QWidget *panel2 = m_ui->Panel2;
    m_label18 = placeLink(panel2, "Label18", tr("Pročitaj celu vest"), 8, 8, 99, 16);
    m_label19 = placeLink(panel2, "Label19", tr("Pročitaj komentare"), 8, 24, 109, 16);
    connect(m_label18, &LinkLabel::clicked, this, &NewsPage::Label18Click);
    connect(m_label19, &LinkLabel::clicked, this, &NewsPage::Label19Click);
    for (QLabel *label : panel2->findChildren<QLabel *>())
        fitWidth(label);

    // The saved article in the memo's place, its download, and the read marks.
    m_fullText = new QCheckBox(tr("Ceo tekst"), panel2);
    m_fullText->setObjectName(QStringLiteral("cbCeoTekst"));
    m_fullText->setGeometry(240, 8, 120, 20);
    m_saveArticle = new QPushButton(tr("Sačuvaj ceo tekst"), panel2);
    m_saveArticle->setObjectName(QStringLiteral("bSacuvajTekst"));
    m_saveArticle->setGeometry(240, 32, 150, 25);
    m_markAllRead = new QPushButton(tr("Označi sve kao pročitano"), panel2);
    m_markAllRead->setObjectName(QStringLiteral("bSveProcitano"));
    m_markAllRead->setGeometry(400, 32, 190, 25);
    for (QWidget *control : std::initializer_list<QWidget *>{m_fullText, m_saveArticle, m_markAllRead}) {
        if (control->width() < control->sizeHint().width())
            control->resize(control->sizeHint().width(), control->height());
    }
    // Keeps clear of the save button when a long translation widened it. At its designed 150 the
    // button ends at 389, and 400 holds; at 180 it ends at 419, and this one moves to 429.
    m_markAllRead->move(std::max(400, m_saveArticle->geometry().right() + 10), 32);
    // The same row is shown again, as memoHtml() chooses between summary and saved article by this
    // box.
    connect(m_fullText, &QCheckBox::toggled, this, [this] {
        const QModelIndex current = m_ui->DBGrid2->currentIndex();
        showRow(current.isValid() ? current.row() : -1);
    });
    connect(m_saveArticle, &QPushButton::clicked, this, &NewsPage::saveArticleClick);
    connect(m_markAllRead, &QPushButton::clicked, this, &NewsPage::markAllReadClick);

    NewsListModel *news = m_data.adsB92Vesti();
    // Forgets the item before the rows go, so that a page shown during the reset does not mark an
    // item of the old list as read.
    connect(news, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_shown.reset(); });
    connect(news, &NewsListModel::readFailed, this, [](const QString &message) {
        Application::showErrorBox(tr("Ne mogu da pročitam vesti iz baze podataka.") + QLatin1Char('\n') + message);
    });
    connect(&m_data, &DataModule::newsViewReset, this, &NewsPage::newsViewReset);
    // The other views bound to the same row-change handler: opening them with
    // rows counts as a move.
    for (QAbstractItemModel *other : std::initializer_list<QAbstractItemModel *>{m_data.adsRTSVesti(),
                                                                                 m_data.adsImenikSrbije()}) {
        // A reset that leaves the model empty is not a move. Rows that arrive later are caught by
        // the next connection.
        connect(other, &QAbstractItemModel::modelReset, this, [this, other] {
            if (other->rowCount() > 0)
                adsB92VestiAfterScroll();
        });
        // Only rows put in at the top count. A further batch that starts at row 50, say, leaves
        // the current item where it was.
        connect(other, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
            if (first == 0)
                adsB92VestiAfterScroll();
        });
    }
}

// Defined here because QScopedPointer needs the complete Ui::NewsPage to delete it, and the header
// only declares that class.
NewsPage::~NewsPage() = default;

void NewsPage::newsViewReset()
{
    // Comes before the move to the first row, which may mark an item as read. With 12 unread and
    // the newest among them, a visible page reports 12 and then 11; in the other order the mark
    // would be checked against old ids.
    reloadReadMarks();
    NewsListModel *news = m_data.adsB92Vesti();
    const int titleColumn = NewsListModel::TitleColumn;
    // The other columns stay in the model for the memo, the links and the times; the grid lists
    // headlines only.
    for (int column = 0; column < news->columnCount(); ++column)
        m_ui->DBGrid2->setColumnHidden(column, column != titleColumn);
    news->setHeaderData(titleColumn, Qt::Horizontal, QCoreApplication::translate("Column", "Naslov"));

    if (news->rowCount() > 0) {
        // Stand on the newest item; the move shows it.
        m_ui->DBGrid2->selectionModel()->clearCurrentIndex();
        // Were the current index not cleared first, a grid already standing on row 0 would signal
        // no change, and the memo would keep its former text.
        m_ui->DBGrid2->setCurrentIndex(news->index(0, titleColumn));
        m_ui->DBGrid2->scrollToTop();
    } else {
        // Without rows there is no move to rely on, so the memo and the date are emptied directly.
        showRow(-1);
    }
}

void NewsPage::currentRowChanged(const QModelIndex &current)
{
    // The memo and the date follow the row given here, while the time is read from the grid's
    // current index.
    showRow(current.isValid() ? current.row() : -1);
    adsB92VestiAfterScroll();
}

void NewsPage::showRow(int row)
{
    const NewsListModel *news = m_data.adsB92Vesti();
    // Takes -1 for "no item"; any other row outside the list is treated the same way.
    if (row < 0 || row >= news->rowCount()) {
        m_shown.reset();
        m_ui->DBMemo1->clear();
        m_ui->DBText3->clear();
    } else {
        // A copy, so it stays usable whatever happens to the model's list afterwards.
        m_shown = news->item(row);
        // The search's words are marked in the text shown, never inside its tags.
        m_ui->DBMemo1->setHtml(
            NewsSearch::highlightHtml(memoHtml(*m_shown), m_data.newsSearchText(), m_data.newsSearchDiacritics()));
        m_ui->DBText3->setText(DisplayFormat::date(m_shown->pubdate));
        fitWidth(m_ui->DBText3);
        // Does nothing while the page is hidden; showEvent() makes up for it.
        markShownRead();
    }
    m_saveArticle->setEnabled(m_shown.has_value());
}

void NewsPage::edtTraziChange()
{
    const SerbianText::Diacritics diacritics =
        m_searchWithoutDiacritics->isChecked() ? SerbianText::Diacritics::Ignore : SerbianText::Diacritics::Keep;
    const QString text = m_search->text();
    // Typing "kurs", adding a letter and deleting it within the pause ends with the search already
    // listed, so nothing is read. A view that is not open is opened even for an unchanged search.
    if (text == m_data.newsSearchText() && diacritics == m_data.newsSearchDiacritics() && m_data.newsViewOpen())
        return;
    m_data.setNewsSearch(text, diacritics);
    try {
        // Declared inside the try block, so the normal cursor is back before the error box
        // appears.
        OverrideCursor wait;
        m_data.openNewsView();
    } catch (const KursError &error) {
        Application::showErrorBox(error.message());
    }
}

QString NewsPage::memoHtml(const StoredNewsItem &item) const
{
    // The summary needs no database access. With the box checked, the saved article is looked up
    // each time an item is shown.
    if (!m_fullText->isChecked())
        return NewsText::toDisplayHtml(item.description);
    std::optional<StoredArticle> article;
    try {
        article = NewsArticleStore::find(m_data.database(), item.id);
    } catch (const KursError &error) {
        // The trouble is told in the memo, so moving through the list is not stopped by a box at
        // each row. The messages are plain text and must be escaped before they enter the HTML.
        return QStringLiteral("<p>%1</p><p>%2</p>")
            .arg(tr("Ne mogu da pročitam sačuvani tekst vesti.").toHtmlEscaped(), error.message().toHtmlEscaped());
    }
    if (article)
        return NewsText::toDisplayHtml(article->html);
    QString html = QStringLiteral("<p>%1</p>").arg(tr("Ceo tekst ove vesti nije sačuvan.").toHtmlEscaped());
    // Gives an empty string for an item without a recorded failure, and then the paragraph is left
    // out.
    const QString failure = m_articleFailures.value(item.id);
    if (!failure.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(failure.toHtmlEscaped());
    html += QStringLiteral("<p>%1</p>").arg(tr("Sačuvajte ga dugmetom „Sačuvaj ceo tekst“.").toHtmlEscaped());
    return html;
}

void NewsPage::showEvent(QShowEvent *event)
{
    // An item chosen while the page was hidden has not been marked yet. The widget already counts
    // as visible when this event arrives, so the check in markShownRead() passes.
    QWidget::showEvent(event);
    markShownRead();
}

void NewsPage::markShownRead()
{
    // An id already in the set is neither written nor counted again, so coming back to an item
    // lowers the count only once.
    if (!m_shown || !isVisible() || m_readIds.contains(m_shown->id))
        return;
    try {
        NewsReadMarks::markRead(m_data.database(), m_shown->id);
    } catch (const KursError &error) {
        logReadFailure(error);
        // The set and the count stay as they were: the headline remains bold, and the next showing
        // tries again.
        return;
    }
    m_readIds.insert(m_shown->id);
    // The count can be 0 although this item was unread, because storedUnreadCount() gives 0 when
    // it cannot read; the lower bound keeps -1 from being reported.
    setUnreadCount(std::max(0, m_unreadCount - 1));
    // The model's data did not change, so no signal of its own would redraw the headline without
    // the bold.
    m_ui->DBGrid2->viewport()->update();
}

void NewsPage::followNewsView()
{
    // A view not yet open is left alone; its opening will reach the page through newsViewReset.
    if (m_data.newsViewOpen())
        newsViewReset();
}

int NewsPage::storedUnreadCount(DataModule &data)
{
    if (!data.isOpen())
        return 0;
    try {
        return NewsReadMarks::unreadCount(data.database());
    } catch (const KursError &error) {
        logReadFailure(error);
    }
    return 0;
}

void NewsPage::reloadReadMarks()
{
    // Emptied first, so marks of a database used before do not survive when this one is closed or
    // cannot be read.
    m_readIds.clear();
    if (m_data.isOpen()) {
        try {
            m_readIds = NewsReadMarks::readIds(m_data.database());
        } catch (const KursError &error) {
            logReadFailure(error);
        }
    }
    // Counted in the database and not from the list, which a search may have narrowed.
    setUnreadCount(storedUnreadCount(m_data));
    m_ui->DBGrid2->viewport()->update();
}

void NewsPage::setUnreadCount(int count)
{
    // The one place that sets the count, so listeners hear of each assignment, also when the
    // number is the same.
    m_unreadCount = count;
    Q_EMIT unreadCountChanged(count);
}

bool NewsPage::isUnread(int row) const
{
    const NewsListModel *news = m_data.adsB92Vesti();
    // A row outside the list counts as read and is drawn plain.
    if (row < 0 || row >= news->rowCount())
        return false;
    return !m_readIds.contains(news->item(row).id);
}

void NewsPage::markAllReadClick()
{
    try {
        NewsReadMarks::markAllRead(m_data.database());
    } catch (const KursError &error) {
        Application::showErrorBox(error.message());
    }
    // Also after a failure: the grid and the count then show what the database really holds.
    reloadReadMarks();
}

void NewsPage::saveArticleClick()
{
    // Taken before the download starts, so the id and the addresses used below belong to the item
    // that was current at the click.
    const std::optional<StoredNewsItem> item = currentItem();
    if (!item)
        return;
    QString failure;
    m_status->clear();
    {
        // The block ends before any message box, because the box needs the normal cursor and
        // working input.
        OverrideCursor hourglass;
        UserInputBlocker blocker;
        try {
            NewsArticleDownload download(NetworkOptions::fromSettings(m_settings), m_settings.b92FeedUrl());
            download.fetchOne(m_data.database(), ArticleSource{item->id, item->title, item->link});
            // A reason kept from an earlier attempt no longer applies once the article is stored.
            m_articleFailures.remove(item->id);
        } catch (const KursError &error) {
            failure = error.message();
            // Kept by id, so memoHtml() can give the reason whenever the item is shown without a
            // saved text.
            m_articleFailures.insert(item->id, failure);
        }
    }
    if (!failure.isEmpty()) {
        YUMessageDlg(tr("Ceo tekst vesti nije sačuvan.") + QLatin1Char('\n') + failure, MessageDialog::DialogKind::Error,
                     MessageDialog::OK, 0);
        return;
    }
    m_status->setText(tr("Ceo tekst je sačuvan."));
    // What was saved is shown at once.
    m_fullText->setChecked(true);
    // Checking the box shows the row only if it was unchecked before. When it was already checked
    // no signal comes, and this call brings in the new text.
    const QModelIndex current = m_ui->DBGrid2->currentIndex();
    showRow(current.isValid() ? current.row() : -1);
}

std::optional<StoredNewsItem> NewsPage::currentItem() const
{
    const QModelIndex current = m_ui->DBGrid2->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const NewsListModel *news = m_data.adsB92Vesti();
    // The list can be shorter than the grid's last position, and item() must not be asked for a
    // row outside it.
    if (current.row() >= news->rowCount())
        return std::nullopt;
    return news->item(current.row());
}

void NewsPage::adsB92VestiAfterScroll()
{
    // Looks at the news grid whichever model sent the signal. With no current item an invalid time
    // is formatted.
    const std::optional<StoredNewsItem> item = currentItem();
    m_ui->lVreme->setText(DisplayFormat::time(item ? item->pubtime : QTime()));
    fitWidth(m_ui->lVreme);
}

void NewsPage::Button1Click()
{
    // The box's text: what the user is told first, then on a second line
    // what failed. Empty while all goes well.
    QString failure;
    NewsFetchSummary summary;
    m_status->clear();
    {
        OverrideCursor hourglass;
        UserInputBlocker blocker;
        try {
            summary = NewsFetch::run(m_data.database(), NewsFetchOptions::fromSettings(m_settings));
            // Articles that could not be saved do not make the fetch fail. Their reasons are
            // recorded before the view is reopened, so a memo filled then can already give them.
            for (const ArticleFailure &article : std::as_const(summary.articles.failed))
                m_articleFailures.insert(article.id, article.reason);
        } catch (const KursError &error) {
            // KursError is itself a std::exception, so it has to be caught first. Its message is
            // fit to show; for other exceptions the user gets the general text, and the details go
            // to the log.
            failure = error.message();
            logFetchFailure(error);
        } catch (const std::exception &error) {
            failure = tr(FetchFailedText);
            logFetchFailure(error);
        }
        // Read the view again also after a failure: the items stored before
        // it are listed with the rest.
        try {
            m_data.openNewsView();
        } catch (const std::exception &error) {
            // The fetch's own failure takes precedence in the box; a second one from reading the
            // view is then only logged.
            if (failure.isEmpty())
                failure = tr("Ne mogu da pročitam vesti iz baze podataka.") + QLatin1Char('\n')
                    + QString::fromUtf8(error.what());
            logFetchFailure(error);
        }
    }
    if (!failure.isEmpty())
        YUMessageDlg(failure, MessageDialog::DialogKind::Error, MessageDialog::OK, 0);
    else
        m_status->setText(summary.text());
}

void NewsPage::openLink(const char *column)
{
    const std::optional<StoredNewsItem> item = currentItem();
    // Exactly "link" selects the article's address, and any other name the comment page. An
    // address of blanks only counts as none after trimming.
    const QString address = item ? (qstrcmp(column, "link") == 0 ? item->link : item->comments).trimmed() : QString();
    if (address.isEmpty())
        return;
    // Only web addresses are handed on; nothing is reported otherwise.
    UrlOpener::open(QUrl(address), UrlOpener::Allow::Web);
}

void NewsPage::Label18Click()
{
    openLink("link");
}

void NewsPage::Label19Click()
{
    openLink("comments");
}
