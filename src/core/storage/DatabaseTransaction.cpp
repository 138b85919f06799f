#include "storage/DatabaseTransaction.h"

#include <QCoreApplication>

#include "base/KursError.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <exception>

namespace {

// SQLite's code for a statement it refuses outright, such as BEGIN inside a
// transaction; a busy database has a code of its own.
const QString SqliteError = QStringLiteral("1");
// PostgreSQL's SQLSTATE for SAVEPOINT outside a transaction block.
const QString NoActiveTransaction = QStringLiteral("25P01");

QString uniqueName(const char *prefix)
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(++counter);
}

} // namespace

DatabaseTransaction::DatabaseTransaction(const QSqlDatabase &db)
    : m_db(db)
    , m_postgres(db.driverName() == QLatin1String("QPSQL"))
{
    if (!m_db.isOpen())
        throw KursError(QCoreApplication::translate("DatabaseTransaction", "Veza sa bazom podataka %1 nije otvorena.")
                            .arg(DatabaseConnection::placeName(m_db)));
    const QString savepoint = uniqueName("kurs_jedinica");
    QString error;
    QString code;
    if (m_postgres) {
        // A savepoint is refused outside a transaction block, and only there:
        // that tells reliably whether the caller holds a transaction.
        if (run(QStringLiteral("SAVEPOINT ") + savepoint, &error, &code)) {
            m_savepoint = savepoint;
        } else if (code != NoActiveTransaction || !run(QStringLiteral("BEGIN"), &error)) {
            throw KursError(QCoreApplication::translate("DatabaseTransaction", "Upis u bazu %1 ne može da počne: %2")
                                .arg(DatabaseConnection::placeName(m_db), error));
        }
    } else if (!run(QStringLiteral("BEGIN IMMEDIATE"), &error, &code)) {
        // BEGIN inside the caller's transaction is refused as a plain error.
        if (code != SqliteError || !run(QStringLiteral("SAVEPOINT ") + savepoint, &error))
            throw KursError(QCoreApplication::translate("DatabaseTransaction", "Upis u bazu %1 ne može da počne: %2")
                                .arg(DatabaseConnection::placeName(m_db), error));
        m_savepoint = savepoint;
    }
    m_open = true;
}

DatabaseTransaction::~DatabaseTransaction()
{
    if (!m_open)
        return;
    if (m_savepoint.isEmpty()) {
        run(QStringLiteral("ROLLBACK"));
    } else {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint);
        run(QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint);
    }
}

void DatabaseTransaction::step(const std::function<void()> &work)
{
    const QString savepoint = uniqueName("kurs_korak");
    QString error;
    if (!run(QStringLiteral("SAVEPOINT ") + savepoint, &error))
        throw KursError(QCoreApplication::translate("DatabaseTransaction", "Greška baze podataka %1: %2")
                            .arg(DatabaseConnection::placeName(m_db), error));
    try {
        work();
    } catch (...) {
        // Undo the step alone; should that fail too, the step's own error is
        // the one worth reporting, and commit() reports the rest.
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
        run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        throw;
    }
    if (!run(QStringLiteral("RELEASE SAVEPOINT ") + savepoint, &error))
        throw KursError(QCoreApplication::translate("DatabaseTransaction", "Greška baze podataka %1: %2")
                            .arg(DatabaseConnection::placeName(m_db), error));
}

void DatabaseTransaction::runSteps(qsizetype count, const std::function<void(qsizetype)> &work,
                                   const std::function<void()> &restart)
{
    for (qsizetype k = 0; k < count; ++k) {
        std::exception_ptr failure;
        try {
            work(k);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            continue;
        rollBackToStart();
        restart();
        for (qsizetype j = 0; j < k; ++j)
            work(j);
        std::rethrow_exception(failure);
    }
}

// After a failed statement PostgreSQL refuses everything up to the end of the
// transaction (or of the savepoint), and SQLite may have ended it already.
void DatabaseTransaction::rollBackToStart()
{
    if (!m_savepoint.isEmpty()) {
        QString error;
        if (!run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_savepoint, &error))
            throw KursError(QCoreApplication::translate("DatabaseTransaction", "Greška baze podataka %1: %2")
                                .arg(DatabaseConnection::placeName(m_db), error));
        return;
    }
    run(QStringLiteral("ROLLBACK"));
    QString error;
    if (!run(m_postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"), &error)) {
        m_open = false;
        throw KursError(QCoreApplication::translate("DatabaseTransaction", "Upis u bazu %1 ne može da počne: %2")
                            .arg(DatabaseConnection::placeName(m_db), error));
    }
}

void DatabaseTransaction::commit()
{
    if (!m_open)
        return;
    QString error;
    const QString sql = m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + m_savepoint;
    if (!run(sql, &error)) {
        // PostgreSQL ends a transaction whose COMMIT fails; SQLite may keep
        // it open, and the destructor then rolls it back.
        if (m_postgres && m_savepoint.isEmpty())
            m_open = false;
        throw KursError(QCoreApplication::translate("DatabaseTransaction",
                                                    "Upis u bazu %1 nije sačuvan, ništa od njega nije upisano: %2")
                            .arg(DatabaseConnection::placeName(m_db), error));
    }
    m_open = false;
}

void DatabaseTransaction::commitAndThrow(const KursError &failure)
{
    try {
        commit();
    } catch (const KursError &commitError) {
        throw KursError(failure.message() + QLatin1Char(' ') + commitError.message());
    }
    // Thrown as what it is, so a caller still tells a database failure by its kind.
    if (const auto *database = dynamic_cast<const DatabaseFailure *>(&failure))
        throw *database;
    throw failure;
}

bool DatabaseTransaction::run(const QString &sql, QString *error, QString *code) const
{
    QSqlQuery query(m_db);
    if (query.exec(sql))
        return true;
    const QSqlError failure = query.lastError();
    if (error) {
        // A cause the user can act on in Serbian, its words to the log;
        // anything else in the database's words.
        const DatabaseError::Kind kind = DatabaseError::kindOf(failure, m_db);
        if (DatabaseError::isEnvironmental(kind)) {
            DatabaseError::log(failure, DatabaseConnection::placeName(m_db));
            *error = DatabaseError::reason(kind) + QLatin1Char('.');
        } else {
            *error = failure.text().trimmed();
        }
    }
    if (code)
        *code = failure.nativeErrorCode();
    return false;
}
