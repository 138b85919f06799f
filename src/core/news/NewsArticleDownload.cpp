#include "news/NewsArticleDownload.h"

#include "base/Clock.h"
#include "base/KursError.h"
#include "net/HttpClient.h"
#include "net/HttpTransfer.h"
#include "news/NewsSearchIndex.h"
#include "storage/DatabaseTransaction.h"

#include <algorithm>
#include <limits>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <set>
#include <utility>

struct NewsArticleDownload::Arrived
{
    ArticleSource item;
    QUrl address;
    ExtractedArticle article;
};

namespace {

// Longest a page read waits to be stored with the pages the other
// connections bring.
constexpr int StoreWaitMs = 50;

// The site a feed belongs to: "www.b92.net" and "b92.net" are one site.
QString siteOf(const QUrl &feed)
{
    QString host = feed.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host = host.mid(4);
    return host;
}

NewsArticleDownload::Extractor &defaultExtractor()
{
    static NewsArticleDownload::Extractor extract;
    return extract;
}

} // namespace

void NewsArticleDownload::setDefaultExtractorForTesting(Extractor extract)
{
    defaultExtractor() = std::move(extract);
}

NewsArticleDownload::NewsArticleDownload(const NetworkOptions &network, const QString &feedAddress, Extractor extract)
    : m_feed(feedAddress, QUrl::StrictMode)
    , m_extract(extract ? std::move(extract)
                        : defaultExtractor() ? defaultExtractor() : Extractor(&ArticleExtractor::extract))
    , m_client(std::make_unique<HttpClient>(network))
{
    m_client->setMaxBytes(MaxBytes);
}

NewsArticleDownload::~NewsArticleDownload() = default;

