/*
 * Opens a SQLite file or a PostgreSQL database through Qt's SQL module and keeps the connection
 * under a generated name. The prefix of the location picks the backend, the matching open method
 * registers and opens the connection, and the schema step then runs on it. The object stores the
 * name rather than a QSqlDatabase, so later uses look the connection up in Qt's registry.
 * Construction either finishes all of these steps or unregisters the name and throws.
 */
#include "DatabaseConnection.h"

#include "DatabaseSchema.h"
#include "KursError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Numbers the registry names kurs-0, kurs-1 and so on, because addDatabase() replaces a connection
// whose name is already in use.
QAtomicInt connectionCounter;

QString connectFailure(const QString &where, const QSqlError &error)
{
    const QString detail = error.text().trimmed();
    if (detail.isEmpty())
        return QStringLiteral("Ne mogu da otvorim bazu podataka %1.").arg(where);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the path stays as it
    // is.
    return QStringLiteral("Ne mogu da otvorim bazu podataka %1: %2").arg(where, detail);
}
} // namespace

DatabaseConnection::DatabaseConnection(const QString &location)
    : m_location(location)
    , m_connectionName(QStringLiteral("kurs-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , m_backend(isPostgresUrl(location) ? DatabaseBackend::Postgres : DatabaseBackend::Sqlite)
{
    try {
        if (m_backend == DatabaseBackend::Postgres)
            openPostgres();
        else
            openSqlite();
        QSqlDatabase db = database();
        try {
            DatabaseSchema::ensure(db, m_backend);
        } catch (const KursError &error) {
            // A file that is not a database fails here, on its first statement.
            throw KursError(QStringLiteral("Ne mogu da otvorim bazu podataka %1: %2")
                                .arg(displayLocation(), error.message()));
        }
    } catch (...) {
        {
            // A constructor that throws gets no destructor call, so the cleanup is repeated here.
            // The inner block destroys the handle before removeDatabase(), which expects no copies
            // in use. If the failure came before addDatabase(), the handle is invalid and there is
            // nothing to close.
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

DatabaseConnection::~DatabaseConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DatabaseConnection::database() const
{
    // Passing false keeps the lookup from trying to open a closed connection.
    return QSqlDatabase::database(m_connectionName, false);
}

bool DatabaseConnection::isPostgresUrl(const QString &location)
{
    // A location with neither prefix counts as a file path.
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString DatabaseConnection::displayLocation(const QString &location)
{
    if (!isPostgresUrl(location))
        return location;
    return QUrl(location).toString(QUrl::RemovePassword);
}

QString DatabaseConnection::displayLocation() const
{
    return displayLocation(m_location);
}

QString DatabaseConnection::backendName() const
{
    return m_backend == DatabaseBackend::Postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

void DatabaseConnection::openSqlite()
{
    if (m_location.trimmed().isEmpty())
        throw KursError(QStringLiteral("Putanja do baze podataka nije zadata."));
    const QFileInfo info(m_location);
    if (info.isDir())
        throw KursError(QStringLiteral("Ne mogu da otvorim bazu podataka %1: to je folder.").arg(m_location));
    if (!info.exists()) {
        // A new database file is readable by its owner only.
        if (!QDir().mkpath(info.absolutePath()))
            throw KursError(QStringLiteral("Ne mogu da napravim folder %1.").arg(info.absolutePath()));
        QFile file(m_location);
        // NewOnly fails if the file has appeared since the exists() check, so another program's
        // file is not truncated. SQLite takes the empty file left here as a new database.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw KursError(QStringLiteral("Ne mogu da napravim bazu podataka %1.").arg(m_location));
        file.close();
        // Set before SQLite opens the file, so no data is written under wider permissions.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        throw KursError(QStringLiteral("Upravljački program za SQLite (QSQLITE) nije instaliran."));
    db.setDatabaseName(m_location);
    // A second program on the same file waits instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw KursError(connectFailure(m_location, db.lastError()));
}

void DatabaseConnection::openPostgres()
{
    const QUrl url(m_location);
    if (!url.isValid())
        throw KursError(QStringLiteral("Adresa baze podataka %1 nije ispravna.").arg(displayLocation()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!db.isValid())
        throw KursError(QStringLiteral("Upravljački program za PostgreSQL (QPSQL) nije instaliran."));
    // Parts missing from the URL come from libpq's own sources (PGHOST, ~/.pgpass, ...).
    if (!url.host().isEmpty())
        db.setHostName(url.host());
    // port() is -1 when the URL names none.
    if (url.port() > 0)
        db.setPort(url.port());
    if (!url.userName().isEmpty())
        db.setUserName(url.userName());
    if (!url.password().isEmpty())
        db.setPassword(url.password());
    // Drops the leading slash: "/kurs" gives "kurs", and an empty path stays empty.
    const QString name = url.path().mid(1);
    if (!name.isEmpty())
        db.setDatabaseName(name);
    // The query part becomes driver options: "sslmode=require&connect_timeout=5" turns into
    // "sslmode=require;connect_timeout=5".
    QStringList options;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &item : items)
        options << item.first + QLatin1Char('=') + item.second;
    if (!options.isEmpty())
        db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open())
        throw KursError(connectFailure(displayLocation(), db.lastError()));
}
