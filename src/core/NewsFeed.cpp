/*
 * Reads a news document from raw bytes and hands its entries, one by one and in document order, to
 * a callback. Checks run from cheap to costly: size, entity declarations, then nesting depth and
 * attribute counts, all on the undecoded or merely decoded text, and only then is the XML tree
 * built. The scanning helpers are templates over bytes and QString, so one set of rules serves
 * both 8-bit and wide encodings. The walk over the tree carries the last publication time from
 * entry to entry.
 */
#include "NewsFeed.h"

#include "KursError.h"
#include "PubDate.h"
#include "QuotedText.h"

#include <QDomDocument>
#include <QStringConverter>
#include <QStringDecoder>

namespace {

// The cast keeps bytes above 127 positive: 0xC4 becomes 0x00C4, where a signed char would be
// widened to 0xFFC4.
char16_t unitAt(const QByteArray &text, qsizetype i)
{
    return static_cast<unsigned char>(text.at(i));
}

char16_t unitAt(const QString &text, qsizetype i)
{
    return text.at(i).unicode();
}

// The searched text must be plain ASCII, since each of its chars is compared with one byte or one
// UTF-16 unit. A match cut off by the end of the text counts as no match.
template <typename Text>
bool startsWithAt(const Text &text, qsizetype pos, const char *what)
{
    for (qsizetype k = 0; what[k] != '\0'; ++k) {
        if (pos + k >= text.size() || unitAt(text, pos + k) != static_cast<char16_t>(what[k]))
            return false;
    }
    return true;
}

// Returns where the match begins, not where it ends, so callers add its length to move past it. A
// start beyond the end gives -1.
template <typename Text>
qsizetype findFrom(const Text &text, qsizetype pos, const char *what)
{
    for (qsizetype i = pos; i < text.size(); ++i) {
        if (startsWithAt(text, i, what))
            return i;
    }
    return -1;
}

bool isXmlSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Walks the prolog (declaration, comments, processing instructions, the
// document type) up to the document element. Entities can only be declared
// there, in the document type's internal subset.
template <typename Text>
bool prologDeclaresEntities(const Text &text, qsizetype pos)
{
    while (pos < text.size()) {
        while (pos < text.size() && isXmlSpace(unitAt(text, pos)))
            ++pos;
        if (pos >= text.size() || unitAt(text, pos) != u'<')
            return false; // not XML; the parser says so
        if (startsWithAt(text, pos, "<?")) {
            const qsizetype end = findFrom(text, pos + 2, "?>");
            if (end < 0)
                return false;
            pos = end + 2;
        } else if (startsWithAt(text, pos, "<!--")) {
            // Starting after the four opening characters keeps the dashes of "<!--" from being
            // taken as part of the closing "-->".
            const qsizetype end = findFrom(text, pos + 4, "-->");
            if (end < 0)
                return false;
            pos = end + 3;
        } else if (startsWithAt(text, pos, "<!DOCTYPE")) {
            // Inside quotes, '[' and '>' are ordinary characters of an identifier; without this
            // state, a '>' there would end the document type early and a '[' would look like a
            // subset.
            char16_t quote = 0;
            for (pos += 9; pos < text.size(); ++pos) {
                const char16_t c = unitAt(text, pos);
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'[') {
                    // Any internal subset gives true, even one without an entity declaration; its
                    // content is not examined.
                    return true; // an internal subset
                } else if (c == u'>') {
                    break;
                }
            }
            ++pos;
        } else if (startsWithAt(text, pos, "<!")) {
            return startsWithAt(text, pos, "<!ENTITY");
        } else {
            return false; // the document element
        }
    }
    return false;
}

enum class Shape { Fine, TooDeep, TooManyAttributes };

// One linear pass over the markup that measures element nesting and the
// attributes of each tag. A construct left open ends the pass as Fine: the
// parser then reports the document as not well-formed.
template <typename Text>
Shape markupShape(const Text &text, qsizetype pos)
{
    // Depth counts the elements open at this point. For <a><b/><c></c></a> it goes 1, 1, 2, 1, 0,
    // so the deepest level is 2.
    const qsizetype size = text.size();
    int depth = 0;
    while (pos < size) {
        while (pos < size && unitAt(text, pos) != u'<')
            ++pos;
        if (pos >= size)
            break;
        // Comments, CDATA sections and processing instructions are jumped over whole, because a
        // '<' or '=' inside them is not markup and would distort the counts.
        const char *skipTo = nullptr;
        qsizetype skipFrom = 0;
        if (startsWithAt(text, pos, "<!--")) {
            skipTo = "-->";
            skipFrom = pos + 4;
        } else if (startsWithAt(text, pos, "<![CDATA[")) {
            skipTo = "]]>";
            skipFrom = pos + 9;
        } else if (startsWithAt(text, pos, "<?")) {
            skipTo = "?>";
            skipFrom = pos + 2;
        }
        if (skipTo) {
            const qsizetype end = findFrom(text, skipFrom, skipTo);
            if (end < 0)
                return Shape::Fine;
            pos = end + qsizetype(qstrlen(skipTo));
            continue;
        }

        const bool closing = startsWithAt(text, pos, "</");
        const bool declaration = startsWithAt(text, pos, "<!");
        int attributes = 0;
        char16_t quote = 0;
        for (++pos; pos < size; ++pos) {
            const char16_t c = unitAt(text, pos);
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'=') {
                // Each '=' outside quotes stands for one attribute: a="1" b="x=y" counts as 2. The
                // quote state also keeps a '>' inside a value from ending the tag.
                ++attributes;
            } else if (c == u'>') {
                break;
            }
        }
        if (pos >= size)
            return Shape::Fine;
        // The loop stopped at '>', so the unit before it tells a self-closing tag, which opens no
        // level.
        const bool empty = unitAt(text, pos - 1) == u'/';
        ++pos;
        if (attributes > NewsFeed::MaxAttributes)
            return Shape::TooManyAttributes;
        if (closing) {
            // A surplus closing tag leaves the depth at 0; a negative value would let later
            // elements nest beyond the limit unnoticed.
            if (depth > 0)
                --depth;
        } else if (!declaration && !empty && ++depth > NewsFeed::MaxDepth) {
            return Shape::TooDeep;
        }
    }
    return Shape::Fine;
}

