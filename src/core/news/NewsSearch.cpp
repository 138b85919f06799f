#include "news/NewsSearch.h"

#include "news/NewsStore.h"

#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QRegularExpression>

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
    static const QRegularExpression separators(QStringLiteral("[\\s\\x{0}]+"));
    QStringList found;
    for (const QString &word : query.split(separators, Qt::SkipEmptyParts)) {
        const QString folded = SerbianText::folded(word, diacritics);
        if (!folded.isEmpty() && !found.contains(folded))
            found.append(folded);
    }
    return found;
}

Statement statement(const QString &query, SerbianText::Diacritics diacritics, DatabaseBackend backend,
                    NewsSearchIndex::Kind kind)
{
    const QStringList looked = words(query, SerbianText::Diacritics::Ignore);
    if (looked.isEmpty())
        return {StoredQueries::newsList(NewsTable), {}};
    const bool pg = backend == DatabaseBackend::Postgres;
    // PostgreSQL's LIKE takes the backslash as its escape already.
    const QString like = pg ? QStringLiteral("LIKE %1") : QStringLiteral("LIKE %1 ESCAPE '\\'");
    // SQLite hands FTS5 no LIKE with an ESCAPE: the longest word that the
    // trigram index can look up is asked for by MATCH instead.
    qsizetype matched = -1;
    if (!pg && kind == NewsSearchIndex::Kind::Indexed) {
        const auto longest = std::max_element(looked.cbegin(), looked.cend(),
                                              [](const QString &a, const QString &b) { return a.size() < b.size(); });
        if (longest->size() >= IndexedLength)
            matched = longest - looked.cbegin();
    }
    Statement result;
    QStringList found;   // conditions on the text without diacritics
    QStringList checked; // conditions on the text with them
    if (matched >= 0) {
        found << QStringLiteral("p.\"KursVestiPretraga\" MATCH :trazi");
        result.values.append({QStringLiteral(":trazi"), phrase(looked.at(matched))});
    }
    // Every word is looked up without its diacritics, where the index is;
    // with "bez kvačica" off it must also stand in the text with them.
    for (qsizetype k = 0; k < looked.size(); ++k) {
        if (k == matched)
            continue;
        const QString placeholder = QStringLiteral(":bez%1").arg(k);
        found << QStringLiteral("p.\"SveBezKvacica\" ") + like.arg(placeholder);
        result.values.append({placeholder, containsPattern(looked.at(k))});
    }
    if (diacritics == SerbianText::Diacritics::Keep) {
        const QStringList kept = words(query, SerbianText::Diacritics::Keep);
        for (qsizetype k = 0; k < kept.size(); ++k) {
            const QString placeholder = QStringLiteral(":sa%1").arg(k);
            checked << QStringLiteral("p.\"Sve\" ") + like.arg(placeholder);
            result.values.append({placeholder, containsPattern(kept.at(k))});
        }
    }
    const QString columns = QStringLiteral("b.\"Id\", b.\"title\", b.\"pubdate\", b.\"description\", b.\"pubtime\","
                                           " b.\"link\", b.\"comments\"");
    const QString order = QStringLiteral(" ORDER BY b.\"pubdate\" DESC, b.\"pubtime\" DESC, b.\"Id\" DESC");
    if (pg && !checked.isEmpty()) {
        // PostgreSQL's planner may judge the two kinds of condition together
        // worth a scan of every text; the items the index finds come first,
        // on their own, and only they are checked with diacritics.
        result.sql = QStringLiteral("WITH nadjeno AS MATERIALIZED (SELECT p.\"Id\" FROM \"KursVestiPretraga\" p WHERE %1)"
                                    " SELECT %2 FROM nadjeno n JOIN \"KursVestiPretraga\" p ON p.\"Id\" = n.\"Id\""
                                    " JOIN \"b92Vesti\" b ON b.\"Id\" = n.\"Id\" WHERE %3")
                         .arg(found.join(QStringLiteral(" AND ")), columns, checked.join(QStringLiteral(" AND ")))
            + order;
    } else {
        result.sql = QStringLiteral("SELECT %1 FROM \"KursVestiPretraga\" p JOIN \"b92Vesti\" b ON b.\"Id\" = %2"
                                    " WHERE %3")
                         .arg(columns, NewsSearchIndex::rowIdOf(QStringLiteral("p"), backend),
                              (found + checked).join(QStringLiteral(" AND ")))
            + order;
    }
    return result;
}

void forEachMatch(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
                  SerbianText::Diacritics diacritics, const std::function<bool(const StoredNewsItem &)> &take)
{
    NewsSearchIndex::catchUp(db, backend);
    const Statement search = statement(query, diacritics, backend, NewsSearchIndex::kind(db, backend));
    SqlStatement select(db, search.sql);
    for (const auto &value : search.values)
        select.bind(value.first, value.second);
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
