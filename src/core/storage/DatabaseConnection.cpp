#include "storage/DatabaseConnection.h"

#include "storage/DatabaseError.h"

#include "storage/DatabaseSchema.h"
#include "base/KursError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace {
QAtomicInt connectionCounter;

QString translated(const char *text)
{
    return QCoreApplication::translate("DatabaseConnection", text);
}

QString connectFailure(const QString &where, const QString &detail)
{
    if (detail.isEmpty())
        return QCoreApplication::translate("DatabaseConnection", "Ne mogu da otvorim bazu podataka %1.").arg(where);
    return QCoreApplication::translate("DatabaseConnection", "Ne mogu da otvorim bazu podataka %1: %2").arg(where, detail);
}

// The cause read from the engine's code; its own words go to the log only.
QString connectFailure(const QString &where, const QSqlError &error, bool postgres)
{
    DatabaseError::log(error, where);
    const QString cause = DatabaseError::reason(DatabaseError::kindOf(error, postgres));
    return connectFailure(where, cause.isEmpty() ? QString() : cause + QLatin1Char('.'));
}

// What the PostgreSQL client library says went wrong, in short words a user
// can act on; its own first line when it is none of the known causes.
QString postgresFailure(const QString &where, const QSqlError &error)
{
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText();
    static const struct
    {
        const char *said;
        const char *meaning;
    } Known[] = {
        {"Connection refused", QT_TRANSLATE_NOOP("DatabaseConnection", "server ne prihvata vezu (da li je pokrenut?).")},
        {"No such file or directory", QT_TRANSLATE_NOOP("DatabaseConnection", "server ne prihvata vezu (da li je pokrenut?).")},
        {"could not translate host name", QT_TRANSLATE_NOOP("DatabaseConnection", "ne mogu da pronađem server po imenu.")},
        {"timeout expired", QT_TRANSLATE_NOOP("DatabaseConnection", "server nije odgovorio na vreme.")},
        {"No route to host", QT_TRANSLATE_NOOP("DatabaseConnection", "server nije dostupan preko mreže.")},
        {"Network is unreachable", QT_TRANSLATE_NOOP("DatabaseConnection", "server nije dostupan preko mreže.")},
        {"password authentication failed",
         QT_TRANSLATE_NOOP("DatabaseConnection", "server nije prihvatio korisničko ime ili lozinku.")},
        {"no password supplied", QT_TRANSLATE_NOOP("DatabaseConnection", "server traži lozinku, a ona nije zadata.")},
        {"no pg_hba.conf entry", QT_TRANSLATE_NOOP("DatabaseConnection", "server ne dozvoljava vezu sa ovog računara.")},
        {"role \"", QT_TRANSLATE_NOOP("DatabaseConnection", "korisnik ne postoji na serveru.")},
        {"does not exist", QT_TRANSLATE_NOOP("DatabaseConnection", "baza ne postoji na serveru.")},
    };
    for (const auto &known : Known) {
        if (text.contains(QLatin1String(known.said), Qt::CaseInsensitive))
            return connectFailure(where, translated(known.meaning));
    }
    return connectFailure(where, error, true);
}

QString missingFileMessage(const QFileInfo &info)
{
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QCoreApplication::translate("DatabaseConnection", "Ne mogu da otvorim bazu podataka %1: folder %2 ne postoji ili nije dostupan.")
            .arg(info.filePath(), folder);
    }
    return QCoreApplication::translate("DatabaseConnection", "Ne mogu da otvorim bazu podataka %1: datoteka ne postoji.").arg(info.filePath());
}

