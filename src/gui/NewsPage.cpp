#include "NewsPage.h"

#include "Application.h"
#include "DataModule.h"
#include "DisplayFormat.h"
#include "GridLook.h"
#include "StatusLine.h"
#include "directory/DirectoryModel.h"
#include "base/KursError.h"
#include "LinkLabel.h"
#include "news/NewsFeedImport.h"
#include "OverrideCursor.h"
#include "UserInputBlocker.h"
#include "base/Settings.h"
#include "news/NewsSearch.h"
#include "news/NewsStore.h"
#include "UiFonts.h"
#include "UrlOpener.h"
#include "YUMessageDlg.h"
#include "ui_NewsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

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

// Labels keep their designed width, growing only when the text needs more.
void fitWidth(QLabel *label)
{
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

NewsPage::NewsPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
    , m_ui(new Ui::NewsPage)
{
    m_ui->setupUi(this);
    setFont(arialFont(13));
    connect(m_ui->Button1, &QPushButton::clicked, this, &NewsPage::Button1Click);
    // How many items the last fetch added, right of its button.
    const QRect button = m_ui->Button1->geometry();
    m_status = StatusLine::place(m_ui->Panel1, "lStatusVesti", button.right() + 16, button.center().y() - 9, 400);

    // The search over the stored news, right of the status line.
    m_search = new QLineEdit(m_ui->Panel1);
    m_search->setObjectName(QStringLiteral("edtTrazi"));
    m_search->setPlaceholderText(tr("Traži u vestima"));
    m_search->setClearButtonEnabled(true);
    m_search->setGeometry(button.right() + 420, button.top(), 150, button.height());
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
            m_searchPause->stop();
            edtTraziChange();
        } else {
            m_searchPause->start();
        }
    });
    connect(m_searchWithoutDiacritics, &QCheckBox::toggled, this, [this] {
        m_searchPause->stop();
        edtTraziChange();
    });

    QTableView *grid = m_ui->DBGrid2;
    grid->setModel(m_data.adsB92Vesti());
    grid->setFont(arialFont(17));
    grid->horizontalHeader()->setFont(arialFont(13));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    GridLook::fitToFont(grid);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) { currentRowChanged(current); });

    m_ui->DBMemo1->setFont(arialFont(17));
    m_ui->DBMemo1->setReadOnly(true); // until there is an item to edit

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

    QSqlQueryModel *news = m_data.adsB92Vesti();
    // A summary typed into the memo is written before the view lets its rows go.
    connect(news, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        commitMemoReportingFailure();
        m_memoRow = -1;
        m_memoId = QVariant();
    });
    connect(&m_data, &DataModule::newsViewReset, this, &NewsPage::newsViewReset);
    // The other views bound to the same row-change handler: opening them with
    // rows counts as a move.
    for (QAbstractItemModel *other : std::initializer_list<QAbstractItemModel *>{m_data.adsRTSVesti(),
                                                                                 m_data.adsImenikSrbije()}) {
        connect(other, &QAbstractItemModel::modelReset, this, [this, other] {
            if (other->rowCount() > 0)
                adsB92VestiAfterScroll();
        });
        connect(other, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int) {
            if (first == 0)
                adsB92VestiAfterScroll();
        });
    }
}

NewsPage::~NewsPage() = default;

void NewsPage::newsViewReset()
{
    m_writtenDescriptions.clear();
    QSqlQueryModel *news = m_data.adsB92Vesti();
    const int titleColumn = news->record().indexOf(QStringLiteral("title"));
    for (int column = 0; column < news->columnCount(); ++column)
        m_ui->DBGrid2->setColumnHidden(column, column != titleColumn);
    if (titleColumn >= 0)
        news->setHeaderData(titleColumn, Qt::Horizontal, QCoreApplication::translate("Column", "Naslov"));

    if (titleColumn >= 0 && news->rowCount() > 0) {
        // Stand on the newest item; the move shows it.
        m_ui->DBGrid2->selectionModel()->clearCurrentIndex();
        m_ui->DBGrid2->setCurrentIndex(news->index(0, titleColumn));
        m_ui->DBGrid2->scrollToTop();
    } else {
        showRow(-1);
    }
}

void NewsPage::currentRowChanged(const QModelIndex &current)
{
    commitMemoReportingFailure();
    showRow(current.isValid() ? current.row() : -1);
    adsB92VestiAfterScroll();
}

