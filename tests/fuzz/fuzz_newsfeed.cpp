// The news feed body as the server sends it, read item by item; every item's
// publication time must read back from the text a feed would write for it.

#include "FuzzSupport.h"

#include "base/KursError.h"
#include "news/NewsFeed.h"
#include "news/PubDate.h"

#include <QLocale>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

namespace {
void checkItem(const NewsItem &item)
{
    if (!item.pubdate.isValid() || !item.pubtime.isValid())
        FuzzSupport::fail("a news item without a valid date and time");

    // The item's time written as RFC 822 writes it must read back the same.
    const QLocale c = QLocale::c();
    const QString written = c.toString(item.pubdate, QStringLiteral("ddd, dd MMM yyyy")) + u' '
        + c.toString(item.pubtime, QStringLiteral("HH:mm:ss")) + QStringLiteral(" +0200");
    const PublicationTime read = ReadPubDate(written);
    if (read.date != item.pubdate || read.time != QTime(item.pubtime.hour(), item.pubtime.minute(), item.pubtime.second()))
        FuzzSupport::fail("a publication date does not read back");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = FuzzSupport::bytes(data, size);
    try {
        NewsFeed::read(body, checkItem);
    } catch (const KursError &) {
        // a refused feed: the reader's ordinary answer to a bad body
    }

    // Both date readers on their own, on the first line of the input.
    const qsizetype end = body.indexOf('\n');
    const QString firstLine = QString::fromUtf8(end < 0 ? body : body.left(end));
    ReadPubDate(firstLine);
    SplitPubDate(firstLine);
    return 0;
}
