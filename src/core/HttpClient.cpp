/*
 * Turns Qt's signal-driven network access into plain calls that return a whole answer or throw.
 * The GET and POST entry points both hand over to send(), which checks the address, starts the
 * transfer and waits in a nested event loop until the reply finishes, the timer expires or the
 * size cap is passed. It then copies what it needs out of the reply, deletes it, and only
 * afterwards sorts failures into messages.
 */
#include "HttpClient.h"

#include "KursError.h"
#include "UserInputBlocker.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

HttpClient::HttpClient(int timeoutMs, qint64 maxBytes)
    : m_timeoutMs(timeoutMs)
    , m_maxBytes(maxBytes)
{
}

HttpResponse HttpClient::get(const QUrl &url, const Headers &headers)
{
    return send("GET", url, QByteArray(), QByteArray(), headers);
}

HttpResponse HttpClient::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                              const Headers &headers)
{
    return send("POST", url, body, contentType, headers);
}

HttpResponse HttpClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body,
                              const QByteArray &contentType, const Headers &headers)
{
    // Every message below uses this form, so a password written into the address is not shown.
    const QString address = url.toString(QUrl::RemovePassword);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw KursError(QStringLiteral("Adresa %1 nije ispravna web adresa.").arg(address));

    // One manager per request: nothing of a transfer (cookies, connections) outlives it.
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const auto &header : headers)
        request.setRawHeader(header.first, header.second);

    QNetworkReply *reply = method == "POST" ? manager.post(request, body) : manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Both handlers end the transfer with abort(), which leaves only a cancellation error in the
    // reply; these flags keep the real cause and are therefore tested first.
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        // An answer of exactly m_maxBytes passes. The flag keeps abort() from being called again
        // if more progress is reported.
        if (received > m_maxBytes && !tooLarge) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Limits the whole transfer, not the silence between two packets: progress does not restart
    // it.
    timer.start(m_timeoutMs);
    // A reply that has already finished would not emit finished() again, and exec() would wait for
    // a quit that never comes.
    if (!reply->isFinished()) {
        // Windows repaint meanwhile; what the user clicks or types is dropped,
        // not queued to run as a second action once the answer is in.
        UserInputBlocker blocker;
        loop.exec();
    }
    timer.stop();

    HttpResponse response;
    response.url = url;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const QUrl redirect = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!timedOut && !tooLarge && error == QNetworkReply::NoError)
        response.body = reply->readAll();
    delete reply;

    if (timedOut)
        throw KursError(QStringLiteral("Server %1 nije odgovorio na vreme.").arg(address));
    if (tooLarge || response.body.size() > m_maxBytes)
        throw KursError(QStringLiteral("Odgovor servera %1 je veći od dozvoljenog.").arg(address));
    if (response.status >= 300 && response.status < 400) {
        // A relative target is resolved against the requested address, so the message shows a full
        // one.
        throw KursError(QStringLiteral("Server %1 je preusmerio zahtev na %2; preusmerenje se ne prati.")
                            .arg(address, url.resolved(redirect).toString(QUrl::RemovePassword)));
    }
    // Tested before the switch because Qt also reports a 404 as a network error, which would
    // otherwise reach the default branch and get the general transfer message.
    if (response.status >= 400) {
        throw KursError(QStringLiteral("Server %1 je odgovorio greškom HTTP %2.").arg(address).arg(response.status));
    }
    switch (error) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ConnectionRefusedError:
        throw KursError(QStringLiteral("Server %1 je odbio vezu.").arg(address));
    case QNetworkReply::HostNotFoundError:
        throw KursError(QStringLiteral("Ne mogu da pronađem server %1.").arg(address));
    case QNetworkReply::TimeoutError:
        throw KursError(QStringLiteral("Server %1 nije odgovorio na vreme.").arg(address));
    case QNetworkReply::RemoteHostClosedError:
        throw KursError(QStringLiteral("Server %1 je prekinuo vezu.").arg(address));
    default:
        throw KursError(QStringLiteral("Greška u prenosu sa servera %1: %2").arg(address, errorText));
    }
    // Without an HTTP status the attribute is empty and toInt() gives 0.
    if (response.status == 0)
        throw KursError(QStringLiteral("Server %1 nije poslao ispravan HTTP odgovor.").arg(address));
    return response;
}
