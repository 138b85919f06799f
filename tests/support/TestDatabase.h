#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// A fresh database for one test. KURS_TEST_BACKEND=postgresql uses the server
// that the PG* variables name (pg_virtualenv sets them), with the program's
// tables dropped first; otherwise a new, empty SQLite file in a temporary folder.
class TestDatabase
{
public:
    TestDatabase();

    bool isPostgres() const { return m_postgres; }
    bool ready() const { return m_ready; }
    // Under CI the PostgreSQL suite must run: a missing server is a failure there.
    bool mustRun() const;
    QString skipReason() const { return m_reason; }

    QString location() const { return m_location; }
    QString folder() const { return m_dir.path(); }

    // Writes <folder>/kurs.ini with Putanja pointing at this database and the
    // given extra "Section/Key" values; returns its path.
    QString writeSettings(const QMap<QString, QString> &extra = {}) const;

private:
    QTemporaryDir m_dir;
    bool m_postgres = false;
    bool m_ready = false;
    QString m_location;
    QString m_reason;
};

#define KURS_REQUIRE_DATABASE(testDb)                                   \
    do {                                                                \
        if (!(testDb).ready()) {                                        \
            if ((testDb).mustRun())                                     \
                QFAIL(qPrintable((testDb).skipReason()));               \
            QSKIP(qPrintable((testDb).skipReason()));                   \
        }                                                               \
    } while (false)
