#include "news/NewsSearch.h"

#include "news/NewsStore.h"

#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <algorithm>

namespace NewsSearch {

namespace {

// The fewest letters in a row that the trigram index can look up.
constexpr qsizetype IndexedLength = 3;

const QString NewsTable = QStringLiteral("b92Vesti");
const QString MarkStart = QStringLiteral("<span style=\"background-color: #ffff00\">");
const QString MarkEnd = QStringLiteral("</span>");

// A LIKE pattern that finds `word` anywhere, its wildcards and the escape
// character taken as themselves.
QString containsPattern(const QString &word)
{
    QString escaped;
    escaped.reserve(word.size() + 8);
    for (const QChar c : word) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return u'%' + escaped + u'%';
}

// An FTS5 phrase that holds `word` as it is.
QString phrase(const QString &word)
{
    QString quoted = word;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The pieces a text is matched in, each folded: a character (a surrogate
// pair whole), or in HTML an entity.
struct Unit
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text; // what the piece stands for
};

// The stretches of `units` whose folded text holds one of `folded`, in
// units, overlapping ones joined.
QList<TextRange> unitRanges(const QList<Unit> &units, const QStringList &folded, SerbianText::Diacritics diacritics)
{
    QString text;
    QList<qsizetype> unitOf; // the unit of every folded character
    for (qsizetype k = 0; k < units.size(); ++k) {
        const QString piece = SerbianText::folded(units.at(k).text, diacritics);
        text += piece;
        for (qsizetype c = 0; c < piece.size(); ++c)
            unitOf.append(k);
    }
    QList<TextRange> found;
    for (const QString &word : folded) {
        if (word.isEmpty())
            continue;
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            const qsizetype first = unitOf.at(at);
            const qsizetype last = unitOf.at(at + word.size() - 1);
            found.append({first, last - first + 1});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const TextRange &a, const TextRange &b) { return a.start < b.start; });
    QList<TextRange> joined;
    for (const TextRange &range : std::as_const(found)) {
        if (!joined.isEmpty() && range.start <= joined.last().start + joined.last().length) {
            TextRange &last = joined.last();
            last.length = std::max(last.start + last.length, range.start + range.length) - last.start;
        } else {
            joined.append(range);
        }
    }
    return joined;
}

QList<Unit> characterUnits(const QString &text, qsizetype from, qsizetype to)
{
    QList<Unit> units;
    for (qsizetype k = from; k < to;) {
        const qsizetype length = text.at(k).isHighSurrogate() && k + 1 < to && text.at(k + 1).isLowSurrogate() ? 2 : 1;
        units.append({k, length, text.mid(k, length)});
        k += length;
    }
    return units;
}

// The character an entity stands for, or a null string when it is not one
// that display HTML writes.
QString entityText(QStringView entity)
{
    static const QPair<const char *, char16_t> Named[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'},
    };
    if (entity.startsWith(u'#')) {
        bool ok = false;
        const uint code = entity.startsWith(u"#x") || entity.startsWith(u"#X") ? entity.mid(2).toUInt(&ok, 16)
                                                                               : entity.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF)
            return QString();
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    for (const auto &named : Named) {
        if (entity == QLatin1String(named.first))
            return QString(QChar(named.second));
    }
    return QString();
}

// The pieces of a text node of HTML, entities decoded.
QList<Unit> htmlUnits(const QString &html, qsizetype from, qsizetype to)
{
    QList<Unit> units;
    for (qsizetype k = from; k < to;) {
        if (html.at(k) == u'&') {
            const qsizetype end = html.indexOf(u';', k);
            if (end > k + 1 && end < to && end - k <= 12) {
                const QString decoded = entityText(QStringView(html).mid(k + 1, end - k - 1));
                if (!decoded.isNull()) {
                    units.append({k, end - k + 1, decoded});
                    k = end + 1;
                    continue;
                }
            }
        }
        const qsizetype length =
            html.at(k).isHighSurrogate() && k + 1 < to && html.at(k + 1).isLowSurrogate() ? 2 : 1;
        units.append({k, length, html.mid(k, length)});
        k += length;
    }
    return units;
}

void markTextNode(QString &out, const QString &html, qsizetype from, qsizetype to, const QStringList &folded,
                  SerbianText::Diacritics diacritics)
{
    const QList<Unit> units = htmlUnits(html, from, to);
    qsizetype written = from;
    for (const TextRange &range : unitRanges(units, folded, diacritics)) {
        const qsizetype start = units.at(range.start).start;
        const Unit &last = units.at(range.start + range.length - 1);
        const qsizetype end = last.start + last.length;
        out += QStringView(html).mid(written, start - written);
        out += MarkStart;
        out += QStringView(html).mid(start, end - start);
        out += MarkEnd;
        written = end;
    }
    out += QStringView(html).mid(written, to - written);
}

} // namespace

QStringList words(const QString &query, SerbianText::Diacritics diacritics)
{
    // Words lie between white space and NUL characters. Split by hand: the
    // news view opens with an empty query at every start, and a regular
    // expression would be compiled for it.
    QStringList found;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= query.size(); ++i) {
        if (i < query.size() && !query.at(i).isSpace() && !query.at(i).isNull())
            continue;
        if (i > start) {
            const QString folded = SerbianText::folded(query.mid(start, i - start), diacritics);
            if (!folded.isEmpty() && !found.contains(folded))
                found.append(folded);
        }
        start = i + 1;
    }
    return found;
}

