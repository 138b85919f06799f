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
#include "TextLines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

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
    ParseResultPage(TextLines::split(Cp1250::decode(bytes)), links, lists);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *entries = int(lists.size());
    return ms;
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

    out << "Scraping generated result pages (decode + split + ParseResultPage), best of 3:\n";
    for (const qsizetype size : {qsizetype(512) * 1024, qsizetype(1) << 20, qsizetype(2) << 20, qsizetype(5) << 20}) {
        int generated = 0;
        const QByteArray bytes = generatedPage(size, &generated);
        double best = 1e12;
        int entries = 0;
        for (int i = 0; i < 3; ++i)
            best = qMin(best, parseMilliseconds(bytes, &entries));
        out << QStringLiteral("  %1 KB: %2 ms, %3 entries (%4 rows written), %5 ms per MB\n")
                   .arg(bytes.size() / 1024, 6)
                   .arg(best, 8, 'f', 1)
                   .arg(entries)
                   .arg(generated)
                   .arg(best / (double(bytes.size()) / (1 << 20)), 6, 'f', 1);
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
