// A white-pages result page as it arrives: bytes and the Content-Type header,
// decoded and cut into entries and further-page links, by each entry point,
// and compared with the scraper as it first worked on a list of lines.

#include "FuzzSupport.h"

#include "Cp1250.h"
#include "ResultPageParser.h"
#include "TextLines.h"

namespace {

// The scraper as it first worked, on a list of lines, pass by pass with a
// list per pass: the reference the parser must match item for item.
void referenceParse(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries)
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

bool sameEntries(const DirectoryEntryLists &a, const DirectoryEntryLists &b)
{
    return a.Names == b.Names && a.Surnames == b.Surnames && a.Phones == b.Phones && a.Streets == b.Streets
           && a.HouseNumbers == b.HouseNumbers && a.Cities == b.Cities;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray contentType;
    QByteArray body;
    FuzzSupport::splitContentType(FuzzSupport::bytes(data, size), contentType, body);

    const QString text = Cp1250::decodeBody(body, contentType);
    PageLinks links;
    DirectoryEntryLists entries;
    ParseResultPageText(text, links, entries); // never fails: a throw ends the run as a finding

    PageLinks expectedLinks;
    DirectoryEntryLists expected;
    referenceParse(TextLines::split(text), expectedLinks, expected);
    if (links != expectedLinks || !sameEntries(entries, expected))
        FuzzSupport::fail("the text differs from the line-by-line reading");
    if (Cp1250::decode(body) == text) {
        PageLinks bytesLinks;
        DirectoryEntryLists bytesEntries;
        ParseCp1250ResultPage(body, bytesLinks, bytesEntries);
        if (bytesLinks != expectedLinks || !sameEntries(bytesEntries, expected))
            FuzzSupport::fail("the code page 1250 bytes differ from the line-by-line reading");
    }
    const qsizetype n = entries.Names.size();
    if (entries.Surnames.size() != n || entries.Phones.size() != n || entries.Streets.size() != n
        || entries.HouseNumbers.size() != n || entries.Cities.size() != n) {
        FuzzSupport::fail("the six entry lists differ in length");
    }
    for (qsizetype k = 0; k < n; ++k) {
        for (const QString *item : {&entries.Names.at(k), &entries.Surnames.at(k), &entries.Phones.at(k),
                                    &entries.Streets.at(k), &entries.HouseNumbers.at(k), &entries.Cities.at(k)}) {
            for (const QChar c : *item) {
                if (c >= u'a' && c <= u'z')
                    FuzzSupport::fail("an entry holds a lower-case ASCII letter");
            }
        }
    }
    return 0;
}
