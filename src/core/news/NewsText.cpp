/*
 * Turns stored HTML into display HTML or plain text. Both ways share blocksOf, which strips and
 * parses the markup and reads it into text blocks; only the final writer differs. Blank input
 * gives no blocks and so an empty text.
 */
#include "news/NewsText.h"

#include "news/HtmlDocument.h"
#include "news/MarkupPrefilter.h"
#include "news/TextBlocks.h"

namespace NewsText {

namespace {

QList<TextBlock> blocksOf(const QString &html)
{
    if (html.trimmed().isEmpty())
        return {};
    const HtmlDocument document(MarkupPrefilter::strip(html.toUtf8()));
    TextBlocks::ReadOptions options;
    // A summary written without markup keeps its lines.
    options.keepLineBreaks = TextBlocks::isPlainText(document.body());
    return TextBlocks::read(document.body(), options);
}

} // namespace

QString toDisplayHtml(const QString &html)
{
    return TextBlocks::toHtml(blocksOf(html));
}

QString toPlainText(const QString &html)
{
    return TextBlocks::toPlainText(blocksOf(html));
}

} // namespace NewsText
