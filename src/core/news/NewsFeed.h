#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <functional>

// One news entry of a feed, as it goes into a news table.
struct NewsItem
{
    QString title;
    QString link;
    QString description;
    QString comments;
    QDate pubdate;
    QTime pubtime;
};

// Reads an RSS 2.0 feed body. The channel is the document element's first
// child; its children from the second one on are walked, and those named
// "item" are the news entries. In an entry "title", "link", "description",
// "comments" and "pubDate" are read (exact names); each must hold plain text
// only. An entry without any of the four texts is not a news item, but its
// date still counts: an entry without "pubDate" takes the date and time of
// the entry before it (30 December 1899, 00:00:00 before the first one).
//
// The document is read in the encoding it declares (a byte-order mark or the
// XML declaration's "encoding"); one that declares none is UTF-8 when its
// bytes are multi-byte UTF-8 and code page 1250 otherwise.
//
// Every failure is a KursError with a Serbian sentence: a body larger than
// MaxBytes, a document that declares a document type with an internal subset
// or entities, or one nested deeper than MaxDepth or with a tag of more than
// MaxAttributes attributes (all refused before parsing), a body that is not well-formed XML
// (with its line and column; a NUL, as a byte or as "&#0;", is no XML
// character, so it stops the feed with that message and never ends it
// silently), a document without a channel, an element with markup inside, a
// date that does not read. Outside text in a message (the date, the parser's
// own message, which may quote the body) is cut by QuotedText::excerpt.
class NewsFeed
{
public:
    // Far larger than any news feed.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    // A feed is a few levels deep and its tags carry a handful of attributes.
    // The XML parser slows down with the square of either and runs out of
    // stack on deep nesting, so documents beyond these are refused unparsed.
    static constexpr int MaxDepth = 64;
    static constexpr int MaxAttributes = 256;

    // Hands each news item to onItem in feed order. A failure in an entry is
    // thrown after the items before it have been handed on. A body larger
    // than maxBytes is refused unread.
    static void read(const QByteArray &body, const std::function<void(const NewsItem &)> &onItem,
                     qint64 maxBytes = MaxBytes);

    // All items of the feed; throws on any failure.
    static QList<NewsItem> parse(const QByteArray &body);

    // Whether the document's prolog declares a document type with an
    // internal subset or any entity.
    static bool declaresEntities(const QByteArray &body);
};
