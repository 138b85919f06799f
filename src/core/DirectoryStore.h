#pragma once

#include "DatabaseConnection.h"
#include "ResultPageParser.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// What a local directory search filters by: the five search boxes as typed.
struct DirectorySearch
{
    QString telefon;
    QString ime;
    QString prezime;
    QString ulica;
    QString broj;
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
    int refused = 0;    // inserts the database refused; those entries are skipped
};

namespace DirectoryStore {

// Strips every character whose code is 32 or less from both ends.
QString trimmed(const QString &value);

// Stores the entries of one page, each only when no row has the same given
// name, phone, street and place (trimmed). A refused insert skips that entry,
// and so does an entry holding a NUL. A failing duplicate test, or an insert
// that found the database locked by another program for longer than the wait
// allows, is thrown as KursError naming the entry and ends the store there,
// the entries before it staying stored.
DirectoryStoreResult StoreDirectoryEntries(const QSqlDatabase &db, DatabaseBackend backend,
                                           const DirectoryEntryLists &entries);

// The whole table.
BoundStatement showAllStatement();

// The rows whose columns contain the text of every non-empty box, as LIKE
// patterns "%text%" bound as values: % and _ typed in a box stay wildcards,
// quotes are ordinary characters, nothing is trimmed. PostgreSQL uses ILIKE
// without an escape character, so both databases ignore ASCII letter case and
// treat a backslash as an ordinary character.
BoundStatement SearchLocalDirectory(const DirectorySearch &search, DatabaseBackend backend);

// The six directory columns, in table order.
QStringList columns();

// Runs a directory statement and returns its rows, the six columns each.
QList<QStringList> fetchRows(const QSqlDatabase &db, const BoundStatement &statement);

} // namespace DirectoryStore
