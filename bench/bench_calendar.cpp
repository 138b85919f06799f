// Timings of the working-day calendar and of the rate in force on a day.
//
//   bench_calendar [YEARS] [KURS_CLI]   (40 years, kurs-cli beside this program)
//
// Calendar: is-this-a-working-day for every day from 2000 to 2100, median of
// five runs (goal: under 50 ms).
//
// Rate in force: a SQLite database of YEARS years of rate lists (25
// currencies each working day). The lookup of a day's list as `convert
// --date` made it before days off were known (all stored days read, the day
// searched among them, then the currency's row) against the lookup through
// the list in force (one indexed query, then the row), for a working day and
// for a Saturday; in this process, medians. Then whole `kurs-cli convert
// --date` runs: a Saturday (list in force) against the Friday before with
// --exact (the day's own list). Goal for both ratios: at most 1.1.

#include "BenchDatabase.h"
#include "GeneratedRateHistory.h"
#include "base/WorkingDays.h"
#include "rates/RateInForce.h"
#include "rates/RateLookup.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

constexpr int Currencies = 25;


double processMs(const QString &cli, const QStringList &args)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(cli, args);
    process.waitForFinished(-1);
    process.readAll();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int years = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 40;
    const QString cli = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurs-cli"));

    // The calendar.
    int workingDays = 0;
    const double calendarMs = BenchDatabase::medianMs(5, [&] {
        workingDays = 0;
        for (QDate day(2000, 1, 1); day.year() <= 2100; day = day.addDays(1))
            workingDays += WorkingDays::isWorkingDay(day) ? 1 : 0;
    });
    out << QStringLiteral("Calendar: every day of 2000-2100 (%1 working days): %2 ms (goal: under 50 ms)\n")
               .arg(workingDays)
               .arg(calendarMs, 0, 'f', 2);
    out.flush();

    // The rate in force.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.db"));
    const QDate last = QDate::currentDate().addDays(-1);
    GeneratedRateHistory::fill(path, last.addYears(-years), last, Currencies,
                               GeneratedRateHistory::Days::WorkingDays);
    // A Saturday in the middle of the history and the Friday before it.
    QDate saturday = last.addYears(-years / 2);
    while (saturday.dayOfWeek() != Qt::Saturday || !WorkingDays::isWorkingDay(saturday.addDays(-1)))
        saturday = saturday.addDays(1);
    const QDate friday = saturday.addDays(-1);

    DatabaseConnection connection(path);
    const QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    const int storedDays = int(RateLookup::storedDays(db, backend).size());
    const auto exactDayLookup = [&](const QDate &day) {
        const QList<QDate> days = RateLookup::storedDays(db, backend);
        if (days.contains(day))
            RateLookup::byCode(db, backend, day, QStringLiteral("EUR"));
    };
    const auto inForceLookup = [&](const QDate &day) {
        const RateListInForce inForce = RateInForce::find(db, day);
        if (inForce.found())
            RateLookup::byCode(db, backend, inForce.listDay, QStringLiteral("EUR"));
    };
    const int runs = 21;
    const double oldFriday = BenchDatabase::medianMs(runs, [&] { exactDayLookup(friday); });
    const double newFriday = BenchDatabase::medianMs(runs, [&] { inForceLookup(friday); });
    const double newSaturday = BenchDatabase::medianMs(runs, [&] { inForceLookup(saturday); });
    out << QStringLiteral("Rate in force, %1 years (%2 stored lists, %3 currencies each), SQLite, in this process:\n")
               .arg(years)
               .arg(storedDays)
               .arg(Currencies);
    out << QStringLiteral("  day's list found among all stored days (as before), %1: %2 ms\n")
               .arg(friday.toString(Qt::ISODate))
               .arg(oldFriday, 0, 'f', 3);
    out << QStringLiteral("  list in force, same day: %1 ms; Saturday %2: %3 ms\n")
               .arg(newFriday, 0, 'f', 3)
               .arg(saturday.toString(Qt::ISODate))
               .arg(newSaturday, 0, 'f', 3);
    out << QStringLiteral("  ratio Saturday in force / day's list as before: %1x (goal: at most 1.1x)\n")
               .arg(newSaturday / oldFriday, 0, 'f', 3);
    out.flush();

    // Whole kurs-cli runs.
    if (!QFile::exists(cli)) {
        out << QStringLiteral("kurs-cli not found at %1: the process timing is left out\n").arg(cli);
        return 0;
    }
    const QString settings = dir.filePath(QStringLiteral("kurs.ini"));
    const QStringList common{QStringLiteral("--config"), settings, QStringLiteral("--db"), path,
                             QStringLiteral("convert"), QStringLiteral("100"), QStringLiteral("EUR"),
                             QStringLiteral("--date")};
    const QStringList exactArgs = common + QStringList{friday.toString(Qt::ISODate), QStringLiteral("--exact")};
    const QStringList inForceArgs = common + QStringList{saturday.toString(Qt::ISODate)};
    processMs(cli, exactArgs); // warm the file cache
    const double exactMs = BenchDatabase::medianMs(11, [&] { processMs(cli, exactArgs); });
    const double inForceMs = BenchDatabase::medianMs(11, [&] { processMs(cli, inForceArgs); });
    out << QStringLiteral("kurs-cli convert --date, whole process, medians of 11: Friday --exact %1 ms,"
                          " Saturday in force %2 ms\n")
               .arg(exactMs, 0, 'f', 1)
               .arg(inForceMs, 0, 'f', 1);
    out << QStringLiteral("  ratio Saturday in force / Friday exact: %1x (goal: at most 1.1x)\n")
               .arg(inForceMs / exactMs, 0, 'f', 3);
    return 0;
}
