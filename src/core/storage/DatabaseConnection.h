#pragma once

#include "storage/DatabaseBackend.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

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

    // The mode for `location`: a missing file may be made when the user named
    // it in this run (`namedThisRun`) or when it is `defaultLocation`.
    static OpenMode openModeFor(const QString &location, const QString &defaultLocation, bool namedThisRun);

    // How long a PostgreSQL server may take to accept a connection when the
    // URL sets no connect_timeout of its own; libpq counts whole seconds and
    // takes nothing under 2.
    static constexpr int DefaultConnectTimeoutSeconds = 30;
    static constexpr int MinConnectTimeoutSeconds = 2;

    // Throws KursError when the database cannot be opened or prepared: one
    // sentence that names the database by placeName() and says in short
    // words what went wrong.
    // `connectTimeoutSeconds` bounds the wait for a PostgreSQL server
    // (raised to MinConnectTimeoutSeconds); a connect_timeout in the URL wins.
    explicit DatabaseConnection(const QString &location, OpenMode mode = OpenMode::ExistingOnly,
                                int connectTimeoutSeconds = DefaultConnectTimeoutSeconds);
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
    // The database as every message names it: the file path, or the
    // server's host:port/database with what the address leaves out taken
    // from libpq's sources (PGHOST, PGPORT, PGDATABASE, PGUSER) or libpq's
    // defaults. Never the user's password.
    static QString placeName(const QString &location);
    // The same for a connection already made (a file or a QPSQL connection).
    static QString placeName(const QSqlDatabase &db);

private:
    void openSqlite(OpenMode mode);
    void openPostgres(int connectTimeoutSeconds);

    QString m_location;
    QString m_connectionName;
    DatabaseBackend m_backend;
};
