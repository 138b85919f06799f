#include "news/NewsFeed.h"

#include "base/Cp1250.h"
#include "base/KursError.h"
#include "news/PubDate.h"
#include "base/QuotedText.h"

#include <QCoreApplication>
#include <QStringConverter>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

char16_t unitAt(const QByteArray &text, qsizetype i)
{
    return static_cast<unsigned char>(text.at(i));
}

char16_t unitAt(const QString &text, qsizetype i)
{
    return text.at(i).unicode();
}

template <typename Text>
bool startsWithAt(const Text &text, qsizetype pos, const char *what)
{
    for (qsizetype k = 0; what[k] != '\0'; ++k) {
        if (pos + k >= text.size() || unitAt(text, pos + k) != static_cast<char16_t>(what[k]))
            return false;
    }
    return true;
}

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
            const qsizetype end = findFrom(text, pos + 4, "-->");
            if (end < 0)
                return false;
            pos = end + 3;
        } else if (startsWithAt(text, pos, "<!DOCTYPE")) {
            char16_t quote = 0;
            for (pos += 9; pos < text.size(); ++pos) {
                const char16_t c = unitAt(text, pos);
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == u'"' || c == u'\'') {
                    quote = c;
                } else if (c == u'[') {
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
    const qsizetype size = text.size();
    int depth = 0;
    while (pos < size) {
        while (pos < size && unitAt(text, pos) != u'<')
            ++pos;
        if (pos >= size)
            break;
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
                ++attributes;
            } else if (c == u'>') {
                break;
            }
        }
        if (pos >= size)
            return Shape::Fine;
        const bool empty = unitAt(text, pos - 1) == u'/';
        ++pos;
        if (attributes > NewsFeed::MaxAttributes)
            return Shape::TooManyAttributes;
        if (closing) {
            if (depth > 0)
                --depth;
        } else if (!declaration && !empty && ++depth > NewsFeed::MaxDepth) {
            return Shape::TooDeep;
        }
    }
    return Shape::Fine;
}

// Runs `scan` over the document's markup: a UTF-16 or UTF-32 document as its
// characters, any ASCII-compatible one as its bytes (markup is plain ASCII).
template <typename Scan>
auto scanMarkup(const QByteArray &body, Scan scan)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(body, u'<');
    if (encoding && *encoding != QStringConverter::Utf8) {
        QStringDecoder decoder(*encoding);
        const QString text = decoder.decode(body);
        return scan(text);
    }
    return scan(body);
}

// Where the markup starts: after a byte-order mark.
qsizetype markupStart(const QString &text)
{
    return text.startsWith(QChar(0xFEFF)) ? 1 : 0;
}

qsizetype markupStart(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// Whether the document says its own encoding: a byte-order mark, UTF-16 or
// UTF-32 shown by its first "<", or an "encoding" in its XML declaration.
bool declaresEncoding(const QByteArray &body)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(body, u'<');
    if (encoding)
        return true;
    if (!body.startsWith("<?xml"))
        return false;
    const qsizetype end = body.indexOf("?>");
    return end > 0 && body.left(end).contains("encoding");
}

// The document as the XML parser is to read it. One that does not say its
// encoding is UTF-8 to the parser; a body that is no multi-byte UTF-8 is
// read as code page 1250 instead and handed on as UTF-8.
QByteArray readableBody(const QByteArray &body)
{
    const bool ascii = std::all_of(body.cbegin(), body.cend(), [](char c) { return uchar(c) < 0x80; });
    if (ascii || declaresEncoding(body) || Cp1250::isMultiByteUtf8(body))
        return body;
    return Cp1250::decode(body).toUtf8();
}

Shape documentShape(const QByteArray &body)
{
    return scanMarkup(body, [](const auto &text) { return markupShape(text, 0); });
}

// The document as a tree of nodes, read token by token: an element, a text or
// character-data section, a comment, a processing instruction or an entity
// reference. Text that is only whitespace is no node.
enum class Node { None, Element, End, Text, Other };

Node nodeOf(const QXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
        return Node::Element;
    case QXmlStreamReader::EndElement:
        return Node::End;
    case QXmlStreamReader::Characters:
        if (reader.isWhitespace() || reader.text().trimmed().isEmpty())
            return Node::None;
        return Node::Text;
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::ProcessingInstruction:
    case QXmlStreamReader::EntityReference:
        return Node::Other;
    default:
        return Node::None;
    }
}

struct XmlFailure
{
    QString message;
    qint64 line = 0;
    qint64 column = 0;
};

// Reads the whole document once and tells whether it is well-formed, by the
// rules of a document tree built from it: one document type at most, in the
// prolog; no text outside the document element. Nothing is kept.
bool wellFormed(const QByteArray &body, XmlFailure *failure)
{
    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    auto fail = [&](const QString &message) {
        failure->message = message;
        failure->line = reader.lineNumber();
        failure->column = reader.columnNumber();
        return false;
    };

    // The prolog: declaration, comments, processing instructions, one
    // document type.
    bool documentType = false;
    bool inProlog = true;
    while (inProlog && !reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return fail(reader.errorString());
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            break;
        case QXmlStreamReader::DTD:
            if (documentType)
                return fail(QStringLiteral("Multiple DTD sections are not allowed"));
            documentType = true;
            break;
        default:
            inProlog = false;
            break;
        }
    }
    if (inProlog)
        return true;

    int depth = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        switch (reader.tokenType()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return fail(QStringLiteral("Unexpected end element '%1'").arg(reader.name()));
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 0 && nodeOf(reader) == Node::Text)
                return fail(QStringLiteral("Error occurred while processing the element content"));
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            break;
        default:
            return fail(QStringLiteral("Unexpected token"));
        }
        reader.readNext();
    }
    if (reader.hasError())
        return fail(reader.errorString());
    if (depth != 0)
        return fail(QStringLiteral("Tag mismatch"));
    return true;
}

