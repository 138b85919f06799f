#include "directory/ResultPageParser.h"

#include "base/Cp1250.h"
#include "base/TextLines.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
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

void DirectoryEntryLists::append(QString name, QString surname, QString phone, QString street, QString houseNumber,
                                 QString city)
{
    Names.append(std::move(name));
    Surnames.append(std::move(surname));
    Phones.append(std::move(phone));
    Streets.append(std::move(street));
    HouseNumbers.append(std::move(houseNumber));
    Cities.append(std::move(city));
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

// Scans back from the end for the last comma before the final character, as
// the name and place rules do. Returns L (1-based): the comma stands at L - 1
// when L > 1; L == 1 (or 0 for an empty text) means there is none.
template <typename Ch>
qsizetype lastCommaScan(const Ch *text, qsizetype size)
{
    qsizetype l = size;
    while (l > 1 && text[l - 2] != Ch(','))
        --l;
    return l;
}

// Where the parts of a name or an address stand, [from, to) each; the
// rules look only at commas and spaces, so they apply alike to a value
// before and after upper-casing, in any code unit.
struct TextRange
{
    qsizetype from = 0;
    qsizetype to = 0;
};

template <typename Ch>
void nameParts(const Ch *name, qsizetype n, TextRange &surname, TextRange &givenName)
{
    givenName = {lastCommaScan(name, n), n};
    // The surname runs to the first comma before the final character, or
    // without one to that character.
    qsizetype comma = -1;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        if (name[k] == Ch(',')) {
            comma = k;
            break;
        }
    }
    surname = {0, comma >= 0 ? comma : std::max(n - 1, qsizetype(0))};
}

template <typename Ch>
void addressParts(const Ch *address, qsizetype n, TextRange &street, TextRange &houseNumber, TextRange &place)
{
    const qsizetype l = lastCommaScan(address, n);
    place = {l, n};
    street = houseNumber = {0, 0};
    if (l < 2)
        return; // no comma before the final character
    // 1-based: the comma stands at l - 1; the house number is the word before
    // it, never including position 1.
    qsizetype p = l - 2;
    while (p > 1 && address[p - 1] != Ch(' '))
        --p;
    if ((l - 2) - p > 0)
        houseNumber = {p, l - 2};
    if (p > 1)
        street = {0, p - 1};
}

} // namespace

} // namespace ResultPageParser

namespace {

// The page is read in one pass per marker pair, each pass a cut loop whose
// pieces, joined by CR LF, are the text of the next pass. Rather than joining
// them, every pass hands its pieces on to the next one as they are found:
// spans of the page text, the breaks that join them, and the end of each
// piece. Nothing of the page is copied but the values kept. The page text is
// normalised first (every break is CR LF), so a piece never starts inside a
// break or ends between its two characters, no marker (none holds CR or LF)
// ever straddles two spans, and a line always lies within one span.

template <typename Ch>
struct Span
{
    const Ch *data;
    qsizetype size;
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

// Receives the text of one pass: spans, the CR LF breaks between them, the
// end of each piece (which is a break to every pass but the last), and the end.
template <typename Ch>
class PassInput
{
public:
    virtual ~PassInput() = default;
    virtual void text(const Ch *data, qsizetype size) = 0;
    virtual void lineBreak() = 0;
    virtual void pieceEnd() { lineBreak(); }
    virtual void finish() = 0;
};

// CutBetween's loop over a text that arrives in parts, handing each piece
// (empty ones too) on as it is cut.
template <typename Ch>
class CutPass final : public PassInput<Ch>
{
public:
    CutPass(const Marker &startMarker, const Marker &endMarker, PassInput<Ch> &next)
        : m_start(startMarker)
        , m_end(endMarker)
        , m_next(next)
    {
    }

    // Where the text stood after the last cut that left some of it, or -1.
    qsizetype lastCutPosition() const { return m_lastCut; }

