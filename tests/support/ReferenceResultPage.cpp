#include "ReferenceResultPage.h"

#include "base/TextLines.h"

namespace ReferenceResultPage {

void parse(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    using namespace ResultPageParser;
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
