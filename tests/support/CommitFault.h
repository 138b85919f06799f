#pragma once

#include "SqlStatement.h"

#include <QSqlDatabase>
#include <QString>

// Makes every transaction on `db` that inserts into `table` fail when it
// commits, not before: each insert leaves a row in "Zavisna" pointing at no
// row of "Roditelj", and that reference is checked only at commit. Both
// backends refuse such a commit and keep nothing of the transaction.
inline void makeCommitsFail(const QSqlDatabase &db, const QString &table)
{
    const bool postgres = db.driverName() == QLatin1String("QPSQL");
    if (!postgres)
        SqlStatement::execute(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"Roditelj\" (\"id\" INTEGER PRIMARY KEY)"));
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"Zavisna\" (\"ref\" INTEGER REFERENCES \"Roditelj\" (\"id\")"
                                             " DEFERRABLE INITIALLY DEFERRED)"));
    if (postgres) {
        SqlStatement::execute(db, QStringLiteral("CREATE FUNCTION \"viseca_veza\"() RETURNS trigger LANGUAGE plpgsql AS"
                                                 " $$ BEGIN INSERT INTO \"Zavisna\" VALUES (-1); RETURN NEW; END $$"));
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"viseca_veza\" AFTER INSERT ON \"%1\" FOR EACH ROW"
                                                 " EXECUTE FUNCTION \"viseca_veza\"()")
                                      .arg(table));
    } else {
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"viseca_veza\" AFTER INSERT ON \"%1\""
                                                 " BEGIN INSERT INTO \"Zavisna\" VALUES (-1); END")
                                      .arg(table));
    }
}