bool NewsArticleDownload::isOnFeedSite(const QUrl &link, const QUrl &feedAddress)
{
    const QString scheme = link.scheme().toLower();
    if (!link.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // No name and password in the address: they would go to the server.
    if (!link.userInfo().isEmpty())
        return false;
    const QString site = siteOf(feedAddress);
    const QString host = link.host().toLower();
    return !site.isEmpty() && (host == site || host.endsWith(QLatin1Char('.') + site));
}

QString NewsArticleDownload::refusal(const ArticleSource &item) const
{
    const QString link = item.link.trimmed();
    if (link.isEmpty())
        return tr("vest nema adresu članka");
    if (!isOnFeedSite(QUrl(link, QUrl::StrictMode), m_feed))
        return tr("adresa članka nije na sajtu %1, pa je ne preuzimam").arg(siteOf(m_feed));
    return QString();
}

void NewsArticleDownload::download(const QList<ArticleSource> &items, QList<ArticleFailure> &failed,
                                   const Store &store)
{
    QQueue<ArticleSource> queue;
    for (const ArticleSource &item : items) {
        const QString reason = refusal(item);
        if (reason.isEmpty())
            queue.enqueue(item);
        else
            failed.append({item.id, item.title, reason});
    }

    QElapsedTimer clock;
    clock.start();
    // When each transfer in flight was started.
    std::multiset<qint64> startedAt;
    // Pages read and not stored yet, and when the first of them arrived.
    QList<Arrived> arrived;
    qint64 arrivedSince = -1;
    // How long the quickest answer took to come, and the quickest store
    // (none yet: -1).
    qint64 quickestAnswer = std::numeric_limits<qint64>::max();
    qint64 quickestStore = -1;
    QTimer storeTimer;
    storeTimer.setSingleShot(true);
    const auto storeArrived = [&] {
        storeTimer.stop();
        arrivedSince = -1;
        if (arrived.isEmpty())
            return;
        const qint64 begun = clock.nsecsElapsed();
        store(std::exchange(arrived, {}));
        const qint64 took = clock.nsecsElapsed() - begun;
        quickestStore = quickestStore < 0 ? took : std::min(quickestStore, took);
    };
    QObject::connect(&storeTimer, &QTimer::timeout, storeArrived);
    // Where even the quickest store takes longer than an answer's wait (a
    // slow disk), storing between the answers would hold up every round of
    // them: the pages then wait for the last answer and are stored at once.
    const auto storeFitsBetweenAnswers = [&] { return quickestStore < quickestAnswer; };

    QEventLoop loop;
    // Transfers are children of `owner`: any left at an exception go with it.
    QObject owner;
    std::function<void()> sendNext = [&] {
        if (queue.isEmpty())
            return;
        const ArticleSource item = queue.dequeue();
        HttpRequest request;
        request.url = QUrl(item.link.trimmed(), QUrl::StrictMode);
        HttpTransfer *transfer = m_client->start(request, &owner);
        const qint64 started = clock.nsecsElapsed();
        startedAt.insert(started);
        QObject::connect(transfer, &HttpTransfer::finished, &owner, [&, item, transfer, started] {
            const qint64 now = clock.nsecsElapsed();
            startedAt.erase(startedAt.find(started));
            const bool ok = transfer->succeeded();
            if (ok)
                quickestAnswer = std::min(quickestAnswer, now - started);
            const QString error = transfer->errorMessage();
            const HttpResponse response = transfer->response();
            transfer->deleteLater();
            // The next page travels while this one is read.
            sendNext();
            if (!ok) {
                failed.append({item.id, item.title, error});
            } else {
                const QUrl address = response.url.isValid() ? response.url : transfer->request().url;
                std::optional<ExtractedArticle> article;
                try {
                    article = m_extract(response.body, response.contentType, address);
                } catch (const std::exception &) {
                    article.reset();
                }
                if (article) {
                    arrived.append({item, address, *article});
                    if (arrivedSince < 0) {
                        arrivedSince = now;
                        if (storeFitsBetweenAnswers())
                            storeTimer.start(StoreWaitMs);
                    }
                } else {
                    failed.append({item.id, item.title, tr("na stranici nije pronađen glavni tekst")});
                }
            }
            if (startedAt.empty() && queue.isEmpty()) {
                loop.quit();
            } else if (arrivedSince >= 0 && storeFitsBetweenAnswers()
                       && (startedAt.empty() || *startedAt.begin() >= arrivedSince)) {
                // Every connection has answered since the first page waiting
                // here: the pages are stored together while the next ones
                // travel, so that no answer waits behind the store. The
                // answers already in are read first.
                storeTimer.start(0);
            }
        });
    };
    for (int k = 0; k < Connections; ++k)
        sendNext();
    if (!startedAt.empty())
        loop.exec();
    storeArrived();
}

void NewsArticleDownload::save(const QSqlDatabase &db, const QList<Arrived> &pages, ArticleDownloadSummary &summary)
{
    try {
        DatabaseTransaction transaction(db);
        const QDateTime now = Clock::now();
        QList<qint64> ids;
        for (const Arrived &one : pages) {
            NewsArticleStore::save(db, one.item.id, one.address.toString(), one.article, now);
            ids.append(one.item.id);
        }
        // Searchable as soon as they are kept. A fold the database refuses
        // leaves the items queued for the next catch-up, which says why; it
        // does not cost the articles.
        try {
            transaction.step([&] { NewsSearchIndex::foldItems(db, ids); });
        } catch (const KursError &) {
        }
        transaction.commit();
        summary.saved += int(pages.size());
    } catch (const KursError &error) {
        const QString reason = error.message().simplified();
        for (const Arrived &one : pages)
            summary.failed.append({one.item.id, one.item.title, reason});
    }
}

ArticleDownloadSummary NewsArticleDownload::run(const QSqlDatabase &db, const QList<ArticleSource> &items, int limit)
{
    ArticleDownloadSummary summary;
    const QList<ArticleSource> taken = items.mid(0, std::max(0, limit));
    summary.overLimit = int(items.size() - taken.size());
    download(taken, summary.failed, [&](const QList<Arrived> &pages) { save(db, pages, summary); });
    return summary;
}

StoredArticle NewsArticleDownload::fetchOne(const QSqlDatabase &db, const ArticleSource &item)
{
    const ArticleDownloadSummary summary = run(db, {item}, 1);
    if (!summary.failed.isEmpty())
        throw KursError(summary.failed.first().reason);
    const std::optional<StoredArticle> stored = NewsArticleStore::find(db, item.id);
    if (!stored)
        throw KursError(tr("vest više nije u bazi podataka"));
    return *stored;
}
