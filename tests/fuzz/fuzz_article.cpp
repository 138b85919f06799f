// An article page as a server sends it (an optional "Content-Type: ..."
// first line stands for the header), and the same bytes as a feed summary.
// Whatever comes in, the display HTML keeps to its safe subset, reads back
// as itself, and says what the plain text says.

#include "FuzzSupport.h"

#include "news/ArticleExtractor.h"
#include "news/NewsText.h"

#include <QUrl>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

namespace {

void checkSafe(const QString &html)
{
    // The markup alone: text and link addresses may say "lifestyle" or
    // "?src=" and load nothing.
    QString markup;
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        const qsizetype end = html.indexOf(u'>', at);
        if (end < 0)
            FuzzSupport::fail("display HTML with an unclosed tag");
        QString tag = html.mid(at + 1, end - at - 1);
        if (tag.startsWith(u'/'))
            tag.remove(0, 1);
        // Every tag is one of the subset, and the only attribute is href.
        static const QStringList Allowed = {
            QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("b"), QStringLiteral("i"),
            QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("blockquote"),
            QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"),
            QStringLiteral("h5"), QStringLiteral("h6"), QStringLiteral("a"),
        };
        if (tag.startsWith(QStringLiteral("a href=\"http://")) || tag.startsWith(QStringLiteral("a href=\"https://"))) {
            if (tag.indexOf(u'"', 8) != tag.size() - 1)
                FuzzSupport::fail("a link with more than its address");
            tag = QStringLiteral("a href=\"\"");
        } else if (!Allowed.contains(tag)) {
            FuzzSupport::fail("display HTML with a tag outside the safe subset");
        }
        markup += u'<' + tag + u'>';
    }
    for (const char *unsafe : {"<img", "<script", "src=", "style"}) {
        if (markup.contains(QLatin1String(unsafe), Qt::CaseInsensitive))
            FuzzSupport::fail("display HTML holds an element or attribute outside the safe subset");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray contentType;
    QByteArray page;
    FuzzSupport::splitContentType(FuzzSupport::bytes(data, size), contentType, page);

    const std::optional<ExtractedArticle> article
        = ArticleExtractor::extract(page, contentType, QUrl(QStringLiteral("https://www.example.rs/info/vesti/1.html")));
    if (article) {
        checkSafe(article->html);
        if (NewsText::toDisplayHtml(article->html) != article->html)
            FuzzSupport::fail("the article's display HTML does not read back as itself");
        if (NewsText::toPlainText(article->html) != article->plainText)
            FuzzSupport::fail("the article's plain text is not that of its display HTML");
    }

    const QString summary = QString::fromUtf8(page);
    const QString display = NewsText::toDisplayHtml(summary);
    checkSafe(display);
    if (NewsText::toDisplayHtml(display) != display)
        FuzzSupport::fail("a summary's display HTML does not read back as itself");
    NewsText::toPlainText(summary);
    return 0;
}
