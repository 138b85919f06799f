#include "ResultPageParser.h"

#include "Cp1250.h"
#include "TextLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

void DirectoryEntryLists::clear()
{
    Names.clear();
    Surnames.clear();
    Phones.clear();
    Streets.clear();
    HouseNumbers.clear();
    Cities.clear();
}

void DirectoryEntryLists::append(const QString &name, const QString &surname, const QString &phone,
                                 const QString &street, const QString &houseNumber, const QString &city)
{
    Names.append(name);
    Surnames.append(surname);
    Phones.append(phone);
    Streets.append(street);
    HouseNumbers.append(houseNumber);
    Cities.append(city);
}

bool CutBetween(QStringView text, qsizetype &position, QStringView startMarker, QStringView endMarker,
                QString &piece)
{
    piece.clear();
    const qsizetype size = text.size();
    if (position < 0)
        position = 0;
    if (startMarker.isEmpty() || endMarker.isEmpty() || size - position < 2)
        return false;

    // The first character is dropped before the start marker is looked for.
    const qsizetype start = text.indexOf(startMarker, position + 1);
    if (start < 0) {
        position = size;
        return true;
    }
    const qsizetype pieceStart = start + startMarker.size();
    // The piece takes one character before the end marker is looked for.
    const qsizetype end = pieceStart < size ? text.indexOf(endMarker, pieceStart + 1) : -1;
    if (end < 0) {
        piece = text.mid(pieceStart).toString();
        position = size;
        return false;
    }
    piece = text.mid(pieceStart, end - pieceStart).toString();
    position = end;
    return true;
}

void CutBetween(QString &text, QStringView startMarker, QStringView endMarker, bool &found, QString &piece)
{
    qsizetype position = 0;
    found = CutBetween(QStringView(text), position, startMarker, endMarker, piece);
    text.remove(0, position);
}

namespace ResultPageParser {

namespace {

// One cut loop; `lastRemainder` receives where the text stood after the last
// cut that left some of it, or -1 when none did.
QStringList cutLoopTracked(QStringView text, QStringView startMarker, QStringView endMarker,
                           qsizetype *lastRemainder)
{
    QStringList pieces;
    qsizetype position = 0;
    bool found = true;
    QString piece;
    while (found) {
        found = CutBetween(text, position, startMarker, endMarker, piece);
        pieces.append(piece);
        if (lastRemainder && position < text.size())
            *lastRemainder = position;
    }
    return pieces;
}

// Scans back from the end for the last comma before the final character, as
// the name and place rules do. Returns L (1-based): the comma stands at L - 1
// when L > 1; L == 1 (or 0 for an empty text) means there is none.
qsizetype lastCommaScan(QStringView text)
{
    qsizetype l = text.size();
    while (l > 1 && text.at(l - 2) != u',')
        --l;
    return l;
}

} // namespace

QStringList cutLoop(QStringView text, QStringView startMarker, QStringView endMarker)
{
    return cutLoopTracked(text, startMarker, endMarker, nullptr);
}

QString lineTail(QStringView line)
{
    const qsizetype n = line.size();
    if (n < 2)
        return line.toString();
    // The final character always belongs to the tail.
    const qsizetype bracket = line.lastIndexOf(u'>', n - 2);
    if (bracket < 0)
        return line.toString();
    return line.mid(bracket + 1).toString();
}

QString upperAscii(QStringView text)
{
    QString upper = text.toString();
    QChar *data = upper.data();
    for (qsizetype i = 0, n = upper.size(); i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c >= u'a' && c <= u'z')
            data[i] = QChar(char16_t(c - (u'a' - u'A')));
    }
    return upper;
}

void splitName(QStringView name, QString &surname, QString &givenName)
{
    const qsizetype n = name.size();
    givenName = name.mid(lastCommaScan(name)).toString();
    const qsizetype comma = n > 1 ? name.left(n - 1).indexOf(u',') : -1;
    if (comma >= 0)
        surname = name.left(comma).toString();
    else
        surname = n > 0 ? name.left(n - 1).toString() : QString();
}

