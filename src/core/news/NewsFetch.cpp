/*
 * Takes one fetch of the B92 feed from settings to a summary line. The import stores the feed and
 * reports the rows it added; from these, or from stored items lacking an article, the download
 * list is drawn. Folding for the search comes last, and the counts gathered on the way become the
 * user's text.
 */
#include "news/NewsFetch.h"

#include "base/Settings.h"
#include "news/NewsFeedImport.h"
#include "news/NewsSearchIndex.h"

NewsFetchOptions NewsFetchOptions::fromSettings(const Settings &settings)
{
    // olderToo is not read from the settings: it stays false unless the caller sets it.
    NewsFetchOptions options;
    options.feedAddress = settings.b92FeedUrl();
    options.network = NetworkOptions::fromSettings(settings);
    options.feedMaxBytes = settings.newsFeedMaxBytes();
    options.saveArticles = settings.newsArticlesSaved();
    options.articleLimit = settings.newsArticleLimit();
    return options;
}

QString NewsFetchSummary::text() const
{
    QString line = NewsFetch::tr("Novih vesti: %1").arg(added);
    if (!articlesTried)
        return line;
    line += NewsFetch::tr(", ceo tekst sačuvan za %1").arg(articles.saved);
    if (!articles.failed.isEmpty())
        line += NewsFetch::tr(", nije uspelo %1").arg(articles.failed.size());
    if (articles.overLimit > 0)
        line += NewsFetch::tr(", ostavljeno za sledeći put %1").arg(articles.overLimit);
    return line;
}

namespace {

NewsFetchSummary fetchAndSave(const QSqlDatabase &db, const NewsFetchOptions &options,
                              const NewsArticleDownload::Extractor &extract)
{
    NewsFetchSummary summary;
    QList<ArticleSource> added;
    summary.added = ImportNewsFeed(db, QStringLiteral("b92Vesti"), options.feedAddress, options.network,
                                   options.feedMaxBytes, &added);
    QList<ArticleSource> wanted;
    if (options.olderToo) {
        // Newest first, the new items among them.
        wanted = NewsArticleStore::withoutArticle(db, options.articleLimit);
        // With 70 items lacking an article and a limit of 50, wanted holds 50 and 20 are left
        // over.
        summary.articles.overLimit = NewsArticleStore::countWithoutArticle(db) - int(wanted.size());
    } else if (options.saveArticles) {
        wanted = added;
    } else {
        return summary;
    }
    // A limit that leaves wanted empty while items remain still goes on, so the summary reports
    // them.
    if (wanted.isEmpty() && summary.articles.overLimit == 0)
        return summary;
    summary.articlesTried = true;
    NewsArticleDownload download(options.network, options.feedAddress, extract);
    // Kept aside because the download's summary replaces the whole struct; its own leftover count
    // is then added to this one.
    const int overLimit = summary.articles.overLimit;
    summary.articles = download.run(db, wanted, options.articleLimit);
    summary.articles.overLimit += overLimit;
    return summary;
}

} // namespace

NewsFetchSummary NewsFetch::run(const QSqlDatabase &db, const NewsFetchOptions &options,
                                const NewsArticleDownload::Extractor &extract)
{
    const NewsFetchSummary summary = fetchAndSave(db, options, extract);
    // The items left without an article are made searchable now, while a
    // role that may write is at work; the others were folded as their
    // articles were saved.
    NewsSearchIndex::catchUp(db);
    return summary;
}