namespace {

const QString Columns = QStringLiteral("b.\"Id\", b.\"title\", b.\"pubdate\", b.\"description\", b.\"pubtime\","
                                       " b.\"link\", b.\"comments\"");
const QString NewestFirst = QStringLiteral(" ORDER BY b.\"pubdate\" DESC, b.\"pubtime\" DESC, b.\"Id\" DESC");

// The conditions a search row must meet, on the search table aliased "p".
struct Conditions
{
    QStringList found;   // on the text without diacritics
    QStringList checked; // on the text with them
    QList<QPair<QString, QVariant>> values;
    bool empty() const { return found.isEmpty() && checked.isEmpty(); }
};

// `indexed`: SQLite may look the longest word up by MATCH. A row-by-row test
// leaves it out: MATCH would run the word's whole lookup for every row.
Conditions conditions(const QString &query, SerbianText::Diacritics diacritics, DatabaseBackend backend, bool indexed)
{
    Conditions result;
    const QStringList looked = words(query, SerbianText::Diacritics::Ignore);
    if (looked.isEmpty())
        return result;
    const bool pg = backend == DatabaseBackend::Postgres;
    // PostgreSQL's LIKE takes the backslash as its escape already.
    const QString like = pg ? QStringLiteral("LIKE %1") : QStringLiteral("LIKE %1 ESCAPE '\\'");
    // SQLite hands FTS5 no LIKE with an ESCAPE: the longest word that the
    // trigram index can look up is asked for by MATCH instead.
    qsizetype matched = -1;
    if (!pg && indexed) {
        const auto longest = std::max_element(looked.cbegin(), looked.cend(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        if (longest->size() >= IndexedLength)
            matched = longest - looked.cbegin();
    }
    if (matched >= 0) {
        result.found << QStringLiteral("p.\"KursVestiPretraga\" MATCH :trazi");
        result.values.append({QStringLiteral(":trazi"), phrase(looked.at(matched))});
    }
    // Every word is looked up without its diacritics, where the index is;
    // with "bez kvačica" off it must also stand in the text with them.
    for (qsizetype k = 0; k < looked.size(); ++k) {
        if (k == matched)
            continue;
        const QString placeholder = QStringLiteral(":bez%1").arg(k);
        result.found << QStringLiteral("p.\"SveBezKvacica\" ") + like.arg(placeholder);
        result.values.append({placeholder, containsPattern(looked.at(k))});
    }
    if (diacritics == SerbianText::Diacritics::Keep) {
        const QStringList kept = words(query, SerbianText::Diacritics::Keep);
        for (qsizetype k = 0; k < kept.size(); ++k) {
            const QString placeholder = QStringLiteral(":sa%1").arg(k);
            result.checked << QStringLiteral("p.\"Sve\" ") + like.arg(placeholder);
            result.values.append({placeholder, containsPattern(kept.at(k))});
        }
    }
    return result;
}

// Whether the index can look the query up: some word is long enough.
bool indexCanLookUp(const QString &query)
{
    const QStringList looked = words(query, SerbianText::Diacritics::Ignore);
    return std::any_of(looked.cbegin(), looked.cend(), [](const QString &word) { return word.size() >= IndexedLength; });
}

SqlStatement prepared(const QSqlDatabase &db, const Statement &statement)
{
    SqlStatement select(db, statement.sql);
    for (const auto &value : statement.values)
        select.bind(value.first, value.second);
    return select;
}

QList<StoredNewsItem> readAll(SqlStatement &select)
{
    QList<StoredNewsItem> items;
    NewsStore::forEachRow(select, [&items](const StoredNewsItem &item) {
        items.append(item);
        return true;
    });
    return items;
}

// How many search rows the index hands over for the query, counted up to
// `cap`. The search reads the text of each to check it, so a count below
// `cap` means the search itself is quick.
qsizetype indexedCandidates(const QSqlDatabase &db, DatabaseBackend backend, const QString &query, qsizetype cap)
{
    const Conditions where = conditions(query, SerbianText::Diacritics::Ignore, backend, true);
    Statement probe;
    if (backend == DatabaseBackend::Postgres) {
        probe.values = where.values;
        probe.sql = where.found.join(QStringLiteral(" AND "));
    } else {
        // FTS5 answers MATCH (the first condition) from its index alone; the
        // other words would each cost a read of the text.
        probe.values.append(where.values.first());
        probe.sql = where.found.first();
    }
    probe.sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM \"KursVestiPretraga\" p WHERE %1 LIMIT %2) x")
                    .arg(probe.sql)
                    .arg(cap);
    SqlStatement select = prepared(db, probe);
    select.exec();
    const qsizetype count = select.next() ? select.value(0).toLongLong() : 0;
    select.throwIfReadFailed();
    return count;
}

// The newest items, at most `walked` of them, tested one by one, newest
// first; the matches among them, up to `count`. When fewer than `count`
// come back and the walk did not reach the end of the news (or gave up
// early), an older item may still match: the caller then asks the whole
// search.
struct Walk
{
    QList<StoredNewsItem> items;
    bool complete = false; // the items are the first `count` matches
};

Walk walkNewest(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                SerbianText::Diacritics diacritics, qsizetype count, qsizetype walked, qsizetype sampledFirst)
{
    const Conditions where = conditions(query, diacritics, backend, false);
    const QString test = (where.found + where.checked).join(QStringLiteral(" AND "));
    Walk walk;
    if (backend == DatabaseBackend::Postgres) {
        // The newest items from `offset` on, at most `length` of them, and
        // the first `wanted` matches among them. The planner takes the text
        // conditions for rare (the texts are too long for its statistics)
        // and would join the index's whole finding to the walked items; the
        // lateral lookup by "Id" keeps it testing each walked item in turn,
        // stopping at the count.
        const auto stretch = [&](qsizetype offset, qsizetype length, qsizetype wanted) {
            Statement statement{QStringLiteral("SELECT %1 FROM (SELECT \"Id\", \"title\", \"pubdate\", \"description\","
                                               " \"pubtime\", \"link\", \"comments\" FROM \"b92Vesti\""
                                               " ORDER BY \"pubdate\" DESC, \"pubtime\" DESC, \"Id\" DESC"
                                               " LIMIT %2 OFFSET %3) b"
                                               " CROSS JOIN LATERAL (SELECT 1 FROM \"KursVestiPretraga\" p"
                                               " WHERE p.\"Id\" = b.\"Id\" AND %4 LIMIT 1) m")
                                    .arg(Columns)
                                    .arg(length)
                                    .arg(offset)
                                    .arg(test)
                                    + NewestFirst + QStringLiteral(" LIMIT %1").arg(wanted),
                                where.values};
            SqlStatement select = prepared(db, statement);
            select.exec();
            return readAll(select);
        };
        // Each walked item is read from disk to be tested: a word that the
        // newest items show too rare to fill the screen by the end of the
        // walk is left to the search at once.
        const qsizetype sampled = std::min(sampledFirst, walked);
        walk.items = stretch(0, sampled, count);
        qsizetype tested = sampled;
        if (walk.items.size() < count && sampled < walked && walk.items.size() * walked >= count * sampled) {
            walk.items += stretch(sampled, walked - sampled, count - walk.items.size());
            tested = walked;
        }
        walk.complete = walk.items.size() >= count;
        if (!walk.complete) {
            // Fewer items than tested: every item was.
            SqlStatement items(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM \"b92Vesti\" LIMIT %1) x")
                                       .arg(tested));
            items.exec();
            walk.complete = items.next() && items.value(0).toLongLong() < tested;
            items.throwIfReadFailed();
        }
        return walk;
    }
    // SQLite hands the rows over as it finds them: every walked item comes
    // back with the test's outcome, and reading stops at the count.
    Statement statement{QStringLiteral("SELECT %1, (%2) FROM \"b92Vesti\" b CROSS JOIN \"KursVestiPretraga\" p"
                                       " ON p.rowid = b.\"Id\"")
                                .arg(Columns, test)
                            + NewestFirst + QStringLiteral(" LIMIT %1").arg(walked),
                        where.values};
    SqlStatement select = prepared(db, statement);
    select.exec();
    const int matchColumn = StoredQueries::NewsComments + 1;
    qsizetype seen = 0;
    NewsStore::forEachRow(select, [&](const StoredNewsItem &item) {
        ++seen;
        if (select.value(matchColumn).toBool())
            walk.items.append(item);
        return walk.items.size() < count;
    });
    // An item not folded yet has no search row and is not walked; the
    // search finds it no more than the walk does.
    walk.complete = walk.items.size() >= count || seen < walked;
    return walk;
}

} // namespace

