// A news fetch with its articles: a feed of 50 new items and their 50 article
// pages, each answered by a loopback site 20 ms after it is asked, over
// kept-alive connections. The fetch (feed, articles, storing both in a fresh
// SQLite database) is held against the floor the site allows: the sum of
// the answers' delays divided by the connections the download uses at once.
// The goal is at most 1.2 times that floor.
//
//   bench_articles [ROUNDS] [ITEMS] [DELAY_MS]
//
// ROUNDS defaults to 5, ITEMS to 50, DELAY_MS to 20. The pages' text is taken
// as it comes (no extraction): what is measured is the download and storage.

#include "news/NewsArticleDownload.h"
#include "news/NewsFetch.h"
#include "storage/DatabaseConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// An HTTP/1.1 site on 127.0.0.1: one thread per connection, every answer
// after `delayMs`, connections kept open between requests.
class SlowSite
{
public:
    explicit SlowSite(int delayMs)
        : m_delayMs(delayMs)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_socket, 64) != 0) {
            std::perror("bench_articles: listen");
            std::exit(1);
        }
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    ~SlowSite()
    {
        m_stopping = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_acceptor.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
        for (std::thread &worker : m_workers)
            worker.join();
    }

    int port() const { return m_port; }
    // Before the first request: the feed names the site's own port.
    void setFeed(const QByteArray &feed) { m_feed = feed; }
    int connections() const { return m_connections; }
    int answers() const { return m_answers; }
    void resetCounts()
    {
        m_connections = 0;
        m_answers = 0;
    }

private:
    void acceptLoop()
    {
        while (!m_stopping) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            ++m_connections;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_clients.push_back(client);
            m_workers.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client)
    {
        QByteArray pending;
        char buffer[8192];
        for (;;) {
            const qsizetype end = pending.indexOf("\r\n\r\n");
            if (end < 0) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                pending.append(buffer, n);
                continue;
            }
            const QByteArray head = pending.left(end);
            pending.remove(0, end + 4);
            const QByteArray target = head.split(' ').value(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(m_delayMs));
            const QByteArray body = target.endsWith(".xml") ? m_feed : page(target);
            const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            ++m_answers;
            qsizetype sent = 0;
            while (sent < answer.size()) {
                const ssize_t n = ::send(client, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
        }
        ::close(client);
    }

    static QByteArray page(const QByteArray &target)
    {
        QByteArray text = "TEKST " + target + ": ";
        while (text.size() < 3000)
            text += "Vlada Srbije usvojila je na današnjoj sednici predlog zakona o budžetu. ";
        return "<html><body><article><p>" + text + "</p></article></body></html>";
    }

    int m_delayMs;
    QByteArray m_feed;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_answers{0};
    std::mutex m_mutex;
    std::vector<int> m_clients;
    std::vector<std::thread> m_workers;
    std::thread m_acceptor;
};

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
        SlowSite site(delayMs);
        site.setFeed(feed(site.port(), items, round));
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
    std::printf("| floor (answers' delays / connections) | %.1f |\n", floor);
    std::printf("| ratio (goal <= 1.20) | %.2f |\n", median / floor);
    return median <= 1.2 * floor ? 0 : 2;
}
