#include "ResultPageParser.h"

#include "TextLines.h"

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

bool isTableLine(const QString &line)
{
    return line.startsWith(QLatin1String("<TABLE"));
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

void ParseResultPage(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    using namespace ResultPageParser;
    static const QString Quote = QStringLiteral("\"");

    // 1. Table lines.
    QStringList rowSource;
    for (const QString &line : pageLines) {
        if (isTableLine(line))
            rowSource.append(line);
    }

    // 2. Anchors: on a page with a complete anchor the rows are read from the
    // text after the last one instead.
    const QString pageText = TextLines::join(pageLines);
    qsizetype lastRemainder = -1;
    pageLinks = cutLoopTracked(pageText, u"<A", u"</a> ", &lastRemainder);
    if (lastRemainder >= 0)
        rowSource = TextLines::split(pageText.mid(lastRemainder));

    // 3. Link values.
    pageLinks = cutLoop(TextLines::join(pageLinks), Quote, Quote);

    // 4. Rows.
    const QStringList rows = cutLoop(TextLines::join(rowSource), u"<TR>", u"</TR>");

    // 5. Cells, from the upper-cased row text.
    const QStringList cells = cutLoop(upperAscii(TextLines::join(rows)), u"<TD", u"</TD>");

    // 6. Triples of name, phone and address texts.
    const QStringList cellLines = TextLines::split(TextLines::join(cells));
    const qsizetype lineCount = cellLines.size();
    QStringList triples;
    if (lineCount >= 3) {
        const qsizetype last = lineCount - 1;
        qsizetype i = 0;
        while (i < last) {
            while (!cellLines.at(i).contains(QLatin1String("<B>")) && i < last)
                ++i;
            qsizetype position = 0;
            QString name;
            CutBetween(cellLines.at(i), position, u"<B>", u"</B>", name);
            triples.append(name);
            ++i;
            if (i < last)
                triples.append(lineTail(cellLines.at(i)));
            ++i;
            if (i < last)
                triples.append(lineTail(cellLines.at(i)));
            i += 2;
        }
    }

    // 7. Entries; a triple cut short at the end or a pager row is skipped.
    entries.clear();
    const qsizetype tripleCount = triples.size();
    for (qsizetype i = 0; i < tripleCount; i += 3) {
        if (i + 2 >= tripleCount)
            continue;
        const QString &phone = triples.at(i + 1);
        const QString &address = triples.at(i + 2);
        if (phone.contains(QLatin1String("STRANA")) || address.contains(QLatin1String("STRANA")))
            continue;
        QString surname, givenName, street, houseNumber, place;
        splitName(triples.at(i), surname, givenName);
        splitAddress(address, street, houseNumber, place);
        entries.append(givenName, surname, phone, street, houseNumber, place);
    }
}