Statement statement(const QString &query, SerbianText::Diacritics diacritics, DatabaseBackend backend,
                    NewsSearchIndex::Kind kind, qsizetype limit)
{
    const QString limited = limit >= 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString();
    const Conditions where = conditions(query, diacritics, backend, kind == NewsSearchIndex::Kind::Indexed);
    if (where.empty())
        return {StoredQueries::newsList(NewsTable) + limited, {}};
    const bool pg = backend == DatabaseBackend::Postgres;
    Statement result;
    result.values = where.values;
    if (pg && !where.checked.isEmpty()) {
        // PostgreSQL's planner may judge the two kinds of condition together
        // worth a scan of every text; the items the index finds come first,
        // on their own, and only they are checked with diacritics.
        result.sql = QStringLiteral("WITH nadjeno AS MATERIALIZED (SELECT p.\"Id\" FROM \"KursVestiPretraga\" p WHERE %1)"
                                    " SELECT %2 FROM nadjeno n JOIN \"KursVestiPretraga\" p ON p.\"Id\" = n.\"Id\""
                                    " JOIN \"b92Vesti\" b ON b.\"Id\" = n.\"Id\" WHERE %3")
                         .arg(where.found.join(QStringLiteral(" AND ")), Columns,
                              where.checked.join(QStringLiteral(" AND ")))
            + NewestFirst + limited;
    } else {
        result.sql = QStringLiteral("SELECT %1 FROM \"KursVestiPretraga\" p JOIN \"b92Vesti\" b ON b.\"Id\" = %2"
                                    " WHERE %3")
                         .arg(Columns, NewsSearchIndex::rowIdOf(QStringLiteral("p"), backend),
                              (where.found + where.checked).join(QStringLiteral(" AND ")))
            + NewestFirst + limited;
    }
    return result;
}