// No byte order mark has to be skipped here, unlike in declaresEntities(): the pass ignores
// everything before the first '<'. When no encoding is detected, the bytes are scanned as they
// are.
Shape documentShape(const QByteArray &body)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(body, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(body);
        return markupShape(text, 0);
    }
    return markupShape(body, 0);
}

// An element without children gives a null string. Otherwise it must hold exactly one text or
// CDATA node; a nested tag, or text next to a CDATA section, throws with the entry's number.
QString plainText(const QDomElement &element, int entryNumber)
{
    const QDomNodeList children = element.childNodes();
    if (children.isEmpty())
        return QString();
    const QDomNode only = children.at(0);
    if (children.size() == 1
        && (only.nodeType() == QDomNode::TextNode || only.nodeType() == QDomNode::CDATASectionNode)) {
        return only.nodeValue();
    }
    throw KursError(QStringLiteral("Element „%1“ u vesti br. %2 ne sadrži samo tekst.")
                        .arg(element.tagName(), QString::number(entryNumber)));
}

} // namespace

bool NewsFeed::declaresEntities(const QByteArray &body)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(body, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        // UTF-16 or UTF-32: look at the characters, not the bytes.
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(body);
        // A mark left at the front is neither space nor '<', and the prolog walk would stop there
        // and return false.
        return prologDeclaresEntities(text, text.startsWith(QChar(0xFEFF)) ? 1 : 0);
    }
    // ASCII-compatible encodings: markup is plain ASCII bytes.
    const qsizetype start = body.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return prologDeclaresEntities(body, start);
}