void splitAddress(QStringView address, QString &street, QString &houseNumber, QString &place)
{
    const qsizetype l = lastCommaScan(address);
    place = address.mid(l).toString();
    street.clear();
    houseNumber.clear();
    if (l < 2)
        return; // no comma before the final character
    // 1-based: the comma stands at l - 1; the house number is the word before
    // it, never including position 1.
    qsizetype p = l - 2;
    while (p > 1 && address.at(p - 1) != u' ')
        --p;
    const qsizetype numberLength = (l - 2) - p;
    if (numberLength > 0)
        houseNumber = address.mid(p, numberLength).toString();
    if (p > 1)
        street = address.left(p - 1).toString();
}

} // namespace ResultPageParser

namespace {

// The passes below cut pieces out of texts made by joining the pieces of an
// earlier pass. Instead of copying, a text is kept as a list of runs: spans of
// the page text and of a static CR LF. The page text is normalised first
// (every break is CR LF), so a piece never starts inside a break or ends
// between its two characters, and no marker (none holds CR or LF) ever
// straddles two runs. A line therefore always lies within one run.

template <typename Ch>
struct Run
{
    const Ch *data;
    qsizetype size;
};

template <typename Ch>
struct Breaks
{
    static constexpr Ch text[2] = {Ch('\r'), Ch('\n')};
};

// A marker as the passes compare it; `anyCase` when the text it is sought in
// counts as upper-cased in its ASCII letters.
struct Marker
{
    const char *text;
    qsizetype size;
    bool anyCase;
};

constexpr Marker marker(const char *text, bool anyCase)
{
    return Marker{text, qsizetype(std::char_traits<char>::length(text)), anyCase};
}

qsizetype findChar(const char *data, qsizetype size, char c)
{
    const void *at = std::memchr(data, c, size_t(size));
    return at ? static_cast<const char *>(at) - data : -1;
}

qsizetype findChar(const char16_t *data, qsizetype size, char16_t c)
{
    return QStringView(data, size).indexOf(QChar(c));
}

template <typename Ch>
bool sameChar(Ch c, char m, bool anyCase)
{
    const auto unit = static_cast<std::make_unsigned_t<Ch>>(c);
    if (unit == static_cast<unsigned char>(m))
        return true;
    return anyCase && m >= 'A' && m <= 'Z' && unit == static_cast<unsigned char>(m + ('a' - 'A'));
}

// The first marker at or after `from` in one contiguous span, or -1. The
// marker's first character is never a letter.
template <typename Ch>
qsizetype findIn(const Ch *data, qsizetype size, qsizetype from, const Marker &m)
{
    while (from + m.size <= size) {
        const qsizetype k = findChar(data + from, size - from - (m.size - 1), Ch(m.text[0]));
        if (k < 0)
            return -1;
        const qsizetype at = from + k;
        qsizetype j = 1;
        while (j < m.size && sameChar(data[at + j], m.text[j], m.anyCase))
            ++j;
        if (j == m.size)
            return at;
        from = at + 1;
    }
    return -1;
}

template <typename Ch>
class JoinedText
{
public:
    qsizetype size() const { return m_size; }
    const std::vector<Run<Ch>> &runs() const { return m_runs; }

    void append(const Ch *data, qsizetype size)
    {
        if (size <= 0)
            return;
        if (!m_runs.empty() && m_runs.back().data + m_runs.back().size == data) {
            m_runs.back().size += size;
        } else {
            m_runs.push_back({data, size});
            m_starts.push_back(m_size);
        }
        m_size += size;
    }

    void appendBreak() { append(Breaks<Ch>::text, 2); }

    // Appends the characters [from, to) of this text to `target`.
    void appendRange(JoinedText &target, qsizetype from, qsizetype to) const
    {
        for (size_t r = runAt(from); r < m_runs.size() && from < to; ++r) {
            const qsizetype runStart = m_starts[r];
            const qsizetype runEnd = runStart + m_runs[r].size;
            const qsizetype end = std::min(to, runEnd);
            target.append(m_runs[r].data + (from - runStart), end - from);
            from = end;
        }
    }

