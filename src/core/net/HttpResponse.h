#pragma once

#include <QByteArray>
#include <QUrl>

// A whole answer with a success status (2xx).
struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QUrl url;
};
