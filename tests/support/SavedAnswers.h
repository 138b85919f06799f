#pragma once

#include "LoopbackServer.h"

#include <QByteArray>
#include <QString>

// Answers of the real servers, saved in tests/data, for the loopback server.
namespace SavedAnswers {

// The bytes of tests/data/<file> with this content type and HTTP status.
CannedResponse file(const QByteArray &contentType, const QString &file, int status = 200);

// Where the news feed is asked for below the feed server.
inline const QByteArray FeedPath("/info/rss/vesti.xml");
// A feed answer: the body as the feed server sends it (the feed says its own
// encoding in its XML declaration).
CannedResponse feed(const QByteArray &body);

// The saved white pages below /WhitePages/: the form page, and a result set
// of three pages (tests/data/imenik/strana1.html to strana3.html) at the
// addresses their own links name.
void routeWhitePages(LoopbackServer &server);

} // namespace SavedAnswers