void NewsFeed::read(const QByteArray &body, const std::function<void(const NewsItem &)> &onItem, qint64 maxBytes)
{
    if (body.size() > maxBytes) {
        throw KursError(QStringLiteral("Dokument vesti je veći od %1 MB; to nije feed vesti.")
                            .arg(maxBytes / (1024 * 1024)));
    }
    // The XML parser cannot be trusted with recursive entities, and a feed
    // needs none: such a document is refused before it is parsed.
    if (declaresEntities(body)) {
        throw KursError(QStringLiteral("Dokument vesti deklariše tip dokumenta sa entitetima; "
                                       "takav dokument se ne učitava."));
    }

    switch (documentShape(body)) {
    case Shape::Fine:
        break;
    case Shape::TooDeep:
        throw KursError(QStringLiteral("Dokument vesti je ugnežđen dublje od %1 nivoa; to nije feed vesti.")
                            .arg(MaxDepth));
    case Shape::TooManyAttributes:
        throw KursError(QStringLiteral("Oznaka u dokumentu vesti ima više od %1 atributa; to nije feed vesti.")
                            .arg(MaxAttributes));
    }

    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (!document.setContent(body, false, &error, &line, &column)) {
        throw KursError(QStringLiteral("Dokument vesti nije ispravan XML (red %1, kolona %2): %3")
                            .arg(QString::number(line), QString::number(column), QuotedText::excerpt(error)));
    }
    // The channel is recognised by position, not by name: the document element's first child must
    // be an element.
    const QDomElement channel = document.documentElement().firstChild().toElement();
    if (channel.isNull())
        throw KursError(QStringLiteral("Dokument vesti nema kanal sa vestima."));

    // Before the first date the time is the database's day zero.
    QDate date(1899, 12, 30);
    // Date and time live outside the loop, so an entry without pubDate takes those of the nearest
    // earlier entry that had one.
    QTime time(0, 0, 0);
    int entryNumber = 0;
    // The first child is the channel's own title; the walk starts after it.
    const QDomNode first = channel.firstChild();
    for (QDomNode node = first.isNull() ? first : first.nextSibling(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement entry = node.toElement();
        if (entry.isNull() || entry.tagName() != QLatin1String("item"))
            continue;
        // Entries that are later skipped for having no text are counted too, so the number in a
        // message is the position among the items walked.
        ++entryNumber;
        NewsItem item;
        bool hasText = false;
        for (QDomNode child = entry.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const QDomElement element = child.toElement();
            if (element.isNull())
                continue;
            const QString name = element.tagName();
            if (name == QLatin1String("title")) {
                item.title = plainText(element, entryNumber);
                // Set even when the element is empty: an entry with just an empty title is still
                // delivered. If an element is repeated, the last one wins.
                hasText = true;
            } else if (name == QLatin1String("link")) {
                item.link = plainText(element, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("description")) {
                item.description = plainText(element, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("comments")) {
                item.comments = plainText(element, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("pubDate")) {
                const QString text = plainText(element, entryNumber);
                const PublicationTime published = ReadPubDate(text);
                // An unreadable date ends the whole read, but entries already passed to onItem
                // stay delivered.
                if (!published.isValid()) {
                    throw KursError(QStringLiteral("Datum objave „%1“ u vesti br. %2 nije ispravan.")
                                        .arg(QuotedText::excerpt(text), QString::number(entryNumber)));
                }
                date = published.date;
                time = published.time;
            }
        }
        // An entry with only a pubDate is not delivered, yet its date has already been taken over
        // for those that follow.
        if (!hasText)
            continue;
        // Assigned after all children are read, so pubDate may stand anywhere within the entry.
        item.pubdate = date;
        item.pubtime = time;
        onItem(item);
    }
}

// All or nothing, unlike read(): when a later entry throws, the items collected so far are lost
// with the local list.
QList<NewsItem> NewsFeed::parse(const QByteArray &body)
{
    QList<NewsItem> items;
    read(body, [&items](const NewsItem &item) { items.append(item); });
    return items;
}
