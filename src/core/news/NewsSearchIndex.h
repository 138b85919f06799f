#pragma once

#include "storage/DatabaseBackend.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The searchable copy of the stored news: for every item of "b92Vesti" (by
// its "Id"), its title, summary and saved article text as one text, folded as
// SerbianText folds them, once with and once without diacritics. The news
// search matches its folded words against these copies, so letter case,
// script and diacritics are judged by the program, never by the database.
//
// On SQLite the copy is an FTS5 table whose text without diacritics has a
// trigram index; on PostgreSQL a plain table with a pg_trgm GIN index on it.
// Without FTS5 or pg_trgm the same table is built without the index and
// searched by scan.
//
// Folding is the program's, so the database cannot fold a row itself:
// triggers on the news and the article table only queue the changed item's
// "Id" ("KursVestiPretragaRed"), and catchUp() folds the queued items before a
// search. Whoever writes the news (this program, an older one sharing the
// database, a hand-made statement) thus never leaves the copy behind.
namespace NewsSearchIndex {

constexpr const char *Table = "KursVestiPretraga";
constexpr const char *QueueTable = "KursVestiPretragaRed";

// The folded columns.
constexpr const char *Folded = "Sve";
constexpr const char *FoldedWithoutDiacritics = "SveBezKvacica";

// How the search table answers a word.
enum class Kind { Indexed, Scan };

// The text of an item as it is searched: its title, its summary as plain
// text and its saved article text, one per line.
QString searchedText(const QString &title, const QString &description, const QString &articleText);

// Creates the search table, its index, the queue and the triggers that fill
// it, then folds every stored item. Runs inside the caller's schema
// transaction; throws KursError.
void create(const QSqlDatabase &db, DatabaseBackend backend);

// On PostgreSQL, the folded texts written from now on are compressed with
// lz4: a search reads and unpacks every text the index finds, several times
// quicker than with the server's default. Texts already stored keep theirs.
// A server without lz4 keeps its own, logged. Runs inside the caller's
// schema transaction.
void compressQuickly(const QSqlDatabase &db, DatabaseBackend backend);

// Folds the queued items into the search table in a unit of its own. A
// database that refuses it (read only, a reader's role) keeps the queue for
// a later search; the search then misses those items, which is logged once.
void catchUp(const QSqlDatabase &db, DatabaseBackend backend);
// The same, the backend told by the connection's driver: for the writers of
// the news, which fold what they stored before they return.
void catchUp(const QSqlDatabase &db);

// Folds the queued items inside the caller's transaction; throws KursError.
void foldQueued(const QSqlDatabase &db, DatabaseBackend backend);

// Folds the items `ids` inside the caller's transaction and takes them off
// the queue: for a writer that has just stored them, so that they are
// searchable when its transaction commits. Throws KursError.
void foldItems(const QSqlDatabase &db, const QList<qint64> &ids);

// The expression that names a search row's item "Id" where the search table
// is aliased as `alias`.
QString rowIdOf(const QString &alias, DatabaseBackend backend);

// Whether the search table of this database has its index. Logs once per
// process the first time a database is found without one.
Kind kind(const QSqlDatabase &db, DatabaseBackend backend);

// Makes create() build the search table without its index, as where FTS5 or
// pg_trgm is missing, so the scan can be checked where they are present.
void setIndexAllowedForTesting(bool allowed);

} // namespace NewsSearchIndex
