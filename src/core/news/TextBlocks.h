#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <gumbo.h>

#include <functional>

// The readable text of an HTML tree as a list of blocks, from which both the
// safe display HTML and the plain text are written. Only what the reader
// needs survives the reading: paragraphs, headings, line breaks, bold,
// italics, lists, quotes and links to absolute http(s) addresses. Nothing
// else of the markup (no attribute but a checked link address, no element
// outside that list) can reach the output, so nothing in it can make a
// viewer load a resource or run a script.

// A piece of text in one format. A line break is a "\n" in the text.
struct TextRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    QString href; // empty: no link
};

// A list, list item or quote that blocks stand in; the id tells two
// neighbouring lists apart.
struct TextContainer
{
    enum Kind
    {
        List,
        OrderedList,
        ListItem,
        Quote,
    };
    Kind kind;
    int id;
};

struct TextBlock
{
    int headingLevel = 0; // 0: a paragraph; 1 to 6: a heading
    QList<TextContainer> containers; // outermost first
    QList<TextRun> runs;
};

namespace TextBlocks {

// Whether the reading passes over `element` and everything in it.
using SkipRule = std::function<bool(const GumboNode *element)>;

struct ReadOptions
{
    // Relative link addresses are resolved against it; without it only
    // absolute ones are kept.
    QUrl base;
    // Line breaks in the text count (a text written without markup): a
    // newline breaks the line, an empty line starts a paragraph.
    bool keepLineBreaks = false;
    SkipRule skip;
};

// The blocks of `top` and everything inside it, in document order.
QList<TextBlock> read(const GumboNode *top, const ReadOptions &options);

// Whether `top` holds no element that makes blocks or breaks lines: a text
// written without markup, whose newlines are its only structure.
bool isPlainText(const GumboNode *top);

// The address a link may keep: absolute http or https with a host (after
// resolving against `base`), fully encoded; empty otherwise.
QString safeLink(const QString &href, const QUrl &base);

// Whether `element` and what is inside it never reach the reader: scripts,
// styles, images and other embedded content, forms, and SVG or MathML.
bool isNeverRead(const GumboNode *element);

// Whether `element` is read as part of the text around it (bold, links,
// spans, line breaks ...) rather than as a block of its own.
bool isInline(const GumboNode *element);

QString toHtml(const QList<TextBlock> &blocks);
// Paragraphs and headings separated by an empty line, list items on lines
// of their own starting with "- ".
QString toPlainText(const QList<TextBlock> &blocks);

} // namespace TextBlocks
