#include "directory/DirectoryStore.h"

#include <QCoreApplication>

#include "storage/DatabaseConnection.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseTransaction.h"
#include "directory/DirectorySearchIndex.h"
#include "base/KursError.h"
#include "base/SerbianText.h"
#include "base/QuotedText.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QSqlError>

#include <optional>

namespace DirectoryStore {

namespace {

const QString DirectoryColumns =
    QStringLiteral("s.\"Id\", s.\"Ime\", s.\"Prezime\", s.\"Broj telefona\", s.\"Ulica\", s.\"Broj\", s.\"Grad\"");

// A row that another installation wrote meanwhile is no error: the unique
// index turns the insert into nothing, and no key comes back.
const QString InsertColumns = QStringLiteral(
    "INSERT INTO \"ImenikSrbije\" (\"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\", \"Grad\")"
    " VALUES (:Ime, :Prezime, :BrojTelefona, :Ulica, :Broj, :Grad) ON CONFLICT DO NOTHING RETURNING \"Id\"");

// PostgreSQL writes the entry and its searchable copy in one statement, so
// the two are stored together or not at all.
QString postgresInsert()
{
    QStringList values;
    for (int k = 0; k < DirectorySearchIndex::columns().size(); ++k)
        values << QStringLiteral(":Trazi%1").arg(k);
    QStringList columns;
    for (const QString &column : DirectorySearchIndex::columns())
        columns << QLatin1Char('"') + column + QLatin1Char('"');
    return QStringLiteral("WITH unos AS (%1) INSERT INTO \"ImenikPretraga\" (\"Id\", %2)"
                          " SELECT unos.\"Id\", %3 FROM unos RETURNING \"Id\"")
        .arg(InsertColumns, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The five searched values of an entry, in the order of the search table.
QStringList searchedValues(const QString &phone, const QString &name, const QString &surname, const QString &street,
                           const QString &houseNumber)
{
    return {phone, name, surname, street, houseNumber};
}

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

// An insert refused because the entry exists already: it is skipped.
struct RefusedEntry
{
};

// The most characters in a row that a LIKE pattern holds between wildcards.
qsizetype longestLiteralRun(const QString &pattern)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : pattern) {
        run = (c == u'%' || c == u'_') ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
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
    const bool postgres = backend == DatabaseBackend::Postgres;
    // Prepared once per page, run once per entry.
    SqlStatement check(db, StoredQueries::qrySRProveraDaliPostojiIsti(backend));
    SqlStatement insert(db, postgres ? postgresInsert() : InsertColumns);
    // The page is one unit of work, begun at its first new entry (a page of
    // duplicates writes nothing). Each entry is a step of it, so an entry
    // the database refuses is undone alone and the page goes on.
    std::optional<DatabaseTransaction> unit;
    try {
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
                throw KursError(QCoreApplication::translate("DirectoryStore",
                                                            "Provera da li imenik već sadrži unos „%1“ nije uspela: %2")
                                    .arg(entryLabel(surname, name, phone), error.message()));
            }
            // The read ends before the insert: a read left open keeps its lock.
            check.query().finish();
            if (present) {
                ++result.duplicates;
                continue;
            }

            if (!unit) {
                try {
                    unit.emplace(db);
                } catch (const KursError &error) {
                    throw KursError(
                        QCoreApplication::translate("DirectoryStore", "Ne mogu da upišem unos „%1“ u imenik: %2")
                            .arg(entryLabel(surname, name, phone), error.message()));
                }
            }
            const QStringList searched = searchedValues(phone, name, surname, street, houseNumber);
            bool written = false;
            try {
                unit->step([&] {
                    insert.bind(QStringLiteral(":Ime"), name)
                        .bind(QStringLiteral(":Prezime"), surname)
                        .bind(QStringLiteral(":BrojTelefona"), phone)
                        .bind(QStringLiteral(":Ulica"), street)
                        .bind(QStringLiteral(":Broj"), houseNumber)
                        .bind(QStringLiteral(":Grad"), city);
                    // PostgreSQL writes the entry and its searchable copy in
                    // one statement; SQLite in two, inside this step.
                    if (postgres) {
                        const QStringList folded = DirectorySearchIndex::foldedValues(searched);
                        for (int c = 0; c < folded.size(); ++c)
                            insert.bind(QStringLiteral(":Trazi%1").arg(c), folded.at(c));
                    }
                    if (!insert.tryExec()) {
                        const QSqlError error = insert.query().lastError();
                        insert.query().finish();
                        // Only an entry the table holds already is skipped;
                        // any other refusal (read only, full, no right to
                        // write, the connection lost) ends the store.
                        const DatabaseError::Kind kind = DatabaseError::kindOf(error, postgres);
                        if (kind == DatabaseError::Kind::Duplicate)
                            throw RefusedEntry();
                        const QString where = DatabaseConnection::placeName(db);
                        DatabaseError::log(error, where);
                        QString cause = DatabaseError::reason(kind);
                        if (cause.isEmpty())
                            cause = QCoreApplication::translate("DirectoryStore", "baza je odbila upis");
                        throw KursError(QCoreApplication::translate("DirectoryStore",
                                                                    "Ne mogu da upišem unos „%1“ u imenik u bazi %2: %3.")
                                            .arg(entryLabel(surname, name, phone), where, cause));
                    }
                    written = insert.next();
                    const qint64 id = written ? insert.value(0).toLongLong() : 0;
                    insert.query().finish();
                    if (!postgres && written)
                        DirectorySearchIndex::insert(db, backend, id, searched);
                });
            } catch (const RefusedEntry &) {
                ++result.refused;
                continue;
            }
            if (written)
                ++result.stored;
            else
                ++result.duplicates;
        }
    } catch (const KursError &error) {
        // The entries before the failing one are kept, as one piece.
        if (unit)
            unit->commitAndThrow(error);
        throw;
    }
    if (unit)
        unit->commit();
    return result;
}

BoundStatement showAllStatement()
{
    // The search without boxes, the same statement on either database.
    return SearchLocalDirectory(DirectorySearch(), DatabaseBackend::Sqlite);
}

BoundStatement SearchLocalDirectory(const DirectorySearch &search, DatabaseBackend backend)
{
    return directoryPage(search, backend, -1, 0);
}

BoundStatement directoryPage(const DirectorySearch &search, DatabaseBackend backend, qint64 afterId, int limit)
{
    const struct
    {
        const QString &text;
        const char *column;
        const char *name;
        const char *placeholder;
    } boxes[] = {
        {search.telefon, "Broj telefona", "Telefon", ":Telefon"},
        {search.ime, "Ime", "Ime", ":Ime"},
        {search.prezime, "Prezime", "Prezime", ":Prezime"},
        {search.ulica, "Ulica", "Ulica", ":Ulica"},
        {search.broj, "Broj", "Broj", ":Broj"},
    };
    const bool ignoreDiacritics = search.diacritics == SerbianText::Diacritics::Ignore;
    // PostgreSQL's LIKE would take a backslash as its escape character.
    const QString like =
        backend == DatabaseBackend::Postgres ? QStringLiteral("LIKE %1 ESCAPE ''") : QStringLiteral("LIKE %1");
    BoundStatement statement;
    QStringList conditions;
    QStringList patterns;
    QStringList columns;
    for (const auto &box : boxes) {
        if (box.text.isEmpty())
            continue;
        if (box.text.contains(QChar(u'\0'))) {
            throw KursError(
                QCoreApplication::translate("DirectoryStore",
                                            "Polje „%1“ sadrži znak NUL, a njega nijedan unos u imeniku ne sadrži;"
                                            " izbrišite ga pa pokrenite pretragu ponovo.")
                    .arg(QLatin1String(box.name)));
        }
        const QString placeholder = QLatin1String(box.placeholder);
        columns.append(DirectorySearchIndex::columnFor(QLatin1String(box.column), ignoreDiacritics));
        patterns.append(u'%' + SerbianText::folded(box.text, search.diacritics) + u'%');
        statement.values.append({placeholder, patterns.constLast()});
    }
    // SQLite's FTS5 (3.40) may crash on a LIKE it cannot answer from the
    // trigram index (fewer than three letters in a row) when it is handed
    // more than one: it gets only the pattern with the longest run of
    // letters, and only when that run can use the index. Unary "+" keeps
    // the other conditions to SQLite itself; the rows are the same.
    qsizetype indexed = -1;
    if (backend == DatabaseBackend::Sqlite) {
        qsizetype longest = 2;
        for (qsizetype k = 0; k < patterns.size(); ++k) {
            const qsizetype run = longestLiteralRun(patterns.at(k));
            if (run > longest) {
                longest = run;
                indexed = k;
            }
        }
    }
    for (qsizetype k = 0; k < columns.size(); ++k) {
        const QString sqliteGuard = backend == DatabaseBackend::Sqlite && k != indexed ? QStringLiteral("+") : QString();
        conditions.append(QStringLiteral("%1p.\"%2\" ").arg(sqliteGuard, columns.at(k))
                          + like.arg(statement.values.at(k).first));
    }
    const bool paged = limit > 0;
    QString key;
    if (conditions.isEmpty()) {
        key = QStringLiteral("s.\"Id\"");
        statement.sql = QStringLiteral("SELECT %1 FROM \"ImenikSrbije\" s").arg(DirectoryColumns);
    } else {
        // The search table leads: its index finds the rows, in key order.
        key = DirectorySearchIndex::rowIdOf(QStringLiteral("p"), backend);
        statement.sql = QStringLiteral("SELECT %1 FROM \"ImenikPretraga\" p JOIN \"ImenikSrbije\" s ON s.\"Id\" = %2")
                            .arg(DirectoryColumns, key);
    }
    if (paged) {
        conditions.append(key + QStringLiteral(" > :Posle"));
        statement.values.append({QStringLiteral(":Posle"), afterId});
    }
    if (!conditions.isEmpty())
        statement.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    statement.sql += QStringLiteral(" ORDER BY ") + key;
    if (paged)
        statement.sql += QStringLiteral(" LIMIT %1").arg(limit);
    return statement;
}

QList<QStringList> fetchRows(const QSqlDatabase &db, const BoundStatement &statement)
{
    QList<QStringList> rows;
    forEachRow(db, statement, [&rows](const QStringList &row) { rows.append(row); });
    return rows;
}

void forEachRow(const QSqlDatabase &db, const BoundStatement &statement,
                const std::function<void(const QStringList &row)> &row)
{
    // Forward only: PostgreSQL then sends the rows one by one instead of
    // the whole result at once.
    SqlStatement query(db, statement.sql);
    for (const auto &value : statement.values)
        query.bind(value.first, value.second);
    query.exec();
    QStringList columns(6);
    while (query.next()) {
        for (int column = 0; column < 6; ++column)
            columns[column] = query.value(column + 1).toString();
        row(columns);
    }
    // next() answers false both at the end and on a failure.
    const QSqlError error = query.query().lastError();
    if (error.isValid()) {
        QString text = error.databaseText().trimmed();
        if (text.isEmpty())
            text = error.text().trimmed();
        throw KursError(
            QCoreApplication::translate("DirectoryStore", "Greška baze podataka pri čitanju imenika: %1").arg(text));
    }
}

qint64 countRows(const QSqlDatabase &db, const BoundStatement &statement)
{
    SqlStatement query(db, QStringLiteral("SELECT COUNT(*) FROM (%1) redovi").arg(statement.sql));
    for (const auto &value : statement.values)
        query.bind(value.first, value.second);
    query.exec();
    return query.next() ? query.value(0).toLongLong() : 0;
}

} // namespace DirectoryStore
