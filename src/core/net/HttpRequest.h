#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// Extra request headers, name and value, in the order they are sent.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as the client sends it. The framing headers (Host,
// Connection, Content-Length, Transfer-Encoding) are the client's own: the
// same names among `headers` are left out.
struct HttpRequest
{
    QByteArray method = "GET";
    QUrl url;
    QByteArray body;
    QByteArray contentType;
    HttpHeaders headers;
};
