#pragma once

#include "news/NewsArticleDownload.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

class Settings;

// What a fetch of the B92 feed does besides storing the items.
struct NewsFetchOptions
{
    QString feedAddress;
    NetworkOptions network;
    qint64 feedMaxBytes = 0;
    bool saveArticles = true; // the new items' articles
    int articleLimit = 50;    // most articles fetched at once
    bool olderToo = false;    // also the stored items that have no article yet

    // [Serveri] B92, [Mreza], [Vesti] CeoTekst and CeoTekstNajvise.
    static NewsFetchOptions fromSettings(const Settings &settings);
};

struct NewsFetchSummary
{
    int added = 0;
    bool articlesTried = false;
    ArticleDownloadSummary articles;

    // "Novih vesti: 12, ceo tekst sačuvan za 11, nije uspelo 1".
    QString text() const;
};

// Fetches the B92 feed into b92Vesti (ImportNewsFeed, which throws its
// KursError when the feed cannot be had) and then, within the options'
// bounds, the articles of the items it added. The items are committed
// before any article is requested; an article that fails is counted. An
// item whose article is saved is folded into the search table with it, the
// others once the articles are done: all are searchable when run() returns.
class NewsFetch
{
    Q_DECLARE_TR_FUNCTIONS(NewsFetch)

public:
    // Without `extract`, as NewsArticleDownload reads the pages.
    static NewsFetchSummary run(const QSqlDatabase &db, const NewsFetchOptions &options,
                                const NewsArticleDownload::Extractor &extract = {});
};
