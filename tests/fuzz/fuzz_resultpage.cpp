// A white-pages result page as it arrives: bytes and the Content-Type header,
// decoded, split into lines and cut into entries and further-page links.

#include "FuzzSupport.h"

#include "Cp1250.h"
#include "ResultPageParser.h"
#include "TextLines.h"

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

    const QStringList lines = TextLines::split(Cp1250::decodeBody(body, contentType));
    PageLinks links;
    DirectoryEntryLists entries;
    ParseResultPage(lines, links, entries); // never fails: a throw ends the run as a finding
    const qsizetype n = entries.Names.size();
    if (entries.Surnames.size() != n || entries.Phones.size() != n || entries.Streets.size() != n
        || entries.HouseNumbers.size() != n || entries.Cities.size() != n) {
        FuzzSupport::fail("the six entry lists differ in length");
    }
    for (qsizetype k = 0; k < n; ++k) {
        for (const QString *text : {&entries.Names.at(k), &entries.Surnames.at(k), &entries.Phones.at(k),
                                    &entries.Streets.at(k), &entries.HouseNumbers.at(k), &entries.Cities.at(k)}) {
            for (const QChar c : *text) {
                if (c >= u'a' && c <= u'z')
                    FuzzSupport::fail("an entry holds a lower-case ASCII letter");
            }
        }
    }
    return 0;
}
