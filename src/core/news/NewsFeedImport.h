#pragma once

#include "base/Settings.h"
#include "net/NetworkOptions.h"
#include "news/NewsArticleStore.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The news tables a feed may be stored in.
bool isNewsTable(const QString &tableName);

// Appends to the news table every item of the feed body whose publication
// date and title are not stored yet, in feed order, all in one transaction
// (see DatabaseTransaction). Returns how many rows were added. The table only
// grows. Throws KursError for a table that is not a news table, for a body
// larger than maxBytes, for a feed that does not read (see NewsFeed) and for
// a database failure; the items before a failing one are kept, it and those
// after it are not. A feed the database does not keep throws a KursError
// naming the database, and nothing of it is stored. The rows kept, also
// those before a failure, are appended to `added` when it is given. The
// items added are folded into the search table before it returns (see
// NewsSearchIndex::catchUp).
int StoreNewsFeed(const QSqlDatabase &db, const QString &tableName, const QByteArray &feedBody,
                  qint64 maxBytes = Settings::DefaultNewsFeedMaxMB * 1024 * 1024,
                  QList<ArticleSource> *added = nullptr);

// Fetches the feed with one GET (redirections are not followed, an answer
// larger than maxBytes is refused naming the limit and its setting) and
// stores it as StoreNewsFeed does, but leaves the folding for the search to
// its caller (NewsFetch folds the items and their articles at once).
// Returns how many rows were added. A failure is a KursError of two lines: what the user is told first, then what failed.
// A failed request: "Došlo je do greške, proverite vašu vezu sa Internetom."
// and the client's sentence, which names the server. An answer that is not a
// feed: "Ne mogu da pročitam vesti." and the server with "odgovor nije
// ispravna RSS datoteka" and the feed's own error. A database failure: "Ne
// mogu da sačuvam vesti u bazu podataka." and the database's error.
// The request goes as `network` says (proxy, certificates, time-out).
int ImportNewsFeed(const QSqlDatabase &db, const QString &tableName, const QString &feedAddress,
                   const NetworkOptions &network, qint64 maxBytes = Settings::DefaultNewsFeedMaxMB * 1024 * 1024,
                   QList<ArticleSource> *added = nullptr);
