#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A prepared statement whose failures are thrown as KursError, so no database
// error is silently ignored. Every value from outside is bound, never pasted.
class SqlStatement
{
public:
    SqlStatement(const QSqlDatabase &db, const QString &sql);

    SqlStatement &bind(const QString &placeholder, const QVariant &value);
    // Runs the statement; throws DatabaseFailure (a KursError): the cause in
    // Serbian when it lies with the database (full, read only, no right to
    // write, connection lost), otherwise the database's own text.
    SqlStatement &exec();
    // Runs it and reports whether the database accepted it, for callers that
    // treat a refused insert as a skipped row.
    bool tryExec();

    bool next() { return m_query.next(); }
    // After the rows ran out: throws KursError when they ended by a failed
    // read rather than at the last row.
    void throwIfReadFailed() const;
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    int numRowsAffected() const { return m_query.numRowsAffected(); }
    QString lastErrorText() const;
    QSqlQuery &query() { return m_query; }

    // Runs a statement without parameters.
    static void execute(const QSqlDatabase &db, const QString &sql);

private:
    QSqlQuery m_query;
    QSqlDatabase m_db;
    QString m_sql;
};

// Values as both backends store them: dates ISO, times HH:MM:SS.
namespace SqlValue {
QVariant date(const QDate &date); // a null date binds NULL
QVariant time(const QTime &time);
QDate toDate(const QVariant &value);
QTime toTime(const QVariant &value);
} // namespace SqlValue
