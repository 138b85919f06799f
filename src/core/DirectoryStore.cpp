#include "DirectoryStore.h"

#include "SqlStatement.h"
#include "StoredQueries.h"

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

        check.bind(QStringLiteral(":ImeIPrezime"), name)
            .bind(QStringLiteral(":BrTel"), phone)
            .bind(QStringLiteral(":UlicaIBroj"), street)
            .bind(QStringLiteral(":Grad"), city)
            .exec();
        const bool present = check.next();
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
        if (!insert.tryExec())
            ++result.refused;
        else if (insert.numRowsAffected() == 0)
            ++result.duplicates;
        else
            ++result.stored;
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
