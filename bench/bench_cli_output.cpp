// Cost of kurs-cli's row output against the sqlite3 shell on the same query:
// wall time per printed row and the peak memory of each run, for
// "imenik search" (text and --json) and "news list" over N rows each.
//
//   bench_cli_output [ROWS] [KURS_CLI]
//
// ROWS defaults to 600000; KURS_CLI to the kurs-cli beside this program
// (build/bin/kurs-cli). Output goes to /dev/null. The two sides run in
// turn, three rounds; the figures are medians. Without the sqlite3 shell
// only kurs-cli is measured.

#include "storage/DatabaseConnection.h"
#include "storage/DatabaseTransaction.h"
#include "directory/DirectorySearchIndex.h"
#include "storage/SqlStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fills a temporary SQLite database with directory and news rows, then runs kurs-cli and, where
// installed, the sqlite3 shell over it as child processes and prints one table line per command.
// The fill must be finished before the first child starts, since the children read the same
// database file. Each command pair is a Case; runChild turns each run into a RunResult, and median
// reduces the rounds to the printed figures. This stream is shared by the helpers and main, and is
// flushed after each table line so that progress shows during long runs.
QTextStream out(stdout);

// The status stays -1 unless the child exited by itself, so a run killed by a signal also counts
// as failed.
struct RunResult
{
    double seconds = 0;
    long peakKb = 0;
    int status = -1;
};

// Runs a program with stdout to /dev/null; its wall time and peak RSS.
RunResult runChild(const QStringList &command)
{
    // These byte arrays own the argument text. They are all in place before the pointers to them
    // are taken, and they outlive the fork, so argv stays valid in the child.
    std::vector<QByteArray> storage;
    for (const QString &part : command)
        storage.push_back(part.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &part : storage)
        argv.push_back(part.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    // The clock starts before fork, so the time covers process start, the whole run and its exit.
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        // Only stdout is redirected; error messages of the child still reach the terminal.
        dup2(null, STDOUT_FILENO);
        // execv does not search PATH, so the first element of the command has to be a path to the
        // program.
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the destructors and the flushing of this
        // process's copied buffers, which would otherwise print pending text twice; 127 makes the
        // run count as failed.
        _exit(127);
    }
    RunResult result;
    int status = 0;
    struct rusage usage = {};
    // wait4 gives the usage of this one child, whereas getrusage for children would report the
    // largest of all runs so far. On Linux ru_maxrss is in kilobytes.
    wait4(pid, &status, 0, &usage);
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peakKb = usage.ru_maxrss;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Takes a copy, so the caller's order is kept. The list must not be empty; three values give the
// middle one, index 1, and an even count gives the upper of the two middle ones.
template<typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes each row to the table and to the search index under the same Id, all in one transaction
// so that the rows do not each wait for a commit. Row 1234 becomes IME1234, PREZIMENKOVIĆ1234,
// 021/0001234, BULEVAR OSLOBOĐENJA 237, number 34.
void fillDirectory(DatabaseConnection &connection, int rows)
{
    const QSqlDatabase db = connection.database();
    DatabaseTransaction unit(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"ImenikSrbije\" (\"Id\", \"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\","
                                  " \"Broj\", \"Grad\") VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= rows; ++i) {
        // The order follows the INSERT's columns after the Id, as the values are bound by
        // position.
        const QStringList values{QStringLiteral("IME%1").arg(i % 5000),
                                 QStringLiteral("PREZIMENKOVIĆ%1").arg(i),
                                 QStringLiteral("021/%1").arg(i, 7, 10, QLatin1Char('0')),
                                 QStringLiteral("BULEVAR OSLOBOĐENJA %1").arg(i % 997),
                                 QString::number(i % 200),
                                 QStringLiteral("NOVI SAD")};
        insert.addBindValue(i);
        for (const QString &value : values)
            insert.addBindValue(value);
        if (!insert.exec())
            qFatal("insert failed");
        // The index takes the fields in another order than the table: phone number first, then
        // first name, surname, street and house number.
        DirectorySearchIndex::insert(db, connection.backend(), i,
                                     {values.at(2), values.at(0), values.at(1), values.at(3), values.at(4)});
    }
    unit.commit();
}

// Puts 100 items on each day, one minute apart from midnight: item 12345 falls on day 123 after
// 2000-01-01, at 00:45. No two items share both date and time.
void fillNews(DatabaseConnection &connection, int rows)
{
    const QSqlDatabase db = connection.database();
    DatabaseTransaction unit(db);
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\", \"description\", \"pubtime\", \"link\","
                                  " \"comments\") VALUES (?, ?, ?, ?, ?, ?)"));
    const QDate first(2000, 1, 1);
    for (int i = 0; i < rows; ++i) {
        insert.addBindValue(QStringLiteral("Vest broj %1: Vlada usvojila predlog budžeta").arg(i));
        insert.addBindValue(SqlValue::date(first.addDays(i / 100)));
        insert.addBindValue(QStringLiteral("Opis vesti %1, nekoliko rečenica o tome šta se desilo.").arg(i));
        insert.addBindValue(SqlValue::time(QTime(0, 0).addSecs((i % 100) * 60)));
        insert.addBindValue(QStringLiteral("http://www.b92.net/info/vesti/index.php?nav_id=%1").arg(i));
        insert.addBindValue(QStringLiteral("http://www.b92.net/info/komentari.php?nav_id=%1").arg(i));
        if (!insert.exec())
            qFatal("insert failed");
    }
    unit.commit();
}

