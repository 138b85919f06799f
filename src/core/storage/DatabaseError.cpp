/*
 * Turns driver errors into a small set of kinds, and those kinds into exceptions a user can read.
 * The error code is first mapped to a Kind by the rules of the engine that produced it. The Kind
 * then decides the wording: a cause outside the statement gets a fixed phrase and a log entry,
 * while other refusals carry the database's own text in the exception. Database code throws
 * through DatabaseFailure::raise(), while DatabaseTransaction::run() uses the same helpers to
 * build its text without throwing.
 */
#include "storage/DatabaseError.h"

#include "storage/DatabaseConnection.h"

#include <QDebug>

namespace DatabaseError {

namespace {

// An empty or non-numeric code cannot be converted and ends as Other.
Kind sqliteKind(const QString &code)
{
    bool ok = false;
    const int extended = code.toInt(&ok);
    if (!ok)
        return Kind::Other;
    // The unique-key codes are matched whole, before masking: 2067 & 0xFF and 1555 & 0xFF both
    // give 19, the general constraint code, which would no longer tell a duplicate from another
    // broken constraint.
    switch (extended) {
    case 1555: // SQLITE_CONSTRAINT_PRIMARYKEY
    case 2067: // SQLITE_CONSTRAINT_UNIQUE
        return Kind::Duplicate;
    default:
        break;
    }
    // The low byte of an extended code is the primary code, so variants share a case: 778 & 0xFF
    // is 10 and becomes Io.
    switch (extended & 0xFF) {
    case 3: // SQLITE_PERM
    case 23: // SQLITE_AUTH
        return Kind::Permission;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Kind::Busy;
    case 8: // SQLITE_READONLY
        return Kind::ReadOnly;
    case 10: // SQLITE_IOERR
        return Kind::Io;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Kind::Corrupt;
    case 13: // SQLITE_FULL
        return Kind::Full;
    case 14: // SQLITE_CANTOPEN
        return Kind::CannotOpen;
    default:
        return Kind::Other;
    }
}

Kind postgresKind(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // Every error the server sends carries its SQLSTATE; one without it
    // comes from the client library, which has lost the server.
    if (code.isEmpty())
        return error.type() == QSqlError::NoError ? Kind::Other : Kind::Connection;
    if (code == QLatin1String("23505"))
        return Kind::Duplicate;
    if (code == QLatin1String("53100"))
        return Kind::Full;
    if (code == QLatin1String("25006"))
        return Kind::ReadOnly;
    if (code == QLatin1String("42501"))
        return Kind::Permission;
    // Class 08 is taken whole by its prefix, but class 57 has to be listed code by code, because
    // 57014 from the same class means Timeout below.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02")
        || code == QLatin1String("57P03"))
        return Kind::Connection;
    if (code == QLatin1String("57014"))
        return Kind::Timeout;
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01"))
        return Kind::Busy;
    if (code == QLatin1String("58030"))
        return Kind::Io;
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))
        return Kind::Corrupt;
    return Kind::Other;
}

} // namespace

Kind kindOf(const QSqlError &error, bool postgres)
{
    return postgres ? postgresKind(error) : sqliteKind(error.nativeErrorCode());
}

// Any driver other than QPSQL is read by the SQLite rules.
Kind kindOf(const QSqlError &error, const QSqlDatabase &db)
{
    return kindOf(error, db.driverName() == QLatin1String("QPSQL"));
}

// Returns a fragment without capital or full stop, since callers place it inside or at the end of
// their own sentence.
QString reason(Kind kind)
{
    switch (kind) {
    case Kind::Full:
        return QCoreApplication::translate("DatabaseError", "disk je pun");
    case Kind::ReadOnly:
        return QCoreApplication::translate("DatabaseError", "baza je samo za čitanje");
    case Kind::Permission:
        return QCoreApplication::translate("DatabaseError", "nemate pravo upisa u bazu");
    case Kind::Busy:
        return QCoreApplication::translate("DatabaseError", "baza je predugo zauzeta drugim programom");
    case Kind::Corrupt:
        return QCoreApplication::translate("DatabaseError", "datoteka baze je oštećena");
    case Kind::CannotOpen:
        return QCoreApplication::translate("DatabaseError", "datoteka baze ne može da se otvori");
    case Kind::Io:
        return QCoreApplication::translate("DatabaseError", "disk je javio grešku pri čitanju ili upisu");
    case Kind::Connection:
        return QCoreApplication::translate("DatabaseError", "veza sa serverom baze je prekinuta");
    case Kind::Timeout:
        return QCoreApplication::translate("DatabaseError", "server je prekinuo naredbu koja je predugo trajala");
    case Kind::Other:
    case Kind::Duplicate:
        break;
    }
    return QString();
}

// Must stay in step with reason(): callers insert the reason without testing it for empty, so a
// kind accepted here without a phrase there would leave a gap in the message.
bool isEnvironmental(Kind kind)
{
    return kind != Kind::Other && kind != Kind::Duplicate;
}

void log(const QSqlError &error, const QString &place)
{
    // simplified() folds line breaks in the driver's text, keeping the entry on one line.
    qWarning().noquote() << QStringLiteral("Baza %1 [%2]: %3")
                                .arg(place, error.nativeErrorCode(), error.text().simplified());
}

} // namespace DatabaseError

DatabaseFailure::DatabaseFailure(const QString &message, DatabaseError::Kind kind, const QString &place,
                                 const QString &detail)
    : KursError(message)
    , m_kind(kind)
    , m_place(place)
    , m_detail(detail)
{
}

// Both branches throw a DatabaseFailure, so a caller can recognise Duplicate by kind() too.
void DatabaseFailure::raise(const QSqlError &error, const QSqlDatabase &db)
{
    const DatabaseError::Kind kind = DatabaseError::kindOf(error, db);
    const QString place = DatabaseConnection::placeName(db);
    if (DatabaseError::isEnvironmental(kind)) {
        DatabaseError::log(error, place);
        throw DatabaseFailure(QCoreApplication::translate("DatabaseError", "Greška baze podataka %1: %2.")
                                  .arg(place, DatabaseError::reason(kind)),
                              kind, place);
    }
    // The database's text alone is preferred; error.text() may also hold the driver's words and
    // serves as the fallback.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    throw DatabaseFailure(QCoreApplication::translate("SqlStatement", "Greška baze podataka: %1").arg(text), kind, place,
                          text);
}
