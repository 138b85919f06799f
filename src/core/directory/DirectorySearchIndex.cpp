/*
 * Builds and fills the folded search copy of the directory and tells callers how to address it.
 * One table of column pairs sets the order that the column list, the folded values and the
 * positional placeholders share, so a value reaches its column by position alone. Creation makes
 * the table for the given backend, then copies the stored rows into it in key order; later entries
 * go through the same insert statement, one row at a time. Two process-wide atomic flags hold
 * whether an index may be built and whether a missing one has been logged.
 */
#include "directory/DirectorySearchIndex.h"

#include <QCoreApplication>

#include "base/KursError.h"
#include "base/SerbianText.h"
#include "storage/SqlStatement.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace DirectorySearchIndex {

namespace {

// The searched directory columns and their names in the search table.
const struct
{
    const char *directory;
    const char *search;
} SearchedColumns[] = {
    {"Broj telefona", "Telefon"}, {"Ime", "Ime"}, {"Prezime", "Prezime"}, {"Ulica", "Ulica"}, {"Broj", "Broj"},
};
// Must equal the number of pairs above. The placeholders, the folded values and the reads in
// fill() count with it, while columns() walks the array itself, so a mismatch would give a
// statement unequal numbers of columns and values.
constexpr int SearchedCount = 5;
// Suffix of the second column set: "Prezime" has its copy without diacritics in
// "PrezimeBezKvacica".
const QString WithoutDiacritics = QStringLiteral("BezKvacica");

// Entries copied per statement while an existing table is filled.
constexpr int FillBatch = 100;

// Both flags stand alone and guard no other data, so relaxed atomic access is enough.
QAtomicInt indexAllowed{1};
QAtomicInt scanReported{0};

// Doubles no quotes inside the name, so it suits only the fixed column names it is given here.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString quotedColumns()
{
    QStringList names;
    for (const QString &column : columns())
        names << quoted(column);
    return names.join(QStringLiteral(", "));
}

// Builds one INSERT with `rows` tuples of 11 marks each: the key, five values with diacritics and
// five without. A full batch of 100 rows thus takes 1100 bound values.
QString insertStatement(DatabaseBackend backend, int rows)
{
    // "rowid" fits both SQLite forms of the table: the FTS5 one declares no "Id", and in the plain
    // one an INTEGER PRIMARY KEY is the rowid under another name.
    const QString key = backend == DatabaseBackend::Postgres ? QStringLiteral("\"Id\"") : QStringLiteral("rowid");
    const int width = 1 + 2 * SearchedCount;
    QStringList tuples;
    for (int row = 0; row < rows; ++row) {
        QStringList marks;
        for (int k = 0; k < width; ++k)
            marks << QStringLiteral("?");
        tuples << QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("INSERT INTO \"ImenikPretraga\" (%1, %2) VALUES %3")
        .arg(key, quotedColumns(), tuples.join(QStringLiteral(", ")));
}

// Binds by position, key first and then the values in columns() order. Called once per tuple, in
// tuple order, it fills a statement of several rows.
void bindRow(QSqlQuery &query, qint64 id, const QStringList &searchedValues)
{
    query.addBindValue(id);
    for (const QString &value : foldedValues(searchedValues))
        query.addBindValue(value);
}

void execPrepared(QSqlQuery &query)
{
    if (!query.exec())
        throw KursError(QCoreApplication::translate("DirectorySearchIndex", "Greška baze podataka: %1")
                            .arg(query.lastError().text().trimmed()));
}

void createSqliteTable(const QSqlDatabase &db)
{
    // Stays false both when the index is not allowed and when FTS5 or its tokenizer is missing, so
    // either case leads to the plain table below.
    bool fullText = false;
    if (indexAllowed.loadRelaxed()) {
        QSqlQuery create(db);
        fullText = create.exec(QStringLiteral("CREATE VIRTUAL TABLE \"ImenikPretraga\" USING fts5(%1,"
                                              " tokenize = 'trigram')")
                                   .arg(quotedColumns()));
        if (!fullText) {
            qWarning("Indeks za pretragu imenika nije napravljen (%s); lokalna pretraga će pregledati ceo imenik.",
                     qUtf8Printable(create.lastError().databaseText()));
        }
    }
    if (!fullText) {
        QStringList definitions;
        for (const QString &column : columns())
            definitions << quoted(column) + QStringLiteral(" TEXT NOT NULL");
        SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"ImenikPretraga\" (\"Id\" INTEGER PRIMARY KEY, %1)")
                                      .arg(definitions.join(QStringLiteral(", "))));
    }
    // A virtual table can have neither a foreign key nor a trigger of its own, so the trigger sits
    // on the directory table. It matches by rowid and therefore serves the plain table too.
    SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"ImenikSrbijeBrisanje\" AFTER DELETE ON \"ImenikSrbije\""
                                             " BEGIN DELETE FROM \"ImenikPretraga\" WHERE rowid = old.\"Id\"; END"));
}

