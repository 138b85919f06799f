/*
 * Runs the "imenik" subcommands: reading a saved result page, searching the web and storing what
 * it finds, and searching the stored entries. The dispatcher takes off the first word and passes
 * on the rest; each subcommand then takes its options and refuses leftovers before it opens a file
 * or the database. Both searches turn the same boxes into one local statement and print its rows,
 * so a web search shows what the database holds, not the pages it fetched. Results go to the
 * context's output as a table or as JSON, and failures leave as exceptions.
 */
#include "DirectoryCli.h"

#include "CliContext.h"
#include "base/Cp1250.h"
#include "base/FileProblem.h"
#include "storage/DatabaseConnection.h"
#include "directory/DirectorySearchIndex.h"
#include "directory/DirectoryStore.h"
#include "net/HttpClient.h"
#include "base/KursError.h"
#include "directory/NetworkGroupTable.h"
#include "directory/ResultPageParser.h"
#include "base/SerbianText.h"
#include "base/Settings.h"
#include "directory/WhitePagesForm.h"
#include "directory/WhitePagesSearch.h"
#include "HtmlEntities.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These texts are kept by hand, apart from the command table, so a changed option has to be
// changed here too. They are shown when the number of positionals is wrong.
const char *const ParseUsage = "Upotreba: kurs-cli imenik parse DATOTEKA [--json]";
const char *const SearchWebUsage = "Upotreba: kurs-cli imenik search-web [--mg GRUPA_ILI_KOD] [--telefon T] [--ime I]"
                                   " [--prezime P] [--ulica U] [--broj B] [--bez-kvacica] [--json]";
const char *const SearchUsage = "Upotreba: kurs-cli imenik search [--telefon T] [--ime I] [--prezime P] [--ulica U]"
                                " [--broj B] [--bez-kvacica] [--json]";

QJsonArray entriesJson(const QList<QStringList> &rows)
{
    // Values and column names are paired by position. A row shorter than the columns gives empty
    // strings for the rest.
    const QStringList columns = DirectoryStore::columns();
    QJsonArray array;
    for (const QStringList &row : rows) {
        QJsonObject entry;
        for (int column = 0; column < columns.size(); ++column)
            entry.insert(columns.at(column), row.value(column));
        array.append(entry);
    }
    return array;
}

QList<QStringList> rowsOf(const DirectoryEntryLists &entries)
{
    // The entries come as parallel lists, where index k across all of them is one person. The
    // order of the fields here must be that of DirectoryStore::columns(), because the printed
    // heading and the JSON keys rely on it; a list that is too short gives an empty value.
    QList<QStringList> rows;
    for (qsizetype k = 0; k < entries.size(); ++k) {
        rows.append({entries.Names.value(k), entries.Surnames.value(k), entries.Phones.value(k),
                     entries.Streets.value(k), entries.HouseNumbers.value(k), entries.Cities.value(k)});
    }
    return rows;
}

// A parsed page as the scraper read it: one line per row, the columns
// separated by tabs, after a heading line.
void printRows(QTextStream &out, const QList<QStringList> &rows)
{
    // Values are printed as they come, without the capitals that printStoredRow gives to stored
    // entries.
    out << DirectoryStore::columns().join(QLatin1Char('\t')) << "\n";
    for (const QStringList &row : rows)
        out << row.join(QLatin1Char('\t')) << "\n";
}