QList<StoredNewsItem> firstMatches(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                                   SerbianText::Diacritics diacritics, NewsSearchIndex::Kind kind, qsizetype count,
                                   const FirstScreen &effort)
{
    if (count <= 0)
        return {};
    if (!words(query, SerbianText::Diacritics::Ignore).isEmpty()) {
        // A rare word: the index finds its few items at once.
        const bool indexed = kind == NewsSearchIndex::Kind::Indexed && indexCanLookUp(query);
        const qsizetype probed = backend == DatabaseBackend::Postgres ? effort.probed : effort.probedFromIndex;
        if (!indexed || indexedCandidates(db, backend, query, probed) >= probed) {
            // A common one (or one the index cannot look up): its newest
            // items are among the newest of all.
            Walk walk = walkNewest(db, backend, query, diacritics, count, effort.walked, effort.sampled);
            if (walk.complete)
                return walk.items;
        }
    }
    SqlStatement select = prepared(db, statement(query, diacritics, backend, kind, count));
    select.exec();
    return readAll(select);
}

void forEachMatch(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                  SerbianText::Diacritics diacritics, const std::function<bool(const StoredNewsItem &)> &take,
                  qsizetype limit)
{
    NewsSearchIndex::catchUp(db, backend);
    const NewsSearchIndex::Kind kind = NewsSearchIndex::kind(db, backend);
    if (limit >= 0) {
        for (const StoredNewsItem &item : firstMatches(db, backend, query, diacritics, kind, limit)) {
            if (!take(item))
                return;
        }
        return;
    }
    SqlStatement select = prepared(db, statement(query, diacritics, backend, kind));
    select.exec();
    NewsStore::forEachRow(select, take);
}

