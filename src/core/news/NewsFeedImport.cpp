#include "news/NewsFeedImport.h"

#include "storage/DatabaseTransaction.h"
#include "net/HttpClient.h"
#include "base/KursError.h"
#include "news/NewsFeed.h"
#include "news/NewsSearchIndex.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"

#include <QCoreApplication>
#include <QUrl>

#include <optional>

namespace {

// An empty element gives a null text, which would be bound as NULL and never
// match in the duplicate test; store the empty text instead.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool isPostgres(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

QString notANewsTable(const QString &tableName)
{
    return QCoreApplication::translate("NewsFeedImport", "Tabela „%1“ nije tabela vesti.").arg(tableName);
}

// A cause that spans lines (a database server's detail) as the one line
// under what the user is told.
QString oneLine(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &part : parts)
        part = part.trimmed();
    return parts.join(QLatin1Char(' '));
}

// Where a store of a feed failed: reading the feed or writing the database.
enum class StoreStage { Feed, Database };

int storeFeed(const QSqlDatabase &db, const QString &tableName, const QByteArray &feedBody, qint64 maxBytes,
              StoreStage &failedAt, QList<ArticleSource> *added);

} // namespace

bool isNewsTable(const QString &tableName)
{
    return tableName == QLatin1String("b92Vesti") || tableName == QLatin1String("rtsVesti");
}

int StoreNewsFeed(const QSqlDatabase &db, const QString &tableName, const QByteArray &feedBody, qint64 maxBytes,
                  QList<ArticleSource> *added)
{
    StoreStage failedAt = StoreStage::Feed;
    const int addedCount = storeFeed(db, tableName, feedBody, maxBytes, failedAt, added);
    // The new items are made searchable now, while a role that may write is
    // at work; a store that failed leaves them to the next search.
    NewsSearchIndex::catchUp(db);
    return addedCount;
}

namespace {

int storeFeed(const QSqlDatabase &db, const QString &tableName, const QByteArray &feedBody, qint64 maxBytes,
              StoreStage &failedAt, QList<ArticleSource> *added)
{
    failedAt = StoreStage::Feed;
    // The name goes into the statements, so only the known tables pass.
    if (!isNewsTable(tableName))
        throw KursError(notANewsTable(tableName));

    // PostgreSQL keys the titles by their digest (texts of any length); the
    // test compares digests so that it uses that index.
    const QString sameTitle = isPostgres(db) ? QStringLiteral("md5(\"title\") = md5(:title)")
                                             : QStringLiteral("\"title\" = :title");
    const QString findSql = QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"pubdate\" = :pubdate AND %2")
                                .arg(tableName, sameTitle);
    // Another installation may store the same item between the test and the
    // insert; the unique key then turns the insert into nothing.
    const QString insertSql = QStringLiteral(
                                  "INSERT INTO \"%1\" (\"title\", \"pubdate\", \"pubtime\", \"description\","
                                  " \"comments\", \"link\") VALUES (:title, :pubdate, :pubtime, :description,"
                                  " :comments, :link) ON CONFLICT DO NOTHING RETURNING \"Id\"")
                                  .arg(tableName);

    int addedCount = 0;
    // The items stored, once the transaction kept them.
    QList<ArticleSource> kept;
    failedAt = StoreStage::Database;
    DatabaseTransaction transaction(db);
    failedAt = StoreStage::Feed;
    // Both statements are prepared at the first item and run for every one.
    std::optional<SqlStatement> find;
    std::optional<SqlStatement> insert;
    try {
        NewsFeed::read(
            feedBody,
            [&](const NewsItem &item) {
                // A failure inside a step is the database's; one outside it,
                // the feed's.
                failedAt = StoreStage::Database;
                transaction.step([&] {
                    if (!find) {
                        find.emplace(db, findSql);
                        insert.emplace(db, insertSql);
                    }
                    const QString title = storedText(item.title);
                    const QVariant pubdate = SqlValue::date(item.pubdate);
                    find->bind(QStringLiteral(":pubdate"), pubdate).bind(QStringLiteral(":title"), title).exec();
                    const bool stored = find->next();
                    // The read ends before the insert: a statement left open
                    // on this connection would hold on to its lock.
                    find->query().finish();
                    if (stored)
                        return;
                    insert->bind(QStringLiteral(":title"), title)
                        .bind(QStringLiteral(":pubdate"), pubdate)
                        .bind(QStringLiteral(":pubtime"), SqlValue::time(item.pubtime))
                        .bind(QStringLiteral(":description"), storedText(item.description))
                        .bind(QStringLiteral(":comments"), storedText(item.comments))
                        .bind(QStringLiteral(":link"), storedText(item.link))
                        .exec();
                    // A row comes back only when the insert was not turned into nothing.
                    if (insert->next()) {
                        ++addedCount;
                        kept.append({insert->value(0).toLongLong(), title, storedText(item.link)});
                    }
                    insert->query().finish();
                });
                failedAt = StoreStage::Feed;
            },
            maxBytes);
    } catch (const KursError &error) {
        // The items before the failing one are kept, as one piece.
        if (added) {
            // What was kept is known once the commit went through.
            try {
                transaction.commit();
            } catch (const KursError &commitError) {
                throw KursError(error.message() + QLatin1Char(' ') + commitError.message());
            }
            added->append(kept);
        }
        transaction.commitAndThrow(error);
    }
    failedAt = StoreStage::Database;
    transaction.commit();
    if (added)
        added->append(kept);
    return addedCount;
}

} // namespace

int ImportNewsFeed(const QSqlDatabase &db, const QString &tableName, const QString &feedAddress,
                   const NetworkOptions &network, qint64 maxBytes, QList<ArticleSource> *added)
{
    if (!isNewsTable(tableName))
        throw KursError(notANewsTable(tableName));
    HttpClient client(network);
    client.setMaxBytes(maxBytes, QString::fromLatin1(Settings::NewsFeedMaxSizeKey));
    const QUrl address(feedAddress, QUrl::StrictMode);
    HttpResponse response;
    try {
        response = client.get(address);
    } catch (const KursError &error) {
        throw KursError(QCoreApplication::translate("NewsFeedImport",
                                                    "Došlo je do greške, proverite vašu vezu sa Internetom.")
                        + QLatin1Char('\n') + oneLine(error.message()));
    }
    StoreStage failedAt = StoreStage::Feed;
    try {
        return storeFeed(db, tableName, response.body, maxBytes, failedAt, added);
    } catch (const KursError &error) {
        // The server answered: the Internet connection is not the cause.
        if (failedAt == StoreStage::Feed) {
            throw KursError(QCoreApplication::translate("NewsFeedImport", "Ne mogu da pročitam vesti.") + QLatin1Char('\n')
                            + QCoreApplication::translate("NewsFeedImport",
                                                          "Server %1: odgovor nije ispravna RSS datoteka. %2")
                                  .arg(HttpClient::serverName(address), oneLine(error.message())));
        }
        throw KursError(QCoreApplication::translate("NewsFeedImport", "Ne mogu da sačuvam vesti u bazu podataka.")
                        + QLatin1Char('\n') + oneLine(error.message()));
    }
}
