#include "news/NewsArticleDownload.h"

#include "base/Clock.h"
#include "base/KursError.h"
#include "net/HttpClient.h"
#include "net/HttpTransfer.h"
#include "storage/DatabaseTransaction.h"

#include <algorithm>
#include <QEventLoop>
#include <QPointer>
#include <QQueue>

struct NewsArticleDownload::Arrived
{
    ArticleSource item;
    QUrl address;
    ExtractedArticle article;
};

namespace {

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

QList<NewsArticleDownload::Arrived> NewsArticleDownload::download(const QList<ArticleSource> &items,
                                                                   QList<ArticleFailure> &failed)
{
    QList<Arrived> arrived;
    QQueue<ArticleSource> queue;
    for (const ArticleSource &item : items) {
        const QString reason = refusal(item);
        if (reason.isEmpty())
            queue.enqueue(item);
        else
            failed.append({item.id, item.title, reason});
    }

    QEventLoop loop;
    int inFlight = 0;
    // Transfers are children of `owner`: any left at an exception go with it.
    QObject owner;
    std::function<void()> sendNext = [&] {
        if (queue.isEmpty())
            return;
        const ArticleSource item = queue.dequeue();
        HttpRequest request;
        request.url = QUrl(item.link.trimmed(), QUrl::StrictMode);
        HttpTransfer *transfer = m_client->start(request, &owner);
        ++inFlight;
        QObject::connect(transfer, &HttpTransfer::finished, &owner, [&, item, transfer] {
            --inFlight;
            const bool ok = transfer->succeeded();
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
                if (article)
                    arrived.append({item, address, *article});
                else
                    failed.append({item.id, item.title, tr("na stranici nije pronađen glavni tekst")});
            }
            if (inFlight == 0 && queue.isEmpty())
                loop.quit();
        });
    };
    for (int k = 0; k < Connections; ++k)
        sendNext();
    if (inFlight > 0)
        loop.exec();
    return arrived;
}

ArticleDownloadSummary NewsArticleDownload::run(const QSqlDatabase &db, const QList<ArticleSource> &items, int limit)
{
    ArticleDownloadSummary summary;
    const QList<ArticleSource> taken = items.mid(0, std::max(0, limit));
    summary.overLimit = int(items.size() - taken.size());
    const QList<Arrived> arrived = download(taken, summary.failed);
    if (arrived.isEmpty())
        return summary;
    try {
        DatabaseTransaction transaction(db);
        const QDateTime now = Clock::now();
        for (const Arrived &one : arrived)
            NewsArticleStore::save(db, one.item.id, one.address.toString(), one.article, now);
        transaction.commit();
        summary.saved = int(arrived.size());
    } catch (const KursError &error) {
        const QString reason = error.message().simplified();
        for (const Arrived &one : arrived)
            summary.failed.append({one.item.id, one.item.title, reason});
    }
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
