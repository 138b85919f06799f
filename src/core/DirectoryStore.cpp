#include "DirectoryStore.h"

#include "KursError.h"
#include "QuotedText.h"
#include "SqlStatement.h"
#include "StoredQueries.h"

#include <QSqlError>

namespace DirectoryStore {

namespace {

const QString SelectAll = QStringLiteral(
    "SELECT \"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\", \"Grad\" FROM \"ImenikSrbije\"");

// A row that another installation wrote meanwhile is no error: the unique
// index turns the insert into nothing.
const QString InsertEntry = QStringLiteral(
    "INSERT INTO \"ImenikSrbije\" (\"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\", \"Grad\")"
    " VALUES (:Ime, :Prezime, :BrojTelefona, :Ulica, :Broj, :Grad) ON CONFLICT DO NOTHING");

// Trimmed, and never NULL: an empty value is stored as the empty text.
QString itemAt(const QStringList &list, qsizetype k)
{
    const QString value = k < list.size() ? trimmed(list.at(k)) : QString();
    return value.isNull() ? QStringLiteral("") : value;
}

// An entry as a message names it: surname, given name and phone.
QString entryLabel(const QString &surname, const QString &name, const QString &phone)
{
    return QuotedText::excerpt(QStringList{surname, name, phone}.join(QStringLiteral(", ")));
}

// The database did not refuse the entry: another program held the table
// longer than the wait allows (SQLite's busy time-out, PostgreSQL's
// lock_timeout). Skipping the entry then would lose it without a word.
bool isLockFailure(const QSqlError &error, DatabaseBackend backend)
{
    const QString code = error.nativeErrorCode();
    if (backend == DatabaseBackend::Postgres)
        return code == QLatin1String("55P03");
    bool ok = false;
    const int primary = code.toInt(&ok) & 0xFF;
    return ok && (primary == 5 || primary == 6); // SQLITE_BUSY, SQLITE_LOCKED
}

bool holdsNul(const QStringList &values)
{
    for (const QString &value : values) {
        if (value.contains(QChar(u'\0')))
            return true;
    }
    return false;
}

} // namespace

QString trimmed(const QString &value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && value.at(end - 1).unicode() <= 32)
        --end;
    if (begin == 0 && end == value.size())
        return value;
    return value.mid(begin, end - begin);
}

QStringList columns()
{
    return {QStringLiteral("Ime"),   QStringLiteral("Prezime"), QStringLiteral("Broj telefona"),
            QStringLiteral("Ulica"), QStringLiteral("Broj"),    QStringLiteral("Grad")};
}

DirectoryStoreResult StoreDirectoryEntries(const QSqlDatabase &db, DatabaseBackend backend,
                                           const DirectoryEntryLists &entries)
{
    DirectoryStoreResult result;
    const qsizetype count = entries.Names.size();
    if (count == 0)
        return result;
    // Prepared once per page, run once per entry.
    SqlStatement check(db, StoredQueries::qrySRProveraDaliPostojiIsti(backend));
    SqlStatement insert(db, InsertEntry);
    for (qsizetype k = 0; k < count; ++k) {
        const QString name = itemAt(entries.Names, k);
        const QString surname = itemAt(entries.Surnames, k);
        const QString phone = itemAt(entries.Phones, k);
        const QString street = itemAt(entries.Streets, k);
        const QString houseNumber = itemAt(entries.HouseNumbers, k);
        const QString city = itemAt(entries.Cities, k);

        // A NUL read from a page is no text either database keeps alike
        // (SQLite would store it, PostgreSQL refuses it): the entry is
        // refused before any statement, the same on both.
        if (holdsNul({name, surname, phone, street, houseNumber, city})) {
            ++result.refused;
            continue;
        }

        bool present = false;
        try {
            check.bind(QStringLiteral(":ImeIPrezime"), name)
                .bind(QStringLiteral(":BrTel"), phone)
                .bind(QStringLiteral(":UlicaIBroj"), street)
                .bind(QStringLiteral(":Grad"), city)
                .exec();
            present = check.next();
        } catch (const KursError &error) {
            throw KursError(QStringLiteral("Provera da li imenik već sadrži unos „%1“ nije uspela: %2")
                                .arg(entryLabel(surname, name, phone), error.message()));
        }
        // The read ends before the insert: a read left open keeps its lock,
        // and another program storing the same page would fail at once.
        check.query().finish();
        if (present) {
            ++result.duplicates;
            continue;
        }

        insert.bind(QStringLiteral(":Ime"), name)
            .bind(QStringLiteral(":Prezime"), surname)
            .bind(QStringLiteral(":BrojTelefona"), phone)
            .bind(QStringLiteral(":Ulica"), street)
            .bind(QStringLiteral(":Broj"), houseNumber)
            .bind(QStringLiteral(":Grad"), city);
        if (!insert.tryExec()) {
            const QSqlError error = insert.query().lastError();
            if (isLockFailure(error, backend)) {
                throw KursError(QStringLiteral("Unos „%1“ nije sačuvan u imeniku: baza podataka je zauzeta (%2).")
                                    .arg(entryLabel(surname, name, phone), error.databaseText().trimmed()));
            }
            ++result.refused;
        } else if (insert.numRowsAffected() == 0) {
            ++result.duplicates;
        } else {
            ++result.stored;
        }
        insert.query().finish();
    }
    return result;
}

BoundStatement showAllStatement()
{
    return BoundStatement{SelectAll, {}};
}

BoundStatement SearchLocalDirectory(const DirectorySearch &search, DatabaseBackend backend)
{
    const struct
    {
        const QString &text;
        const char *column;
        const char *placeholder;
    } boxes[] = {
        {search.telefon, "Broj telefona", ":Telefon"},
        {search.ime, "Ime", ":Ime"},
        {search.prezime, "Prezime", ":Prezime"},
        {search.ulica, "Ulica", ":Ulica"},
        {search.broj, "Broj", ":Broj"},
    };
    const QString like = backend == DatabaseBackend::Postgres ? QStringLiteral("ILIKE %1 ESCAPE ''")
                                                              : QStringLiteral("LIKE %1");
    BoundStatement statement{SelectAll, {}};
    QStringList conditions;
    for (const auto &box : boxes) {
        if (box.text.isEmpty())
            continue;
        const QString placeholder = QLatin1String(box.placeholder);
        conditions.append(QStringLiteral("\"%1\" ").arg(QLatin1String(box.column)) + like.arg(placeholder));
        statement.values.append({placeholder, QString(u'%' + box.text + u'%')});
    }
    if (!conditions.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return statement;
}

QList<QStringList> fetchRows(const QSqlDatabase &db, const BoundStatement &statement)
{
    SqlStatement query(db, statement.sql);
    for (const auto &value : statement.values)
        query.bind(value.first, value.second);
    query.exec();
    QList<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < 6; ++column)
            row.append(query.value(column).toString());
        rows.append(row);
    }
    return rows;
}

} // namespace DirectoryStore