void createPostgresTable(const QSqlDatabase &db)
{
    QStringList definitions;
    for (const QString &column : columns())
        definitions << quoted(column) + QStringLiteral(" TEXT NOT NULL");
    // The cascade does here what the delete trigger does on SQLite.
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"ImenikPretraga\" (\"Id\" BIGINT PRIMARY KEY"
                                             " REFERENCES \"ImenikSrbije\" (\"Id\") ON DELETE CASCADE, %1)")
                                  .arg(definitions.join(QStringLiteral(", "))));
}

// pg_trgm is a contrib module: a database may lack it, or the user may not be
// allowed to create it. The search then scans.
void createPostgresIndexes(const QSqlDatabase &db)
{
    // In PostgreSQL a failed statement blocks the whole transaction until a rollback. The
    // savepoint confines that to the extension, so the table already created and filled survives.
    SqlStatement::execute(db, QStringLiteral("SAVEPOINT \"ImenikPretragaIndeks\""));
    QSqlQuery extension(db);
    if (!extension.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))) {
        const QString cause = extension.lastError().databaseText().trimmed();
        SqlStatement::execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT \"ImenikPretragaIndeks\""));
        qWarning("Indeks za pretragu imenika nije napravljen (pg_trgm: %s); lokalna pretraga će pregledati ceo imenik.",
                 qUtf8Printable(cause));
        return;
    }
    SqlStatement::execute(db, QStringLiteral("RELEASE SAVEPOINT \"ImenikPretragaIndeks\""));
    // One index per column, ten in all. kind() looks for the one named "ImenikPretragaPrezime", so
    // the naming here and the name there must change together.
    for (const QString &column : columns()) {
        SqlStatement::execute(db, QStringLiteral("CREATE INDEX %1 ON \"ImenikPretraga\" USING gin (%2 gin_trgm_ops)")
                                      .arg(quoted(QStringLiteral("ImenikPretraga") + column), quoted(column)));
    }
}

// Pages through the directory by key instead of by offset. With 250 entries it reads 100, 100 and
// 50, writes the first two pages as batches and the last row by row, and stops at a fourth, empty
// read.
void fill(const QSqlDatabase &db, DatabaseBackend backend)
{
    QString searched;
    for (const auto &column : SearchedColumns)
        searched += QStringLiteral(", ") + quoted(QLatin1String(column.directory));
    SqlStatement read(db, QStringLiteral("SELECT \"Id\"%1 FROM \"ImenikSrbije\" WHERE \"Id\" > :Posle"
                                         " ORDER BY \"Id\" LIMIT %2")
                              .arg(searched)
                              .arg(FillBatch));
    QSqlQuery fullBatch(db);
    if (!fullBatch.prepare(insertStatement(backend, FillBatch)))
        throw KursError(QCoreApplication::translate("DirectorySearchIndex", "Greška baze podataka: %1")
                            .arg(fullBatch.lastError().text().trimmed()));
    // Keys are compared with ">", so the first page starts at key 0 or above.
    qint64 after = -1;
    for (;;) {
        read.bind(QStringLiteral(":Posle"), after).exec();
        QList<QPair<qint64, QStringList>> rows;
        while (read.next()) {
            QStringList values;
            for (int k = 0; k < SearchedCount; ++k)
                values << read.value(1 + k).toString();
            rows.append({read.value(0).toLongLong(), values});
        }
        // Ends the read before the writes below, and leaves the statement ready to be bound again.
        read.query().finish();
        if (rows.isEmpty())
            return;
        // Rows come ordered by key, so the last one marks where the next page begins.
        after = rows.constLast().first;
        if (rows.size() == FillBatch) {
            for (const auto &row : std::as_const(rows))
                bindRow(fullBatch, row.first, row.second);
            execPrepared(fullBatch);
        } else {
            // The batch statement has a fixed number of tuples, so a shorter page can't use it.
            for (const auto &row : std::as_const(rows))
                insert(db, backend, row.first, row.second);
        }
    }
}

} // namespace

