/*
 * Keeps one row per item the user has seen; an item without a row is unread. Marking only inserts,
 * so repeating it changes nothing, and both readers tell a failed read from the end of the rows.
 */
#include "news/NewsReadMarks.h"

#include "storage/SqlStatement.h"

namespace NewsReadMarks {

// The id is selected from the news table, so one that is not stored there adds no mark.
void markRead(const QSqlDatabase &db, qint64 id)
{
    // Another installation on the same database may have marked it already.
    SqlStatement(db, QStringLiteral("INSERT INTO \"KursVestiProcitane\" (\"Id\") SELECT \"Id\" FROM \"b92Vesti\""
                                    " WHERE \"Id\" = :id ON CONFLICT DO NOTHING"))
        .bind(QStringLiteral(":id"), id)
        .exec();
}

void markAllRead(const QSqlDatabase &db)
{
    // SQLite reads "SELECT ... ON CONFLICT" as a join clause without a WHERE.
    SqlStatement::execute(db, QStringLiteral("INSERT INTO \"KursVestiProcitane\" (\"Id\") SELECT v.\"Id\" FROM \"b92Vesti\" v"
                                             " WHERE NOT EXISTS (SELECT 1 FROM \"KursVestiProcitane\" p"
                                             " WHERE p.\"Id\" = v.\"Id\") ON CONFLICT DO NOTHING"));
}

QSet<qint64> readIds(const QSqlDatabase &db)
{
    SqlStatement select(db, QStringLiteral("SELECT \"Id\" FROM \"KursVestiProcitane\""));
    select.exec();
    QSet<qint64> ids;
    while (select.next())
        ids.insert(select.value(0).toLongLong());
    // next() returns false at the end and on failure alike; without this check a partial set would
    // pass as complete.
    select.throwIfReadFailed();
    return ids;
}

// Counts items without a mark rather than subtracting totals, so a mark whose item is gone cannot
// lower the result.
int unreadCount(const QSqlDatabase &db)
{
    SqlStatement select(db, QStringLiteral("SELECT COUNT(*) FROM \"b92Vesti\" v WHERE NOT EXISTS"
                                           " (SELECT 1 FROM \"KursVestiProcitane\" p WHERE p.\"Id\" = v.\"Id\")"));
    select.exec();
    if (!select.next()) {
        select.throwIfReadFailed();
        return 0;
    }
    return select.value(0).toInt();
}

} // namespace NewsReadMarks