QList<TextRange> matchRanges(const QString &text, const QString &query, SerbianText::Diacritics diacritics)
{
    const QStringList folded = words(query, diacritics);
    if (folded.isEmpty())
        return {};
    const QList<Unit> units = characterUnits(text, 0, text.size());
    QList<TextRange> ranges;
    for (const TextRange &range : unitRanges(units, folded, diacritics)) {
        const Unit &first = units.at(range.start);
        const Unit &last = units.at(range.start + range.length - 1);
        ranges.append({first.start, last.start + last.length - first.start});
    }
    return ranges;
}

QString highlightHtml(const QString &html, const QString &query, SerbianText::Diacritics diacritics)
{
    const QStringList folded = words(query, diacritics);
    if (folded.isEmpty())
        return html;
    QString out;
    out.reserve(html.size() + 256);
    qsizetype k = 0;
    while (k < html.size()) {
        if (html.at(k) == u'<') {
            // A tag, a comment or a declaration is copied whole.
            const bool comment = QStringView(html).mid(k).startsWith(u"<!--");
            const qsizetype close = comment ? html.indexOf(QLatin1String("-->"), k + 4) : html.indexOf(u'>', k);
            const qsizetype end = close < 0 ? -1 : close + (comment ? 2 : 0);
            const qsizetype stop = end < k ? html.size() : end + 1;
            out += QStringView(html).mid(k, stop - k);
            k = stop;
            continue;
        }
        qsizetype end = html.indexOf(u'<', k);
        if (end < 0)
            end = html.size();
        markTextNode(out, html, k, end, folded, diacritics);
        k = end;
    }
    return out;
}

} // namespace NewsSearch