    // The first marker at or after `from`, or -1.
    qsizetype find(const Marker &m, qsizetype from) const
    {
        if (from >= m_size)
            return -1;
        for (size_t r = runAt(from); r < m_runs.size(); ++r) {
            const qsizetype runStart = m_starts[r];
            const qsizetype at = findIn(m_runs[r].data, m_runs[r].size, std::max(from - runStart, qsizetype(0)), m);
            if (at >= 0)
                return runStart + at;
        }
        return -1;
    }

private:
    size_t runAt(qsizetype position) const
    {
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        return it == m_starts.begin() ? 0 : size_t(it - m_starts.begin() - 1);
    }

    std::vector<Run<Ch>> m_runs;
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
};

// CutBetween on a joined text: the piece as [pieceFrom, pieceTo).
template <typename Ch>
bool cutAt(const JoinedText<Ch> &text, qsizetype &position, const Marker &startMarker, const Marker &endMarker,
           qsizetype &pieceFrom, qsizetype &pieceTo)
{
    pieceFrom = pieceTo = position;
    const qsizetype size = text.size();
    if (size - position < 2)
        return false;
    const qsizetype start = text.find(startMarker, position + 1);
    if (start < 0) {
        position = size;
        return true;
    }
    const qsizetype pieceStart = start + startMarker.size;
    const qsizetype end = pieceStart < size ? text.find(endMarker, pieceStart + 1) : -1;
    pieceFrom = pieceStart;
    pieceTo = end < 0 ? size : end;
    position = end < 0 ? size : end;
    return end >= 0;
}

// The cut loop, handing each piece (empty ones too) to `take` with the
// position the text stands at after the cut.
template <typename Ch, typename Take>
void cutLoopOver(const JoinedText<Ch> &text, const Marker &startMarker, const Marker &endMarker, Take take)
{
    qsizetype position = 0;
    bool found = true;
    while (found) {
        qsizetype from = 0, to = 0;
        found = cutAt(text, position, startMarker, endMarker, from, to);
        take(from, to, position);
    }
}

// Text joined from the pieces of a cut loop, each followed by CR LF.
template <typename Ch>
JoinedText<Ch> joinedPieces(const JoinedText<Ch> &text, const Marker &startMarker, const Marker &endMarker)
{
    JoinedText<Ch> joined;
    cutLoopOver(text, startMarker, endMarker, [&](qsizetype from, qsizetype to, qsizetype) {
        text.appendRange(joined, from, to);
        joined.appendBreak();
    });
    return joined;
}

// Values leave the page text as QStrings: a UTF-16 page as it is, a code page
// 1250 page through a table of its 256 byte values.
struct Cp1250Table
{
    std::array<char16_t, 256> units{};
    bool oneUnitPerByte = false;

    Cp1250Table()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = Cp1250::decode(all);
        if (decoded.size() != 256)
            return;
        for (int b = 0; b < 256; ++b) {
            units[size_t(b)] = decoded.at(b).unicode();
            // Each byte must read alone as it reads in company, and the ASCII
            // bytes the markers are made of as themselves.
            if (Cp1250::decode(all.mid(b, 1)) != decoded.mid(b, 1) || (b < 0x80 && units[size_t(b)] != b))
                return;
        }
        oneUnitPerByte = true;
    }
};

const Cp1250Table &cp1250Table()
{
    static const Cp1250Table table;
    return table;
}

char16_t upperUnit(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

void appendValue(QString &value, const char16_t *data, qsizetype size, bool upper)
{
    const qsizetype at = value.size();
    value.append(QStringView(data, size));
    if (upper) {
        QChar *out = value.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            out[i] = QChar(upperUnit(out[i].unicode()));
    }
}

void appendValue(QString &value, const char *data, qsizetype size, bool upper)
{
    const auto &units = cp1250Table().units;
    const qsizetype at = value.size();
    value.resize(at + size);
    QChar *out = value.data() + at;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[static_cast<unsigned char>(data[i])];
        out[i] = QChar(upper ? upperUnit(c) : c);
    }
}

