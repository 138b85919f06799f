/*
 * Runs one count per listed table and gives up at the first that fails.
 */
#include "storage/TableRowCounts.h"

#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

namespace TableRowCounts {

QVector<TableRowCount> read(const QSqlDatabase &db)
{
    QVector<TableRowCount> counts;
    for (const QString &table : StoredQueries::countedTables()) {
        SqlStatement count(db, StoredQueries::tableRowCount(table));
        count.exec();
        // COUNT(*) gives one row even for an empty table, so a missing row suggests a failed read.
        if (!count.next())
            count.throwIfReadFailed();
        counts.append({table, count.value(0).toLongLong()});
    }
    return counts;
}

} // namespace TableRowCounts
