// A news fetch with its articles: a feed of 50 new items and their 50 article
// pages, each answered by a loopback site 20 ms after it is asked, over
// kept-alive connections. The fetch (feed, articles, storing both in a fresh
// SQLite database and folding them for the search) is held against the
// floor the site allows: the sum of the answers' delays divided by the
// connections the download uses at once. The goal is at most 1.2 times that
// floor.
//
//   bench_articles [ROUNDS] [ITEMS] [DELAY_MS]
//
// ROUNDS defaults to 5, ITEMS to 50, DELAY_MS to 20. The pages' text is taken
// as it comes (no extraction): what is measured is the download and storage.

#include "LoopbackSite.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsFetch.h"
#include "storage/DatabaseConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A 3 KB article page for every target.
QByteArray page(const QByteArray &target)
{
    QByteArray text = "TEKST " + target + ": ";
    while (text.size() < 3000)
        text += "Vlada Srbije usvojila je na današnjoj sednici predlog zakona o budžetu. ";
    return "<html><body><article><p>" + text + "</p></article></body></html>";
}

QByteArray feed(int port, int items, int round)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>B92</title>\n";
    for (int i = 0; i < items; ++i) {
        xml += "<item><title>Vest " + QByteArray::number(round) + '-' + QByteArray::number(i) + "</title><link>http://127.0.0.1:"
            + QByteArray::number(port) + "/clanak/" + QByteArray::number(i) + "</link><description>Sažetak</description>"
            + "<pubDate>Tue, 05 Jun 2007 14:" + QByteArray::number(10 + i % 50) + ":00 +0200</pubDate></item>\n";
    }
    return xml + "</channel></rss>\n";
}

std::optional<ExtractedArticle> asItComes(const QByteArray &page, const QByteArray &, const QUrl &)
{
    ExtractedArticle article;
    article.html = QString::fromUtf8(page);
    article.plainText = article.html;
    return article;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int items = argc > 2 ? std::max(1, atoi(argv[2])) : 50;
    const int delayMs = argc > 3 ? std::max(0, atoi(argv[3])) : 20;

    std::vector<double> times;
    int connections = 0;
    int answers = 0;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir dir;
        DatabaseConnection connection(dir.filePath(QStringLiteral("Kurs.db")), DatabaseConnection::OpenMode::CreateIfMissing);
        // The feed names the site's own port, so it is made once the site listens.
        QByteArray feedXml;
        LoopbackSite site(
            [&feedXml](const QByteArray &target) -> LoopbackSite::Answer {
                if (target.endsWith(".xml"))
                    return {"application/rss+xml; charset=utf-8", feedXml};
                return {"text/html; charset=utf-8", page(target)};
            },
            delayMs);
        feedXml = feed(site.port(), items, round);
        NewsFetchOptions options;
        options.feedAddress = QStringLiteral("http://127.0.0.1:%1/info/rss/vesti.xml").arg(site.port());
        options.network.timeoutMs = 30000;
        options.feedMaxBytes = 16 * 1024 * 1024;
        options.articleLimit = items;
        QElapsedTimer timer;
        timer.start();
        const NewsFetchSummary summary = NewsFetch::run(connection.database(), options, &asItComes);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (summary.added != items || summary.articles.saved != items) {
            std::fprintf(stderr, "bench_articles: %s\n", qPrintable(summary.text()));
            return 1;
        }
        connections = site.connections();
        answers = site.answers();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    // The feed's own connection is one of them; at most Connections carry
    // articles at once.
    const int atOnce = NewsArticleDownload::Connections;
    const double floor = double(answers) * delayMs / atOnce;
    std::printf("Fetch of %d new items with their articles (%d answers of %d ms, %d connections opened, %d at once)\n",
                items, answers, delayMs, connections, atOnce);
    std::printf("| measure | ms |\n|---|---|\n");
    std::printf("| median of %d | %.1f |\n", rounds, median);
    // On a shared machine the quickest round shows what the fetch costs
    // when nothing else runs; the goal is held against the median.
    std::printf("| quickest | %.1f |\n", times.front());
    std::printf("| floor (answers' delays / connections) | %.1f |\n", floor);
    std::printf("| ratio (goal <= 1.20) | %.2f |\n", median / floor);
    return median <= 1.2 * floor ? 0 : 2;
}