void printJson(QTextStream &out, const QJsonObject &object)
{
    // The indented document ends with its own line break, so none is added.
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// The five search boxes from their options; an option left out is an empty
// box. --bez-kvacica makes the local search ignore diacritics.
DirectorySearch takeSearchBoxes(QStringList &args)
{
    // Works on the caller's list, so the options taken here are gone when the caller checks for
    // leftovers.
    DirectorySearch search;
    if (CliArgs::takeFlag(args, QStringLiteral("--bez-kvacica")))
        search.diacritics = SerbianText::Diacritics::Ignore;
    CliArgs::takeOption(args, QStringLiteral("--telefon"), &search.telefon);
    CliArgs::takeOption(args, QStringLiteral("--ime"), &search.ime);
    CliArgs::takeOption(args, QStringLiteral("--prezime"), &search.prezime);
    CliArgs::takeOption(args, QStringLiteral("--ulica"), &search.ulica);
    CliArgs::takeOption(args, QStringLiteral("--broj"), &search.broj);
    return search;
}

// The statement of the local search for the boxes.
BoundStatement localSearch(CliContext &context, const DirectorySearch &search)
{
    // Opens the database if this is its first use. The statement is built for this connection's
    // backend and has to run on the same connection.
    DatabaseConnection &connection = context.database();
    BoundStatement statement = DirectoryStore::SearchLocalDirectory(search, connection.backend());
    // Says once on stderr when the directory has no search index.
    DirectorySearchIndex::kind(connection.database(), connection.backend());
    return statement;
}

// The entries stored locally that match the boxes, handed on one by one as
// they are read.
void forEachLocalMatch(CliContext &context, const DirectorySearch &search,
                       const std::function<void(const QStringList &row)> &row)
{
    // Both arguments ask the context for the database; it keeps a single connection, so the
    // statement and the query belong together whichever is evaluated first.
    DirectoryStore::forEachRow(context.database().database(), localSearch(context, search), row);
}

// A stored entry as a line of the table: every letter in capitals, as the
// window shows it.
void printStoredRow(QTextStream &out, const QStringList &row)
{
    // The tab stands between columns only, with none at the end of the line. Capitals are made for
    // the table alone: the JSON output passes the row on unchanged.
    for (qsizetype column = 0; column < row.size(); ++column) {
        if (column > 0)
            out << '\t';
        out << SerbianText::upper(row.at(column));
    }
    out << '\n';
}

void printHeading(QTextStream &out)
{
    // Kept apart from the rows, which arrive one at a time, so the heading is there even when
    // nothing matches.
    out << DirectoryStore::columns().join(QLatin1Char('\t')) << "\n";
}

int runParse(CliContext &context, QStringList args)
{
    // This subcommand touches neither the settings nor the database, so it works without either.
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    CliArgs::rejectUnknownOptions(args);
    // Exactly one file is read per call, even if the shell expands a pattern into several names.
    if (args.size() != 1)
        throw CliUsageError(QString::fromUtf8(ParseUsage));
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly))
        throw KursError(FileProblem::cannotRead(file));
    PageLinks pageLinks;
    DirectoryEntryLists entries;
    // The parser gets the raw bytes; no text decoding is done before it.
    ParseCp1250ResultPage(file.readAll(), pageLinks, entries);
    // The page's text as a reader sees it: entities decoded, and none of
    // the empty values the scraper keeps after the links.
    QStringList links;
    // Decoding is a single pass: a=1&amp;b=2 becomes a=1&b=2, while &amp;lt; becomes &lt; and goes
    // no further.
    for (const QString &link : std::as_const(pageLinks)) {
        if (!link.isEmpty())
            links << HtmlEntities::decode(link);
    }
    QList<QStringList> rows = rowsOf(entries);
    // Decoded in place before the output is chosen, so the table and the JSON hold the same text.
    for (QStringList &row : rows) {
        for (QString &value : row)
            value = HtmlEntities::decode(value);
    }

    if (json) {
        printJson(context.out, QJsonObject{{QStringLiteral("links"), QJsonArray::fromStringList(links)},
                                           {QStringLiteral("entries"), entriesJson(rows)}});
        return 0;
    }
    // The count is of the links kept above, without the empty ones.
    context.out << "Veze (" << links.size() << "):\n";
    for (const QString &link : links)
        context.out << "  \"" << link << "\"\n";
    context.out << "Unosi (" << rows.size() << "):\n";
    printRows(context.out, rows);
    return 0;
}

