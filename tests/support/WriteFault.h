#pragma once

#include "storage/SqlStatement.h"

#include <QSqlDatabase>
#include <QString>
#include <sqlite3.h>

// Makes a database refuse the inserts into one table that meet a condition,
// with the error the engine itself gives for a full disk, a read-only
// database or a missing right to write: PostgreSQL's SQLSTATE from a
// trigger, SQLite's result code from a function the trigger calls. The
// function exists in every SQLite connection this process opens from now
// on, the program's own included. Its end removes the trigger.
class WriteFault
{
public:
    enum class Kind { DiskFull, ReadOnly, NoPermission };

    // `condition` is an SQL condition on NEW, the same on both backends
    // (as NEW."Datum" >= '2024-03-06').
    WriteFault(const QSqlDatabase &db, const QString &table, Kind kind, const QString &condition = QStringLiteral("TRUE"))
        : m_db(db)
        , m_table(table)
        , m_postgres(db.driverName() == QLatin1String("QPSQL"))
    {
        remove();
        if (m_postgres) {
            const char *state = kind == Kind::DiskFull ? "disk_full"
                : kind == Kind::ReadOnly               ? "read_only_sql_transaction"
                                                       : "insufficient_privilege";
            SqlStatement::execute(db, QStringLiteral("CREATE FUNCTION \"kvar_upisa\"() RETURNS trigger LANGUAGE plpgsql"
                                                     " AS $$ BEGIN RAISE EXCEPTION 'simulated write fault'"
                                                     " USING ERRCODE = '%1'; END $$")
                                          .arg(QLatin1String(state)));
            SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"kvar_upisa\" BEFORE INSERT ON \"%1\" FOR EACH ROW"
                                                     " WHEN (%2) EXECUTE FUNCTION \"kvar_upisa\"()")
                                          .arg(table, condition));
        } else {
            registerFunction();
            const int code = kind == Kind::DiskFull ? SQLITE_FULL : kind == Kind::ReadOnly ? SQLITE_READONLY : SQLITE_PERM;
            SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"kvar_upisa\" BEFORE INSERT ON \"%1\" WHEN %2"
                                                     " BEGIN SELECT kurs_kvar_upisa(%3); END")
                                          .arg(table, condition)
                                          .arg(code));
        }
    }
    ~WriteFault()
    {
        try {
            remove();
        } catch (...) {
        }
    }
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;

private:
    static void fail(sqlite3_context *context, int, sqlite3_value **argv)
    {
        sqlite3_result_error_code(context, sqlite3_value_int(argv[0]));
    }
    static int addFunction(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        return sqlite3_create_function(db, "kurs_kvar_upisa", 1, SQLITE_UTF8, nullptr, &fail, nullptr, nullptr);
    }
    static void registerFunction()
    {
        static const bool registered = [] {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&addFunction));
            return true;
        }();
        Q_UNUSED(registered);
    }

    void remove()
    {
        if (m_postgres) {
            SqlStatement::execute(m_db, QStringLiteral("DROP TRIGGER IF EXISTS \"kvar_upisa\" ON \"%1\"").arg(m_table));
            SqlStatement::execute(m_db, QStringLiteral("DROP FUNCTION IF EXISTS \"kvar_upisa\"()"));
        } else {
            SqlStatement::execute(m_db, QStringLiteral("DROP TRIGGER IF EXISTS \"kvar_upisa\""));
        }
    }

    QSqlDatabase m_db;
    QString m_table;
    bool m_postgres;
};
