// Timings of the phone directory: scraping a large result page, and storing a
// page into an empty directory table and into one of a million rows.
//
//   bench_directory [ROWS] [postgresql://...]   (ROWS defaults to 1000000)
//
// SQLite always; PostgreSQL too when a location is given here or in
// $KURS_BENCH_PG ("postgresql:///" under pg_virtualenv). The benchmark keeps
// its PostgreSQL tables in schemas of its own (kurs_bench_*), dropped after.
// KURS_BENCH_SKIP_SQLITE=1 measures only the PostgreSQL store.

#include "BenchDatabase.h"
#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "directory/DirectoryStore.h"
#include "GeneratedDirectory.h"
#include "base/KursError.h"
#include "directory/ResultPageParser.h"
#include "storage/StoredQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <utility>
#include <vector>

namespace {

QTextStream out(stdout);

QString entryRow(int n)
{
    return QStringLiteral("<TR>\r\n<TD CLASS=\"ime\"><B>PREZIME%1, IME%1</B></TD>\r\n<TD ALIGN=\"center\">021/%1</TD>\r\n"
                          "<TD>ULICA BROJ %1 %2, NOVI SAD</TD>\r\n<TD>&nbsp;</TD>\r\n</TR>\r\n")
        .arg(n)
        .arg(n % 200);
}

// A result page of about `bytes` bytes in code page 1250: pager anchors, then
// one table of entries.
QByteArray generatedPage(qsizetype bytes, int *entryCount)
{
    QString page = QStringLiteral("<HTML>\r\n<BODY>\r\n<P>Strane: <A HREF=\"ResultPage.asp?strana=1\">1</a> "
                                  "<A HREF=\"ResultPage.asp?strana=2\">2</a> </P>\r\n<TABLE BORDER=1>\r\n");
    int n = 0;
    while (page.size() < bytes)
        page += entryRow(n++);
    page += QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
    *entryCount = n;
    return Cp1250::encode(page);
}

double parseMilliseconds(const QByteArray &bytes, int *entries)
{
    QElapsedTimer timer;
    timer.start();
    PageLinks links;
    DirectoryEntryLists lists;
    ParseCp1250ResultPage(bytes, links, lists);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *entries = int(lists.size());
    return ms;
}

// The page decoded first, as a page from the web arrives.
double parseTextMilliseconds(const QByteArray &bytes)
{
    QElapsedTimer timer;
    timer.start();
    PageLinks links;
    DirectoryEntryLists lists;
    ParseResultPageText(Cp1250::decode(bytes), links, lists);
    return double(timer.nsecsElapsed()) / 1e6;
}

// One plain memmem pass over the page for a needle it does not hold.
double memmemMilliseconds(const QByteArray &bytes)
{
    static const char Needle[] = "</TR>\x01";
    QElapsedTimer timer;
    timer.start();
    const void *hit = memmem(bytes.constData(), size_t(bytes.size()), Needle, sizeof Needle - 1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (hit)
        out << "(needle found)";
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name(field);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

struct PeakMemory
{
    double peakPerByte = -1; // resident growth at the peak, per page byte
    double keptPerByte = -1; // of which the links and entries still held after the parse
};

// Peak resident memory of one parse: free heap pages are returned first, the
// high-water mark is reset through clear_refs, and VmHWM is read against the
// VmRSS before the parse (large blocks are mapped, so they show at once).
template <typename Parse>
PeakMemory peakMemory(qsizetype pageSize, Parse parse)
{
    PeakMemory result;
    PageLinks links;
    DirectoryEntryLists lists;
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return result;
    clear.close();
    const qint64 before = statusKilobytes("VmRSS:");
    parse(links, lists);
    const qint64 peak = statusKilobytes("VmHWM:");
    const qint64 after = statusKilobytes("VmRSS:");
    result.peakPerByte = double(peak - before) * 1024 / double(pageSize);
    result.keptPerByte = double(after - before) * 1024 / double(pageSize);
    return result;
}

DirectoryEntryLists page(int first, int count)
{
    DirectoryEntryLists entries;
    for (int i = first; i < first + count; ++i) {
        entries.append(QStringLiteral("IME%1").arg(i), QStringLiteral("PREZIME%1").arg(i),
                       QStringLiteral("021/%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("ULICA %1").arg(i % 997),
                       QString::number(i % 200), QStringLiteral("NOVI SAD"));
    }
    return entries;
}

struct StoreTiming
{
    double newPageMs = 0;
    double duplicatePageMs = 0;
    int stored = 0;
    int duplicates = 0;
};

// How the page is written: as the program's callers store it (each entry
// its own transaction, so every entry waits for the disk), or inside one
// transaction for the page, which leaves the cost of the tables' indexes.
enum class Commit { PerEntry, PerPage };

// Stores pages of new entries, each then once more (all duplicates), into
// the empty directory and into the large one by turns, so both meet the same
// load of a shared machine; the best of `rounds` pages each.
std::pair<StoreTiming, StoreTiming> timeStores(DatabaseConnection &empty, DatabaseConnection &big, int firstEntry,
                                               int pageSize, int rounds, Commit commit)
{
    const auto store = [commit](DatabaseConnection &connection, const DirectoryEntryLists &entries, double *bestMs) {
        QSqlDatabase db = connection.database();
        QElapsedTimer timer;
        timer.start();
        if (commit == Commit::PerPage)
            db.transaction();
        const DirectoryStoreResult result = DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entries);
        if (commit == Commit::PerPage)
            db.commit();
        *bestMs = qMin(*bestMs, double(timer.nsecsElapsed()) / 1e6);
        return result;
    };
    StoreTiming bestEmpty;
    StoreTiming bestBig;
    bestEmpty.newPageMs = bestEmpty.duplicatePageMs = bestBig.newPageMs = bestBig.duplicatePageMs = 1e12;
    for (int round = 0; round < rounds; ++round) {
        const DirectoryEntryLists entries = page(firstEntry + round * pageSize, pageSize);
        for (auto [connection, best] : {std::pair{&empty, &bestEmpty}, std::pair{&big, &bestBig}}) {
            best->stored = store(*connection, entries, &best->newPageMs).stored;
            best->duplicates = store(*connection, entries, &best->duplicatePageMs).duplicates;
        }
    }
    return {bestEmpty, bestBig};
}

QString storeLine(const QString &label, const StoreTiming &t)
{
    return QStringLiteral("  %1 new page %2 ms (%3 stored), same page again %4 ms (%5 duplicates)\n")
        .arg(label, -34)
        .arg(t.newPageMs, 0, 'f', 1)
        .arg(t.stored)
        .arg(t.duplicatePageMs, 0, 'f', 1)
        .arg(t.duplicates);
}

// A page stored into an empty directory and into one of `bigRows` entries
// (both tables filled), on one backend; `location` names a database for
// each of the two.
void storePhase(const QString &backendName, const std::function<QString(const QString &)> &location, int bigRows)
{
    const int pageSize = 50;
    const int rounds = 5;
    out << "\nStoring a page of " << pageSize << " entries (" << backendName << "), best of " << rounds << ":\n";
    DatabaseConnection empty(location(QStringLiteral("prazno")), DatabaseConnection::OpenMode::CreateIfMissing);
    DatabaseConnection big(location(QStringLiteral("veliko")), DatabaseConnection::OpenMode::CreateIfMissing);
    QElapsedTimer fill;
    fill.start();
    GeneratedDirectory::fill(big, bigRows);
    out << QStringLiteral("  (filled %1 entries into \"ImenikSrbije\" and \"ImenikPretraga\" in %2 s)\n")
               .arg(bigRows)
               .arg(double(fill.elapsed()) / 1000, 0, 'f', 1);
    BoundStatement check{StoredQueries::qrySRProveraDaliPostojiIsti(big.backend()), {}};
    for (const char *name : {":ImeIPrezime", ":BrTel", ":UlicaIBroj", ":Grad"})
        check.values.append({QString::fromLatin1(name), QStringLiteral("x")});
    out << "  duplicate test plan: " << BenchDatabase::queryPlan(big.database(), big.backend(), check) << "\n";
    out.flush();

    int next = bigRows + 10;
    const auto compare = [&](const QString &label, Commit commit) {
        const auto [small, large] = timeStores(empty, big, next, pageSize, rounds, commit);
        next += rounds * pageSize;
        out << storeLine(QStringLiteral("empty table, %1:").arg(label), small)
            << storeLine(QStringLiteral("%1 rows, %2:").arg(bigRows).arg(label), large)
            << QStringLiteral("  storing a page into %1 rows vs into an empty table (%2): new page %3x,"
                              " same page again %4x (goal <= 1.2x)\n")
                   .arg(bigRows)
                   .arg(label)
                   .arg(large.newPageMs / small.newPageMs, 0, 'f', 2)
                   .arg(large.duplicatePageMs / small.duplicatePageMs, 0, 'f', 2);
        out.flush();
    };
    compare(QStringLiteral("commit per entry"), Commit::PerEntry);
    compare(QStringLiteral("one transaction"), Commit::PerPage);
}

// Scraping generated result pages of several sizes and odd shapes.
void parsePhase()
{
    out << "Scraping generated result pages, medians of 5 alternating runs; ratios to one memmem pass:\n"
           "  bytes = ParseCp1250ResultPage (imenik parse, and the web search of a page in code page 1250),\n"
           "  text = Cp1250::decode + ParseResultPageText (the web search of a page in another charset)\n";
    const std::vector<qsizetype> sizes = {qsizetype(512) * 1024, qsizetype(1) << 20, qsizetype(5) << 20,
                                          qsizetype(20) << 20};
    for (const qsizetype size : sizes) {
        int generated = 0;
        const QByteArray bytes = generatedPage(size, &generated);
        std::vector<double> memmemMs, bytesMs, textMs;
        int entries = 0;
        for (int i = 0; i < 5; ++i) {
            memmemMs.push_back(memmemMilliseconds(bytes));
            bytesMs.push_back(parseMilliseconds(bytes, &entries));
            textMs.push_back(parseTextMilliseconds(bytes));
        }
        const double base = median(memmemMs);
        out << QStringLiteral("  %1 KB, %2 entries (%3 rows written): memmem %4 ms; bytes %5 ms = %6x, text %7 ms = %8x\n")
                   .arg(bytes.size() / 1024, 6)
                   .arg(entries)
                   .arg(generated)
                   .arg(base, 0, 'f', 3)
                   .arg(median(bytesMs), 0, 'f', 1)
                   .arg(median(bytesMs) / base, 0, 'f', 1)
                   .arg(median(textMs), 0, 'f', 1)
                   .arg(median(textMs) / base, 0, 'f', 1);
        out.flush();
    }
    // Measured after the timings: large blocks are then mapped and unmapped
    // at once, so resident memory follows what is allocated.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    out << "Peak memory of one parse per page byte (VmHWM after clear_refs against VmRSS before; kept = the\n"
           "links and entries still held afterwards, part of the peak):\n";
    for (const qsizetype size : sizes) {
        int generated = 0;
        const QByteArray bytes = generatedPage(size, &generated);
        const PeakMemory bytesMemory = peakMemory(bytes.size(), [&](PageLinks &links, DirectoryEntryLists &lists) {
            ParseCp1250ResultPage(bytes, links, lists);
        });
        const PeakMemory textMemory = peakMemory(bytes.size(), [&](PageLinks &links, DirectoryEntryLists &lists) {
            ParseResultPageText(Cp1250::decode(bytes), links, lists);
        });
        out << QStringLiteral("  %1 KB: bytes %2 B/B (kept %3), text incl. decoded text %4 B/B (kept %5)\n")
                   .arg(bytes.size() / 1024, 6)
                   .arg(bytesMemory.peakPerByte, 0, 'f', 2)
                   .arg(bytesMemory.keptPerByte, 0, 'f', 2)
                   .arg(textMemory.peakPerByte, 0, 'f', 2)
                   .arg(textMemory.keptPerByte, 0, 'f', 2);
        out.flush();
    }

    // Pages of odd shapes must stay linear too: an anchor that never closes
    // around a long run of quoted values, and marker soup on one line.
    {
        QString anchor = QStringLiteral("<P><A ");
        while (anchor.size() < (5 << 20))
            anchor += QStringLiteral("\"ResultPage.asp?s=1\" ");
        QString soup = QStringLiteral(" ");
        while (soup.size() < (5 << 20))
            soup += QStringLiteral("<TR><TD><B>, </a <A \" >");
        for (const auto &[name, text] : {std::pair{"open anchor with quotes", anchor}, std::pair{"marker soup", soup}}) {
            int entries = 0;
            const QByteArray bytes = Cp1250::encode(text);
            out << QStringLiteral("  %1 KB %2: %3 ms\n")
                       .arg(bytes.size() / 1024, 6)
                       .arg(QLatin1String(name))
                       .arg(parseMilliseconds(bytes, &entries), 0, 'f', 1);
            out.flush();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int given = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const int bigRows = given > 0 ? given : 1000000;

    const bool sqlite = qEnvironmentVariableIsEmpty("KURS_BENCH_SKIP_SQLITE");
    if (sqlite)
        parsePhase();
    try {
        if (sqlite) {
            QTemporaryDir dir;
            storePhase(QStringLiteral("SQLite"),
                       [&dir](const QString &name) { return dir.filePath(name + QStringLiteral(".db")); }, bigRows);
        }
        const QString postgres = BenchDatabase::postgresLocation(argc, argv, 2);
        if (!postgres.isEmpty()) {
            const QStringList schemas{QStringLiteral("kurs_bench_prazno"), QStringLiteral("kurs_bench_veliko")};
            storePhase(QStringLiteral("PostgreSQL %1").arg(DatabaseConnection::displayLocation(postgres)),
                       [&postgres](const QString &name) {
                           return BenchDatabase::freshPostgresSchema(postgres, QStringLiteral("kurs_bench_") + name);
                       },
                       bigRows);
            for (const QString &schema : schemas)
                BenchDatabase::dropPostgresSchema(postgres, schema);
        }
    } catch (const KursError &error) {
        out << "\nFAILED: " << error.message() << "\n";
        return 1;
    }
    out.flush();
    return 0;
}
