// Timings of the phone directory: scraping a large result page, and storing a
// page into an empty directory table and into one of a million rows.
//
//   bench_directory [ROWS]     (ROWS defaults to 1000000)

#include "Cp1250.h"
#include "DatabaseConnection.h"
#include "DirectoryStore.h"
#include "ResultPageParser.h"
#include "SqlStatement.h"
#include "StoredQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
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

void fillTable(const QSqlDatabase &db, int rows)
{
    QSqlDatabase handle = db;
    handle.transaction();
    QSqlQuery insert(handle);
    insert.prepare(QStringLiteral("INSERT INTO \"ImenikSrbije\" (\"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\","
                                  " \"Broj\", \"Grad\") VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(QStringLiteral("IME%1").arg(i));
        insert.addBindValue(QStringLiteral("PREZIME%1").arg(i));
        insert.addBindValue(QStringLiteral("021/%1").arg(i, 7, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("ULICA %1").arg(i % 997));
        insert.addBindValue(QString::number(i % 200));
        insert.addBindValue(QStringLiteral("NOVI SAD"));
        insert.exec();
    }
    handle.commit();
}

struct StoreTiming
{
    double newPageMs = 0;
    double duplicatePageMs = 0;
    int stored = 0;
    int duplicates = 0;
};

// Stores one page of new entries, then the same page again (all duplicates);
// the best of `rounds` runs, each with entries not stored before.
StoreTiming timeStore(DatabaseConnection &connection, int firstEntry, int pageSize, int rounds)
{
    StoreTiming best;
    best.newPageMs = best.duplicatePageMs = 1e12;
    for (int round = 0; round < rounds; ++round) {
        const DirectoryEntryLists entries = page(firstEntry + round * pageSize, pageSize);
        QElapsedTimer timer;
        timer.start();
        const DirectoryStoreResult first =
            DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
        best.newPageMs = qMin(best.newPageMs, double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const DirectoryStoreResult again =
            DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
        best.duplicatePageMs = qMin(best.duplicatePageMs, double(timer.nsecsElapsed()) / 1e6);
        best.stored = first.stored;
        best.duplicates = again.duplicates;
    }
    return best;
}

QString queryPlan(const QSqlDatabase &db)
{
    QSqlQuery plan(db);
    plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + StoredQueries::qrySRProveraDaliPostojiIsti(DatabaseBackend::Sqlite));
    for (const char *name : {":ImeIPrezime", ":BrTel", ":UlicaIBroj", ":Grad"})
        plan.bindValue(QString::fromLatin1(name), QStringLiteral("x"));
    plan.exec();
    QStringList steps;
    while (plan.next())
        steps << plan.value(3).toString();
    return steps.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int bigRows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    out << "Scraping generated result pages, medians of 5 alternating runs; ratios to one memmem pass:\n"
           "  bytes = ParseCp1250ResultPage (imenik parse), text = Cp1250::decode + ParseResultPageText (web search)\n";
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

    QTemporaryDir dir;
    const int pageSize = 50;
    out << "\nStoring a page of " << pageSize << " entries (SQLite, one statement per test and insert):\n";
    {
        DatabaseConnection empty(dir.filePath(QStringLiteral("empty.db")), DatabaseConnection::OpenMode::CreateIfMissing);
        const StoreTiming t = timeStore(empty, 0, pageSize, 3);
        out << QStringLiteral("  empty table:        new page %1 ms (%2 stored), same page again %3 ms (%4 duplicates)\n")
                   .arg(t.newPageMs, 0, 'f', 1)
                   .arg(t.stored)
                   .arg(t.duplicatePageMs, 0, 'f', 1)
                   .arg(t.duplicates);
        out.flush();
    }
    {
        DatabaseConnection big(dir.filePath(QStringLiteral("big.db")), DatabaseConnection::OpenMode::CreateIfMissing);
        QElapsedTimer fill;
        fill.start();
        fillTable(big.database(), bigRows);
        out << QStringLiteral("  (filled %1 rows in %2 s)\n").arg(bigRows).arg(double(fill.elapsed()) / 1000, 0, 'f', 1);
        out << "  duplicate test plan: " << queryPlan(big.database()) << "\n";
        const StoreTiming t = timeStore(big, bigRows + 10, pageSize, 3);
        out << QStringLiteral("  %1 rows:       new page %2 ms (%3 stored), same page again %4 ms (%5 duplicates)\n")
                   .arg(bigRows)
                   .arg(t.newPageMs, 0, 'f', 1)
                   .arg(t.stored)
                   .arg(t.duplicatePageMs, 0, 'f', 1)
                   .arg(t.duplicates);
    }
    out.flush();
    return 0;
}
