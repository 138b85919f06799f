/*
 * Keeps at most one article text per news item, both tables being matched on the item's Id. The
 * lookups in "b92Vesti" produce the ArticleSource values a download starts from, save() writes
 * what was extracted, and find() reads it back. Nothing is held between calls, and no transaction
 * is opened here: the caller's connection decides whether several saves stand or fall together.
 */
#include "news/NewsArticleStore.h"

#include "storage/SqlStatement.h"

namespace NewsArticleStore {

std::optional<StoredArticle> find(const QSqlDatabase &db, qint64 id)
{
    SqlStatement select(db, QStringLiteral("SELECT \"adresa\", \"naslov\", \"html\", \"tekst\", \"sacuvano\""
                                           " FROM \"KursVestiTekst\" WHERE \"Id\" = :id"));
    select.bind(QStringLiteral(":id"), id).exec();
    // No row and a failed read both end up here, so the failure check must come before the empty
    // result, or an error would pass for an item without an article.
    if (!select.next()) {
        select.throwIfReadFailed();
        return std::nullopt;
    }
    StoredArticle article;
    article.id = id;
    // The value() indexes follow the order of the SELECT list; change both together.
    article.address = select.value(0).toString();
    article.title = select.value(1).toString();
    article.html = select.value(2).toString();
    article.text = select.value(3).toString();
    article.saved = select.value(4).toDateTime();
    return article;
}

void save(const QSqlDatabase &db, qint64 id, const QString &address, const ExtractedArticle &article,
          const QDateTime &saved)
{
    // Empty texts, never NULL: the columns take none.
    const auto text = [](const QString &value) { return value.isNull() ? QStringLiteral("") : value; };
    // A second save for the same Id overwrites all five other columns, so no part of the earlier
    // article remains beside the new one.
    SqlStatement(db, QStringLiteral("INSERT INTO \"KursVestiTekst\" (\"Id\", \"adresa\", \"naslov\", \"html\","
                                    " \"tekst\", \"sacuvano\") VALUES (:id, :adresa, :naslov, :html, :tekst, :sacuvano)"
                                    " ON CONFLICT (\"Id\") DO UPDATE SET \"adresa\" = excluded.\"adresa\","
                                    " \"naslov\" = excluded.\"naslov\", \"html\" = excluded.\"html\","
                                    " \"tekst\" = excluded.\"tekst\", \"sacuvano\" = excluded.\"sacuvano\""))
        .bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":adresa"), text(address))
        .bind(QStringLiteral(":naslov"), text(article.title))
        .bind(QStringLiteral(":html"), text(article.html))
        .bind(QStringLiteral(":tekst"), text(article.plainText))
        .bind(QStringLiteral(":sacuvano"), saved)
        .exec();
}

QList<ArticleSource> withoutArticle(const QSqlDatabase &db, int limit)
{
    QList<ArticleSource> sources;
    // A negative number must not reach LIMIT, which some databases take as no limit at all.
    if (limit <= 0)
        return sources;
    // Id settles ties in date and time: with items 5, 6 and 7 published together, 6 already saved
    // and a limit of 2, the result is 7, then 5.
    SqlStatement select(db, QStringLiteral("SELECT v.\"Id\", v.\"title\", v.\"link\" FROM \"b92Vesti\" v"
                                           " WHERE NOT EXISTS (SELECT 1 FROM \"KursVestiTekst\" t WHERE t.\"Id\" = v.\"Id\")"
                                           " ORDER BY v.\"pubdate\" DESC, v.\"pubtime\" DESC, v.\"Id\" DESC LIMIT :limit"));
    select.bind(QStringLiteral(":limit"), limit).exec();
    while (select.next())
        sources.append({select.value(0).toLongLong(), select.value(1).toString(), select.value(2).toString()});
    // The loop also stops on a read error; without this check a partial list would look complete.
    select.throwIfReadFailed();
    return sources;
}

// Uses the same NOT EXISTS condition as withoutArticle(), so the two must change together for the
// count to match that list.
int countWithoutArticle(const QSqlDatabase &db)
{
    SqlStatement select(db, QStringLiteral("SELECT COUNT(*) FROM \"b92Vesti\" v WHERE NOT EXISTS"
                                           " (SELECT 1 FROM \"KursVestiTekst\" t WHERE t.\"Id\" = v.\"Id\")"));
    select.exec();
    if (!select.next()) {
        select.throwIfReadFailed();
        return 0;
    }
    return select.value(0).toInt();
}

// Does not check for a saved article, so an item can be looked up again to replace its text.
std::optional<ArticleSource> source(const QSqlDatabase &db, qint64 id)
{
    SqlStatement select(db, QStringLiteral("SELECT \"title\", \"link\" FROM \"b92Vesti\" WHERE \"Id\" = :id"));
    select.bind(QStringLiteral(":id"), id).exec();
    if (!select.next()) {
        select.throwIfReadFailed();
        return std::nullopt;
    }
    return ArticleSource{id, select.value(0).toString(), select.value(1).toString()};
}

} // namespace NewsArticleStore
