// News import against newsboat: a 10,000-item RSS feed served from a loopback
// HTTP server, fetched first into an empty database (all items new), then a
// second time into the same database (all items stored already). Wall time
// and peak memory of each child process; the sides alternate, and the figures
// are medians of the runs with kurs/newsboat ratios.
//
//   bench_news [KURS_CLI] [ROUNDS] [ITEMS]
//
// KURS_CLI defaults to kurs-cli beside this program, ROUNDS to 5, ITEMS to
// 10000. Without newsboat on the PATH its column is skipped.

#include "LoopbackSite.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// English short names, as RSS dates need them whatever the locale; the item number picks one with
// i % 7.
const char *const Weekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// generatedFeed picks from these with % 6, so the divisor must change with the number of
// sentences. The Serbian letters make the feed carry multi-byte UTF-8, not plain ASCII.
const char *const Sentences[] = {
    "Vlada Srbije usvojila je na današnjoj sednici predlog zakona o budžetu za narednu godinu.",
    "Ministar finansija rekao je da će deficit biti manji nego prošle godine, a plate u javnom sektoru veće.",
    "Opozicija tvrdi da su procene rasta privrede previše optimistične i da građani neće osetiti poboljšanje.",
    "Na sednici je razmatran i izveštaj o radu javnih preduzeća u prvih šest meseci ove godine.",
    "Đaci i nastavnici u Čačku, Šapcu i Nišu dobiće nove udžbenike već od početka septembra.",
    "Meteorolozi najavljuju sunčano i toplo vreme, uz temperaturu do 32 stepena u Beogradu.",
};

// A B92-like RSS 2.0 feed of `items` entries, about 700 bytes each.
QByteArray generatedFeed(int items)
{
    QByteArray feed;
    // An estimate that spares reallocations while the feed grows; a longer feed still fits, as
    // appending enlarges the array.
    feed.reserve(qsizetype(items) * 760 + 1024);
    feed += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
            "<title>B92 - Vesti</title>\n<link>http://www.b92.net/info/</link>\n"
            "<description>B92 vesti</description>\n<language>sr</language>\n";
    for (int i = 0; i < items; ++i) {
        // 400 items share a day, and the day stays within 1 to 28 so that it exists in every
        // month. The month moves on after 28 * 400 = 11200 items: item 11199 falls on 28 Jan, item
        // 11200 on 01 Feb.
        const int day = 1 + (i / 400) % 28;
        const int month = (i / 11200) % 12;
        // Later items are 7 seconds older, wrapping at a day's 86400 seconds. With 10000 items,
        // item 0 gets 70000, printed as 19:26:40.
        const int second = (items - i) * 7 % 86400;
        char date[64];
        std::snprintf(date, sizeof date, "%s, %02d %s 2007 %02d:%02d:%02d +0200", Weekdays[i % 7], day, Months[month],
                      second / 3600, second / 60 % 60, second % 60);
        // The number goes into the title, links and guid, so no two items of a feed share a guid.
        const QByteArray id = QByteArray::number(268000 + i);
        QByteArray description;
        for (int s = 0; s < 4; ++s) {
            description += Sentences[(i + s) % 6];
            description += ' ';
        }
        // left(40) counts bytes, not letters. With the present sentences the cut never lands
        // inside a two-byte letter; a new or changed sentence has to keep that, or the feed stops
        // being valid UTF-8. The link's ampersands are written as entities because the text is
        // XML.
        feed += "<item>\n<title>Vest broj " + id + ": " + QByteArray(Sentences[i % 6]).left(40) + "</title>\n"
                "<link>http://www.b92.net/info/vesti/index.php?yyyy=2007&amp;mm=10&amp;dd=13&amp;nav_id=" + id
                + "</link>\n<description>" + description.trimmed() + "</description>\n<pubDate>" + date
                + "</pubDate>\n<comments>http://www.b92.net/info/komentari.php?nav_id=" + id
                + "</comments>\n<guid isPermaLink=\"false\">b92-" + id + "</guid>\n</item>\n";
    }
    feed += "</channel>\n</rss>\n";
    return feed;
}

