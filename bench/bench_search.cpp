// Timings of the local directory search on a large directory: the search
// table with its trigram index against the same table without it (a full
// scan of the folded copies) and against the plain LIKE on the stored
// column; "Prikaži sve" and a search that finds most rows, with the memory
// the grid's model takes for them.
//
//   bench_search [ROWS] [postgresql://...]   (ROWS defaults to 1000000)
//
// SQLite always; PostgreSQL too when a location is given here or in
// $KURS_BENCH_PG ("postgresql:///" under pg_virtualenv). The benchmark keeps
// its PostgreSQL tables in schemas of its own (kurs_bench_*), dropped after.
// KURS_BENCH_SKIP_SQLITE=1 measures PostgreSQL only.
// Exits with status 1 when an indexed search and the scan differ in a row.

#include "BenchDatabase.h"
#include "storage/DatabaseConnection.h"
#include "directory/DirectoryModel.h"
#include "directory/DirectorySearchIndex.h"
#include "directory/DirectoryStore.h"
#include "GeneratedDirectory.h"
#include "base/KursError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <malloc.h>
#include <memory>

namespace {

QTextStream out(stdout);

constexpr int Runs = 5;
// The first screen of a search as the program reads it: one model page.
constexpr int FirstScreen = DirectoryModel::PageSize;

struct Needle
{
    const char *label;
    const char *column; // directory column of the box
    QString text;
    SerbianText::Diacritics diacritics = SerbianText::Diacritics::Keep;
};

DirectorySearch searchFor(const Needle &needle)
{
    DirectorySearch search;
    const QString column = QString::fromLatin1(needle.column);
    if (column == QLatin1String("Prezime"))
        search.prezime = needle.text;
    else if (column == QLatin1String("Ulica"))
        search.ulica = needle.text;
    else if (column == QLatin1String("Ime"))
        search.ime = needle.text;
    else if (column == QLatin1String("Broj telefona"))
        search.telefon = needle.text;
    search.diacritics = needle.diacritics;
    return search;
}

// Opens the grid's model on a search: the first screen of rows.
int openModel(const DatabaseConnection &connection, const DirectorySearch &search)
{
    DirectoryModel model;
    model.open(connection.database(), connection.backend(), search);
    return model.rowCount();
}

// The statement the directory ran before the search table: LIKE on the
// stored column itself, with the needle as typed, in no set order.
BoundStatement plainLike(const Needle &needle)
{
    return BoundStatement{QStringLiteral("SELECT s.\"Id\", s.\"Ime\", s.\"Prezime\", s.\"Broj telefona\", s.\"Ulica\","
                                         " s.\"Broj\", s.\"Grad\" FROM \"ImenikSrbije\" s WHERE s.\"%1\" LIKE :Uzorak")
                              .arg(QLatin1String(needle.column)),
                          {{QStringLiteral(":Uzorak"), QStringLiteral("%") + needle.text + QStringLiteral("%")}}};
}

QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 8, 'f', value < 10 ? 2 : 1);
}

QString ratio(double slow, double fast)
{
    return fast > 0 ? QStringLiteral("%1x").arg(slow / fast, 0, 'f', 1) : QStringLiteral("-");
}

QString megabytes(qint64 kb)
{
    return QStringLiteral("%1 MB").arg(double(kb) / 1024, 0, 'f', 1);
}

// Resident memory before anything is measured: what the heap holds free is
// given back first, so a growth is not hidden by memory freed earlier.
qint64 settledResidentKb()
{
    malloc_trim(0);
    return BenchDatabase::residentKb();
}

struct OpenFigures
{
    double firstMs = 0;  // the first open, as the user meets it
    double medianMs = 0; // median of the further opens
    qint64 growthKb = 0; // resident memory taken while the first open's model lives
    int rows = 0;
};

OpenFigures measureOpen(const DatabaseConnection &connection, const DirectorySearch &search)
{
    OpenFigures figures;
    const qint64 before = settledResidentKb();
    QElapsedTimer timer;
    timer.start();
    {
        DirectoryModel model;
        model.open(connection.database(), connection.backend(), search);
        figures.firstMs = double(timer.nsecsElapsed()) / 1e6;
        figures.growthKb = BenchDatabase::residentKb() - before;
        figures.rows = model.rowCount();
    }
    figures.medianMs = BenchDatabase::medianMs(Runs, [&] { openModel(connection, search); });
    return figures;
}

void printOpen(const QString &label, const OpenFigures &f)
{
    out << QStringLiteral("  %1 first rows (%2): first open %3, median %4; resident memory +%5\n")
               .arg(label, -28)
               .arg(f.rows)
               .arg(ms(f.firstMs), ms(f.medianMs), megabytes(f.growthKb));
    out.flush();
}

