#pragma once

#include "base/SerbianText.h"
#include "news/NewsSearchIndex.h"
#include "news/NewsStore.h"
#include "storage/DatabaseBackend.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// A search over the stored news ("b92Vesti"): the items whose title, summary
// or saved article text hold every word of the query, newest first. Words
// are compared as SerbianText folds them (either script finds both, case is
// ignored, and diacritics too when asked); "%", "_" and "\" are letters like
// any other. An empty query finds every item.
namespace NewsSearch {

// A statement with the values to bind to it.
struct Statement
{
    QString sql;
    QList<QPair<QString, QVariant>> values;
};

// A stretch of a text: its first character and its length.
struct TextRange
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange &other) const { return start == other.start && length == other.length; }
};

// The query's words, folded, each once, in the order typed.
QStringList words(const QString &query, SerbianText::Diacritics diacritics);

// The search's statement: the columns of StoredQueries::newsList, the same
// order. `kind` says whether the search table of the database has its index.
// With a `limit`, only the first that many items.
Statement statement(const QString &query, SerbianText::Diacritics diacritics, DatabaseBackend backend,
                    NewsSearchIndex::Kind kind, qsizetype limit = -1);

// How much firstMatches() tries its quick ways before it runs the search.
// The index's findings are counted to tell a rare word from a common one: on
// PostgreSQL each is read to be checked, so few are counted; SQLite's index
// counts them on its own, so up to about as many as a walk of the newest
// items would cost.
struct FirstScreen
{
    qsizetype probed = 100;           // findings counted where each is read
    qsizetype probedFromIndex = 2500; // findings counted where the index alone counts them
    qsizetype walked = 2000;          // the newest items tested one by one for a common word
    // Where each item is read to be tested, the newest this many are tested
    // first; when their matches, in proportion, would not fill the screen
    // by the end of the walk, the rest is not walked.
    qsizetype sampled = 200;
};

// The first `count` items of the search, the same items in the same order as
// statement() lists first, quickly on a large archive: a rare word's few
// items come from the index; a common word's newest items are among the
// newest of all, so those are tested one by one, newest first, until `count`
// match. Whatever neither settles is left to the search itself. The search
// table is not brought up to date here. Throws KursError.
QList<StoredNewsItem> firstMatches(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                                   SerbianText::Diacritics diacritics, NewsSearchIndex::Kind kind, qsizetype count,
                                   const FirstScreen &effort = FirstScreen());

// Brings the search table up to date and runs the search, handing the items
// to `take` one by one until it returns false; with a `limit`, only the first
// that many, found as firstMatches() finds them. Throws KursError.
void forEachMatch(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                  SerbianText::Diacritics diacritics, const std::function<bool(const StoredNewsItem &)> &take,
                  qsizetype limit = -1);

// Where the query's words stand in `text`, in order, overlapping stretches
// joined.
QList<TextRange> matchRanges(const QString &text, const QString &query, SerbianText::Diacritics diacritics);

// `html` (display HTML, as NewsText::toDisplayHtml writes it) with the
// query's words marked in its text. Tags, attributes and entities stay
// whole; a word split by a tag is not marked.
QString highlightHtml(const QString &html, const QString &query, SerbianText::Diacritics diacritics);

} // namespace NewsSearch