    void text(const Ch *data, qsizetype size) override
    {
        qsizetype at = 0;
        while (at < size) {
            if (m_inPiece) {
                const qsizetype end = findIn(data, size, std::max(at, m_endFrom - m_size), m_end);
                if (end < 0) {
                    m_next.text(data + at, size - at);
                    break;
                }
                if (end > at)
                    m_next.text(data + at, end - at);
                m_next.pieceEnd();
                m_inPiece = false;
                // The end marker stays in the text; the next start marker is
                // sought from its second character on.
                m_position = m_lastCut = m_size + end;
                m_startFrom = m_position + 1;
                at = end;
            } else {
                const qsizetype start = findIn(data, size, std::max(at, m_startFrom - m_size), m_start);
                if (start < 0)
                    break;
                m_inPiece = true;
                at = start + m_start.size;
                // The piece takes one character before its end is sought.
                m_endFrom = m_size + at + 1;
            }
        }
        m_size += size;
    }

    void lineBreak() override
    {
        if (m_inPiece)
            m_next.lineBreak();
        m_size += 2;
    }

    void finish() override
    {
        if (m_inPiece) {
            m_next.pieceEnd(); // a start without an end: the rest is the last piece
        } else {
            // No further start marker: an empty piece, then the empty piece of
            // a text used up; a text that never had 2 characters left gives
            // only the latter.
            if (m_size - m_position >= 2)
                m_next.pieceEnd();
            m_next.pieceEnd();
        }
        m_next.finish();
    }

private:
    const Marker &m_start;
    const Marker &m_end;
    PassInput<Ch> &m_next;
    qsizetype m_size = 0; // characters received, breaks counted as two
    qsizetype m_position = 0;
    qsizetype m_startFrom = 1;
    qsizetype m_endFrom = 0;
    qsizetype m_lastCut = -1;
    bool m_inPiece = false;
};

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

// The UTF-16 units of a value's code units: as they are, or through the
// table of code page 1250.
struct UnitsOf16
{
    char16_t operator()(char16_t c) const { return c; }
};

struct UnitsOf1250
{
    const std::array<char16_t, 256> &units = cp1250Table().units;
    char16_t operator()(char c) const { return units[static_cast<unsigned char>(c)]; }
};

template <typename Ch>
using UnitsOf = std::conditional_t<sizeof(Ch) == 1, UnitsOf1250, UnitsOf16>;

template <typename Ch>
void writeValue(QChar *out, const Ch *data, qsizetype size, bool upper)
{
    const UnitsOf<Ch> unitOf;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unitOf(data[i]);
        out[i] = QChar(upper ? upperUnit(c) : c);
    }
}

template <typename Ch>
void appendValue(QString &value, const Ch *data, qsizetype size, bool upper)
{
    const qsizetype at = value.size();
    value.resize(at + size);
    writeValue(value.data() + at, data, size, upper);
}

template <typename Ch>
QString valueOf(const Ch *data, qsizetype from, qsizetype to)
{
    if (to <= from)
        return QString();
    QString value(to - from, Qt::Uninitialized);
    writeValue(value.data(), data + from, to - from, true);
    return value;
}

template <typename Ch>
QString valueOf(const Span<Ch> &line, qsizetype from, qsizetype to)
{
    return valueOf(line.data, from, to);
}

// Whether the text holds `word` (upper-case letters) in either letter case,
// as its upper-cased value would.
template <typename Ch>
bool containsWord(const Ch *data, qsizetype size, const char *word)
{
    const qsizetype length = qsizetype(std::char_traits<char>::length(word));
    for (qsizetype at = 0; at + length <= size; ++at) {
        qsizetype j = 0;
        while (j < length && sameChar(data[at + j], word[j], true))
            ++j;
        if (j == length)
            return true;
    }
    return false;
}

template <typename Ch>
bool lineContains(const Span<Ch> &line, const Marker &m)
{
    return findIn(line.data, line.size, 0, m) >= 0;
}

// Where CutBetween would cut its first piece out of a copy of the line.
template <typename Ch>
ResultPageParser::TextRange firstPieceIn(const Span<Ch> &line, const Marker &startMarker, const Marker &endMarker)
{
    const qsizetype size = line.size;
    if (size < 2)
        return {};
    const qsizetype start = findIn(line.data, size, 1, startMarker);
    if (start < 0)
        return {};
    const qsizetype pieceStart = start + startMarker.size;
    const qsizetype end = pieceStart < size ? findIn(line.data, size, pieceStart + 1, endMarker) : -1;
    return {pieceStart, end < 0 ? size : end};
}

// The text after the line's last ">" standing before its final character;
// the whole line when there is none.
template <typename Ch>
ResultPageParser::TextRange tailIn(const Span<Ch> &line)
{
    const qsizetype n = line.size;
    if (n >= 2) {
        for (qsizetype k = n - 2; k >= 0; --k) {
            if (line.data[k] == Ch('>'))
                return {k + 1, n};
        }
    }
    return {0, n};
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

// The link values: the pieces between quotes in the anchors' text.
template <typename Ch>
class LinkValues final : public PassInput<Ch>
{
public:
    explicit LinkValues(PageLinks &links)
        : m_links(links)
    {
    }

    void text(const Ch *data, qsizetype size) override { appendValue(m_value, data, size, false); }
    void lineBreak() override { m_value.append(QLatin1String("\r\n")); }
    void pieceEnd() override
    {
        m_links.append(m_value);
        m_value.clear();
    }
    void finish() override {}

private:
    PageLinks &m_links;
    QString m_value;
};

// The lines of the cells' text, read as triples of name, phone and address,
// each made an entry as it completes. A line is read once the next one has
// ended, so the last line is known as such: it never holds a value.
template <typename Ch>
class EntryLines final : public PassInput<Ch>
{
public:
    explicit EntryLines(DirectoryEntryLists &entries)
        : m_entries(entries)
    {
    }

    void text(const Ch *data, qsizetype size) override
    {
        qsizetype at = 0;
        while (at < size) {
            const qsizetype k = findChar(data + at, size - at, Ch('\n'));
            if (k < 0) {
                extendLine(data + at, size - at);
                return;
            }
            // The line ends before its CR LF.
            extendLine(data + at, k > 0 && data[at + k - 1] == Ch('\r') ? k - 1 : k);
            endLine();
            at += k + 1;
        }
    }

    void lineBreak() override { endLine(); }
    void finish() override
    {
        if (m_hasPending)
            read(m_pending, true);
        m_hasPending = false;
    }

private:
    enum class Expect { Name, Phone, Address, Gap };

    void extendLine(const Ch *data, qsizetype size)
    {
        if (size == 0)
            return;
        if (m_line.size == 0 && m_spill.empty()) {
            m_line = {data, size};
        } else if (m_spill.empty() && m_line.data + m_line.size == data) {
            m_line.size += size;
        } else {
            // Never met in a normalised page; kept whole all the same.
            if (m_spill.empty())
                m_spill.assign(m_line.data, m_line.data + m_line.size);
            m_spill.insert(m_spill.end(), data, data + size);
        }
    }

    void endLine()
    {
        if (m_hasPending)
            read(m_pending, false);
        if (m_spill.empty()) {
            m_pending = m_line;
        } else {
            m_pendingSpill.swap(m_spill);
            m_spill.clear();
            m_pending = {m_pendingSpill.data(), qsizetype(m_pendingSpill.size())};
        }
        m_hasPending = true;
        m_line = {nullptr, 0};
    }

    void read(const Span<Ch> &line, bool last)
    {
        if (last)
            return; // the last line never holds a value
        switch (m_expect) {
        case Expect::Name:
            if (lineContains(line, BoldStart)) {
                const ResultPageParser::TextRange name = firstPieceIn(line, BoldStart, BoldEnd);
                m_name.assign(line.data + name.from, line.data + name.to);
                m_expect = Expect::Phone;
            }
            break;
        case Expect::Phone: {
            const ResultPageParser::TextRange phone = tailIn(line);
            m_phoneIsPager = containsWord(line.data + phone.from, phone.to - phone.from, "STRANA");
            m_phone = valueOf(line, phone.from, phone.to);
            m_expect = Expect::Address;
            break;
        }
        case Expect::Address:
            addEntry(line, tailIn(line));
            m_expect = Expect::Gap;
            break;
        case Expect::Gap:
            m_expect = Expect::Name;
            break;
        }
    }

    // The entry of the name, the phone and the address; the values are cut
    // from the page text and upper-cased as they leave it.
    void addEntry(const Span<Ch> &line, const ResultPageParser::TextRange &addressRange)
    {
        using namespace ResultPageParser;
        const Ch *address = line.data + addressRange.from;
        const qsizetype addressSize = addressRange.to - addressRange.from;
        // A pager row is skipped.
        if (m_phoneIsPager || containsWord(address, addressSize, "STRANA"))
            return;
        TextRange surname, givenName, street, houseNumber, place;
        nameParts(m_name.data(), qsizetype(m_name.size()), surname, givenName);
        addressParts(address, addressSize, street, houseNumber, place);
        QString city = valueOf(address, place.from, place.to);
        // Entries of one page mostly share their place: they share its text.
        if (!m_entries.Cities.isEmpty() && m_entries.Cities.constLast() == city)
            city = m_entries.Cities.constLast();
        m_entries.append(valueOf(m_name.data(), givenName.from, givenName.to),
                         valueOf(m_name.data(), surname.from, surname.to), std::move(m_phone),
                         valueOf(address, street.from, street.to), valueOf(address, houseNumber.from, houseNumber.to),
                         city);
    }

    DirectoryEntryLists &m_entries;
    Span<Ch> m_line{nullptr, 0};
    Span<Ch> m_pending{nullptr, 0};
    bool m_hasPending = false;
    std::vector<Ch> m_spill, m_pendingSpill;
    Expect m_expect = Expect::Name;
    std::vector<Ch> m_name; // as the page has it, kept until its address is read
    QString m_phone;
    bool m_phoneIsPager = false;
};

// The page text must be normalised (TextLines::normalizeBreaks).
template <typename Ch>
void parsePage(const Ch *data, qsizetype size, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    pageLinks.clear();
    entries.clear();

    // Anchors, and the link values quoted in them; the rows are read after
    // the last complete anchor.
    LinkValues<Ch> links(pageLinks);
    CutPass<Ch> quotes(Quote, Quote, links);
    CutPass<Ch> anchors(AnchorStart, AnchorEnd, quotes);
    if (size > 0)
        anchors.text(data, size);
    anchors.finish();

    // Cells are cut from the rows with markers of either letter case; the
    // values kept are upper-cased as they leave.
    EntryLines<Ch> lines(entries);
    CutPass<Ch> cells(CellStart, CellEnd, lines);
    CutPass<Ch> rows(RowStart, RowEnd, cells);
    const qsizetype lastAnchor = anchors.lastCutPosition();
    if (lastAnchor >= 0) {
        rows.text(data + lastAnchor, size - lastAnchor);
    } else {
        // Without anchors, the rows come from the page's table lines.
        static const char Table[] = "<TABLE";
        const qsizetype tableSize = qsizetype(sizeof Table) - 1;
        for (qsizetype at = 0; at < size;) {
            const qsizetype k = findChar(data + at, size - at, Ch('\n'));
            const qsizetype end = k < 0 ? size : at + k + 1;
            qsizetype j = 0;
            while (j < tableSize && at + j < end && data[at + j] == Ch(Table[j]))
                ++j;
            if (j == tableSize)
                rows.text(data + at, end - at);
            at = end;
        }
    }
    rows.finish();
}

// Whether the bytes are as TextLines::normalizeBreaks leaves them (every
// break CR LF, a non-empty text ending with one), found with the C library's
// searches rather than byte by byte.
bool breaksNormalised(const char *data, qsizetype size)
{
    if (size == 0)
        return true;
    if (size < 2 || data[size - 2] != '\r' || data[size - 1] != '\n')
        return false;
    qsizetype feeds = 0;
    for (const char *at = data; (at = static_cast<const char *>(std::memchr(at, '\n', size_t(data + size - at))));
         ++at) {
        if (at == data || at[-1] != '\r')
            return false;
        ++feeds;
    }
    qsizetype returns = 0;
    for (const char *at = data; (at = static_cast<const char *>(std::memchr(at, '\r', size_t(data + size - at))));
         ++at)
        ++returns;
    return returns == feeds;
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
    if (!breaksNormalised(text.constData(), text.size()))
        TextLines::normalizeBreaks(text);
    parsePage(text.constData(), text.size(), pageLinks, entries);
}