// A file of another kind (a text, an Access .mdb) is named as such before
// SQLite reads it; an empty file is an empty database.
bool looksLikeSqlite(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true; // SQLite says what is wrong with it
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

// Makes a new, empty database file that only its owner can read. When
// another program has made the same file a moment ago, that file is used.
void createDatabaseFile(const QFileInfo &info)
{
    const QString path = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        throw KursError(QCoreApplication::translate("DatabaseConnection", "Ne mogu da napravim folder %1 za bazu podataka.").arg(folder));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    if (QFileInfo::exists(path))
        return;
    if (!QFileInfo(folder).isWritable())
        throw KursError(QCoreApplication::translate("DatabaseConnection", "Ne mogu da napravim bazu podataka %1: nemam pravo upisa u folder %2.")
                            .arg(path, folder));
    throw KursError(QCoreApplication::translate("DatabaseConnection", "Ne mogu da napravim bazu podataka %1.").arg(path));
}
} // namespace

DatabaseConnection::DatabaseConnection(const QString &location, OpenMode mode, int connectTimeoutSeconds)
    : m_location(location)
    , m_connectionName(QStringLiteral("kurs-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , m_backend(isPostgresUrl(location) ? DatabaseBackend::Postgres : DatabaseBackend::Sqlite)
{
    try {
        if (m_backend == DatabaseBackend::Postgres)
            openPostgres(connectTimeoutSeconds);
        else
            openSqlite(mode);
        QSqlDatabase db = database();
        DatabaseSchema::ensure(db, m_backend, placeName());
        // Only a database found to be ours: a write-ahead log lets a reader
        // and a writer work side by side, and a commit appends to the log
        // (one sync) instead of writing a rollback journal and the file
        // (several). A file this process may only read keeps its mode.
        if (m_backend == DatabaseBackend::Sqlite)
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (...) {
        {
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
    return QSqlDatabase::database(m_connectionName, false);
}

bool DatabaseConnection::isPostgresUrl(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString DatabaseConnection::displayLocation(const QString &location)
{
    if (!isPostgresUrl(location))
        return location;
    // libpq also takes the password as a parameter of the address.
    QUrl url(location);
    if (url.isValid()) {
        QUrlQuery query(url);
        query.removeAllQueryItems(QStringLiteral("password"));
        if (query.isEmpty())
            url.setQuery(QString());
        else
            url.setQuery(query);
        return url.toString(QUrl::RemovePassword);
    }
    // QUrl gives nothing for an address it cannot parse: cut the password by
    // hand. It may hold any character ("/", "@", "#"), so it runs to the last
    // "@" of the address.
    static const QRegularExpression userPassword(QStringLiteral("^([a-z]+://[^/@:?#]*):.*@"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression passwordItem(QStringLiteral("([?&])password=[^&]*&?"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QString shown = location;
    shown.replace(userPassword, QStringLiteral("\\1@"));
    shown.replace(passwordItem, QStringLiteral("\\1"));
    if (shown.endsWith(QLatin1Char('?')) || shown.endsWith(QLatin1Char('&')))
        shown.chop(1);
    return shown;
}

DatabaseConnection::OpenMode DatabaseConnection::openModeFor(const QString &location, const QString &defaultLocation,
                                                             bool namedThisRun)
{
    // A stored path that has gone missing (an unmounted share) is an error,
    // never an empty new database in its place.
    if (namedThisRun || QFileInfo(location).absoluteFilePath() == QFileInfo(defaultLocation).absoluteFilePath())
        return OpenMode::CreateIfMissing;
    return OpenMode::ExistingOnly;
}

namespace {
// host:port/database, what is not given taken as libpq takes it.
QString serverPlace(QString host, int port, QString name, const QString &user)
{
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST", QStringLiteral("localhost"));
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (port <= 0)
        port = qEnvironmentVariableIntValue("PGPORT");
    if (port <= 0)
        port = 5432;
    if (name.isEmpty())
        name = qEnvironmentVariable("PGDATABASE");
    // libpq's own default: the database named as the user.
    if (name.isEmpty())
        name = user;
    if (name.isEmpty())
        name = qEnvironmentVariable("PGUSER", qEnvironmentVariable("USER"));
    return QStringLiteral("%1:%2/%3").arg(host).arg(port).arg(name);
}
} // namespace

QString DatabaseConnection::placeName(const QString &location)
{
    if (!isPostgresUrl(location))
        return location;
    const QUrl url(location);
    if (!url.isValid())
        return displayLocation(location);
    return serverPlace(url.host(), url.port(), url.path().mid(1), url.userName());
}

QString DatabaseConnection::placeName(const QSqlDatabase &db)
{
    if (db.driverName() == QLatin1String("QPSQL"))
        return serverPlace(db.hostName(), db.port(), db.databaseName(), db.userName());
    // An SQLite file is opened as a file: URI; people know it by its path.
    const QString name = db.databaseName();
    if (name.startsWith(QLatin1String("file:")))
        return QUrl(name).toLocalFile();
    return name;
}

QString DatabaseConnection::displayLocation() const
{
    return displayLocation(m_location);
}

QString DatabaseConnection::backendName() const
{
    return m_backend == DatabaseBackend::Postgres ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

void DatabaseConnection::openSqlite(OpenMode mode)
{
    if (m_location.trimmed().isEmpty())
        throw KursError(tr("Putanja do baze podataka nije zadata."));
    const QFileInfo info(m_location);
    if (info.isDir())
        throw KursError(tr("Ne mogu da otvorim bazu podataka %1: to je folder.").arg(m_location));
    if (!info.exists()) {
        if (mode == OpenMode::ExistingOnly)
            throw KursError(missingFileMessage(info));
        createDatabaseFile(info);
    } else if (!looksLikeSqlite(m_location)) {
        throw KursError(tr("Ne mogu da otvorim bazu podataka %1: datoteka nije SQLite baza podataka.").arg(m_location));
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        throw KursError(tr("Upravljački program za SQLite (QSQLITE) nije instaliran."));
    // SQLite itself never makes the file ("mode=rw"): one that vanished
    // since the check above fails instead of coming back empty.
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=rw"));
    // A second program on the same file waits instead of failing at once.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_URI"));
    if (!db.open()) {
        if (!QFileInfo::exists(m_location))
            throw KursError(missingFileMessage(info));
        throw KursError(connectFailure(m_location, db.lastError(), false));
    }
}

void DatabaseConnection::openPostgres(int connectTimeoutSeconds)
{
    const QUrl url(m_location);
    if (!url.isValid())
        throw KursError(tr("Adresa baze podataka %1 nije ispravna.").arg(displayLocation()));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!db.isValid())
        throw KursError(tr("Upravljački program za PostgreSQL (QPSQL) nije instaliran."));
    // Parts missing from the URL come from libpq's own sources (PGHOST, ~/.pgpass, ...).
    if (!url.host().isEmpty())
        db.setHostName(url.host());
    if (url.port() > 0)
        db.setPort(url.port());
    if (!url.userName().isEmpty())
        db.setUserName(url.userName());
    if (!url.password().isEmpty())
        db.setPassword(url.password());
    const QString name = url.path().mid(1);
    if (!name.isEmpty())
        db.setDatabaseName(name);
    QStringList options;
    bool timeoutGiven = false;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        options << item.first + QLatin1Char('=') + item.second;
        timeoutGiven = timeoutGiven || item.first.compare(QLatin1String("connect_timeout"), Qt::CaseInsensitive) == 0;
    }
    // Without it libpq waits for ever on a server that takes the connection
    // and never answers.
    if (!timeoutGiven && qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT"))
        options << QStringLiteral("connect_timeout=%1").arg(qMax(connectTimeoutSeconds, MinConnectTimeoutSeconds));
    db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!db.open())
        throw KursError(postgresFailure(placeName(), db.lastError()));
    // libpq prints notices on stderr; only warnings and errors concern the user.
    QSqlQuery quiet(db);
    if (!quiet.exec(QStringLiteral("SET client_min_messages TO warning")))
        throw KursError(postgresFailure(placeName(), quiet.lastError()));
}
