// The bank's rate-list answer as it arrives: bytes and the Content-Type
// header, decoded, split into lines, every data line converted.

#include "FuzzSupport.h"

#include "base/Cp1250.h"
#include "base/KursError.h"
#include "rates/RateListImport.h"
#include "base/TextLines.h"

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
    const QStringList lines = TextLines::split(text);
    // A NUL is an ordinary character: nothing after it may be lost.
    qsizetype kept = 0;
    for (const QString &line : lines) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            FuzzSupport::fail("a split line holds a line break");
        kept += line.size();
    }
    if (kept != text.size() - text.count(u'\r') - text.count(u'\n'))
        FuzzSupport::fail("splitting lost characters");

    // Two-digit years depend on today: a fixed day keeps a finding reproducible.
    const QDate today(2024, 6, 15);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        try {
            const RateListRow row = RateListImport::parseLine(lines.at(index), int(index) + 1, today);
            if (!row.datum.isValid())
                FuzzSupport::fail("a converted line has an invalid date");
        } catch (const KursError &) {
            // a refused line: the import's ordinary answer to a bad field
        }
    }
    return 0;
}