template <typename Ch>
QString valueOf(const JoinedText<Ch> &text, qsizetype from, qsizetype to, bool upper)
{
    JoinedText<Ch> piece;
    text.appendRange(piece, from, to);
    QString value;
    value.reserve(to - from);
    for (const Run<Ch> &run : piece.runs())
        appendValue(value, run.data, run.size, upper);
    return value;
}

template <typename Ch>
QString valueOf(const Run<Ch> &run, qsizetype from, qsizetype to)
{
    QString value;
    appendValue(value, run.data + from, to - from, true);
    return value;
}

// Walks the lines of a joined text that ends with a break, each as a span.
template <typename Ch>
class LineWalk
{
public:
    explicit LineWalk(const JoinedText<Ch> &text)
        : m_runs(text.runs())
    {
        for (const Run<Ch> &run : m_runs)
            m_count += std::count(run.data, run.data + run.size, Ch('\n'));
        settle();
    }

    qsizetype count() const { return m_count; }

    // Line `index`, no earlier than the line last asked for.
    Run<Ch> line(qsizetype index)
    {
        while (m_index < index)
            next();
        return m_line;
    }

private:
    void settle()
    {
        while (m_run < m_runs.size() && m_offset >= m_runs[m_run].size) {
            ++m_run;
            m_offset = 0;
        }
        if (m_run >= m_runs.size()) {
            m_line = {nullptr, 0};
            return;
        }
        const Run<Ch> &run = m_runs[m_run];
        const qsizetype k = findChar(run.data + m_offset, run.size - m_offset, Ch('\n'));
        if (k >= 0) {
            m_line = {run.data + m_offset, k - 1};
            m_next = {m_run, m_offset + k + 1};
        } else {
            // The line ends with its run; its break opens the next one.
            m_line = {run.data + m_offset, run.size - m_offset};
            m_next = {m_run + 1, 2};
        }
    }

    void next()
    {
        ++m_index;
        m_run = m_next.first;
        m_offset = m_next.second;
        settle();
    }

    const std::vector<Run<Ch>> &m_runs;
    qsizetype m_count = 0;
    qsizetype m_index = 0;
    size_t m_run = 0;
    qsizetype m_offset = 0;
    Run<Ch> m_line{nullptr, 0};
    std::pair<size_t, qsizetype> m_next{0, 0};
};

template <typename Ch>
bool lineContains(const Run<Ch> &line, const Marker &m)
{
    return findIn(line.data, line.size, 0, m) >= 0;
}

// CutBetween once on a copy of the line.
template <typename Ch>
QString firstPieceOf(const Run<Ch> &line, const Marker &startMarker, const Marker &endMarker)
{
    const qsizetype size = line.size;
    if (size < 2)
        return QString();
    const qsizetype start = findIn(line.data, size, 1, startMarker);
    if (start < 0)
        return QString();
    const qsizetype pieceStart = start + startMarker.size;
    const qsizetype end = pieceStart < size ? findIn(line.data, size, pieceStart + 1, endMarker) : -1;
    return valueOf(line, pieceStart, end < 0 ? size : end);
}

template <typename Ch>
QString tailOf(const Run<Ch> &line)
{
    const qsizetype n = line.size;
    qsizetype from = 0;
    if (n >= 2) {
        for (qsizetype k = n - 2; k >= 0; --k) {
            if (line.data[k] == Ch('>')) {
                from = k + 1;
                break;
            }
        }
    }
    return valueOf(line, from, n);
}

const Marker AnchorStart = marker("<A", false);
const Marker AnchorEnd = marker("</a> ", false);
const Marker Quote = marker("\"", false);
const Marker RowStart = marker("<TR>", false);
const Marker RowEnd = marker("</TR>", false);
const Marker CellStart = marker("<TD", true);
const Marker CellEnd = marker("</TD>", true);
const Marker BoldStart = marker("<B>", true);
const Marker BoldEnd = marker("</B>", true);