struct Run
{
    double seconds = 0;
    // In KiB, the unit Linux uses for ru_maxrss.
    long peakKiB = 0;
    // The exit code, or -1 when the child did not exit by itself, as after a signal.
    int status = -1;
};

// Runs a program with its output sent to a file; wall time and the child's
// own peak resident memory.
Run runChild(const QStringList &command, const QString &home, const QString &outputFile)
{
    // Owns the bytes that argv points into, so it must stay unchanged from the filling of argv
    // until the exec.
    std::vector<QByteArray> storage;
    for (const QString &part : command)
        storage.push_back(part.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &part : storage)
        argv.push_back(part.data());
    // execvp finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const QByteArray homeValue = home.toLocal8Bit();
    const QByteArray output = outputFile.toLocal8Bit();

    // The child inherits a copy of any unwritten output, and its freopen would write that out a
    // second time.
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("HOME", homeValue.constData(), 1);
        ::setenv("TERM", "dumb", 1);
        // Mode "w" empties the file, so it holds the output of the latest run alone. Standard
        // error joins it below, which lets checkRun quote the error messages.
        FILE *out = std::freopen(output.constData(), "w", stdout);
        if (out)
            ::dup2(::fileno(stdout), 2);
        ::execvp(argv[0], argv.data());
        // Reached only when the exec failed; 127 is the shell's code for a command not found.
        // _Exit leaves out the exit handlers and stream flushing that belong to the parent.
        std::_Exit(127);
    }
    Run run;
    int status = 0;
    // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children so far, hiding a smaller later one.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // Read after the wait, so the time covers starting the process as well as its work and exit.
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.peakKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Sorts its own copy, leaving the caller's order alone. An even count gives the mean of the middle
// two: 1, 2, 4, 9 gives 3. The list must not be empty; main keeps at least one round and tests
// newsboat's lists first.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The four lists grow together, one entry a round, and stay empty for a side that is skipped.
// Peaks are kept in KiB, as doubles so that median takes them too.
struct Side
{
    std::vector<double> firstSeconds, secondSeconds, firstPeak, secondPeak;
    void add(const Run &first, const Run &second)
    {
        firstSeconds.push_back(first.seconds);
        secondSeconds.push_back(second.seconds);
        firstPeak.push_back(double(first.peakKiB));
        secondPeak.push_back(double(second.peakKiB));
    }
};

