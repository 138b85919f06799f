#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

class QSqlRecord;
class SqlStatement;

// One stored news item (b92Vesti, rtsVesti).
struct StoredNewsItem
{
    qint64 id = 0;
    QString title;
    QDate pubdate;
    QString description;
    QTime pubtime;
    QString link;
    QString comments;
};

// The news tables as the pages and the CLI read and write them; column names
// and statements stay here.
namespace NewsStore {

enum class Items { All, Unread };

// The items of `table`, newest first (StoredQueries::newsList), handed to
// `take` one by one as they are read, until it returns false. Unread ones
// are those of b92Vesti not yet shown (NewsReadMarks). Throws KursError when
// the read fails.
void forEachItem(const QSqlDatabase &db, const QString &table, const std::function<bool(const StoredNewsItem &)> &take,
                 Items which = Items::All);

// The rows of an executed statement whose columns are those of
// StoredQueries::newsList, handed to `take` as forEachItem does.
void forEachRow(SqlStatement &select, const std::function<bool(const StoredNewsItem &)> &take);

// A row of a view over a news table (a newsList grid).
StoredNewsItem fromRecord(const QSqlRecord &record);

// Writes an item's summary.
void setDescription(const QSqlDatabase &db, const QString &table, qint64 id, const QString &description);

} // namespace NewsStore
