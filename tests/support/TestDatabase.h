#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// A fresh database for one test. KURS_TEST_BACKEND=postgresql uses the server
// that the PG* variables name (pg_virtualenv sets them), in a database of the
// test process's own with the program's tables dropped first; otherwise a new,
// empty SQLite file in a temporary folder.
class TestDatabase
{
public:
    TestDatabase();

    bool isPostgres() const { return m_postgres; }
    bool ready() const { return m_ready; }
    // A PostgreSQL leg without a server is skipped, with a line that CTest
    // reads as "skipped" (the phrase ServerMissing). Where a server is
    // required, that is a failure: scripts/run-ctest sets
    // KURS_TEST_REQUIRE_POSTGRESQL=1 inside the cluster it starts, and CI=true
    // requires it as well. Every other reason for not being ready is a failure.
    bool mayBeSkipped() const;
    QString notReadyReason() const { return m_reason; }

    static constexpr const char *ServerMissing = KURS_POSTGRESQL_SKIPPED; // tests/CMakeLists.txt

    QString location() const { return m_location; }
    QString folder() const { return m_dir.path(); }

    // Writes <folder>/kurs.ini with Putanja pointing at this database and the
    // given extra "Section/Key" values; returns its path.
    QString writeSettings(const QMap<QString, QString> &extra = {}) const;

private:
    static bool useOwnDatabase(QString *reason);

    QTemporaryDir m_dir;
    bool m_postgres = false;
    bool m_ready = false;
    QString m_location;
    QString m_reason;
    bool m_serverMissing = false;
};

#define KURS_REQUIRE_DATABASE(testDb)                                   \
    do {                                                                \
        if (!(testDb).ready()) {                                        \
            if ((testDb).mayBeSkipped())                                \
                QSKIP(qPrintable((testDb).notReadyReason()));           \
            QFAIL(qPrintable((testDb).notReadyReason()));               \
        }                                                               \
    } while (false)