// Ends the program on failure, a short write included, since the runs depend on these files.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Call it before the next runChild, which overwrites the output file quoted here.
bool checkRun(const Run &run, const char *what, const QString &outputFile)
{
    if (run.status == 0)
        return true;
    QFile file(outputFile);
    file.open(QIODevice::ReadOnly);
    std::fprintf(stderr, "%s failed (exit %d): %s\n", what, run.status, file.readAll().left(2000).constData());
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString kursCli = args.size() > 1 ? args.at(1) : QCoreApplication::applicationDirPath() + "/kurs-cli";
    // Text that is not a number reads as 0 and is raised to 1, so the medians have a value to work
    // on.
    const int rounds = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;
    const int itemCount = args.size() > 3 ? std::max(1, args.at(3).toInt()) : 10000;
    if (!QFileInfo(kursCli).isExecutable()) {
        std::fprintf(stderr, "kurs-cli not found at %s\n", qPrintable(kursCli));
        return 1;
    }
    const QString newsboat = QStandardPaths::findExecutable(QStringLiteral("newsboat"));

    QTemporaryDir dir;
    const QByteArray feed = generatedFeed(itemCount);
    // The same bytes answer any request. The handler holds the feed by reference, so the feed is
    // declared before the server and outlives it.
    LoopbackSite server([&feed](const QByteArray &) -> LoopbackSite::Answer {
        return {"application/rss+xml; charset=UTF-8", feed};
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/feed").arg(server.port());
    std::printf("feed: %d items, %.2f MB, %s\n", itemCount, double(feed.size()) / (1024 * 1024), qPrintable(url));
    if (newsboat.isEmpty())
        std::printf("newsboat: not on the PATH, its column is skipped (apt-get install newsboat)\n");

    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    const QString output = dir.filePath(QStringLiteral("output.txt"));
    const QString urls = dir.filePath(QStringLiteral("urls"));
    const QString newsboatConfig = dir.filePath(QStringLiteral("newsboat.conf"));
    writeFile(urls, url.toUtf8() + "\n");
    // In newsboat, max-items 0 means no limit, so the whole feed is stored.
    writeFile(newsboatConfig, "max-items 0\nshow-read-feeds yes\n");

    Side kurs;
    Side boat;
    for (int round = 0; round < rounds; ++round) {
        // A new name each round makes the first fetch start without stored items; the second fetch
        // of the round reuses the file. The newsboat cache below follows the same rule.
        const QString database = dir.filePath(QStringLiteral("kurs%1.db").arg(round));
        const QString config = dir.filePath(QStringLiteral("kurs%1.ini").arg(round));
        const QStringList kursCommand{kursCli, QStringLiteral("--config"), config, QStringLiteral("--db"), database,
                                      QStringLiteral("news"),
                                      QStringLiteral("fetch"), QStringLiteral("--url"), url};
        const QString cache = dir.filePath(QStringLiteral("cache%1.db").arg(round));
        const QStringList boatCommand{newsboat, QStringLiteral("-x"), QStringLiteral("reload"), QStringLiteral("-u"),
                                      urls, QStringLiteral("-c"), cache, QStringLiteral("-C"), newsboatConfig};

        auto runKurs = [&] {
            const Run first = runChild(kursCommand, home, output);
            if (!checkRun(first, "kurs-cli news fetch (first)", output))
                std::exit(1);
            const Run second = runChild(kursCommand, home, output);
            if (!checkRun(second, "kurs-cli news fetch (second)", output))
                std::exit(1);
            // Added after both runs succeeded, so a failed run never enters the medians.
            kurs.add(first, second);
        };
        auto runBoat = [&] {
            if (newsboat.isEmpty())
                return;
            const Run first = runChild(boatCommand, home, output);
            if (!checkRun(first, "newsboat (first)", output))
                std::exit(1);
            const Run second = runChild(boatCommand, home, output);
            if (!checkRun(second, "newsboat (second)", output))
                std::exit(1);
            boat.add(first, second);
        };
        // Swapping the order keeps warm caches or a drifting load from favouring one side. With 5
        // rounds, kurs goes first in rounds 0, 2 and 4.
        if (round % 2 == 0) {
            runKurs();
            runBoat();
        } else {
            runBoat();
            runKurs();
        }
    }

    std::printf("%d rounds, medians\n", rounds);
    std::printf("%-28s %12s %12s %8s\n", "", "kurs", "newsboat", "ratio");
    // Prints a row from the raw figures times scale, with dashes when newsboat was skipped. A
    // ratio below 1 means kurs took less time or memory.
    auto line = [&](const char *what, const std::vector<double> &k, const std::vector<double> &b, double scale,
                    const char *unit) {
        const double km = median(k) * scale;
        if (b.empty()) {
            std::printf("%-28s %10.2f%-2s %12s %8s\n", what, km, unit, "-", "-");
            return;
        }
        const double bm = median(b) * scale;
        std::printf("%-28s %10.2f%-2s %10.2f%-2s %7.2fx\n", what, km, unit, bm, unit, km / bm);
    };
    line("first fetch, wall time", kurs.firstSeconds, boat.firstSeconds, 1.0, "s");
    line("second fetch, wall time", kurs.secondSeconds, boat.secondSeconds, 1.0, "s");
    // Turns KiB into units of 1024 KiB: a peak of 51200 prints as 50.00.
    line("first fetch, peak memory", kurs.firstPeak, boat.firstPeak, 1.0 / 1024, "MB");
    line("second fetch, peak memory", kurs.secondPeak, boat.secondPeak, 1.0 / 1024, "MB");
    return 0;
}
