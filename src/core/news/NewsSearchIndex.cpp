/*
 * Keeps the searchable text of the stored news in a table of its own, folded once with diacritics
 * and once without. Triggers on the news tables only note the Id of a changed item in a queue; the
 * folding is done later in C++, where foldQueued() empties the queue batch by batch. create()
 * makes the tables and triggers, queues every item and folds them all, and catchUp() afterwards
 * folds what has been queued since. Only catchUp() opens a transaction; the savepoints in the
 * creation steps need one already open on PostgreSQL. When no trigram index can be made, the same
 * table is kept without one, and kind() tells the search which case it has.
 */
#include "news/NewsSearchIndex.h"

#include <QCoreApplication>

#include "base/KursError.h"
#include "base/SerbianText.h"
#include "news/NewsText.h"
#include "storage/DatabaseTransaction.h"
#include "storage/SqlStatement.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

namespace NewsSearchIndex {

namespace {

// Items folded per statement.
constexpr int FoldBatch = 200;

// Shared by the whole process. Relaxed access is enough, because no other data is handed between
// threads through these flags.
QAtomicInt indexAllowed{1};
// This flag and the next go from 0 to 1 once, so each warning is logged at most once per process,
// however many searches run.
QAtomicInt scanReported{0};
QAtomicInt catchUpReported{0};

// With "id" and 3 this gives ":id0, :id1, :id2"; callers bind the same names by position. A count
// of 0 would give an empty list, which foldQueued() and foldItems() avoid by not calling
// foldGiven() without ids.
QString placeholders(const QString &prefix, qsizetype count)
{
    QStringList marks;
    for (qsizetype k = 0; k < count; ++k)
        marks << QStringLiteral(":%1%2").arg(prefix).arg(k);
    return marks.join(QStringLiteral(", "));
}

// Both forms of the table have the same name and the same two text columns, so the statements that
// fill it need not know which was made.
void createSqliteTable(const QSqlDatabase &db)
{
    bool fullText = false;
    if (indexAllowed.loadRelaxed()) {
        // Only the text without diacritics is indexed: a word with them is
        // looked up without them and the rows found are checked with them,
        // so the index is kept once, not twice.
        QSqlQuery create(db);
        // Run through QSqlQuery so that a failure can be tested here: an SQLite built without FTS5
        // or its trigram tokenizer is an accepted case, answered by the plain table below.
        fullText = create.exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS \"KursVestiPretraga\" USING fts5("
                                              "\"Sve\" UNINDEXED, \"SveBezKvacica\", tokenize = 'trigram')"));
        if (!fullText) {
            qWarning("Indeks za pretragu vesti nije napravljen (%s); pretraga će pregledati sve vesti.",
                     qUtf8Printable(create.lastError().databaseText()));
        }
    }
    if (!fullText) {
        // An INTEGER PRIMARY KEY is another name for rowid in SQLite. That is why rowid addresses
        // an item both here and in the FTS5 table, which has no "Id" column.
        SqlStatement::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"KursVestiPretraga\""
                                                 " (\"Id\" INTEGER PRIMARY KEY, \"Sve\" TEXT NOT NULL,"
                                                 " \"SveBezKvacica\" TEXT NOT NULL)"));
    }
}

void createPostgresTable(const QSqlDatabase &db)
{
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"KursVestiPretraga\""
                                             " (\"Id\" BIGINT PRIMARY KEY, \"Sve\" TEXT NOT NULL,"
                                             " \"SveBezKvacica\" TEXT NOT NULL)"));
    // Set while the table is being made, ahead of the folding: a column's compression applies to
    // values stored afterwards and does not rewrite those already there.
    NewsSearchIndex::compressQuickly(db, DatabaseBackend::Postgres);
}

// pg_trgm is a contrib module: a database may lack it, or the user may not be
// allowed to create it. The search then scans.
void createPostgresIndex(const QSqlDatabase &db)
{
    // In PostgreSQL a failed statement makes the whole transaction unusable until it is rolled
    // back. The savepoint limits that to the extension, so the tables and the folded rows made
    // before it survive.
    SqlStatement::execute(db, QStringLiteral("SAVEPOINT \"KursVestiPretragaIndeks\""));
    QSqlQuery extension(db);
    if (!extension.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))) {
        const QString cause = extension.lastError().databaseText().trimmed();
        SqlStatement::execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT \"KursVestiPretragaIndeks\""));
        qWarning("Indeks za pretragu vesti nije napravljen (pg_trgm: %s); pretraga će pregledati sve vesti.",
                 qUtf8Printable(cause));
        return;
    }
    SqlStatement::execute(db, QStringLiteral("RELEASE SAVEPOINT \"KursVestiPretragaIndeks\""));
    // Has to follow the extension, which supplies gin_trgm_ops. kind() looks for this index by its
    // name, so the two must change together.
    SqlStatement::execute(db, QStringLiteral("CREATE INDEX IF NOT EXISTS \"KursVestiPretragaBezKvacica\" ON \"KursVestiPretraga\""
                                             " USING gin (\"SveBezKvacica\" gin_trgm_ops)"));
}

