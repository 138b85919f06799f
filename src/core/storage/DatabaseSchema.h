#pragma once

#include "storage/DatabaseBackend.h"

#include <QSqlDatabase>

#include <QStringList>

// The four tables, their unique indexes and the schema version.
namespace DatabaseSchema {

constexpr int CurrentVersion = 8;
// The table that marks a database as this program's and holds its version.
constexpr const char *VersionTable = "KursVerzija";

// Makes db ready for use; throws KursError naming where (the location fit to
// show). An up-to-date database is only read. An empty one gets the schema and
// an older one is migrated, with the creators serialised so that several
// programs opening one new database at once make it exactly once. A database
// that holds another program's tables is refused and left untouched.
void ensure(QSqlDatabase &db, DatabaseBackend backend, const QString &where);

// The version stored in the database, 0 when it has none yet.
int storedVersion(const QSqlDatabase &db);

// The tables and views of the database (the current schema on PostgreSQL),
// without the engine's own, in name order.
QStringList tableNames(const QSqlDatabase &db, DatabaseBackend backend);

} // namespace DatabaseSchema