// The page text must be normalised (TextLines::normalizeBreaks).
template <typename Ch>
void parsePage(const Ch *data, qsizetype size, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    using namespace ResultPageParser;
    pageLinks.clear();
    entries.clear();

    JoinedText<Ch> page;
    page.append(data, size);

    // Anchors; the rows are read after the last complete one.
    JoinedText<Ch> anchors;
    qsizetype lastRemainder = -1;
    cutLoopOver(page, AnchorStart, AnchorEnd, [&](qsizetype from, qsizetype to, qsizetype position) {
        page.appendRange(anchors, from, to);
        anchors.appendBreak();
        if (position < size)
            lastRemainder = position;
    });

    // Link values.
    cutLoopOver(anchors, Quote, Quote, [&](qsizetype from, qsizetype to, qsizetype) {
        pageLinks.append(valueOf(anchors, from, to, false));
    });

    // Row source: the page after the last anchor, or else its table lines.
    JoinedText<Ch> rowSource;
    if (lastRemainder >= 0) {
        rowSource.append(data + lastRemainder, size - lastRemainder);
    } else {
        static const char Table[] = "<TABLE";
        const qsizetype tableSize = qsizetype(sizeof Table) - 1;
        for (qsizetype at = 0; at < size;) {
            const qsizetype k = findChar(data + at, size - at, Ch('\n'));
            const qsizetype end = k < 0 ? size : at + k + 1;
            qsizetype j = 0;
            while (j < tableSize && at + j < end && data[at + j] == Ch(Table[j]))
                ++j;
            if (j == tableSize)
                rowSource.append(data + at, end - at);
            at = end;
        }
    }

    const JoinedText<Ch> rows = joinedPieces(rowSource, RowStart, RowEnd);
    // Cells are cut from the upper-cased rows: the markers from here on match
    // either letter case, and the values kept are upper-cased as they leave.
    const JoinedText<Ch> cells = joinedPieces(rows, CellStart, CellEnd);

    // Triples of name, phone and address, each made an entry as it completes.
    LineWalk<Ch> lines(cells);
    const qsizetype lineCount = lines.count();
    if (lineCount < 3)
        return;
    const qsizetype last = lineCount - 1;
    qsizetype i = 0;
    while (i < last) {
        while (i < last && !lineContains(lines.line(i), BoldStart))
            ++i;
        const QString name = firstPieceOf(lines.line(i), BoldStart, BoldEnd);
        ++i;
        QString phone, address;
        const bool hasPhone = i < last;
        if (hasPhone)
            phone = tailOf(lines.line(i));
        ++i;
        const bool hasAddress = i < last;
        if (hasAddress)
            address = tailOf(lines.line(i));
        i += 2;
        // A triple cut short at the end or a pager row is skipped.
        if (!hasPhone || !hasAddress || phone.contains(QLatin1String("STRANA"))
            || address.contains(QLatin1String("STRANA")))
            continue;
        QString surname, givenName, street, houseNumber, place;
        splitName(name, surname, givenName);
        splitAddress(address, street, houseNumber, place);
        entries.append(givenName, surname, phone, street, houseNumber, place);
    }
}

} // namespace

void ParseResultPage(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    ParseResultPageText(TextLines::join(pageLines), pageLinks, entries);
}

void ParseResultPageText(QString text, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    TextLines::normalizeBreaks(text);
    parsePage(reinterpret_cast<const char16_t *>(text.constData()), text.size(), pageLinks, entries);
}

void ParseCp1250ResultPage(const QByteArray &page, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    if (!cp1250Table().oneUnitPerByte) {
        ParseResultPageText(Cp1250::decode(page), pageLinks, entries);
        return;
    }
    QByteArray text = page; // shared: copied only when a break must be rewritten
    TextLines::normalizeBreaks(text);
    parsePage(text.constData(), text.size(), pageLinks, entries);
}