QStringList columns()
{
    QStringList names;
    for (const auto &column : SearchedColumns)
        names << QLatin1String(column.search);
    for (const auto &column : SearchedColumns)
        names << QLatin1String(column.search) + WithoutDiacritics;
    return names;
}

QStringList foldedValues(const QStringList &searchedValues)
{
    // Always yields ten values: value(k) gives an empty string where the list is too short, and
    // values past the fifth are ignored.
    QStringList values;
    for (int k = 0; k < SearchedCount; ++k)
        values << SerbianText::folded(searchedValues.value(k), SerbianText::Diacritics::Keep);
    for (int k = 0; k < SearchedCount; ++k)
        values << SerbianText::folded(searchedValues.value(k), SerbianText::Diacritics::Ignore);
    return values;
}

// "Broj telefona" without diacritics gives "TelefonBezKvacica". A column that isn't searched, such
// as "Grad", gives an empty string.
QString columnFor(const QString &directoryColumn, bool ignoreDiacritics)
{
    for (const auto &column : SearchedColumns) {
        if (directoryColumn == QLatin1String(column.directory))
            return QLatin1String(column.search) + (ignoreDiacritics ? WithoutDiacritics : QString());
    }
    return QString();
}

QString rowIdOf(const QString &alias, DatabaseBackend backend)
{
    return alias + (backend == DatabaseBackend::Postgres ? QStringLiteral(".\"Id\"") : QStringLiteral(".rowid"));
}

void create(const QSqlDatabase &db, DatabaseBackend backend)
{
    if (backend == DatabaseBackend::Postgres) {
        createPostgresTable(db);
        // Filling comes before indexing, so each GIN index is built once over the finished rows
        // instead of being updated with every insert.
        fill(db, backend);
        if (indexAllowed.loadRelaxed())
            createPostgresIndexes(db);
    } else {
        createSqliteTable(db);
        fill(db, backend);
    }
}

void insert(const QSqlDatabase &db, DatabaseBackend backend, qint64 id, const QStringList &searchedValues)
{
    QSqlQuery query(db);
    if (!query.prepare(insertStatement(backend, 1)))
        throw KursError(QCoreApplication::translate("DirectorySearchIndex", "Greška baze podataka: %1")
                            .arg(query.lastError().text().trimmed()));
    bindRow(query, id, searchedValues);
    execPrepared(query);
}

Kind kind(const QSqlDatabase &db, DatabaseBackend backend)
{
    // The catalog is asked, not the flag, so the answer holds for a table built by an earlier run.
    // SQLite keeps the text of the CREATE statement, where "fts5" appears only in the indexed
    // form.
    const QString sql = backend == DatabaseBackend::Postgres
        ? QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_indexes WHERE schemaname = current_schema()"
                         " AND indexname = 'ImenikPretragaPrezime'")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ImenikPretraga'"
                         " AND sql LIKE '%fts5%'");
    SqlStatement probe(db, sql);
    probe.exec();
    const Kind found = probe.next() && probe.value(0).toInt() > 0 ? Kind::Indexed : Kind::Scan;
    // The swap from 0 to 1 succeeds for one caller only, so threads that get here together still
    // log a single warning.
    if (found == Kind::Scan && scanReported.testAndSetRelaxed(0, 1))
        qWarning("Imenik nema indeks za pretragu: lokalna pretraga pregleda ceo imenik i sporija je na velikim imenicima.");
    return found;
}

void setIndexAllowedForTesting(bool allowed)
{
    indexAllowed.storeRelaxed(allowed ? 1 : 0);
}

} // namespace DirectorySearchIndex
