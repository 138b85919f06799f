#pragma once

#include "storage/DatabaseBackend.h"
#include "directory/ResultPageParser.h"
#include "base/SerbianText.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>

// What a local directory search filters by: the five search boxes as typed,
// and whether č, ć, š, ž and đ count as letters of their own.
struct DirectorySearch
{
    QString telefon;
    QString ime;
    QString prezime;
    QString ulica;
    QString broj;
    SerbianText::Diacritics diacritics = SerbianText::Diacritics::Keep;
};

// A statement with the values to bind to it.
struct BoundStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

struct DirectoryStoreResult
{
    int stored = 0;     // new rows written
    int duplicates = 0; // entries the table already held
    int refused = 0;    // entries skipped: refused as already stored, or holding a NUL
};

namespace DirectoryStore {

// Strips every character whose code is 32 or less from both ends.
QString trimmed(const QString &value);

// Stores the entries of one page, each only when no row has the same given
// name, phone, street and place (trimmed), with its searchable copy. The page
// is one transaction: a crash leaves it whole or absent. An insert refused
// because the entry exists already skips that entry, and so does an entry
// holding a NUL. A failing duplicate test, or any other refused insert (a
// read-only database, a full disk, no right to write, a lock held longer
// than the wait allows, the connection lost), is thrown as KursError naming
// the entry, the database and the cause, and ends the store there, the
// entries before it staying stored. A page the database does not keep at
// commit is thrown naming the database.
DirectoryStoreResult StoreDirectoryEntries(const QSqlDatabase &db, DatabaseBackend backend,
                                           const DirectoryEntryLists &entries);

// The whole table, oldest entry first. Every directory statement selects
// "Id" and then the six columns.
BoundStatement showAllStatement();

// The rows whose columns contain the text of every non-empty box, as LIKE
// patterns "%text%" bound as values: % and _ typed in a box stay wildcards,
// quotes are ordinary characters, nothing is trimmed. Box and stored value
// are compared as SerbianText::folded makes them (letter case and script
// ignored, diacritics as the search asks), the same on both databases.
// A box holding a NUL is refused with KursError.
BoundStatement SearchLocalDirectory(const DirectorySearch &search, DatabaseBackend backend);

// One page of that result: at most `limit` rows after the entry `afterId`
// (-1 for the first page). An empty search pages through the whole table.
BoundStatement directoryPage(const DirectorySearch &search, DatabaseBackend backend, qint64 afterId, int limit);

// The six directory columns, in table order.
QStringList columns();

// Runs a directory statement and returns its rows, the six columns each
// (without the key).
QList<QStringList> fetchRows(const QSqlDatabase &db, const BoundStatement &statement);

// Runs a directory statement and hands each row to `row` as the database
// gives it, without holding the result: the six columns (without the key), in
// one list that is reused for the next row. A failure, also one met between
// two rows, is thrown as KursError after the rows read before it.
void forEachRow(const QSqlDatabase &db, const BoundStatement &statement,
                const std::function<void(const QStringList &row)> &row);

// The number of rows a directory statement gives.
qint64 countRows(const QSqlDatabase &db, const BoundStatement &statement);

} // namespace DirectoryStore
