#include "TestDatabase.h"

#include "base/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Suites run side by side on one server: each test process works in a
// database of its own, made once and named in PGDATABASE, which the programs
// it starts inherit.
bool ownDatabaseMade = false;

} // namespace

bool TestDatabase::useOwnDatabase(QString *reason)
{
    if (ownDatabaseMade)
        return true;
    const QString own = QStringLiteral("kurs_test_%1").arg(QCoreApplication::applicationPid());
    const QString name = QStringLiteral("kurs-test-create");
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.open()) {
            *reason = QStringLiteral("%1: %2").arg(QLatin1String(ServerMissing), db.lastError().text());
        } else {
            QSqlQuery query(db);
            // A database left by an earlier process of the same number goes first.
            made = query.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(own))
                && query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(own));
            if (!made)
                *reason = QStringLiteral("cannot make the test database %1: %2").arg(own, query.lastError().text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (made) {
        qputenv("PGDATABASE", own.toUtf8());
        ownDatabaseMade = true;
    }
    return made;
}

TestDatabase::TestDatabase()
    : m_postgres(qgetenv("KURS_TEST_BACKEND") == "postgresql")
{
    if (!m_postgres) {
        m_location = m_dir.filePath(QStringLiteral("Kurs.db"));
        // An empty file is an empty database: it exists, so code that never
        // makes a database unasked opens it as it would a stored one.
        QFile file(m_location);
        m_ready = m_dir.isValid()
            && file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!m_ready)
            m_reason = QStringLiteral("no temporary database file");
        return;
    }
    if (qEnvironmentVariableIsEmpty("PGHOST") && qEnvironmentVariableIsEmpty("PGDATABASE")) {
        m_reason = QStringLiteral("%1: PGHOST and PGDATABASE are not set").arg(QLatin1String(ServerMissing));
        m_serverMissing = true;
        return;
    }
    // The URL names nothing itself: libpq takes the server from the PG* variables.
    m_location = QStringLiteral("postgresql://");
    const QString name = QStringLiteral("kurs-test-cleanup");
    if (!useOwnDatabase(&m_reason)) {
        m_serverMissing = m_reason.startsWith(QLatin1String(ServerMissing));
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        if (!db.open()) {
            m_reason = QStringLiteral("%1: %2").arg(QLatin1String(ServerMissing), db.lastError().text());
            m_serverMissing = true;
        } else {
            QSqlQuery drop(db);
            m_ready = drop.exec(QStringLiteral(
                "DROP TABLE IF EXISTS \"Kurs\", \"KursValute\", \"KursDani\", \"KursNepotpuniDani\", \"b92Vesti\", \"rtsVesti\","
                " \"KursVestiTekst\", \"KursVestiProcitane\", \"KursVestiPretraga\", \"KursVestiPretragaRed\","
                " \"ImenikPretraga\", \"ImenikSrbije\", \"KursVerzija\" CASCADE"));
            if (!m_ready)
                m_reason = QStringLiteral("cannot empty the PostgreSQL test database: %1").arg(drop.lastError().text());
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

bool TestDatabase::mayBeSkipped() const
{
    const bool required = qgetenv("KURS_TEST_REQUIRE_POSTGRESQL") == "1" || qgetenv("CI") == "true";
    return m_serverMissing && !required;
}

QString TestDatabase::writeSettings(const QMap<QString, QString> &extra) const
{
    const QString path = m_dir.filePath(QStringLiteral("kurs.ini"));
    // Written as the program reads it: QSettings would quote a value holding
    // "?" or "," (a PostgreSQL URL), which the program takes literally.
    QList<IniFile::Entry> entries{
        {QStringLiteral("Putanja"), QStringLiteral("Putanja"), m_location},
        {QStringLiteral("DecMesta"), QStringLiteral("DecMesta"), QStringLiteral("2")},
    };
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        entries.append({it.key().left(slash), it.key().mid(slash + 1), it.value()});
    }
    IniFile(path).setValues(entries);
    return path;
}