// Every change of an item's searched text queues the item. A deleted item
// leaves the search table at once; its queued "Id" then finds no item and
// is dropped by the next catch-up.
void createTriggers(const QSqlDatabase &db, DatabaseBackend backend)
{
    const bool pg = backend == DatabaseBackend::Postgres;
    // An item changed several times before the next catch-up stands in the queue once.
    const QString queueNew =
        QStringLiteral("INSERT INTO \"KursVestiPretragaRed\" (\"Id\") VALUES (NEW.\"Id\") ON CONFLICT DO NOTHING;");
    // The old Id counts when an article text is deleted or given another Id: a text moved from
    // item 5 to item 7 changes what is searched for both, so the update trigger queues 5 and 7.
    const QString queueOld =
        QStringLiteral("INSERT INTO \"KursVestiPretragaRed\" (\"Id\") VALUES (OLD.\"Id\") ON CONFLICT DO NOTHING;");
    const QString dropOld = QStringLiteral("DELETE FROM \"KursVestiPretraga\" WHERE %1 = OLD.\"Id\";"
                                           " DELETE FROM \"KursVestiPretragaRed\" WHERE \"Id\" = OLD.\"Id\";")
                                .arg(pg ? QStringLiteral("\"Id\"") : QStringLiteral("rowid"));
    const struct
    {
        const char *name;
        const char *table;
        const char *event;
        QString body;
    } triggers[] = {
        {"b92VestiPretragaUnos", "b92Vesti", "INSERT", queueNew},
        {"b92VestiPretragaIzmena", "b92Vesti", "UPDATE OF \"title\", \"description\"", queueNew},
        {"b92VestiPretragaBrisanje", "b92Vesti", "DELETE", dropOld},
        {"KursVestiTekstPretragaUnos", "KursVestiTekst", "INSERT", queueNew},
        {"KursVestiTekstPretragaIzmena", "KursVestiTekst", "UPDATE OF \"Id\", \"tekst\"", queueOld + queueNew},
        {"KursVestiTekstPretragaBrisanje", "KursVestiTekst", "DELETE", queueOld},
    };
    for (const auto &trigger : triggers) {
        const QString name = QLatin1String(trigger.name);
        const QString table = QLatin1String(trigger.table);
        const QString event = QLatin1String(trigger.event);
        if (pg) {
            // PostgreSQL triggers can only call a function, so each gets one under its own name.
            // The result of an AFTER row trigger is ignored, hence RETURN NULL.
            SqlStatement::execute(db, QStringLiteral("CREATE OR REPLACE FUNCTION \"%1\"() RETURNS trigger"
                                                     " LANGUAGE plpgsql AS $$ BEGIN %2 RETURN NULL; END $$")
                                          .arg(name, trigger.body));
            SqlStatement::execute(db, QStringLiteral("CREATE OR REPLACE TRIGGER \"%1\" AFTER %2 ON \"%3\""
                                                     " FOR EACH ROW EXECUTE FUNCTION \"%1\"()")
                                          .arg(name, event, table));
        } else {
            // IF NOT EXISTS leaves an existing trigger as it is, while the PostgreSQL branch
            // replaces it. A changed body reaches an existing SQLite database only if the old
            // trigger is dropped first.
            SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"%1\" AFTER %2 ON \"%3\" BEGIN %4 END")
                                          .arg(name, event, table, trigger.body));
        }
    }
}

struct FoldedItem
{
    qint64 id = 0;
    QString folded;
    QString foldedWithoutDiacritics;
};

// Every driver other than QPSQL is taken for SQLite.
DatabaseBackend backendOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? DatabaseBackend::Postgres : DatabaseBackend::Sqlite;
}

