/*
 * Wraps saved files and feed bodies as canned responses and registers the white pages as routes.
 * The files are read when the routes are set, not per request.
 */
#include "SavedAnswers.h"

#include "TestData.h"

namespace SavedAnswers {

CannedResponse file(const QByteArray &contentType, const QString &file, int status)
{
    return CannedResponse(status, contentType, TestData::read(file));
}

CannedResponse feed(const QByteArray &body)
{
    return CannedResponse(200, "application/rss+xml", body);
}

void routeWhitePages(LoopbackServer &server)
{
    const QByteArray html = "text/html";
    server.route("/WhitePages/ResultPage.asp", file(html, QStringLiteral("imenik/strana1.html")));
    // The ampersand stays an HTML entity here, because routes are matched against the target as
    // sent.
    server.route("/WhitePages/ResultPage.asp?strana=2&amp;upit=4471", file(html, QStringLiteral("imenik/strana2.html")));
    server.route("/WhitePages/ResultPage.asp?strana=3&amp;upit=4471", file(html, QStringLiteral("imenik/strana3.html")));
    server.route("/WhitePages/", file(html, QStringLiteral("imenik/pocetna.html")));
}

} // namespace SavedAnswers
