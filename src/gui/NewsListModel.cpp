/*
 * Lists the stored news that match a search, reading them in two steps. open takes the first
 * matches and keeps the connection and search terms; when a view scrolls on, canFetchMore and
 * fetchMore repeat the search once and append what follows. m_atEnd says whether that second step
 * is still due. An error in the first read passes to the caller of open, one in the second is
 * reported by readFailed.
 */
#include "NewsListModel.h"

#include "OverrideCursor.h"
#include "base/KursError.h"
#include "news/NewsSearch.h"
#include "storage/StoredQueries.h"

#include <QSet>

namespace {

// The columns of StoredQueries::newsList, in its order.
const char *const ColumnNames[] = {"Id", "title", "pubdate", "description", "pubtime", "link", "comments"};
// Taken from the names, so the headers and the column count agree; data() needs a case for each
// column.
constexpr int ColumnCount = int(std::size(ColumnNames));

} // namespace

const int NewsListModel::TitleColumn = StoredQueries::NewsTitle;
const int NewsListModel::IdColumn = StoredQueries::NewsId;

NewsListModel::NewsListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (const char *name : ColumnNames)
        m_headers.append(QString::fromLatin1(name));
}

void NewsListModel::open(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                         SerbianText::Diacritics diacritics, NewsSearchIndex::Kind kind)
{
    // Read before the reset starts: if this throws, the old rows and search stay as they were and
    // no view is left in a half-done reset.
    QList<StoredNewsItem> first =
        NewsSearch::firstMatches(db, backend, query, diacritics, kind, FirstScreen);
    beginResetModel();
    m_db = db;
    m_backend = backend;
    m_query = query;
    m_diacritics = diacritics;
    // Fewer than asked for is the whole result.
    m_atEnd = first.size() < FirstScreen;
    // Moved only after the size has been looked at. A result of exactly FirstScreen items leaves
    // m_atEnd false, and the later fetch may then find nothing more.
    m_items = std::move(first);
    endResetModel();
}

void NewsListModel::close()
{
    beginResetModel();
    m_items.clear();
    m_items.squeeze();
    // Lets go of this model's copy of the connection, as Qt wants no copies in use when a
    // connection is removed. m_atEnd then keeps fetchMore from reading without one.
    m_db = QSqlDatabase();
    m_atEnd = true;
    endResetModel();
}

QList<StoredNewsItem> NewsListModel::readRest() const
{
    QList<StoredNewsItem> whole;
    NewsSearch::forEachMatch(m_db, m_backend, m_query, m_diacritics, [&whole](const StoredNewsItem &item) {
        whole.append(item);
        return true;
    });
    // The rest follows the last listed item that is still there. Items
    // stored since the list was opened, or moved up by a change, would come
    // before it or among the listed ones; they are left out, as on opening.
    QSet<qint64> listed;
    for (const StoredNewsItem &item : m_items)
        listed.insert(item.id);
    // Ends one past the last listed item found. With 9, 8, 7 listed and 10, 9, 8, 6, 5 stored now,
    // it becomes 3, and the rest is 6, 5. If no listed item is left, it stays 0 and the whole
    // result counts.
    qsizetype start = 0;
    for (qsizetype k = 0; k < whole.size(); ++k) {
        if (listed.contains(whole.at(k).id))
            start = k + 1;
    }
    QList<StoredNewsItem> rest;
    rest.reserve(whole.size() - start);
    for (qsizetype k = start; k < whole.size(); ++k) {
        if (!listed.contains(whole.at(k).id))
            rest.append(whole.at(k));
    }
    return rest;
}

int NewsListModel::rowCount(const QModelIndex &parent) const
{
    // Rows of a table have no children, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_items.size());
}

int NewsListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NewsListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const StoredNewsItem &item = m_items.at(index.row());
    switch (index.column()) {
    case StoredQueries::NewsId:
        return item.id;
    case StoredQueries::NewsTitle:
        return item.title;
    case StoredQueries::NewsPubdate:
        return item.pubdate;
    case StoredQueries::NewsDescription:
        return item.description;
    case StoredQueries::NewsPubtime:
        return item.pubtime;
    case StoredQueries::NewsLink:
        return item.link;
    case StoredQueries::NewsComments:
        return item.comments;
    default:
        return QVariant();
    }
}

QVariant NewsListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount
        && (role == Qt::DisplayRole || role == Qt::EditRole))
        return m_headers.at(section);
    // Row headers and other roles get Qt's defaults, which number the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool NewsListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount
        || (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    // Display and edit role share one value. It outlasts open and close, which leave the headers
    // alone.
    m_headers[section] = value;
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

bool NewsListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void NewsListModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_atEnd)
        return;
    // Whatever happens, the rest is asked for once: a failure is not
    // repeated at every move of the scroll bar.
    m_atEnd = true;
    QList<StoredNewsItem> rest;
    try {
        // Destroyed on leaving the try block, also by an exception, so it is gone before
        // readFailed is emitted.
        OverrideCursor wait;
        rest = readRest();
    } catch (const KursError &error) {
        Q_EMIT readFailed(error.message());
        return;
    }
    // Qt does not allow an insertion of no rows, whose last row would come before its first.
    if (rest.isEmpty())
        return;
    const int first = int(m_items.size());
    // The last row is included: 20 more items after 50 are rows 50 to 69.
    beginInsertRows(QModelIndex(), first, first + int(rest.size()) - 1);
    m_items.append(rest);
    endInsertRows();
}
