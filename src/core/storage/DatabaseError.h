#pragma once

#include "base/KursError.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// What a database error means to a user, read from the engine's own code
// (SQLite's result code, PostgreSQL's SQLSTATE), never from its words: those
// go to the log only.
namespace DatabaseError {

enum class Kind {
    Other,       // a refusal of this statement with no cause worth naming
    Duplicate,   // the row already exists (a unique key)
    Full,        // the disk or the server's storage is full
    ReadOnly,    // the file, folder, mount or transaction is read only
    Permission,  // the user may not write (file permission, a role without the right)
    Busy,        // another program held the database longer than the wait allows
    Corrupt,     // the file is damaged or not a database
    CannotOpen,  // the file cannot be opened
    Io,          // the disk failed to read or write
    Connection,  // the connection to the server broke or was shut down
    Timeout,     // the server cancelled a statement that ran too long
};

Kind kindOf(const QSqlError &error, bool postgres);
Kind kindOf(const QSqlError &error, const QSqlDatabase &db);

// The cause in short Serbian words ("disk je pun"); empty for Other and Duplicate.
QString reason(Kind kind);

// Whether the failure lies with the database (or its disk, server, rights),
// not with the statement or the data it was given.
bool isEnvironmental(Kind kind);

// Writes the engine's own words to the log, once per failure.
void log(const QSqlError &error, const QString &place);

} // namespace DatabaseError

// A database error whose cause is known: the message names the database and
// says the cause; kind() lets a caller say what it was doing instead.
class DatabaseFailure : public KursError
{
public:
    DatabaseFailure(const QString &message, DatabaseError::Kind kind, const QString &place,
                    const QString &detail = QString());

    DatabaseError::Kind kind() const { return m_kind; }
    QString place() const { return m_place; }
    QString reason() const { return DatabaseError::reason(m_kind); }
    // The database's own words for a refusal without a known cause (a
    // constraint, a trigger of the schema); empty for the known causes.
    QString detail() const { return m_detail; }

    // Throws the failure of `error` on `db`: a DatabaseFailure saying the
    // cause when it is known, otherwise a KursError with the database's words.
    [[noreturn]] static void raise(const QSqlError &error, const QSqlDatabase &db);

private:
    DatabaseError::Kind m_kind;
    QString m_place;
    QString m_detail;
};
