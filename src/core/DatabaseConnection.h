#pragma once

#include <QSqlDatabase>
#include <QString>

enum class DatabaseBackend { Sqlite, Postgres };

// One open connection to the database named by the Putanja setting: a file
// path (SQLite) or a postgresql:// URL. Opening creates the schema when the
// database lacks it. The connection is closed and removed on destruction.
class DatabaseConnection
{
public:
    // Throws KursError when the database cannot be opened or prepared.
    explicit DatabaseConnection(const QString &location);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    QSqlDatabase database() const;
    DatabaseBackend backend() const { return m_backend; }
    QString location() const { return m_location; }
    // The location fit to show: a URL without its password.
    QString displayLocation() const;
    QString backendName() const;

    static bool isPostgresUrl(const QString &location);
    static QString displayLocation(const QString &location);

private:
    void openSqlite();
    void openPostgres();

    QString m_location;
    QString m_connectionName;
    DatabaseBackend m_backend;
};
