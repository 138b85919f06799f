// Timing of the window's start-up to its first paint against a bare Qt
// window with the same five tabs and a table, both measured in this run.
//
//   bench_startup [RUNS] [YEARS]   (15 runs, 1 year of rates in the database)
//
// Each run starts this program three times as a child on the offscreen
// platform, in turn: once doing what the kurs executable's main() does, once
// making the bare window, and once making the window's first page with its
// fonts and a grid of numbers but nothing behind it (no database, settings
// or start-up work): that third figure is the part of the window's cost that
// its look alone brings. A child reports its resident memory as soon as its
// window has painted for the first time, then quits; the time is the wall
// time from starting the child to that report, as a user waits for the
// window. Medians; the goal is at most 1.2x the bare window in time.
//
// The window opens its database and shows the day's rates before it is
// drawn, so its first paint is the window as the user first sees it.

#include "Application.h"
#include "DialogHook.h"
#include "GeneratedRateHistory.h"
#include "MainWindow.h"
#include "RatesPage.h"
#include "base/Settings.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"
#include "UiFonts.h"
#include "ui_RatesPage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

QTextStream out(stdout);

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

// Quits the application once `window` has painted, printing the memory.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After this paint has been handled and shown.
            QTimer::singleShot(0, qApp, [] {
                QTextStream(stdout) << residentKb() << '\n';
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int windowChild(int argc, char **argv, const QString &settingsPath)
{
    Application app(argc, argv);
    DialogHook::install([](const ShownDialog &) { return 0; });
    Settings settings(settingsPath);
    const std::unique_ptr<MainWindow> window = Application::makeMainWindow(app, settings);
    FirstPaint watch(window.get());
    window->show();
    return app.exec();
}

// Shows `first` as the first of the window's five tabs, at the window's
// size, and runs until its first paint.
int showInFiveTabs(QApplication &app, QWidget &window, QWidget *first)
{
    auto *tabs = new QTabWidget;
    tabs->addTab(first, QStringLiteral("Kurs"));
    for (const char *title : {"Vesti B92", "Imenik Srbije", "Istorija kursa", "O programu"})
        tabs->addTab(new QWidget, QString::fromUtf8(title));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs);
    window.resize(807, 527);
    FirstPaint watch(&window);
    window.show();
    return app.exec();
}

int bareChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto *table = new QTableView;
    auto *model = new QStandardItemModel(25, 8, table);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    }
    table->setModel(model);
    return showInFiveTabs(app, window, table);
}

// The window's first page as drawn, with its fonts (as the page sets them)
// and a grid of numbers, but no database, no settings and no start-up work.
int pageChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(arialFont(11));
    auto *page = new QWidget;
    page->setFont(arialFont(13));
    Ui::RatesPage ui;
    ui.setupUi(page);
    RatesPage::setControlFonts(ui);
    auto *model = new QStandardItemModel(25, 7, page);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row * 13.7, 0, 'f', 4).arg(column)));
    }
    ui.DBGrid1->setModel(model);
    ui.DBGrid1->horizontalHeader()->setFont(arialFont(13, true));
    return showInFiveTabs(app, window, page);
}

struct Run
{
    double ms = 0;
    qint64 kb = 0;
};

Run startChild(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // The child writes its line once its first paint is done: the time ends
    // there, not with the child's exit (closing saves the window's state
    // and puts the window away, which no user waits for at start-up).
    QByteArray line;
    while (!line.contains('\n') && child.waitForReadyRead(-1))
        line += child.readAllStandardOutput();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(-1);
    return {ms, line.trimmed().toLongLong()};
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// How long a thread made while this one works takes to start, after a pause
// like a program's start: what work handed to a second thread at start-up
// loses before it begins (the window reads its fonts on one).
double threadStartMs()
{
    std::vector<double> delays;
    for (int run = 0; run < 15; ++run) {
        QThread::msleep(20);
        QElapsedTimer timer;
        timer.start();
        std::atomic<qint64> startedNs{-1};
        QThread *thread = QThread::create([&] { startedNs = timer.nsecsElapsed(); });
        thread->start();
        while (startedNs < 0 && timer.nsecsElapsed() < 50'000'000) {
        }
        thread->wait();
        delete thread;
        delays.push_back(double(startedNs) / 1e6);
    }
    return median(delays);
}


} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "bare") == 0)
            return bareChild(argc, argv);
        if (qstrcmp(argv[2], "page") == 0)
            return pageChild(argc, argv);
        if (argc == 4 && qstrcmp(argv[2], "window") == 0)
            return windowChild(argc, argv, QString::fromLocal8Bit(argv[3]));
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    const int years = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("Kurs.db"));
    GeneratedRateHistory::fillYears(database, years, 25);
    const QString settingsPath = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QFile file(settingsPath);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("[Putanja]\r\nPutanja=%1\r\n[DecMesta]\r\nDecMesta=2\r\n").arg(database).toUtf8());
    }
    // The first start of each warms the disk cache and the font cache.
    startChild({QStringLiteral("--child"), QStringLiteral("bare")});
    startChild({QStringLiteral("--child"), QStringLiteral("window"), settingsPath});
    startChild({QStringLiteral("--child"), QStringLiteral("page")});
    std::vector<double> windowMs, bareMs, pageMs;
    std::vector<qint64> windowKb, bareKb;
    for (int run = 0; run < runs; ++run) {
        const Run bare = startChild({QStringLiteral("--child"), QStringLiteral("bare")});
        const Run window = startChild({QStringLiteral("--child"), QStringLiteral("window"), settingsPath});
        const Run page = startChild({QStringLiteral("--child"), QStringLiteral("page")});
        bareMs.push_back(bare.ms);
        bareKb.push_back(bare.kb);
        windowMs.push_back(window.ms);
        windowKb.push_back(window.kb);
        pageMs.push_back(page.ms);
    }
    out << QStringLiteral("Start-up to the first paint (offscreen, whole process, %1 year(s) of rates), medians of %2,"
                          " in turn:\n")
               .arg(years)
               .arg(runs);
    out << QStringLiteral("  window %1 ms, %2 MiB; bare Qt window with five tabs and a table %3 ms, %4 MiB\n")
               .arg(median(windowMs), 0, 'f', 1)
               .arg(double(median(windowKb)) / 1024, 0, 'f', 1)
               .arg(median(bareMs), 0, 'f', 1)
               .arg(double(median(bareKb)) / 1024, 0, 'f', 1);
    out << QStringLiteral("  ratio: time %1x (goal: <= 1.2x), memory %2x\n")
               .arg(median(windowMs) / median(bareMs), 0, 'f', 2)
               .arg(double(median(windowKb)) / double(median(bareKb)), 0, 'f', 2);
    out << QStringLiteral("  the first page's look alone (its fonts and a grid, no database): %1 ms, %2x the bare window\n")
               .arg(median(pageMs), 0, 'f', 1)
               .arg(median(pageMs) / median(bareMs), 0, 'f', 2);
    out << QStringLiteral("  a second thread made at start-up begins %1 ms later on this machine (median of 15)\n")
               .arg(threadStartMs(), 0, 'f', 2);
    return 0;
}
