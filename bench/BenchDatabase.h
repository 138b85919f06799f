#pragma once

#include "storage/DatabaseBackend.h"
#include "directory/DirectoryStore.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

// What the benchmarks share: where their PostgreSQL databases live, query
// plans, the median of a few timed runs and the process's resident memory.
namespace BenchDatabase {

// The PostgreSQL server to measure on: the program argument at `index` when
// it is a postgresql:// location, otherwise $KURS_BENCH_PG; empty for none.
// "postgresql:///" takes everything from the PG* variables, as under
// pg_virtualenv.
QString postgresLocation(int argc, char **argv, int index);

// Makes an empty schema `schema` on that server (dropping one of that name
// first) and returns the location that opens the program's tables inside
// it, so a benchmark never touches the tables of the database it is given.
// Also makes sure pg_trgm lives in the database's default schema, where
// every benchmark schema finds it. Throws KursError.
QString freshPostgresSchema(const QString &location, const QString &schema);

// Drops a schema freshPostgresSchema() made, with everything in it.
void dropPostgresSchema(const QString &location, const QString &schema);

// The plan the database picks for a statement: EXPLAIN QUERY PLAN on SQLite,
// EXPLAIN on PostgreSQL (with the values written into the text, since
// PostgreSQL cannot prepare an EXPLAIN), one step per line.
QString queryPlan(const QSqlDatabase &db, DatabaseBackend backend, const BoundStatement &statement);

// The median of `runs` timed calls, in milliseconds.
double medianMs(int runs, const std::function<void()> &run);

// VmRSS of this process in kB (0 where /proc is missing).
qint64 residentKb();

} // namespace BenchDatabase