// Folds the given items: each is written anew, or left out when it no
// longer exists, and leaves the queue.
void foldGiven(const QSqlDatabase &db, DatabaseBackend backend, const QList<qint64> &ids)
{
    const bool pg = backend == DatabaseBackend::Postgres;
    const QString idList = placeholders(QStringLiteral("id"), ids.size());
    // The LEFT JOIN keeps items that have no saved article text; their "tekst" is NULL and reads
    // as an empty string.
    SqlStatement read(db, QStringLiteral("SELECT b.\"Id\", b.\"title\", b.\"description\", t.\"tekst\""
                                         " FROM \"b92Vesti\" b LEFT JOIN \"KursVestiTekst\" t ON t.\"Id\" = b.\"Id\""
                                         " WHERE b.\"Id\" IN (%1)")
                              .arg(idList));
    for (qsizetype k = 0; k < ids.size(); ++k)
        read.bind(QStringLiteral(":id%1").arg(k), ids.at(k));
    read.exec();
    QList<FoldedItem> items;
    while (read.next()) {
        const QString text = searchedText(read.value(1).toString(), read.value(2).toString(), read.value(3).toString());
        items.append({read.value(0).toLongLong(), SerbianText::folded(text, SerbianText::Diacritics::Keep),
                      SerbianText::folded(text, SerbianText::Diacritics::Ignore)});
    }
    read.throwIfReadFailed();

    const QString key = pg ? QStringLiteral("\"Id\"") : QStringLiteral("rowid");
    // Goes before the insert, which on SQLite has no conflict clause and would fail on a row
    // already there. It also removes the row of an item that is gone from "b92Vesti", for which
    // nothing is inserted again.
    SqlStatement drop(db, QStringLiteral("DELETE FROM \"KursVestiPretraga\" WHERE %1 IN (%2)").arg(key, idList));
    for (qsizetype k = 0; k < ids.size(); ++k)
        drop.bind(QStringLiteral(":id%1").arg(k), ids.at(k));
    drop.exec();
    // Another installation may fold the same item meanwhile: on PostgreSQL
    // its row then wins over nothing, both being the same fold.
    SqlStatement insert(db, QStringLiteral("INSERT INTO \"KursVestiPretraga\" (%1, \"Sve\", \"SveBezKvacica\")"
                                           " VALUES (:id, :sve, :bez)%2")
                                .arg(key, pg ? QStringLiteral(" ON CONFLICT (\"Id\") DO UPDATE SET \"Sve\" ="
                                                              " EXCLUDED.\"Sve\", \"SveBezKvacica\" ="
                                                              " EXCLUDED.\"SveBezKvacica\"")
                                             : QString()));
    for (const FoldedItem &item : std::as_const(items)) {
        insert.bind(QStringLiteral(":id"), item.id)
            .bind(QStringLiteral(":sve"), item.folded)
            .bind(QStringLiteral(":bez"), item.foldedWithoutDiacritics)
            .exec();
    }
    // Takes out all the given ids, including those for which no item was found. foldQueued()
    // relies on this: an id left in the queue would be read again without end.
    SqlStatement dequeue(db, QStringLiteral("DELETE FROM \"KursVestiPretragaRed\" WHERE \"Id\" IN (%1)").arg(idList));
    for (qsizetype k = 0; k < ids.size(); ++k)
        dequeue.bind(QStringLiteral(":id%1").arg(k), ids.at(k));
    dequeue.exec();
}

// Serves both as the reader of the next batch and, with a limit of 1, as the test whether anything
// is queued.
QList<qint64> queuedIds(const QSqlDatabase &db, int limit)
{
    SqlStatement read(db, QStringLiteral("SELECT \"Id\" FROM \"KursVestiPretragaRed\" ORDER BY \"Id\" LIMIT %1")
                              .arg(limit));
    read.exec();
    QList<qint64> ids;
    while (read.next())
        ids.append(read.value(0).toLongLong());
    read.throwIfReadFailed();
    return ids;
}

} // namespace

// The line breaks keep the last word of one part from running into the first word of the next. The
// rows store the folded result and the triggers react only to changed data, so after a change here
// existing items must be queued again to be folded the new way.
QString searchedText(const QString &title, const QString &description, const QString &articleText)
{
    return title + QLatin1Char('\n') + NewsText::toPlainText(description) + QLatin1Char('\n') + articleText;
}

void compressQuickly(const QSqlDatabase &db, DatabaseBackend backend)
{
    if (backend != DatabaseBackend::Postgres)
        return;
    SqlStatement::execute(db, QStringLiteral("SAVEPOINT \"KursVestiPretragaLz4\""));
    QSqlQuery alter(db);
    if (alter.exec(QStringLiteral("ALTER TABLE \"KursVestiPretraga\" ALTER COLUMN \"Sve\" SET COMPRESSION lz4,"
                                  " ALTER COLUMN \"SveBezKvacica\" SET COMPRESSION lz4"))) {
        SqlStatement::execute(db, QStringLiteral("RELEASE SAVEPOINT \"KursVestiPretragaLz4\""));
        return;
    }
    // A server before version 14, or one built without lz4: its own
    // compression stays, the search only slower.
    const QString cause = alter.lastError().databaseText().trimmed();
    // Without this the failed ALTER would leave the surrounding transaction unusable for the steps
    // that follow.
    SqlStatement::execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT \"KursVestiPretragaLz4\""));
    qWarning("Tekstovi za pretragu vesti ostaju u podrazumevanoj kompresiji servera (%s).", qUtf8Printable(cause));
}