void NewsPage::showRow(int row)
{
    QSqlQueryModel *news = m_data.adsB92Vesti();
    m_memoRow = row >= 0 && row < news->rowCount() ? row : -1;
    if (m_memoRow < 0) {
        m_memoId = QVariant();
        m_ui->DBMemo1->clear();
        m_ui->DBMemo1->setReadOnly(true);
        m_ui->DBText3->clear();
    } else {
        const StoredNewsItem item = NewsStore::fromRecord(news->record(m_memoRow));
        m_memoId = item.id;
        m_ui->DBMemo1->setPlainText(m_writtenDescriptions.value(item.id, item.description));
        m_ui->DBMemo1->setReadOnly(false);
        m_ui->DBText3->setText(DisplayFormat::date(item.pubdate));
        fitWidth(m_ui->DBText3);
    }
    markSearchWords();
    m_ui->DBMemo1->document()->setModified(false);
}

void NewsPage::markSearchWords()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat marked;
    marked.setBackground(QColor(255, 255, 0));
    const QString text = m_ui->DBMemo1->toPlainText();
    for (const NewsSearch::TextRange &range :
         NewsSearch::matchRanges(text, m_data.newsSearchText(), m_data.newsSearchDiacritics())) {
        QTextCursor cursor(m_ui->DBMemo1->document());
        cursor.setPosition(int(range.start));
        cursor.setPosition(int(range.start + range.length), QTextCursor::KeepAnchor);
        marks.append({cursor, marked});
    }
    m_ui->DBMemo1->setExtraSelections(marks);
}

void NewsPage::edtTraziChange()
{
    const SerbianText::Diacritics diacritics =
        m_searchWithoutDiacritics->isChecked() ? SerbianText::Diacritics::Ignore : SerbianText::Diacritics::Keep;
    const QString text = m_search->text();
    if (text == m_data.newsSearchText() && diacritics == m_data.newsSearchDiacritics() && m_data.newsViewOpen())
        return;
    m_data.setNewsSearch(text, diacritics);
    try {
        OverrideCursor wait;
        m_data.openNewsView();
    } catch (const KursError &error) {
        Application::showErrorBox(error.message());
    }
}

void NewsPage::commitMemo()
{
    if (m_memoRow < 0 || !m_memoId.isValid() || !m_ui->DBMemo1->document()->isModified())
        return;
    const QString text = m_ui->DBMemo1->toPlainText();
    NewsStore::setDescription(m_data.database(), QString::fromLatin1(NewsTable), m_memoId.toLongLong(), text);
    m_writtenDescriptions.insert(m_memoId.toLongLong(), text);
    m_ui->DBMemo1->document()->setModified(false);
}

void NewsPage::commitMemoReportingFailure()
{
    try {
        commitMemo();
    } catch (const KursError &error) {
        // The row change goes on; the summary stays unwritten and the user is told.
        m_ui->DBMemo1->document()->setModified(false);
        Application::showErrorBox(error.message());
    }
}

std::optional<StoredNewsItem> NewsPage::currentItem() const
{
    const QModelIndex current = m_ui->DBGrid2->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return NewsStore::fromRecord(m_data.adsB92Vesti()->record(current.row()));
}

void NewsPage::adsB92VestiAfterScroll()
{
    const std::optional<StoredNewsItem> item = currentItem();
    m_ui->lVreme->setText(DisplayFormat::time(item ? item->pubtime : QTime()));
    fitWidth(m_ui->lVreme);
}

void NewsPage::Button1Click()
{
    // The box's text: what the user is told first, then on a second line
    // what failed. Empty while all goes well.
    QString failure;
    int added = 0;
    m_status->clear();
    {
        OverrideCursor hourglass;
        UserInputBlocker blocker;
        try {
            commitMemo();
            added = ImportNewsFeed(m_data.database(), QString::fromLatin1(NewsTable), m_settings.b92FeedUrl(),
                                   NetworkOptions::fromSettings(m_settings), m_settings.newsFeedMaxBytes());
        } catch (const KursError &error) {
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
            if (failure.isEmpty())
                failure = tr("Ne mogu da pročitam vesti iz baze podataka.") + QLatin1Char('\n')
                    + QString::fromUtf8(error.what());
            logFetchFailure(error);
        }
    }
    if (!failure.isEmpty())
        YUMessageDlg(failure, MessageDialog::DialogKind::Error, MessageDialog::OK, 0);
    else
        m_status->setText(StatusLine::newsFetched(added));
}

void NewsPage::openLink(const char *column)
{
    const std::optional<StoredNewsItem> item = currentItem();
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
