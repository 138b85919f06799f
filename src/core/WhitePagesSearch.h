#pragma once

#include "ResultPageParser.h"
#include "WhitePagesForm.h"

#include <QString>
#include <QUrl>
#include <functional>

class HttpClient;
struct HttpResponse;

// The white-pages web search: the search request, the further-page requests
// and the walk over the first page's links. Every failed request is thrown as
// the HttpClient's KursError, which names the address.
class WhitePagesSearch
{
public:
    static const QString ResultPageName; // "ResultPage.asp"
    static const QByteArray FormContentType;

    // `base` is the site's address ending in "/WhitePages/".
    WhitePagesSearch(HttpClient &client, const QString &base);

    // Posts the search form to base + pageName and scrapes the answer: on
    // return `pageLinks` holds the first page's links and `entries` its entries.
    void SearchWhitePages(const WhitePagesQuery &query, const QString &pageName, PageLinks &pageLinks,
                          DirectoryEntryLists &entries);

    // Requests base + link (the link exactly as cut from the first page; an
    // empty link asks for the base itself) and scrapes the answer into
    // `entries`. Its own links are thrown away. A failed request's message
    // names the address with the link cut to QuotedText::MaxChars characters.
    void FetchResultPage(const QString &link, DirectoryEntryLists &entries);

    // Called with each page's entries before the next page is requested.
    using PageHandler = std::function<void(const DirectoryEntryLists &entries)>;

    // The whole walk: the first page, then, when it names more than three
    // links, items 1 to count - 2 of them in order. Each page is handed to
    // `storePage` as soon as it is scraped, so a failing request leaves the
    // pages before it stored.
    void run(const WhitePagesQuery &query, const PageHandler &storePage);

    // Pages answered so far by run(), also after it failed.
    int pagesFetched() const { return m_pagesFetched; }

    QUrl addressOf(const QString &pageOrLink) const;

private:
    static void parseAnswer(const HttpResponse &response, PageLinks &pageLinks, DirectoryEntryLists &entries);

    HttpClient &m_client;
    QString m_base;
    int m_pagesFetched = 0;
};
