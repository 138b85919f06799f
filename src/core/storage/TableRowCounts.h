#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

// How many rows the data tables hold: what "kurs-cli db check" prints.
struct TableRowCount
{
    QString table;
    qint64 rows = 0;
};

namespace TableRowCounts {

// The tables of StoredQueries::countedTables(), in that order, each with
// its number of rows. Throws DatabaseFailure when a count cannot be read.
QVector<TableRowCount> read(const QSqlDatabase &db);

} // namespace TableRowCounts
