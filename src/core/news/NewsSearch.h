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
Statement statement(const QString &query, SerbianText::Diacritics diacritics, DatabaseBackend backend,
                    NewsSearchIndex::Kind kind);

// Brings the search table up to date and runs the search, handing the items
// to `take` one by one until it returns false. Throws KursError.
void forEachMatch(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                  SerbianText::Diacritics diacritics, const std::function<bool(const StoredNewsItem &)> &take);

// Where the query's words stand in `text`, in order, overlapping stretches
// joined.
QList<TextRange> matchRanges(const QString &text, const QString &query, SerbianText::Diacritics diacritics);

// `html` (display HTML, as NewsText::toDisplayHtml writes it) with the
// query's words marked in its text. Tags, attributes and entities stay
// whole; a word split by a tag is not marked.
QString highlightHtml(const QString &html, const QString &query, SerbianText::Diacritics diacritics);

} // namespace NewsSearch
