// Timings of the rates: many rate lists imported in one kurs-cli run against
// the disk's commit floor, and the window's start-up on a long history
// against an empty database.
//
//   bench_rates [LISTS] [YEARS] [KURS_CLI]   (2500 lists, 40 years, build/bin/kurs-cli)
//
// The import is measured on PostgreSQL too when $KURS_BENCH_PG names a server
// (in schemas kurs_bench_* of its own, dropped after);
// KURS_BENCH_SKIP_SQLITE=1 measures only that.
//
// Import: LISTS generated rate-list files (25 currencies each) imported by
// one `kurs-cli --db NEW.db rates import FILE...` (wall time of the process),
// against the commit floor: LISTS transactions of one row each on the same
// disk, in this process.
//
// Start-up, measured two ways on the offscreen platform, alternating between
// an empty database and one of YEARS years of rates (25 currencies each
// working day), medians:
// - whole process: this program started again as a child that does what
//   the kurs executable's main() does, then quits as soon as the window is
//   shown and its event loop idle; the wall time from starting the child to
//   its exit (Qt's start, plugins and fonts included, as a user waits);
// - in this process, warm: from making the settings, the data module and the
//   main window to the window shown and idle (a zero timer started after
//   show() fires once the events queued by the showing, the database opening
//   and the filling of the lists are handled).

#include "BenchDatabase.h"
#include "base/Cp1250.h"
#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "GeneratedRateHistory.h"
#include "base/KursError.h"
#include "MainWindow.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

QTextStream out(stdout);

constexpr int Currencies = 25;

struct Currency
{
    int code;
    const char *country;
    const char *letters;
};

Currency currency(int k)
{
    static const Currency known[] = {
        {978, "EMU", "EUR"},        {36, "Australija", "AUD"},  {124, "Kanada", "CAD"},
        {203, "Češka", "CZK"},      {208, "Danska", "DKK"},     {348, "Mađarska", "HUF"},
        {392, "Japan", "JPY"},      {578, "Norveška", "NOK"},   {752, "Švedska", "SEK"},
        {756, "Švajcarska", "CHF"}, {826, "Velika Britanija", "GBP"}, {840, "SAD", "USD"},
    };
    if (k < int(std::size(known)))
        return known[k];
    static QList<QByteArray> names;
    while (names.size() <= k)
        names.append(QByteArray("Zemlja") + QByteArray::number(names.size()));
    return Currency{100 + k, names.at(k).constData(), "XXX"};
}

// Working days from `first` on, `count` of them.
QList<QDate> workingDays(QDate first, int count)
{
    QList<QDate> days;
    for (QDate day = first; days.size() < count; day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5)
            days.append(day);
    }
    return days;
}

QByteArray rateList(int number, const QDate &day)
{
    QString text = QStringLiteral("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,"
                                  "Kupovni kurs,Prodajni kurs,\r\n");
    for (int k = 0; k < Currencies; ++k) {
        const Currency c = currency(k);
        const double buying = 10.0 + k + (number % 100) / 100.0;
        text += QStringLiteral("%1,%2,%3,%4,%5,1,%6,%7,\r\n")
                    .arg(number)
                    .arg(day.toString(QStringLiteral("dd.MM.yyyy")))
                    .arg(c.code, 3, 10, QLatin1Char('0'))
                    .arg(QString::fromUtf8(c.country), QString::fromLatin1(k < 12 ? c.letters : "X") +
                                                           (k < 12 ? QString() : QString::number(k)))
                    .arg(buying, 0, 'f', 4)
                    .arg(buying * 1.02, 0, 'f', 4);
    }
    return Cp1250::encode(text);
}

double commitFloorMs(const QString &location, int transactions)
{
    DatabaseConnection connection(location, DatabaseConnection::OpenMode::CreateIfMissing);
    QSqlDatabase db = connection.database();
    SqlStatement::execute(db, QStringLiteral("CREATE TABLE \"Pod\" (\"n\" INTEGER)"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"Pod\" VALUES (?)"));
    const QString begin = connection.backend() == DatabaseBackend::Sqlite ? QStringLiteral("BEGIN IMMEDIATE")
                                                                          : QStringLiteral("BEGIN");
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < transactions; ++n) {
        SqlStatement::execute(db, begin);
        insert.addBindValue(n);
        insert.exec();
        SqlStatement::execute(db, QStringLiteral("COMMIT"));
    }
    return double(timer.nsecsElapsed()) / 1e6;
}


