#include "news/ArticleExtractor.h"

#include "base/Cp1250.h"
#include "news/ContentScorer.h"
#include "news/HtmlDocument.h"
#include "news/MarkupPrefilter.h"
#include "news/TextBlocks.h"

#include <algorithm>

namespace ArticleExtractor {

namespace {

// Less text than this outside links is no article (an error page, a
// teaser, a page of links).
constexpr int MinArticleLetters = 140;

// The charset a page's own <meta> names, looked for in its first bytes as
// browsers do; empty when none.
QByteArray metaCharset(const QByteArray &page)
{
    const QByteArray head = page.left(8192).toLower();
    qsizetype at = 0;
    while ((at = head.indexOf("<meta", at)) >= 0) {
        const qsizetype end = head.indexOf('>', at);
        const QByteArray tag = head.mid(at, end < 0 ? -1 : end - at);
        at += 5;
        const qsizetype charset = tag.indexOf("charset");
        if (charset < 0)
            continue;
        qsizetype value = charset + 7;
        while (value < tag.size() && (tag[value] == ' ' || tag[value] == '='))
            ++value;
        while (value < tag.size() && (tag[value] == '"' || tag[value] == '\''))
            ++value;
        qsizetype valueEnd = value;
        while (valueEnd < tag.size() && !QByteArray(" \t\n\r\"';/>").contains(tag[valueEnd]))
            ++valueEnd;
        if (valueEnd > value)
            return tag.mid(value, valueEnd - value);
    }
    return {};
}

QString decodePage(const QByteArray &page, const QByteArray &contentType)
{
    // A byte-order mark outweighs every label.
    if (page.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(page.mid(3));
    if (!Cp1250::charsetOf(contentType).isEmpty())
        return Cp1250::decodeBody(page, contentType);
    QByteArray charset = metaCharset(page);
    // A page read as text was decoded already: "utf-16" in it names what it
    // once was, not what these bytes are.
    if (charset.startsWith("utf-16") || charset.startsWith("utf-32"))
        charset = "utf-8";
    if (!charset.isEmpty())
        return Cp1250::decodeBody(page, "text/html; charset=" + charset);
    return Cp1250::decodeUnlabelled(page);
}

QString collapsedText(const GumboNode *element)
{
    TextBlocks::ReadOptions options;
    QString text;
    for (const TextBlock &block : TextBlocks::read(element, options)) {
        for (const TextRun &run : block.runs)
            text += run.text;
        text += u' ';
    }
    return text.simplified();
}

bool isInside(const GumboNode *node, const GumboNode *ancestor)
{
    for (; node; node = node->parent) {
        if (node == ancestor)
            return true;
    }
    return false;
}

// Where `node` stands in document order, as the path of child indexes from
// the root; compared to tell which of two nodes comes first.
std::vector<size_t> positionOf(const GumboNode *node)
{
    std::vector<size_t> path;
    for (; node && node->parent; node = node->parent)
        path.push_back(node->index_within_parent);
    std::reverse(path.begin(), path.end());
    return path;
}

struct Title
{
    QString text;
    bool inMainText = false;
};

// The article's title: its <h1> inside the main text, else the last <h1>
// before the main text (the first after it when none comes before), else
// the page's og:title, else its <title>.
Title findTitle(const HtmlDocument &document, const std::vector<const GumboNode *> &mainText)
{
    std::vector<const GumboNode *> headings;
    HtmlDocument::walk(
        document.body(),
        [&headings](const GumboNode *node) {
            if (node->type != GUMBO_NODE_ELEMENT || TextBlocks::isNeverRead(node))
                return false;
            if (HtmlDocument::isElement(node, GUMBO_TAG_H1)) {
                headings.push_back(node);
                return false;
            }
            return true;
        },
        [](const GumboNode *) {});
    const auto start = positionOf(mainText.front());
    const GumboNode *before = nullptr;
    const GumboNode *after = nullptr;
    for (const GumboNode *heading : headings) {
        const QString text = collapsedText(heading);
        if (text.isEmpty())
            continue;
        for (const GumboNode *block : mainText) {
            if (isInside(heading, block))
                return Title{text, true};
        }
        if (positionOf(heading) < start)
            before = heading;
        else if (!after)
            after = heading;
    }
    if (before || after)
        return Title{collapsedText(before ? before : after), false};

    const GumboNode *head = document.head();
    QString pageTitle;
    if (head) {
        HtmlDocument::walk(
            head,
            [&pageTitle](const GumboNode *node) {
                if (node->type != GUMBO_NODE_ELEMENT)
                    return false;
                const char *property = HtmlDocument::attribute(node, "property");
                const char *content = HtmlDocument::attribute(node, "content");
                if (HtmlDocument::isElement(node, GUMBO_TAG_META) && property && content
                    && qstrcmp(property, "og:title") == 0) {
                    pageTitle = QString::fromUtf8(content).simplified();
                    return false;
                }
                if (HtmlDocument::isElement(node, GUMBO_TAG_TITLE) && pageTitle.isEmpty()
                    && node->v.element.children.length > 0) {
                    const auto *text = static_cast<const GumboNode *>(node->v.element.children.data[0]);
                    if (text->type == GUMBO_NODE_TEXT)
                        pageTitle = QString::fromUtf8(text->v.text.text).simplified();
                    return false;
                }
                return true;
            },
            [](const GumboNode *) {});
    }
    return Title{pageTitle, false};
}

// The address relative links are resolved against: the page's own, or the
// one its <base> names.
QUrl baseOf(const HtmlDocument &document, const QUrl &pageUrl)
{
    const GumboNode *head = document.head();
    if (!head)
        return pageUrl;
    const GumboVector &children = head->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (!HtmlDocument::isElement(child, GUMBO_TAG_BASE))
            continue;
        const char *href = HtmlDocument::attribute(child, "href");
        if (href)
            return pageUrl.resolved(QUrl(QString::fromUtf8(href).trimmed()));
    }
    return pageUrl;
}

int lettersOutsideLinks(const QList<TextBlock> &blocks)
{
    int letters = 0;
    for (const TextBlock &block : blocks) {
        for (const TextRun &run : block.runs) {
            if (run.href.isEmpty())
                letters += int(std::count_if(run.text.cbegin(), run.text.cend(), [](QChar c) { return !c.isSpace(); }));
        }
    }
    return letters;
}

std::optional<ExtractedArticle> extractFrom(const HtmlDocument &document, const QUrl &base, bool useHints)
{
    const ContentScorer scorer(document.body(), useHints);
    const std::vector<const GumboNode *> mainText = scorer.mainText();
    if (mainText.empty())
        return std::nullopt;

    QList<TextBlock> blocks;
    for (const GumboNode *root : mainText) {
        TextBlocks::ReadOptions options;
        options.base = base;
        options.skip = [&scorer, root](const GumboNode *element) {
            return element != root && scorer.isBoilerplate(element);
        };
        // Each reading numbers its lists from 0; the next one's must not be
        // taken for the same lists.
        int nextId = 0;
        for (const TextBlock &block : std::as_const(blocks)) {
            for (const TextContainer &container : block.containers)
                nextId = std::max(nextId, container.id + 1);
        }
        for (TextBlock block : TextBlocks::read(root, options)) {
            for (TextContainer &container : block.containers)
                container.id += nextId;
            blocks.append(std::move(block));
        }
    }
    if (lettersOutsideLinks(blocks) < MinArticleLetters)
        return std::nullopt;

    const Title title = findTitle(document, mainText);
    if (!title.inMainText && !title.text.isEmpty())
        blocks.prepend(TextBlock{1, {}, {TextRun{title.text, false, false, QString()}}});
    return ExtractedArticle{title.text, TextBlocks::toHtml(blocks), TextBlocks::toPlainText(blocks)};
}

} // namespace

std::optional<ExtractedArticle> extract(const QByteArray &page, const QByteArray &contentType, const QUrl &pageUrl)
{
    // What the parser reads: the page as UTF-8 without its scripts, styles
    // and comments. The decoded copies go before the tree is built.
    QByteArray markup;
    {
        const QByteArray utf8 = decodePage(page, contentType).toUtf8();
        markup = MarkupPrefilter::strip(utf8);
    }
    const HtmlDocument document(markup);
    const QUrl base = baseOf(document, pageUrl);
    // Class hints can mislead (a "has-comments" wrapper around everything):
    // without them the score alone decides.
    if (auto article = extractFrom(document, base, true))
        return article;
    return extractFrom(document, base, false);
}

} // namespace ArticleExtractor
