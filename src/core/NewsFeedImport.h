#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The news tables a feed may be stored in.
bool isNewsTable(const QString &tableName);

// Appends to the news table every item of the feed body whose publication
// date and title are not stored yet, in feed order, each at once (rows stored
// before a failure stay). Returns how many rows were added. The table only
// grows. Throws KursError for a table that is not a news table, for a feed
// that does not read (see NewsFeed) and for a database failure.
int StoreNewsFeed(const QSqlDatabase &db, const QString &tableName, const QByteArray &feedBody);

// Fetches the feed with one GET (redirections are not followed, the answer
// is capped at NewsFeed::MaxBytes) and stores it with StoreNewsFeed.
// Returns how many rows were added; throws KursError naming the address.
int ImportNewsFeed(const QSqlDatabase &db, const QString &tableName, const QString &feedAddress, int timeoutMs);