// Both commands are complete argument lists with the program's path first, ready for runChild.
struct Case
{
    QString name;
    QStringList kurs;
    QStringList shell; // empty without the sqlite3 shell
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 600000;
    const QString cli = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurs-cli"));
    // Text that is not a number converts to 0 and so ends here as well, before anything is filled.
    if (rows < 1 || !QFileInfo(cli).isExecutable()) {
        out << "Upotreba: bench_cli_output [REDOVA] [KURS_CLI]  (kurs-cli nije nađen: " << cli << ")\n";
        return 2;
    }
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));

    // Lives until main returns, then removes the database with everything else in it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    const QString config = dir.filePath(QStringLiteral("kurs.ini"));
    {
        // The block ends the connection's life before other processes open the file.
        QElapsedTimer fill;
        fill.start();
        DatabaseConnection connection(file, DatabaseConnection::OpenMode::CreateIfMissing);
        fillDirectory(connection, rows);
        fillNews(connection, rows);
        out << "Filled " << rows << " directory rows and " << rows << " news rows in "
            << QString::number(double(fill.elapsed()) / 1000, 'f', 1) << " s\n";
        out.flush();
    }

    const QStringList kurs{cli, QStringLiteral("--config"), config, QStringLiteral("--db"), file};
    const QString directoryQuery = QStringLiteral(
        "SELECT s.\"Id\", s.\"Ime\", s.\"Prezime\", s.\"Broj telefona\", s.\"Ulica\", s.\"Broj\", s.\"Grad\""
        " FROM \"ImenikSrbije\" s ORDER BY s.\"Id\"");
    const QString newsQuery = QStringLiteral("SELECT \"title\", \"pubdate\", \"pubtime\", \"description\", \"link\","
                                             " \"comments\" FROM \"b92Vesti\" ORDER BY \"pubdate\" DESC,"
                                             " \"pubtime\" DESC, \"Id\" DESC");
    // Options go before the file and the query after it, as the shell expects. An empty list marks
    // the missing shell and is what the loop below tests.
    const auto sqlite = [&](const QStringList &mode, const QString &query) {
        return shell.isEmpty() ? QStringList() : QStringList{shell} + mode + QStringList{file, query};
    };
    const QList<Case> cases{
        {QStringLiteral("imenik search"), kurs + QStringList{"imenik", "search"}, sqlite({"-batch"}, directoryQuery)},
        {QStringLiteral("imenik search --json"), kurs + QStringList{"imenik", "search", "--json"},
         sqlite({"-batch", "-json"}, directoryQuery)},
        {QStringLiteral("news list"), kurs + QStringList{"news", "list"}, sqlite({"-batch"}, newsQuery)},
        {QStringLiteral("news list --json"), kurs + QStringList{"news", "list", "--json"},
         sqlite({"-batch", "-json"}, newsQuery)},
    };

    if (shell.isEmpty())
        out << "The sqlite3 shell is not installed (apt-get install sqlite3): its column is skipped.\n";
    out << "\nRows: " << rows << "; medians of 3 rounds, the two sides in turn, stdout to /dev/null\n";
    // The widths match those of the rows below; a negative width aligns to the left. A change here
    // has to be made in both row formats too.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("command"), -22)
               .arg(QStringLiteral("kurs us/row"), 12)
               .arg(QStringLiteral("sqlite3 us/row"), 15)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("kurs peak MB"), 13)
               .arg(QStringLiteral("sqlite3 peak MB"), 16);
    out.flush();
    for (const Case &c : cases) {
        std::vector<double> kursSeconds, shellSeconds;
        std::vector<long> kursPeak, shellPeak;
        for (int round = 0; round < 3; ++round) {
            // The two sides alternate within a round, so a slow spell of the machine tends to
            // touch both.
            const RunResult k = runChild(c.kurs);
            // A failed run would give a meaningless time, so the benchmark stops at once.
            if (k.status != 0) {
                out << c.name << ": kurs-cli ended with status " << k.status << "\n";
                return 1;
            }
            kursSeconds.push_back(k.seconds);
            kursPeak.push_back(k.peakKb);
            if (!c.shell.isEmpty()) {
                const RunResult s = runChild(c.shell);
                shellSeconds.push_back(s.seconds);
                shellPeak.push_back(s.peakKb);
            }
        }
        // Seconds to microseconds per row: a median of 1.2 s over 600000 rows gives 2.00.
        const double kursUs = median(kursSeconds) * 1e6 / rows;
        QString line = QStringLiteral("%1 %2").arg(c.name, -22).arg(kursUs, 12, 'f', 2);
        if (c.shell.isEmpty()) {
            // Dashes fill the shell and ratio columns; the shell's peak column is left out at the
            // end of the line.
            line += QStringLiteral(" %1 %2 %3").arg(QStringLiteral("-"), 15).arg(QStringLiteral("-"), 7).arg(
                double(median(kursPeak)) / 1024, 13, 'f', 1);
        } else {
            const double shellUs = median(shellSeconds) * 1e6 / rows;
            // A ratio above 1 means kurs-cli took longer per row than the shell. Peaks are divided
            // by 1024 to turn kilobytes into megabytes.
            line += QStringLiteral(" %1 %2 %3 %4")
                        .arg(shellUs, 15, 'f', 2)
                        .arg(kursUs / shellUs, 7, 'f', 2)
                        .arg(double(median(kursPeak)) / 1024, 13, 'f', 1)
                        .arg(double(median(shellPeak)) / 1024, 16, 'f', 1);
        }
        out << line << "\n";
        out.flush();
    }
    out << "\n(rates show prints one day, about 30 rows: it streams the same way and is not measured.)\n";
    return 0;
}
