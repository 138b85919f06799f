#include "directory/WhitePagesSearch.h"

#include "base/Cp1250.h"
#include "net/HttpClient.h"

const QString WhitePagesSearch::ResultPageName = QStringLiteral("ResultPage.asp");
const QByteArray WhitePagesSearch::FormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

WhitePagesSearch::WhitePagesSearch(HttpClient &client, const QString &base)
    : m_client(client)
    , m_base(base)
{
}

QUrl WhitePagesSearch::addressOf(const QString &pageOrLink) const
{
    // The link goes out as the page wrote it; only bytes a request line cannot
    // carry (blanks, controls, bytes above 126) are percent-encoded, in the
    // page's code page.
    const QByteArray encoded = m_base.toUtf8()
        + WhitePagesForm::percentEncoded(Cp1250::encode(pageOrLink),
                                         [](unsigned char byte) { return byte <= 32 || byte >= 127; });
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

// A page in the site's own code page is read from its bytes, without a
// decoded copy of the whole text.
void WhitePagesSearch::parseAnswer(const HttpResponse &response, PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    if (Cp1250::bodyReadsAsCp1250(response.body, response.contentType))
        ParseCp1250ResultPage(response.body, pageLinks, entries);
    else
        ParseResultPageText(Cp1250::decodeBody(response.body, response.contentType), pageLinks, entries);
}

void WhitePagesSearch::SearchWhitePages(const WhitePagesQuery &query, const QString &pageName,
                                        PageLinks &pageLinks, DirectoryEntryLists &entries)
{
    const HttpResponse response = m_client.post(addressOf(pageName), WhitePagesForm::body(query), FormContentType);
    parseAnswer(response, pageLinks, entries);
}

void WhitePagesSearch::FetchResultPage(const QString &link, DirectoryEntryLists &entries)
{
    const HttpResponse response = m_client.get(addressOf(link));
    PageLinks scratch;
    parseAnswer(response, scratch, entries);
}

void WhitePagesSearch::run(const WhitePagesQuery &query, const PageHandler &storePage,
                           const ProgressHandler &progress, const CancelCheck &cancelRequested)
{
    m_pagesFetched = 0;
    m_pagesPlanned = 0;
    m_cancelled = false;
    PageLinks pageLinks;
    DirectoryEntryLists entries;

    if (progress)
        progress(1, 0);
    SearchWhitePages(query, ResultPageName, pageLinks, entries);
    ++m_pagesFetched;
    // The first link and the last (empty) one are never requested; the one
    // before it, also empty, asks for the base address itself.
    const qsizetype further = pageLinks.size() > 3 ? pageLinks.size() - 2 : 0;
    m_pagesPlanned = int(1 + further);
    if (storePage)
        storePage(entries);

    for (qsizetype i = 1; i <= further; ++i) {
        if (cancelRequested && cancelRequested()) {
            m_cancelled = true;
            return;
        }
        if (progress)
            progress(m_pagesFetched + 1, m_pagesPlanned);
        FetchResultPage(pageLinks.at(i), entries);
        ++m_pagesFetched;
        if (storePage)
            storePage(entries);
    }
}
