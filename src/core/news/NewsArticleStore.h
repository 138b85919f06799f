#pragma once

#include "news/ArticleExtractor.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The saved article of a b92Vesti item (KursVestiTekst).
struct StoredArticle
{
    qint64 id = 0;
    QString address; // the page it was read from
    QString title;
    QString html;    // the extractor's safe HTML
    QString text;    // the same as plain text
    QDateTime saved;
};

// A stored item whose article may be fetched: its key, title and link.
struct ArticleSource
{
    qint64 id = 0;
    QString title;
    QString link;
};

// The saved articles of the b92Vesti items; the rows go with their item.
namespace NewsArticleStore {

std::optional<StoredArticle> find(const QSqlDatabase &db, qint64 id);

// Saves (or replaces) the article of item `id`, read from `address`.
void save(const QSqlDatabase &db, qint64 id, const QString &address, const ExtractedArticle &article,
          const QDateTime &saved);

// The newest stored items without a saved article, at most `limit`.
QList<ArticleSource> withoutArticle(const QSqlDatabase &db, int limit);
int countWithoutArticle(const QSqlDatabase &db);

// The item `id` of b92Vesti, nothing when there is none.
std::optional<ArticleSource> source(const QSqlDatabase &db, qint64 id);

} // namespace NewsArticleStore
