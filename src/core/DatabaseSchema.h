#pragma once

#include "DatabaseConnection.h"

// The four tables, their unique indexes and the schema version.
namespace DatabaseSchema {

constexpr int CurrentVersion = 1;

// Creates what the database lacks and migrates an older schema; throws KursError.
void ensure(QSqlDatabase &db, DatabaseBackend backend);

// The version stored in the database, 0 when it has none yet.
int storedVersion(const QSqlDatabase &db);

} // namespace DatabaseSchema
