// A white-pages result page as it arrives: bytes and the Content-Type header,
// decoded and cut into entries and further-page links, by each entry point,
// and compared with the scraper as it first worked on a list of lines.

#include "FuzzSupport.h"

#include "base/Cp1250.h"
#include "ReferenceResultPage.h"
#include "directory/ResultPageParser.h"
#include "base/TextLines.h"

namespace {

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
    ReferenceResultPage::parse(TextLines::split(text), expectedLinks, expected);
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
