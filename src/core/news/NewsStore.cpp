/*
 * Reads stored news rows into StoredNewsItem and writes back an item's summary. A list read goes
 * from the built statement through forEachRow, which passes the items to the caller's callback one
 * at a time, so the whole list is not gathered here. Rows from a view take a separate way in and
 * are read by column name.
 */
#include "news/NewsStore.h"

#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QSqlRecord>

namespace NewsStore {

void forEachItem(const QSqlDatabase &db, const QString &table, const std::function<bool(const StoredNewsItem &)> &take,
                 Items which)
{
    using namespace StoredQueries;
    QString sql = newsList(table);
    // For a table other than b92Vesti the clause is empty, so Unread gives the same rows as All.
    if (which == Items::Unread) {
        // The marks are kept for b92Vesti alone.
        const QString unread = table == QLatin1String("b92Vesti")
            ? QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM \"KursVestiProcitane\" p WHERE p.\"Id\" = \"%1\".\"Id\")")
                  .arg(table)
            : QString();
        // The condition must stand before the sorting, so the list statement has to contain "
        // ORDER BY " and no WHERE of its own.
        sql.insert(sql.indexOf(QLatin1String(" ORDER BY ")), unread);
    }
    SqlStatement select(db, sql);
    select.exec();
    forEachRow(select, take);
}

void forEachRow(SqlStatement &select, const std::function<bool(const StoredNewsItem &)> &take)
{
    using namespace StoredQueries;
    // One item serves all rows and each field is overwritten per row; `take` must copy what it
    // wants to keep.
    StoredNewsItem item;
    while (select.next()) {
        item.id = select.value(NewsId).toLongLong();
        item.title = select.value(NewsTitle).toString();
        item.pubdate = SqlValue::toDate(select.value(NewsPubdate));
        item.description = select.value(NewsDescription).toString();
        item.pubtime = SqlValue::toTime(select.value(NewsPubtime));
        item.link = select.value(NewsLink).toString();
        item.comments = select.value(NewsComments).toString();
        if (!take(item))
            return;
    }
    // Reached only when next() gives no more rows, not when `take` stopped the loop.
    select.throwIfReadFailed();
}

// A column missing from the record gives an invalid QVariant, hence 0 or an empty field.
StoredNewsItem fromRecord(const QSqlRecord &record)
{
    StoredNewsItem item;
    item.id = record.value(QStringLiteral("Id")).toLongLong();
    item.title = record.value(QStringLiteral("title")).toString();
    item.pubdate = SqlValue::toDate(record.value(QStringLiteral("pubdate")));
    item.description = record.value(QStringLiteral("description")).toString();
    item.pubtime = SqlValue::toTime(record.value(QStringLiteral("pubtime")));
    item.link = record.value(QStringLiteral("link")).toString();
    item.comments = record.value(QStringLiteral("comments")).toString();
    return item;
}

void setDescription(const QSqlDatabase &db, const QString &table, qint64 id, const QString &description)
{
    SqlStatement(db, StoredQueries::newsDescriptionUpdate(table))
        .bind(QStringLiteral(":description"), description)
        .bind(QStringLiteral(":id"), id)
        .exec();
}

} // namespace NewsStore