bool sameRows(const QString &what, const QList<QStringList> &indexed, const QList<QStringList> &scan)
{
    if (indexed == scan)
        return true;
    qsizetype first = 0;
    while (first < indexed.size() && first < scan.size() && indexed.at(first) == scan.at(first))
        ++first;
    out << QStringLiteral("  !!!!!!!! MISMATCH in %1: indexed %2 rows, scan %3 rows, first difference at row %4:"
                          " indexed [%5] scan [%6]\n")
               .arg(what)
               .arg(indexed.size())
               .arg(scan.size())
               .arg(first)
               .arg(indexed.value(first).join(QStringLiteral(" | ")), scan.value(first).join(QStringLiteral(" | ")));
    out.flush();
    return false;
}

QString kindName(const DatabaseConnection &connection)
{
    return DirectorySearchIndex::kind(connection.database(), connection.backend()) == DirectorySearchIndex::Kind::Indexed
        ? QStringLiteral("indexed")
        : QStringLiteral("scan");
}

// Everything on one backend. `location` names a fresh, empty database for
// "indeks" (the program's search table), "pregled" (the same rows in a
// search table built without its index) and "prazno" (an empty directory).
// Returns false when a search found different rows in the two.
bool measureBackend(const QString &backendName, const std::function<QString(const QString &)> &location, int rows)
{
    out << "\n=== " << backendName << ", " << rows << " entries ===\n";
    bool same = true;

    DatabaseConnection empty(location(QStringLiteral("prazno")), DatabaseConnection::OpenMode::CreateIfMissing);
    DatabaseConnection indexed(location(QStringLiteral("indeks")), DatabaseConnection::OpenMode::CreateIfMissing);
    QElapsedTimer timer;
    timer.start();
    GeneratedDirectory::fill(indexed, rows);
    out << QStringLiteral("Filled the directory with its search table in %1 s (%2)\n")
               .arg(double(timer.elapsed()) / 1000, 0, 'f', 1)
               .arg(kindName(indexed));
    out.flush();

    DirectorySearchIndex::setIndexAllowedForTesting(false);
    std::unique_ptr<DatabaseConnection> scan;
    try {
        scan = std::make_unique<DatabaseConnection>(location(QStringLiteral("pregled")),
                                                    DatabaseConnection::OpenMode::CreateIfMissing);
        timer.restart();
        GeneratedDirectory::fill(*scan, rows);
    } catch (...) {
        DirectorySearchIndex::setIndexAllowedForTesting(true);
        throw;
    }
    DirectorySearchIndex::setIndexAllowedForTesting(true);
    out << QStringLiteral("Filled the copy without index in %1 s (%2)\n")
               .arg(double(timer.elapsed()) / 1000, 0, 'f', 1)
               .arg(kindName(*scan));
    out.flush();

    // The grid's first rows, and what the model holds, before any large
    // result has been read into this process.
    out << "\n\"Prikaži sve\" and a search that finds most entries (goal: first rows < 300 ms, memory < 50 MB):\n";
    printOpen(QStringLiteral("Prikaži sve, empty table:"), measureOpen(empty, DirectorySearch{}));
    printOpen(QStringLiteral("Prikaži sve, %1 rows:").arg(rows), measureOpen(indexed, DirectorySearch{}));
    const Needle common{"surname, most entries", "Prezime", QStringLiteral("VIĆ")};
    printOpen(QStringLiteral("Prezime \"%1\", indexed:").arg(common.text), measureOpen(indexed, searchFor(common)));
    printOpen(QStringLiteral("Prezime \"%1\", scan:").arg(common.text), measureOpen(*scan, searchFor(common)));
    {
        const BoundStatement page = DirectoryStore::directoryPage(searchFor(common), indexed.backend(), -1, FirstScreen);
        out << "    plan of the first screen: "
            << BenchDatabase::queryPlan(indexed.database(), indexed.backend(), page) << "\n";
        timer.restart();
        const auto all = DirectoryStore::fetchRows(
            indexed.database(), DirectoryStore::SearchLocalDirectory(searchFor(common), indexed.backend()));
        const double indexedMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        const auto allScan = DirectoryStore::fetchRows(
            scan->database(), DirectoryStore::SearchLocalDirectory(searchFor(common), scan->backend()));
        const double scanMs = double(timer.nsecsElapsed()) / 1e6;
        out << QStringLiteral("    whole result (fetchRows, once): %1 rows (%2% of the directory), indexed %3,"
                              " scan %4\n")
                   .arg(all.size())
                   .arg(100.0 * double(all.size()) / qMax(rows, 1), 0, 'f', 0)
                   .arg(ms(indexedMs), ms(scanMs));
        same = sameRows(QStringLiteral("Prezime \"%1\"").arg(common.text), all, allScan) && same;
    }

    const Needle needles[] = {
        {"surname prefix", "Prezime", QStringLiteral("PETRO")},
        {"rare surname", "Prezime", QStringLiteral("STRAHINJIĆ")},
        // The phone number of one entry, as its digits after the area code.
        {"phone digits", "Broj telefona", QStringLiteral("/%1").arg(2000000 + rows / 7 * 3)},
        {"street substring", "Ulica", QStringLiteral("OSLOBO")},
        {"3 letters", "Prezime", QStringLiteral("JOV")},
        {"other case", "Prezime", QStringLiteral("đorđ")},
        {"Cyrillic", "Prezime", QStringLiteral("ЖИВК")},
        {"bez kvačica", "Prezime", QStringLiteral("djordjev"), SerbianText::Diacritics::Ignore},
        {"2 letters", "Prezime", QStringLiteral("ŠA")},
    };
    out << "\nSearches, median of " << Runs
        << " runs; first screen = DirectoryModel::open (" << FirstScreen
        << " rows), whole = fetchRows(SearchLocalDirectory); scan = same search without index;"
           " plain LIKE = the stored column as typed (goal: scan/indexed >= 30x from 3 letters):\n";
    for (const Needle &needle : needles) {
        const DirectorySearch search = searchFor(needle);
        const BoundStatement whole = DirectoryStore::SearchLocalDirectory(search, indexed.backend());
        const BoundStatement page = DirectoryStore::directoryPage(search, indexed.backend(), -1, FirstScreen);

        QList<QStringList> indexedRows;
        QList<QStringList> scanRows;
        QList<QStringList> plainRows;
        const double indexedFirst = BenchDatabase::medianMs(Runs, [&] { openModel(indexed, search); });
        const double indexedWhole =
            BenchDatabase::medianMs(Runs, [&] { indexedRows = DirectoryStore::fetchRows(indexed.database(), whole); });
        const double scanFirst = BenchDatabase::medianMs(Runs, [&] { openModel(*scan, search); });
        const double scanWhole =
            BenchDatabase::medianMs(Runs, [&] { scanRows = DirectoryStore::fetchRows(scan->database(), whole); });
        const double plainWhole = BenchDatabase::medianMs(
            Runs, [&] { plainRows = DirectoryStore::fetchRows(indexed.database(), plainLike(needle)); });

        out << QStringLiteral("  %1 %2 \"%3\"%4: %5 rows (%6% of the directory)\n")
                   .arg(QString::fromUtf8(needle.label), -16)
                   .arg(QLatin1String(needle.column))
                   .arg(needle.text)
                   .arg(needle.diacritics == SerbianText::Diacritics::Ignore ? QStringLiteral(" (bez kvačica)")
                                                                            : QString())
                   .arg(indexedRows.size())
                   .arg(100.0 * double(indexedRows.size()) / qMax(rows, 1), 0, 'f', 2);
        out << QStringLiteral("      first screen: indexed %1, scan %2  -> %3\n")
                   .arg(ms(indexedFirst), ms(scanFirst), ratio(scanFirst, indexedFirst));
        out << QStringLiteral("      whole result: indexed %1, scan %2  -> %3;  plain LIKE %4 (%5 rows) -> %6\n")
                   .arg(ms(indexedWhole), ms(scanWhole), ratio(scanWhole, indexedWhole), ms(plainWhole))
                   .arg(plainRows.size())
                   .arg(ratio(plainWhole, indexedWhole));
        out << "      plan, first screen: " << BenchDatabase::queryPlan(indexed.database(), indexed.backend(), page)
            << "\n";
        out << "      plan, whole result: " << BenchDatabase::queryPlan(indexed.database(), indexed.backend(), whole)
            << "\n";
        out.flush();
        const QString label = QStringLiteral("%1 \"%2\"").arg(QLatin1String(needle.column), needle.text);
        same = sameRows(label + QStringLiteral(", whole result"), indexedRows, scanRows) && same;
        same = sameRows(label + QStringLiteral(", first screen"), DirectoryStore::fetchRows(indexed.database(), page),
                        DirectoryStore::fetchRows(scan->database(), page))
            && same;
    }
    return same;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 && QString::fromLocal8Bit(argv[1]).toInt() > 0 ? QString::fromLocal8Bit(argv[1]).toInt()
                                                                              : 1000000;
    const QString postgres = BenchDatabase::postgresLocation(argc, argv, 2);
    bool same = true;
    try {
        if (qEnvironmentVariableIsEmpty("KURS_BENCH_SKIP_SQLITE")) {
            QTemporaryDir dir;
            same = measureBackend(QStringLiteral("SQLite"),
                                  [&dir](const QString &name) { return dir.filePath(name + QStringLiteral(".db")); },
                                  rows);
        }
        if (!postgres.isEmpty()) {
            const QStringList names{QStringLiteral("prazno"), QStringLiteral("indeks"), QStringLiteral("pregled")};
            const auto schema = [](const QString &name) { return QStringLiteral("kurs_bench_") + name; };
            same = measureBackend(QStringLiteral("PostgreSQL %1").arg(DatabaseConnection::displayLocation(postgres)),
                                  [&](const QString &name) {
                                      return BenchDatabase::freshPostgresSchema(postgres, schema(name));
                                  },
                                  rows)
                && same;
            for (const QString &name : names)
                BenchDatabase::dropPostgresSchema(postgres, schema(name));
        }
    } catch (const KursError &error) {
        out << "\nFAILED: " << error.message() << "\n";
        return 1;
    }
    if (!same) {
        out << "\n!!!!!!!! MISMATCH: an indexed search and the scan found different rows (see above)\n";
        return 1;
    }
    out << "\nIndexed searches and scans found the same rows.\n";
    return 0;
}
