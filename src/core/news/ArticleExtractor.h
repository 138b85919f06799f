#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// The main text of a news article's web page.
struct ExtractedArticle
{
    QString title;
    // The main text in the safe subset of NewsText::toDisplayHtml, headed
    // by the title: headings, paragraphs, lists, quotes, and the http(s)
    // links inside them (made absolute against the page's address).
    QString html;
    // The same text as NewsText::toPlainText gives it; what search reads.
    QString plainText;
};

// Finds an article's main text in a downloaded page: parsed as a browser
// parses HTML, the text block chosen by content scoring, without navigation,
// menus, ads, comments, related-article boxes, scripts, styles, forms and
// images.
namespace ArticleExtractor {

// `page` as it came, `contentType` the answer's Content-Type header (its
// charset, else the page's own meta charset, else UTF-8 when valid, else
// windows-1250). Nothing when no main text can be found.
std::optional<ExtractedArticle> extract(const QByteArray &page, const QByteArray &contentType, const QUrl &pageUrl);

} // namespace ArticleExtractor
