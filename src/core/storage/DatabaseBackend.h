#pragma once

// The engine behind a database location: an SQLite file or a PostgreSQL
// server named by a postgresql:// URL. Statements differ by it where the two
// dialects do.
enum class DatabaseBackend { Sqlite, Postgres };