int runSearchWeb(CliContext &context, QStringList args)
{
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    // The default group stays when --mg is absent, since takeOption then leaves the variable
    // alone.
    QString group = NetworkGroupTable::items().at(NetworkGroupTable::defaultIndex());
    CliArgs::takeOption(args, QStringLiteral("--mg"), &group);
    const DirectorySearch boxes = takeSearchBoxes(args);
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QString::fromUtf8(SearchWebUsage));
    // Both "Novi Sad 021" and 021 are accepted. An unknown group ends the command here, before the
    // database is opened or anything is requested.
    const int groupIndex = NetworkGroupTable::indexOfItemOrCode(group);
    if (groupIndex < 0)
        throw CliUsageError(QStringLiteral("Nepoznata mrežna grupa \"%1\"; zadajte naziv sa liste (npr. \"Novi Sad 021\")"
                                           " ili njen pozivni broj (npr. 021).")
                                .arg(group));

    // The diacritics choice is not part of the web query; it affects only the local search that
    // follows.
    WhitePagesQuery query;
    query.telefon = boxes.telefon;
    query.ulica = boxes.ulica;
    query.mg = NetworkGroupTable::groups().at(groupIndex).code;
    query.ime = boxes.ime;
    query.broj = boxes.broj;
    query.prezime = boxes.prezime;

    // Opened before the first request, so a database that cannot be opened ends the command before
    // any page is fetched.
    DatabaseConnection &connection = context.database();
    HttpClient client(NetworkOptions::fromSettings(context.settings()));
    WhitePagesSearch search(client, context.settings().whitePagesBase());
    // A box the form cannot carry is refused before anything is requested.
    WhitePagesForm::body(query);
    // Sums over all pages: if two pages store 8 and 3 entries and find 2 and 7 duplicates, the
    // totals are 11 and 9.
    DirectoryStoreResult total;
    try {
        // Each batch of entries is stored as the search hands it over, so a later failure does not
        // cost the earlier ones.
        search.run(query, [&](const DirectoryEntryLists &entries) {
            const DirectoryStoreResult page =
                DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
            total.stored += page.stored;
            total.duplicates += page.duplicates;
            total.refused += page.refused;
        });
    } catch (const KursError &) {
        // What was stored before the failure stays stored: say how much.
        context.err << "Pretraga je prekinuta posle " << search.pagesFetched() << " preuzetih strana; sačuvano novih unosa: "
                    << total.stored << ".\n";
        // Thrown on unchanged, so the caller learns the cause and no table or JSON follows a
        // broken search.
        throw;
    }

    if (json) {
        // The search is over, so the counts are final, while the entries are streamed from the
        // database. Keys come out in sorted order: "duplicates" stands before the array, and "mg",
        // "pages", "refused" and "stored" after it.
        JsonArrayStream::writeObject(context.out,
                                     QJsonObject{{QStringLiteral("mg"), query.mg},
                                                 {QStringLiteral("pages"), search.pagesFetched()},
                                                 {QStringLiteral("stored"), total.stored},
                                                 {QStringLiteral("duplicates"), total.duplicates},
                                                 {QStringLiteral("refused"), total.refused}},
                                     QStringLiteral("entries"), DirectoryStore::columns(), [&](JsonArrayStream &entries) {
                                         forEachLocalMatch(context, boxes,
                                                           [&](const QStringList &row) { entries.stringObject(row); });
                                     });
        return 0;
    }
    context.out << "Mrežna grupa: " << NetworkGroupTable::groups().at(groupIndex).item << "\n"
                << "Preuzeto strana: " << search.pagesFetched() << "\n"
                << "Sačuvano novih unosa: " << total.stored << ", već sačuvanih: " << total.duplicates;
    // Named only when there were any. The sentence is still open at this point; the full stop
    // comes with the table's count below.
    if (total.refused > 0)
        context.out << ", baza odbila: " << total.refused;
    // The table is the stored entries that match the boxes, from every
    // search: its count stands before the rows, so it is asked for on its own.
    const BoundStatement matches = localSearch(context, boxes);
    context.out << ". U tabeli: " << DirectoryStore::countRows(connection.database(), matches) << ".\n";
    printHeading(context.out);
    // Rows are printed as they are read, so a long table is not gathered in memory here.
    DirectoryStore::forEachRow(connection.database(), matches,
                               [&](const QStringList &row) { printStoredRow(context.out, row); });
    return 0;
}

int runSearch(CliContext &context, QStringList args)
{
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    // The same boxes as in search-web, but nothing is requested from the network: the answer comes
    // from stored entries alone.
    const DirectorySearch boxes = takeSearchBoxes(args);
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QString::fromUtf8(SearchUsage));
    if (json) {
        // "entries" is the document's only member. Without a match it is still written, as an
        // empty array, so a reader can count on the key.
        JsonArrayStream::writeObject(context.out, QJsonObject(), QStringLiteral("entries"), DirectoryStore::columns(),
                                     [&](JsonArrayStream &entries) {
                                         forEachLocalMatch(context, boxes,
                                                           [&](const QStringList &row) { entries.stringObject(row); });
                                     });
        return 0;
    }
    // No count is given in this table, so the matches are queried just once.
    printHeading(context.out);
    forEachLocalMatch(context, boxes, [&](const QStringList &row) { printStoredRow(context.out, row); });
    return 0;
}

} // namespace

int runDirectoryCommand(CliContext &context, QStringList args)
{
    // Checked first because takeFirst() needs a list that is not empty.
    if (args.isEmpty())
        throw CliUsageError(QStringLiteral("Naredba \"imenik\" traži podnaredbu: parse, search-web ili search."));
    // The list is this function's own copy. What remains after the subcommand's name are its
    // options and positionals.
    const QString command = args.takeFirst();
    if (command == QLatin1String("parse"))
        return runParse(context, args);
    if (command == QLatin1String("search-web"))
        return runSearchWeb(context, args);
    if (command == QLatin1String("search"))
        return runSearch(context, args);
    // Reached only when no name matched, as each branch above returns. The subcommands return 0 on
    // success and report trouble by throwing.
    throw CliUsageError(QStringLiteral("Nepoznata podnaredba \"imenik %1\".").arg(command));
}
