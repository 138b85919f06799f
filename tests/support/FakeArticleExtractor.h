#pragma once

#include "LoopbackServer.h"
#include "news/ArticleExtractor.h"

#include <QStringList>
#include <optional>

// Stands in for the article extractor where a suite tests the download and
// storage around it: a page "TEKST:<title>|<text>" has that main text, any
// other page none.
namespace FakeArticleExtractor {

inline std::optional<ExtractedArticle> extract(const QByteArray &page, const QByteArray &, const QUrl &url)
{
    if (!page.startsWith("TEKST:"))
        return std::nullopt;
    const QList<QByteArray> parts = page.mid(6).split('|');
    ExtractedArticle article;
    article.title = QString::fromUtf8(parts.value(0));
    article.plainText = QString::fromUtf8(parts.value(1));
    article.html = QStringLiteral("<p>%1</p><p><a href=\"%2\">izvor</a></p>").arg(article.plainText, url.toString());
    return article;
}

// A page with a main text.
inline CannedResponse page(const QByteArray &title, const QByteArray &text)
{
    return CannedResponse(200, "text/html; charset=utf-8", "TEKST:" + title + '|' + text);
}

// A feed of items titled by `names`, newest first, each linking to
// `base`/clanak/<name>, with the summary "Sažetak <name>".
inline QByteArray feed(const QString &base, const QStringList &names)
{
    QByteArray items;
    int minute = 59;
    for (const QString &name : names) {
        items += QStringLiteral("<item><title>%1</title><link>%2/clanak/%1</link><description>Sažetak %1</description>"
                                "<pubDate>Tue, 05 Jun 2007 14:%3:00 +0200</pubDate></item>\n")
                     .arg(name, base)
                     .arg(minute--)
                     .toUtf8();
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><channel><title>B92</title>\n" + items
        + "</channel></rss>\n";
}

} // namespace FakeArticleExtractor
