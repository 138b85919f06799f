#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

enum class DatabaseBackend { Sqlite, Postgres };

// One open connection to the database named by the Putanja setting: a file
// path (SQLite) or a postgresql:// URL. Opening creates the schema when the
// database is empty and refuses a database that belongs to another program.
// The connection is closed and removed on destruction.
class DatabaseConnection
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseConnection)

public:
    // Whether a missing SQLite file may be made. Only a name the user gave in
    // this run, or the default location, is worth a new file: a stored path
    // that has gone missing (an unmounted share) must fail instead of being
    // replaced by an empty database. Creating is always the caller's choice.
    enum class OpenMode { ExistingOnly, CreateIfMissing };

    // Throws KursError when the database cannot be opened or prepared: one
    // sentence that names the database by placeName() and says in short
    // words what went wrong.
    explicit DatabaseConnection(const QString &location, OpenMode mode = OpenMode::ExistingOnly);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    QSqlDatabase database() const;
    DatabaseBackend backend() const { return m_backend; }
    QString location() const { return m_location; }
    // The location fit to show: a URL without its password.
    QString displayLocation() const;
    QString placeName() const { return placeName(m_location); }
    QString backendName() const;

    static bool isPostgresUrl(const QString &location);
    static QString displayLocation(const QString &location);
    // The database as a person names it in a message: the file path, or the
    // server's host:port/database with what the address leaves out taken
    // from libpq's sources (PGHOST, PGPORT, PGDATABASE, PGUSER) or libpq's
    // defaults. Never the user's password.
    static QString placeName(const QString &location);

private:
    void openSqlite(OpenMode mode);
    void openPostgres();

    QString m_location;
    QString m_connectionName;
    DatabaseBackend m_backend;
};
