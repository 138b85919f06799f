#pragma once

#include "directory/ResultPageParser.h"
#include "directory/WhitePagesForm.h"

#include <QString>
#include <QUrl>
#include <functional>

class HttpClient;
struct HttpResponse;

// The white-pages web search: the search request, the further-page requests
// and the walk over the first page's links. Every failed request is thrown as
// the HttpClient's KursError, which names the server.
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
    // `entries`. Its own links are thrown away.
    void FetchResultPage(const QString &link, DirectoryEntryLists &entries);

    // Called with each page's entries before the next page is requested.
    using PageHandler = std::function<void(const DirectoryEntryLists &entries)>;
    // Called before each request: `page` is the page about to be requested,
    // counted from 1; `pages` how many the walk will request in all, 0 while
    // the first page has not yet named its links.
    using ProgressHandler = std::function<void(int page, int pages)>;
    // Asked after each stored page whether the walk should stop there.
    using CancelCheck = std::function<bool()>;

    // The whole walk: the first page, then, when it names more than three
    // links, items 1 to count - 2 of them in order. Each page is handed to
    // `storePage` as soon as it is scraped, so a failing request leaves the
    // pages before it stored. When `cancelRequested` says so after a page,
    // the walk ends there, with that page and those before it stored.
    void run(const WhitePagesQuery &query, const PageHandler &storePage, const ProgressHandler &progress = {},
             const CancelCheck &cancelRequested = {});

    // Pages answered so far by run(), also after it failed.
    int pagesFetched() const { return m_pagesFetched; }
    // Pages the last run() meant to request (0 before the first answer).
    int pagesPlanned() const { return m_pagesPlanned; }
    // Whether the last run() ended early because it was asked to.
    bool cancelled() const { return m_cancelled; }

    QUrl addressOf(const QString &pageOrLink) const;

private:
    static void parseAnswer(const HttpResponse &response, PageLinks &pageLinks, DirectoryEntryLists &entries);

    HttpClient &m_client;
    QString m_base;
    int m_pagesFetched = 0;
    int m_pagesPlanned = 0;
    bool m_cancelled = false;
};
