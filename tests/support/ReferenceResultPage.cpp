/*
 * Turns a result page into links and directory entries by cutting the text again and again, each
 * pass joining the pieces of the one before. The order is links, rows, cells, then groups of three
 * lines for name, phone and address, which are split at their commas and spaces. The cells are put
 * in upper case first, because the later searches for tags and words are case-sensitive.
 */
#include "ReferenceResultPage.h"

#include "base/TextLines.h"

namespace ReferenceResultPage {

namespace {
// 1-based position L after the last comma before the final character: the
// comma stands at L - 1 when L > 1; L <= 1 means there is none.
qsizetype afterLastComma(QStringView text)
{
    qsizetype l = text.size();
    while (l > 1 && text.at(l - 2) != u',')
        --l;
    // Used as a 0-based index this also skips the character after the comma: "A, B" gives 3, the
    // index of B.
    return l;
}

QString part(QStringView text, qsizetype from, qsizetype to)
{
    return to > from ? text.mid(from, to - from).toString() : QString();
}
} // namespace

QStringList cutLoop(QStringView text, QStringView startMarker, QStringView endMarker)
{
    QStringList pieces;
    qsizetype position = 0;
    for (bool found = true; found;) {
        QString piece;
        found = CutBetween(text, position, startMarker, endMarker, piece);
        pieces.append(piece);
    }
    return pieces;
}

QString lineTail(QStringView line)
{
    const qsizetype n = line.size();
    // Below two characters the start index n - 2 would be negative, which lastIndexOf counts from
    // the end.
    if (n < 2)
        return line.toString();
    const qsizetype bracket = line.lastIndexOf(u'>', n - 2);
    return bracket < 0 ? line.toString() : line.mid(bracket + 1).toString();
}

QString upperAscii(QStringView text)
{
    QString upper;
    for (const QChar c : text)
        upper += (c >= u'a' && c <= u'z') ? QChar(char16_t(c.unicode() - (u'a' - u'A'))) : c;
    return upper;
}

void splitName(QStringView name, QString &surname, QString &givenName)
{
    const qsizetype n = name.size();
    givenName = part(name, afterLastComma(name), n);
    qsizetype comma = -1;
    for (qsizetype k = 0; k + 1 < n && comma < 0; ++k) {
        if (name.at(k) == u',')
            comma = k;
    }
    // Without a comma the surname is all but the last character and the given name all but the
    // first: "ANA" gives "AN" and "NA".
    surname = part(name, 0, comma >= 0 ? comma : qMax(n - 1, qsizetype(0)));
}

void splitAddress(QStringView address, QString &street, QString &houseNumber, QString &place)
{
    const qsizetype n = address.size();
    const qsizetype l = afterLastComma(address);
    place = part(address, l, n);
    street.clear();
    houseNumber.clear();
    if (l < 2)
        return;
    // For "ULICA 12, GRAD" l is 10, so p starts on the comma at 8 and stops at 6, after the space:
    // the number is "12" and the street "ULICA".
    qsizetype p = l - 2;
    while (p > 1 && address.at(p - 1) != u' ')
        --p;
    houseNumber = part(address, p, l - 2);
    if (p > 1)
        street = part(address, 0, p - 1);
}

void parse(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    QStringList rowSource;
    for (const QString &line : pageLines) {
        if (line.startsWith(QLatin1String("<TABLE")))
            rowSource.append(line);
    }
    const QString pageText = TextLines::join(pageLines);
    pageLinks.clear();
    qsizetype position = 0;
    qsizetype lastRemainder = -1;
    for (bool found = true; found;) {
        QString piece;
        found = CutBetween(QStringView(pageText), position, u"<A", u"</a> ", piece);
        pageLinks.append(piece);
        if (position < pageText.size())
            lastRemainder = position;
    }
    // The rows come from the text after the last link cut that stopped short of the end; the
    // "<TABLE" lines serve only when there was no such cut.
    if (lastRemainder >= 0)
        rowSource = TextLines::split(pageText.mid(lastRemainder));
    pageLinks = cutLoop(TextLines::join(pageLinks), u"\"", u"\"");
    const QStringList rows = cutLoop(TextLines::join(rowSource), u"<TR>", u"</TR>");
    const QStringList cells = cutLoop(upperAscii(TextLines::join(rows)), u"<TD", u"</TD>");
    const QStringList cellLines = TextLines::split(TextLines::join(cells));
    const qsizetype lineCount = cellLines.size();
    QStringList triples;
    if (lineCount >= 3) {
        const qsizetype last = lineCount - 1;
        qsizetype i = 0;
        while (i < last) {
            while (!cellLines.at(i).contains(QLatin1String("<B>")) && i < last)
                ++i;
            qsizetype at = 0;
            QString name;
            CutBetween(cellLines.at(i), at, u"<B>", u"</B>", name);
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
    entries.clear();
    // A group cut short by the end of the cells lacks its phone or address and is dropped here.
    for (qsizetype i = 0; i + 2 < triples.size(); i += 3) {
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

} // namespace ReferenceResultPage
