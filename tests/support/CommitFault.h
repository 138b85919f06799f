#pragma once

#include "storage/SqlStatement.h"

#include <QSqlDatabase>
#include <QString>

// While it lives, every transaction on `db` that inserts into `table` fails
// when it commits, not before: each insert leaves a row in "Zavisna" pointing
// at no row of "Roditelj", and that reference is checked only at commit. Both
// backends refuse such a commit and keep nothing of the transaction. Its end
// removes what it made, so the database stays one of ours.
class CommitFault
{
public:
    CommitFault(const QSqlDatabase &db, const QString &table)
        : m_db(db)
        , m_table(table)
        , m_postgres(db.driverName() == QLatin1String("QPSQL"))
    {
        remove();
        if (!m_postgres)
            SqlStatement::execute(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"Roditelj\" (\"id\" INTEGER PRIMARY KEY)"));
        SqlStatement::execute(db,
                              QStringLiteral("CREATE TABLE \"Zavisna\" (\"ref\" INTEGER REFERENCES \"Roditelj\" (\"id\")"
                                             " DEFERRABLE INITIALLY DEFERRED)"));
        if (m_postgres) {
            SqlStatement::execute(db, QStringLiteral("CREATE FUNCTION \"viseca_veza\"() RETURNS trigger LANGUAGE plpgsql"
                                                     " AS $$ BEGIN INSERT INTO \"Zavisna\" VALUES (-1); RETURN NEW; END $$"));
            SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"viseca_veza\" AFTER INSERT ON \"%1\" FOR EACH ROW"
                                                     " EXECUTE FUNCTION \"viseca_veza\"()")
                                          .arg(table));
        } else {
            SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"viseca_veza\" AFTER INSERT ON \"%1\""
                                                     " BEGIN INSERT INTO \"Zavisna\" VALUES (-1); END")
                                          .arg(table));
        }
    }
    ~CommitFault()
    {
        try {
            remove();
        } catch (...) {
        }
    }
    CommitFault(const CommitFault &) = delete;
    CommitFault &operator=(const CommitFault &) = delete;

private:
    void remove()
    {
        if (m_postgres) {
            SqlStatement::execute(m_db, QStringLiteral("DROP TRIGGER IF EXISTS \"viseca_veza\" ON \"%1\"").arg(m_table));
            SqlStatement::execute(m_db, QStringLiteral("DROP FUNCTION IF EXISTS \"viseca_veza\"()"));
        } else {
            SqlStatement::execute(m_db, QStringLiteral("DROP TRIGGER IF EXISTS \"viseca_veza\""));
        }
        SqlStatement::execute(m_db, QStringLiteral("DROP TABLE IF EXISTS \"Zavisna\""));
        SqlStatement::execute(m_db, QStringLiteral("DROP TABLE IF EXISTS \"Roditelj\""));
    }

    QSqlDatabase m_db;
    QString m_table;
    bool m_postgres;
};
