#pragma once

#include "base/KursError.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

// One unit of work on a connection (a rate list, a feed): begun at
// construction, kept only by commit(), rolled back by the destructor
// otherwise. On SQLite it begins with BEGIN IMMEDIATE, so a second program
// writing the same file waits for it (busy timeout) instead of failing when
// its read would turn into a write. When the connection already holds a
// transaction of its caller, the unit is a savepoint inside it and commit()
// releases it; the caller's own commit then decides.
//
// Failures are KursError sentences that name the database
// (DatabaseConnection::placeName).
class DatabaseTransaction
{
public:
    explicit DatabaseTransaction(const QSqlDatabase &db);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction &) = delete;
    DatabaseTransaction &operator=(const DatabaseTransaction &) = delete;

    // Runs one step of the unit (one line, one item) so that a failure in it
    // undoes that step only: on PostgreSQL a refused statement would
    // otherwise abort the whole transaction. The step's exception is passed
    // on; the steps before it remain part of the unit.
    void step(const std::function<void()> &work);

    // Runs the steps 0 to count - 1 of the unit with the same outcome as
    // step() around each: when step k fails, steps 0 to k - 1 remain part of
    // the unit and nothing of step k does. The steps run without a savepoint
    // each; only a failing step rolls the unit back to its start, and then
    // `restart` is called and the steps before it run again (they ran once
    // without error) before the failure is passed on. A failure costs a
    // replay rather than every step costing two more statements.
    void runSteps(qsizetype count, const std::function<void(qsizetype)> &work, const std::function<void()> &restart);

    // Keeps everything done so far. Throws KursError naming the database when
    // the database does not keep it; nothing of the unit is then stored.
    void commit();

    // Ends a unit that failed part-way and keeps what came before the
    // failure: commits, then throws `failure`. When the commit fails as well,
    // the one error thrown says both.
    [[noreturn]] void commitAndThrow(const KursError &failure);

private:
    void rollBackToStart();
    bool run(const QString &sql, QString *error = nullptr, QString *code = nullptr) const;

    QSqlDatabase m_db;
    bool m_postgres = false;
    bool m_open = false;
    QString m_savepoint; // the unit's savepoint inside a caller's transaction
};