// Reads up to the next node of the current element; Node::End at its end.
Node nextNode(QXmlStreamReader &reader)
{
    while (!reader.atEnd()) {
        reader.readNext();
        const Node node = nodeOf(reader);
        if (node != Node::None)
            return node;
    }
    return Node::End;
}

// The text of a recognised element, the reader on its start: nothing, or a
// single text or character-data node. The reader ends on its end.
QString plainText(QXmlStreamReader &reader, int entryNumber)
{
    const QString name = reader.qualifiedName().toString();
    Node node = nextNode(reader);
    if (node == Node::End)
        return QString();
    QString text;
    if (node == Node::Text) {
        text = reader.text().toString();
        node = nextNode(reader);
    }
    if (node != Node::End) {
        throw KursError(QCoreApplication::translate("NewsFeed", "Element „%1“ u vesti br. %2 ne sadrži samo tekst.")
                            .arg(name, QString::number(entryNumber)));
    }
    return text;
}

} // namespace

bool NewsFeed::declaresEntities(const QByteArray &body)
{
    return scanMarkup(body, [](const auto &text) { return prologDeclaresEntities(text, markupStart(text)); });
}

void NewsFeed::read(const QByteArray &answer, const std::function<void(const NewsItem &)> &onItem, qint64 maxBytes)
{
    if (answer.size() > maxBytes) {
        throw KursError(QCoreApplication::translate("NewsFeed", "Dokument vesti je veći od %1 MB; to nije feed vesti.")
                            .arg(maxBytes / (1024 * 1024)));
    }
    const QByteArray body = readableBody(answer);
    // The XML parser cannot be trusted with recursive entities, and a feed
    // needs none: such a document is refused before it is parsed.
    if (declaresEntities(body)) {
        throw KursError(QCoreApplication::translate("NewsFeed", "Dokument vesti deklariše tip dokumenta sa entitetima; "
                                       "takav dokument se ne učitava."));
    }

    switch (documentShape(body)) {
    case Shape::Fine:
        break;
    case Shape::TooDeep:
        throw KursError(QCoreApplication::translate("NewsFeed", "Dokument vesti je ugnežđen dublje od %1 nivoa; to nije feed vesti.")
                            .arg(MaxDepth));
    case Shape::TooManyAttributes:
        throw KursError(QCoreApplication::translate("NewsFeed", "Oznaka u dokumentu vesti ima više od %1 atributa; to nije feed vesti.")
                            .arg(MaxAttributes));
    }

    // A document that does not read stores nothing: it is read once whole
    // before any item is handed on.
    XmlFailure failure;
    if (!wellFormed(body, &failure)) {
        throw KursError(QCoreApplication::translate("NewsFeed", "Dokument vesti nije ispravan XML (red %1, kolona %2): %3")
                            .arg(QString::number(failure.line), QString::number(failure.column),
                                 QuotedText::excerpt(failure.message)));
    }

    QXmlStreamReader reader(body);
    reader.setNamespaceProcessing(false);
    // The document element, then its first node, which must be the channel.
    while (!reader.atEnd() && reader.tokenType() != QXmlStreamReader::StartElement)
        reader.readNext();
    if (reader.atEnd() || nextNode(reader) != Node::Element)
        throw KursError(QCoreApplication::translate("NewsFeed", "Dokument vesti nema kanal sa vestima."));

    // Before the first date the time is the database's day zero.
    QDate date(1899, 12, 30);
    QTime time(0, 0, 0);
    int entryNumber = 0;
    // The first node is the channel's own title; the walk starts after it.
    Node node = nextNode(reader);
    if (node == Node::Element)
        reader.skipCurrentElement();
    if (node != Node::End)
        node = nextNode(reader);
    for (; node != Node::End; node = nextNode(reader)) {
        if (node != Node::Element)
            continue;
        if (reader.qualifiedName() != QLatin1String("item")) {
            reader.skipCurrentElement();
            continue;
        }
        ++entryNumber;
        NewsItem item;
        bool hasText = false;
        for (Node child = nextNode(reader); child != Node::End; child = nextNode(reader)) {
            if (child != Node::Element)
                continue;
            const QStringView name = reader.qualifiedName();
            if (name == QLatin1String("title")) {
                item.title = plainText(reader, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("link")) {
                item.link = plainText(reader, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("description")) {
                item.description = plainText(reader, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("comments")) {
                item.comments = plainText(reader, entryNumber);
                hasText = true;
            } else if (name == QLatin1String("pubDate")) {
                const QString text = plainText(reader, entryNumber);
                const PublicationTime published = ReadPubDate(text);
                if (!published.isValid()) {
                    throw KursError(QCoreApplication::translate("NewsFeed", "Datum objave „%1“ u vesti br. %2 nije ispravan.")
                                        .arg(QuotedText::excerpt(text), QString::number(entryNumber)));
                }
                date = published.date;
                time = published.time;
            } else {
                reader.skipCurrentElement();
            }
        }
        if (!hasText)
            continue;
        item.pubdate = date;
        item.pubtime = time;
        onItem(item);
    }
}

QList<NewsItem> NewsFeed::parse(const QByteArray &body)
{
    QList<NewsItem> items;
    read(body, [&items](const NewsItem &item) { items.append(item); });
    return items;
}
