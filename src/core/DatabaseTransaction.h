#pragma once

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
// Failures are KursError sentences that name the database.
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

    // Keeps everything done so far. Throws KursError naming the database when
    // the database does not keep it; nothing of the unit is then stored.
    void commit();

    // The database as a person knows it: the file, or the server and name.
    static QString describe(const QSqlDatabase &db);

private:
    bool run(const QString &sql, QString *error = nullptr, QString *code = nullptr) const;

    QSqlDatabase m_db;
    bool m_postgres = false;
    bool m_open = false;
    QString m_savepoint; // the unit's savepoint inside a caller's transaction
};