// Each statement may find its object made already (a step begun again);
// every item is then folded anew.
void create(const QSqlDatabase &db, DatabaseBackend backend)
{
    const bool pg = backend == DatabaseBackend::Postgres;
    if (pg)
        createPostgresTable(db);
    else
        createSqliteTable(db);
    // Made before the triggers and the filling below, which both write to it.
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE IF NOT EXISTS \"KursVestiPretragaRed\" (\"Id\" %1 PRIMARY KEY)")
                                  .arg(pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER")));
    createTriggers(db, backend);
    // "WHERE true" is needed by SQLite: after a bare SELECT its parser would take ON for the start
    // of a join condition.
    SqlStatement::execute(db, QStringLiteral("INSERT INTO \"KursVestiPretragaRed\" (\"Id\") SELECT \"Id\" FROM \"b92Vesti\""
                                             " WHERE true ON CONFLICT DO NOTHING"));
    foldQueued(db, backend);
    // The index is built over the filled table: faster than row by row.
    if (pg && indexAllowed.loadRelaxed())
        createPostgresIndex(db);
}

// Ends because foldGiven() removes every id it is handed. With 450 queued items the batches are
// 200, 200 and 50, and the fourth read finds the queue empty.
void foldQueued(const QSqlDatabase &db, DatabaseBackend backend)
{
    for (;;) {
        const QList<qint64> ids = queuedIds(db, FoldBatch);
        if (ids.isEmpty())
            return;
        foldGiven(db, backend, ids);
    }
}

// Folds the given items whether or not they are queued, and takes them out of the queue, so the
// next catch-up does not repeat them. For 450 ids the batches start at 0, 200 and 400; an empty
// list does nothing. The caller provides the transaction, if one is wanted.
void foldItems(const QSqlDatabase &db, const QList<qint64> &ids)
{
    for (qsizetype start = 0; start < ids.size(); start += FoldBatch)
        foldGiven(db, backendOf(db), ids.mid(start, FoldBatch));
}

void catchUp(const QSqlDatabase &db, DatabaseBackend backend)
{
    try {
        // Nearly always nothing is queued: one cheap read, no write lock.
        if (queuedIds(db, 1).isEmpty())
            return;
        // One transaction over all batches, so the new rows and the shortened queue take effect
        // together.
        DatabaseTransaction unit(db);
        foldQueued(db, backend);
        unit.commit();
    } catch (const KursError &error) {
        // A KursError stops here and the caller goes on with the search table as it stands. Only
        // the first failure is logged.
        if (catchUpReported.testAndSetRelaxed(0, 1)) {
            qWarning("Nove vesti nisu dodate u indeks za pretragu (%s); pretraga ih ne nalazi dok ih neko ne doda.",
                     error.what());
        }
    }
}

void catchUp(const QSqlDatabase &db)
{
    catchUp(db, backendOf(db));
}

// For the alias "s" this gives s."Id" on PostgreSQL and s.rowid on SQLite, where it fits the
// indexed and the plain table alike.
QString rowIdOf(const QString &alias, DatabaseBackend backend)
{
    return alias + (backend == DatabaseBackend::Postgres ? QStringLiteral(".\"Id\"") : QStringLiteral(".rowid"));
}

Kind kind(const QSqlDatabase &db, DatabaseBackend backend)
{
    // Asks the database itself, since the table may have been made by another run or with other
    // settings. On SQLite the name alone would not do, as the plain table shares it; the stored
    // CREATE statement shows whether it is an FTS5 table.
    const QString sql = backend == DatabaseBackend::Postgres
        ? QStringLiteral("SELECT COUNT(*) FROM pg_catalog.pg_indexes WHERE schemaname = current_schema()"
                         " AND indexname = 'KursVestiPretragaBezKvacica'")
        : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'KursVestiPretraga'"
                         " AND sql LIKE '%fts5%'");
    SqlStatement probe(db, sql);
    probe.exec();
    const Kind found = probe.next() && probe.value(0).toInt() > 0 ? Kind::Indexed : Kind::Scan;
    if (found == Kind::Scan && scanReported.testAndSetRelaxed(0, 1))
        qWarning("Vesti nemaju indeks za pretragu: pretraga pregleda sve vesti i sporija je na velikoj arhivi.");
    return found;
}

// Read only while create() runs: a table or index that already exists stays, and kind() goes on
// reporting it.
void setIndexAllowedForTesting(bool allowed)
{
    indexAllowed.storeRelaxed(allowed ? 1 : 0);
}

} // namespace NewsSearchIndex
