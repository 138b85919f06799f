#pragma once

#include "base/KursError.h"
#include "net/HttpClient.h"

#include <QString>
#include <QUrl>

// The sentence a GET through `client` fails with, or an empty text when it
// succeeds.
inline QString errorOf(HttpClient &client, const QUrl &url)
{
    try {
        client.get(url);
    } catch (const KursError &error) {
        return error.message();
    }
    return QString();
}

inline QString errorOf(HttpClient &client, const QString &url)
{
    return errorOf(client, QUrl(url));
}
