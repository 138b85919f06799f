/*
 * Wraps a prepared query so that failures surface as exceptions, and converts dates and times to
 * and from their stored text. A statement is prepared on construction, given its values by bind()
 * and run by exec() or tryExec(). Reading rows can fail after a successful exec(), which
 * throwIfReadFailed() brings to light. The SqlValue functions form pairs: an invalid date or time
 * is written as NULL and read back as invalid.
 */
#include "storage/SqlStatement.h"

#include <QCoreApplication>

#include "base/KursError.h"
#include "storage/DatabaseError.h"

#include <QDate>
#include <QSqlError>
#include <QTime>

namespace {
// A cause the user can act on (a full disk, a read-only file) is said in
// Serbian with the database's name; any other refusal keeps the database's
// own words, as it concerns the statement.
[[noreturn]] void fail(const QSqlError &error, const QSqlDatabase &db)
{
    DatabaseFailure::raise(error, db);
}
} // namespace

SqlStatement::SqlStatement(const QSqlDatabase &db, const QString &sql)
    : m_query(db)
    , m_db(db)
    , m_sql(sql)
{
    if (!db.isOpen())
        throw KursError(QCoreApplication::translate("SqlStatement", "Veza sa bazom podataka nije otvorena."));
    // Set before prepare() so the driver need not cache rows; the result can then only be read
    // forwards.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        fail(m_query.lastError(), m_db);
}

SqlStatement &SqlStatement::bind(const QString &placeholder, const QVariant &value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

SqlStatement &SqlStatement::exec()
{
    if (!m_query.exec())
        fail(m_query.lastError(), m_db);
    return *this;
}

// For callers that expect a refusal: the error stays in the query, where lastErrorText() can read
// it.
bool SqlStatement::tryExec()
{
    return m_query.exec();
}

// Meant for after the read loop, because a fetch that returns false looks the same at the last row
// and on an error.
void SqlStatement::throwIfReadFailed() const
{
    if (m_query.lastError().isValid())
        fail(m_query.lastError(), m_db);
}

QString SqlStatement::lastErrorText() const
{
    return m_query.lastError().text();
}

// Runs the text directly without preparing it, so there is no place to bind values.
void SqlStatement::execute(const QSqlDatabase &db, const QString &sql)
{
    if (!db.isOpen())
        throw KursError(QCoreApplication::translate("SqlStatement", "Veza sa bazom podataka nije otvorena."));
    QSqlQuery query(db);
    if (!query.exec(sql))
        fail(query.lastError(), db);
}

namespace SqlValue {

QVariant date(const QDate &date)
{
    // A null QString variant binds as NULL rather than as an empty text.
    if (!date.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return date.toString(Qt::ISODate);
}

QVariant time(const QTime &time)
{
    if (!time.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QDate toDate(const QVariant &value)
{
    // A driver may deliver a typed column as a date or date-time already; only other values are
    // parsed as text.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString();
    // The stored form "yyyy-MM-dd", read without the general parser: the
    // date list reads one per day of history at start-up.
    const auto digit = [&text](qsizetype at) { return text.at(at).unicode() - u'0'; };
    const auto isDigit = [&text](qsizetype at) { return text.at(at).unicode() >= u'0' && text.at(at).unicode() <= u'9'; };
    // The length test comes first because at() must not be called past the end. "2024-03-05T10:00"
    // passes and gives 2024, 3 and 5, whereas an eleventh character that is a digit sends the text
    // to the general parser.
    if (text.size() >= 10 && text.at(4) == u'-' && text.at(7) == u'-' && isDigit(0) && isDigit(1) && isDigit(2)
        && isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9)
        && (text.size() == 10 || !isDigit(10))) {
        return QDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
                     digit(8) * 10 + digit(9));
    }
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QTime toTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime();
    // Cutting to eight characters drops fractions of a second: "09:05:07.250" is read as 09:05:07.
    return QTime::fromString(value.toString().left(8), QStringLiteral("HH:mm:ss"));
}

} // namespace SqlValue
