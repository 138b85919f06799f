/*
 * Feeds a table view from a database search, one page at a time. open resets the model and reads
 * the first page; the view then calls canFetchMore and fetchMore until a short page or a failed
 * read sets m_atEnd. Both paths go through readPage, which continues from the id of the last row
 * held, so m_rows is both the shown data and the paging position.
 */
#include "directory/DirectoryModel.h"

#include "base/KursError.h"
#include "base/SerbianText.h"
#include "storage/SqlStatement.h"

#include <QCoreApplication>

DirectoryModel::DirectoryModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DirectoryModel::open(const QSqlDatabase &db, DatabaseBackend backend, const DirectorySearch &search)
{
    beginResetModel();
    // Cleared before readPage, which would otherwise continue after the last row of the previous
    // search.
    m_rows.clear();
    m_open = false;
    m_atEnd = true;
    m_db = db;
    m_backend = backend;
    m_search = search;
    try {
        m_rows = readPage();
    } catch (...) {
        m_db = QSqlDatabase();
        // The reset must be ended before the exception leaves, or attached views would stay in the
        // middle of it.
        endResetModel();
        throw;
    }
    // A full page leaves the end unknown: with exactly 256 matches, the next fetch reads an empty
    // page and ends there.
    m_atEnd = m_rows.size() < PageSize;
    m_open = true;
    endResetModel();
}

void DirectoryModel::close()
{
    beginResetModel();
    m_rows.clear();
    // clear alone may keep the capacity, so squeeze gives the memory back.
    m_rows.squeeze();
    m_db = QSqlDatabase();
    m_open = false;
    m_atEnd = true;
    endResetModel();
}

QVector<DirectoryModel::Row> DirectoryModel::readPage() const
{
    // With no rows held, -1 stands for the start.
    const qint64 after = m_rows.isEmpty() ? -1 : m_rows.constLast().id;
    const BoundStatement statement = DirectoryStore::directoryPage(m_search, m_backend, after, PageSize);
    SqlStatement query(m_db, statement.sql);
    for (const auto &value : statement.values)
        query.bind(value.first, value.second);
    query.exec();
    QVector<Row> rows;
    rows.reserve(PageSize);
    while (query.next()) {
        Row row{query.value(0).toLongLong(), {}};
        // Result column 0 is the id; columns 1 to 6 become values 0 to 5, the model's own column
        // numbers.
        for (int column = 1; column <= 6; ++column)
            row.values.append(query.value(column).toString());
        rows.append(row);
    }
    return rows;
}

int DirectoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DirectoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant DirectoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= 6)
        return QVariant();
    const QString &value = m_rows.at(index.row()).values.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // The scraper writes ASCII letters in capitals only ("NIš").
        return SerbianText::upper(value);
    case Qt::EditRole:
        return value;
    default:
        return QVariant();
    }
}

// The grid's headings are the column names, read in the window's language.
[[maybe_unused]] static const char *const ColumnHeadings[] = {
    QT_TRANSLATE_NOOP("Column", "Ime"),   QT_TRANSLATE_NOOP("Column", "Prezime"), QT_TRANSLATE_NOOP("Column", "Broj telefona"),
    QT_TRANSLATE_NOOP("Column", "Ulica"), QT_TRANSLATE_NOOP("Column", "Broj"),    QT_TRANSLATE_NOOP("Column", "Grad"),
};

QVariant DirectoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6) {
        // The column name itself is the translation key, so it must match an entry of
        // ColumnHeadings to be translated.
        const QByteArray name = DirectoryStore::columns().at(section).toUtf8();
        return QCoreApplication::translate("Column", name.constData());
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DirectoryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_open && !m_atEnd;
}

void DirectoryModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<Row> page;
    try {
        page = readPage();
    } catch (const KursError &error) {
        // The view asked while scrolling; there is no action to fail. The rows
        // read so far stay, and the next action reopens the view.
        qWarning("Sledeće redove imenika nije moguće pročitati: %s", qUtf8Printable(error.message()));
        // Stops the view from repeating the failed read at each scroll; open clears this state.
        m_atEnd = true;
        return;
    }
    m_atEnd = page.size() < PageSize;
    // An empty page must not reach beginInsertRows, whose last row would then lie before its
    // first.
    if (page.isEmpty())
        return;
    // The range is inclusive and announced before the rows are added: 10 rows after 256 are rows
    // 256 to 265.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}
