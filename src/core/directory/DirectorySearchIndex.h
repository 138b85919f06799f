#pragma once

#include "storage/DatabaseBackend.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The searchable copy of the directory: for every row of "ImenikSrbije" (by
// its "Id"), the five searched columns folded as SerbianText folds them, once
// with and once without diacritics. The local search matches its folded
// patterns against these copies, so letter case, script and diacritics are
// judged by the program, never by the database's locale.
//
// On SQLite the copy is an FTS5 table with the trigram tokenizer, so a LIKE
// with three or more letters in a row is answered from the index; on
// PostgreSQL a plain table with pg_trgm GIN indexes. Without FTS5 or pg_trgm
// the same table is built without those indexes and searched by scan.
namespace DirectorySearchIndex {

constexpr const char *Table = "ImenikPretraga";

// How the search table answers a LIKE.
enum class Kind { Indexed, Scan };

// The folded columns in table order: the five searched columns with
// diacritics kept, then the same five without them.
QStringList columns();

// The column of the search table for a searched directory column
// ("Ime", "Prezime", "Broj telefona", "Ulica", "Broj").
QString columnFor(const QString &directoryColumn, bool ignoreDiacritics);

// The expression that names a search row's directory "Id" in a query where
// the search table is aliased as `alias`.
QString rowIdOf(const QString &alias, DatabaseBackend backend);

// Creates the search table, its indexes and the trigger that deletes a search
// row with its entry, then fills it from the stored rows. Runs inside the
// caller's schema transaction; throws KursError.
void create(const QSqlDatabase &db, DatabaseBackend backend);

// The values of the search table's columns for an entry's five searched
// values (phone, given name, surname, street, house number).
QStringList foldedValues(const QStringList &searchedValues);

// Stores the folded copy of one entry.
void insert(const QSqlDatabase &db, DatabaseBackend backend, qint64 id, const QStringList &searchedValues);

// Whether the search table of this database has its index. Logs once per
// process the first time a database is found without one.
Kind kind(const QSqlDatabase &db, DatabaseBackend backend);

// Makes create() build the search table without its index, as where FTS5 or
// pg_trgm is missing, so the scan can be checked where they are present.
void setIndexAllowedForTesting(bool allowed);

} // namespace DirectorySearchIndex
