/*
 * Gives the benchmarks a private PostgreSQL schema and the readings they take.
 * freshPostgresSchema() builds the schema over a short-lived administrative connection and returns
 * a location whose search path leads into it; dropPostgresSchema() later needs a location on the
 * same database and the same name. queryPlan(), medianMs() and residentKb() stand alone and keep
 * no state. The administrative connection has one fixed name in Qt's registry, so two of them must
 * not be alive together.
 */
#include "BenchDatabase.h"

#include "storage/DatabaseConnection.h"

#include "base/KursError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <vector>

namespace BenchDatabase {

namespace {

// A plain connection to the server the location names, without the
// program's tables: the benchmark's own housekeeping runs on it.
class AdminConnection
{
public:
    // Parts missing from the location are left unset, so libpq falls back on its own defaults and
    // the PG* variables.
    explicit AdminConnection(const QString &location)
    {
        const QUrl url(location);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        if (!url.host().isEmpty())
            db.setHostName(url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        if (!url.userName().isEmpty())
            db.setUserName(url.userName());
        if (!url.password().isEmpty())
            db.setPassword(url.password());
        // A bare "/" names no database; "/kurs" gives "kurs".
        if (url.path().size() > 1)
            db.setDatabaseName(url.path().mid(1));
        QStringList options;
        for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            options << item.first + QLatin1Char('=') + item.second;
        db.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db.open())
            throw KursError(QStringLiteral("Ne mogu da otvorim bazu podataka %1: %2")
                                .arg(DatabaseConnection::displayLocation(location), db.lastError().text()));
        // Keeps the notice of a DROP ... IF EXISTS that finds nothing out of the output.
        run(QStringLiteral("SET client_min_messages TO warning"));
    }
    ~AdminConnection()
    {
        // This handle is a temporary that ends with its statement, because removeDatabase() wants
        // no handle left in use. The false keeps a closed connection from being opened only to be
        // closed.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    AdminConnection(const AdminConnection &) = delete;
    AdminConnection &operator=(const AdminConnection &) = delete;

    // Reports failure through its result and does not throw; `error` is written on failure alone.
    bool run(const QString &sql, QString *error = nullptr)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(sql))
            return true;
        if (error)
            *error = query.lastError().text();
        return false;
    }

private:
    QString m_name = QStringLiteral("kurs-bench-admin");
};

// Doubling the inner quotes keeps the name a single identifier: a"b becomes "a""b".
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Only strings are quoted, with inner quotes doubled: O'Brien becomes 'O''Brien', while the number
// 42 is written bare.
QString literal(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return value.toString();
}

} // namespace

QString postgresLocation(int argc, char **argv, int index)
{
    if (argc > index) {
        const QString given = QString::fromLocal8Bit(argv[index]);
        if (DatabaseConnection::isPostgresUrl(given))
            return given;
    }
    return qEnvironmentVariable("KURS_BENCH_PG");
}

QString freshPostgresSchema(const QString &location, const QString &schema)
{
    {
        // The enclosing block ends this connection before the location is handed out, which also
        // frees its fixed name.
        AdminConnection admin(location);
        QString error;
        // Created in the default schema once; without it the program's
        // tables are built without their trigram indexes, and says so.
        if (!admin.run(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"), &error))
            qWarning("pg_trgm: %s", qUtf8Printable(error));
        if (!admin.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quotedName(schema)), &error)
            || !admin.run(QStringLiteral("CREATE SCHEMA %1").arg(quotedName(schema)), &error))
            throw KursError(QStringLiteral("Šema %1 nije napravljena: %2").arg(schema, error));
    }
    QUrl url(location);
    QUrlQuery query(url);
    // An options item already in the location would compete with the new one, so it goes, with
    // whatever settings it carried. The new schema stands first in the path, where tables are
    // created; public follows so that pg_trgm is found there.
    query.removeAllQueryItems(QStringLiteral("options"));
    query.addQueryItem(QStringLiteral("options"), QStringLiteral("-csearch_path=%1,public").arg(schema));
    url.setQuery(query);
    return url.toString();
}

void dropPostgresSchema(const QString &location, const QString &schema)
{
    AdminConnection admin(location);
    QString error;
    // A failed drop only warns, though opening the connection above can still throw.
    if (!admin.run(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quotedName(schema)), &error))
        qWarning("Šema %s nije obrisana: %s", qUtf8Printable(schema), qUtf8Printable(error));
}

QString queryPlan(const QSqlDatabase &db, DatabaseBackend backend, const BoundStatement &statement)
{
    QSqlQuery plan(db);
    QStringList steps;
    if (backend == DatabaseBackend::Sqlite) {
        plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql);
        for (const auto &value : statement.values)
            plan.bindValue(value.first, value.second);
        // A statement the database refuses yields the error text in place of a plan.
        if (!plan.exec())
            return plan.lastError().text();
        // Column 3 holds the readable detail of a SQLite plan row; PostgreSQL puts its whole line
        // in column 0.
        while (plan.next())
            steps << plan.value(3).toString();
    } else {
        QString sql = statement.sql;
        auto values = statement.values;
        // Longer names first, so no name is taken for the start of another.
        std::sort(values.begin(), values.end(),
                  [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
        // With :Grad and :GradId, replacing :Grad first would leave a stray "Id" behind the value.
        for (const auto &value : values)
            sql.replace(value.first, literal(value.second));
        if (!plan.exec(QStringLiteral("EXPLAIN ") + sql))
            return plan.lastError().text();
        while (plan.next())
            steps << plan.value(0).toString();
    }
    return steps.join(QStringLiteral("\n      "));
}

double medianMs(int runs, const std::function<void()> &run)
{
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // An even count gives the upper of the two middle values: four runs return the third smallest.
    // No runs return 0.
    return times.empty() ? 0 : times[times.size() / 2];
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // An empty result from readLine() marks the end; a blank line in the file would still hold its
    // newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // "VmRSS:   5124 kB" loses its first six characters, is trimmed and split at spaces, and
        // leaves 5124.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace BenchDatabase