QString settingsFor(const QString &folder, const QString &database)
{
    const QString path = QDir(folder).filePath(QStringLiteral("kurs.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QStringLiteral("[Putanja]\r\nPutanja=%1\r\n[DecMesta]\r\nDecMesta=2\r\n").arg(database).toUtf8());
    return path;
}

double startUpMs(const QString &settingsPath)
{
    QElapsedTimer timer;
    timer.start();
    Settings settings(settingsPath);
    DataModule data;
    MainWindow window(settings, data);
    window.show();
    bool idle = false;
    QTimer::singleShot(0, [&idle] { idle = true; });
    while (!idle)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    window.close();
    return ms;
}

// The child's part: start as the kurs executable does, quit when idle.
int startUpChild(const QString &settingsPath)
{
    DialogHook::install([](const ShownDialog &) { return 0; });
    Settings settings(settingsPath);
    MainWindow window(settings, *new DataModule(qApp));
    window.show();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

double childStartUpMs(const QString &settingsPath)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up"), settingsPath});
    child.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--start-up") == 0)
        return startUpChild(QString::fromLocal8Bit(argv[2]));
    const int lists = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2500;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 40;
    const QString cli = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurs-cli"));
    QTemporaryDir dir;

    // Bulk import.
    QStringList files;
    {
        const QString folder = dir.filePath(QStringLiteral("liste"));
        QDir().mkpath(folder);
        const QList<QDate> days = workingDays(QDate(2010, 1, 4), lists);
        for (int n = 0; n < lists; ++n) {
            const QString path = QDir(folder).filePath(QStringLiteral("kursna-lista-%1.csv").arg(n, 5, 10, QLatin1Char('0')));
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(rateList(n % 250 + 1, days.at(n)));
            files << path;
        }
    }
    const auto importPhase = [&](const QString &backendName, const QString &floorLocation,
                                 const QString &importLocation) {
        const double floorMs = commitFloorMs(floorLocation, lists);
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(cli, QStringList{QStringLiteral("--config"), dir.filePath(QStringLiteral("uvoz.ini")),
                                       QStringLiteral("--db"), importLocation, QStringLiteral("rates"),
                                       QStringLiteral("import")}
                               + files);
        process.waitForFinished(-1);
        const double importMs = double(timer.nsecsElapsed()) / 1e6;
        process.readAllStandardOutput();
        out << QStringLiteral("Import of %1 rate lists (%2 rows each) in one kurs-cli run, %3: %4 s (exit %5)\n")
                   .arg(lists)
                   .arg(Currencies)
                   .arg(backendName)
                   .arg(importMs / 1000, 0, 'f', 2)
                   .arg(process.exitCode());
        out << QStringLiteral("  commit floor, %1 one-row transactions on the same database: %2 s\n")
                   .arg(lists)
                   .arg(floorMs / 1000, 0, 'f', 2);
        out << QStringLiteral("  ratio import / commit floor: %1x (goal: the whole import under 30 s)\n")
                   .arg(importMs / floorMs, 0, 'f', 2);
        out.flush();
    };
    const bool sqlite = qEnvironmentVariableIsEmpty("KURS_BENCH_SKIP_SQLITE");
    if (sqlite)
        importPhase(QStringLiteral("SQLite"), dir.filePath(QStringLiteral("pod.db")), dir.filePath(QStringLiteral("uvoz.db")));
    const QString postgres = qEnvironmentVariable("KURS_BENCH_PG");
    if (!postgres.isEmpty()) {
        try {
            const QString floor = BenchDatabase::freshPostgresSchema(postgres, QStringLiteral("kurs_bench_pod"));
            const QString import = BenchDatabase::freshPostgresSchema(postgres, QStringLiteral("kurs_bench_uvoz"));
            importPhase(QStringLiteral("PostgreSQL %1").arg(DatabaseConnection::displayLocation(postgres)), floor, import);
            for (const char *schema : {"kurs_bench_pod", "kurs_bench_uvoz"})
                BenchDatabase::dropPostgresSchema(postgres, QString::fromLatin1(schema));
        } catch (const KursError &error) {
            out << "\nFAILED: " << error.message() << "\n";
            return 1;
        }
    }
    if (!sqlite)
        return 0;

    // Start-up.
    {
        QTemporaryDir emptyDir;
        QTemporaryDir longDir;
        const QString emptyDb = QDir(emptyDir.path()).filePath(QStringLiteral("Kurs.db"));
        const QString longDb = QDir(longDir.path()).filePath(QStringLiteral("Kurs.db"));
        { DatabaseConnection make(emptyDb, DatabaseConnection::OpenMode::CreateIfMissing); }
        QElapsedTimer fill;
        fill.start();
        GeneratedRateHistory::fillYears(longDb, years, Currencies);
        out << QStringLiteral("\nStart-up to the window shown and idle (offscreen), %1 years of rates (%2 rows,"
                              " filled in %3 s) vs an empty database:\n")
                   .arg(years)
                   .arg(years * 261 * Currencies)
                   .arg(double(fill.elapsed()) / 1000, 0, 'f', 1);
        // The empty database would offer to download today's list: the answer is No.
        DialogHook::install([](const ShownDialog &) { return 0; });
        const QString emptySettings = settingsFor(emptyDir.path(), emptyDb);
        const QString longSettings = settingsFor(longDir.path(), longDb);
        QList<double> emptyProcess;
        QList<double> historyProcess;
        for (int run = 0; run < 7; ++run) {
            emptyProcess.append(childStartUpMs(emptySettings));
            historyProcess.append(childStartUpMs(longSettings));
        }
        out << QStringLiteral("  whole process: empty %1 ms, %2 years %3 ms (medians of 7, alternating)\n")
                   .arg(median(emptyProcess), 0, 'f', 1)
                   .arg(years)
                   .arg(median(historyProcess), 0, 'f', 1);
        out << QStringLiteral("  ratio: %1x (goal: <= 1.1x)\n")
                   .arg(median(historyProcess) / median(emptyProcess), 0, 'f', 2);
        startUpMs(emptySettings); // warms the fonts and the plugins
        QList<double> empty;
        QList<double> history;
        for (int run = 0; run < 7; ++run) {
            empty.append(startUpMs(emptySettings));
            history.append(startUpMs(longSettings));
        }
        out << QStringLiteral("  in this process, warm: empty %1 ms, %2 years %3 ms (medians of 7, alternating)\n")
                   .arg(median(empty), 0, 'f', 1)
                   .arg(years)
                   .arg(median(history), 0, 'f', 1);
        out << QStringLiteral("  ratio: %1x\n").arg(median(history) / median(empty), 0, 'f', 2);
        out.flush();
    }
    return 0;
}
