#pragma once

#include "news/ArticleExtractor.h"
#include "news/NewsArticleStore.h"
#include "net/NetworkOptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class HttpClient;

// An article that was not saved, and why (one Serbian sentence).
struct ArticleFailure
{
    qint64 id = 0;
    QString title;
    QString reason;
};

struct ArticleDownloadSummary
{
    int saved = 0;
    QList<ArticleFailure> failed;
    int overLimit = 0; // items left for a later fetch
};

// Downloads the articles of stored news items and saves their main text
// (NewsArticleStore). Only http(s) pages on the feed's own site are fetched:
// the feed's host without a leading "www." and its subdomains, so a feed
// item cannot send the program to any other server. Several pages come at
// once over kept connections; each within the network's time-out and
// MaxBytes. The pages are saved as they arrive, a round of answers in one
// transaction that also folds their items for the search: the work is done
// while the next pages are on their way, and no transaction is held open
// while the network is waited on. Where saving takes too long for that (a
// slow disk), the pages are saved after the last one arrived.
class NewsArticleDownload
{
    Q_DECLARE_TR_FUNCTIONS(NewsArticleDownload)

public:
    using Extractor =
        std::function<std::optional<ExtractedArticle>(const QByteArray &, const QByteArray &, const QUrl &)>;

    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    // Transfers at once: as a browser opens to one site.
    static constexpr int Connections = 4;

    // Without `extract`, ArticleExtractor::extract reads the pages. Throws
    // KursError when the network options cannot be used.
    NewsArticleDownload(const NetworkOptions &network, const QString &feedAddress, Extractor extract = {});
    ~NewsArticleDownload();
    NewsArticleDownload(const NewsArticleDownload &) = delete;
    NewsArticleDownload &operator=(const NewsArticleDownload &) = delete;

    // Test seam: what reads the pages where no extractor is given; an empty
    // one puts ArticleExtractor::extract back.
    static void setDefaultExtractorForTesting(Extractor extract);

    // Whether `link` is an http(s) address on the site of `feedAddress`.
    static bool isOnFeedSite(const QUrl &link, const QUrl &feedAddress);

    // Fetches and saves the articles of the first `limit` items, in order;
    // a failed one is counted and does not stop the others. A database that
    // does not take the articles fails each of them with its sentence.
    ArticleDownloadSummary run(const QSqlDatabase &db, const QList<ArticleSource> &items, int limit);

    // Fetches and saves one item's article; throws KursError saying why it
    // was not saved.
    StoredArticle fetchOne(const QSqlDatabase &db, const ArticleSource &item);

private:
    struct Arrived;
    using Store = std::function<void(const QList<Arrived> &)>;
    // Why `item` is not fetched at all; empty when it may be.
    QString refusal(const ArticleSource &item) const;
    // Downloads and extracts; the pages read go to `store` a few at a time,
    // while the next ones travel, the failures to `failed`.
    void download(const QList<ArticleSource> &items, QList<ArticleFailure> &failed, const Store &store);
    // Saves `pages` in one transaction that also folds their items for the
    // search; the pages the database does not take are counted in `summary`
    // as failed.
    static void save(const QSqlDatabase &db, const QList<Arrived> &pages, ArticleDownloadSummary &summary);

    QUrl m_feed;
    Extractor m_extract;
    std::unique_ptr<HttpClient> m_client;
};
