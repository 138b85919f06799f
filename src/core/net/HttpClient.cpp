#include "net/HttpClient.h"

#include "net/HttpResponseReader.h"
#include "base/KursError.h"
#include "base/QuotedText.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace {

int boundedTimeout(qint64 timeoutMs)
{
    return int(qBound(HttpClient::MinTimeoutMs, timeoutMs, HttpClient::MaxTimeoutMs));
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// A header line cannot carry a line break of its own.
QByteArray headerText(const QByteArray &text)
{
    QByteArray clean = text;
    clean.replace('\r', ' ').replace('\n', ' ');
    return clean;
}

QByteArray requestBytes(const QByteArray &method, const QUrl &url, const QByteArray &body,
                        const QByteArray &contentType, const HttpClient::Headers &extra)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (!target.startsWith('/'))
        target.prepend('/');
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());

    // One request per connection, as it is; the framing headers are ours alone.
    HttpClient::Headers headers{{"Host", host},
                                {"User-Agent", "Mozilla/5.0"},
                                {"Accept", "*/*"},
                                {"Accept-Encoding", "identity"},
                                {"Connection", "close"}};
    if (!contentType.isEmpty())
        headers.append({"Content-Type", contentType});
    if (method == "POST")
        headers.append({"Content-Length", QByteArray::number(body.size())});
    static const QList<QByteArray> Framing{"host", "connection", "content-length", "transfer-encoding"};
    for (const auto &header : extra) {
        const QByteArray name = headerText(header.first).trimmed();
        if (name.isEmpty() || Framing.contains(name.toLower()))
            continue;
        auto same = std::find_if(headers.begin(), headers.end(), [&](const auto &known) {
            return known.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same != headers.end())
            same->second = headerText(header.second);
        else
            headers.append({name, headerText(header.second)});
    }

    QByteArray request = method + ' ' + target + " HTTP/1.1\r\n";
    for (const auto &header : std::as_const(headers))
        request += header.first + ": " + header.second + "\r\n";
    request += "\r\n";
    request += body;
    return request;
}

// "Odgovor servera www.b92.net je veći od dozvoljenog (najviše 16 MB, podešavanje Mreza/X)."
QString bodyTooLargeMessage(const QString &server, qint64 maxBytes, const QString &setting)
{
    const qint64 mb = 1024 * 1024;
    const QString limit = maxBytes % mb == 0
        ? QCoreApplication::translate("HttpClient", "%1 MB").arg(maxBytes / mb)
        : QCoreApplication::translate("HttpClient", "%1 bajtova").arg(maxBytes);
    if (setting.isEmpty()) {
        return QCoreApplication::translate("HttpClient", "Odgovor servera %1 je veći od dozvoljenog (najviše %2).")
            .arg(server, limit);
    }
    return QCoreApplication::translate("HttpClient",
                                       "Odgovor servera %1 je veći od dozvoljenog (najviše %2, podešavanje %3).")
        .arg(server, limit, setting);
}

} // namespace

HttpClient::HttpClient(qint64 timeoutMs, qint64 maxBytes)
    : m_timeoutMs(boundedTimeout(timeoutMs))
    , m_maxBytes(maxBytes)
{
}

void HttpClient::setMaxBytes(qint64 maxBytes, const QString &settingName)
{
    m_maxBytes = maxBytes;
    m_maxBytesSetting = settingName;
}

QString HttpClient::serverName(const QUrl &url)
{
    QString host = url.host();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port(defaultPort) != defaultPort)
        host += QLatin1Char(':') + QString::number(url.port());
    return host;
}

void HttpClient::setTimeoutMs(qint64 timeoutMs)
{
    m_timeoutMs = boundedTimeout(timeoutMs);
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
    const bool secure = url.scheme() == QLatin1String("https");
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && !secure)) {
        throw KursError(tr("Adresa %1 nije ispravna web adresa.")
                            .arg(QuotedText::excerpt(url.toString(QUrl::RemovePassword))));
    }
    // Errors name the server, not the whole address.
    const QString server = serverName(url);
    if (secure && !QSslSocket::supportsSsl())
        throw KursError(tr("Bezbedna veza sa serverom %1 nije moguća: na računaru nema podrške za TLS.").arg(server));

    std::unique_ptr<QTcpSocket> socket;
    if (secure)
        socket = std::make_unique<QSslSocket>();
    else
        socket = std::make_unique<QTcpSocket>();
    const QByteArray request = requestBytes(method, url, body, contentType, headers);
    HttpResponseReader reader(m_maxBytes);

    enum class Outcome { Waiting, Answered, SocketFailed, TimedOut };
    Outcome outcome = Outcome::Waiting;
    QAbstractSocket::SocketError socketError = QAbstractSocket::UnknownSocketError;
    QString socketErrorText;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);

    const auto finish = [&](Outcome how) {
        if (outcome != Outcome::Waiting)
            return;
        outcome = how;
        loop.quit();
    };
    const auto readAvailable = [&] {
        reader.feed(socket->readAll());
        // An error status is known from the header section; its body is not needed.
        if (reader.state() != HttpResponseReader::State::Reading
            || (reader.headersRead() && !isSuccess(reader.status())))
            finish(Outcome::Answered);
    };
    const auto serverClosed = [&] {
        if (outcome != Outcome::Waiting)
            return;
        readAvailable();
        reader.closed();
        finish(Outcome::Answered);
    };
    QObject::connect(socket.get(), &QIODevice::readyRead, &loop, readAvailable);
    QObject::connect(socket.get(), &QAbstractSocket::disconnected, &loop, serverClosed);
    QObject::connect(socket.get(), &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError) {
                             serverClosed();
                             return;
                         }
                         if (outcome != Outcome::Waiting)
                             return;
                         socketError = error;
                         socketErrorText = socket->errorString();
                         finish(Outcome::SocketFailed);
                     });
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { finish(Outcome::TimedOut); });
    deadline.start(m_timeoutMs);

    const quint16 port = quint16(url.port(secure ? 443 : 80));
    if (secure) {
        auto *tls = static_cast<QSslSocket *>(socket.get());
        QObject::connect(tls, &QSslSocket::encrypted, &loop, [&] { socket->write(request); });
        tls->connectToHostEncrypted(url.host(), port);
    } else {
        QObject::connect(socket.get(), &QAbstractSocket::connected, &loop, [&] { socket->write(request); });
        socket->connectToHost(url.host(), port);
    }
    if (outcome == Outcome::Waiting)
        loop.exec();
    deadline.stop();
    // Torn down here and now, on this thread: nothing is left to wait for.
    socket->disconnect();
    socket->abort();
    socket.reset();

    switch (outcome) {
    case Outcome::Waiting:
        // The wait was ended from outside, as when the program quits.
        throw KursError(tr("Prenos sa servera %1 je prekinut.").arg(server));
    case Outcome::TimedOut:
        if (reader.started())
            throw KursError(tr("Server %1 nije poslao ceo odgovor na vreme.").arg(server));
        throw KursError(tr("Server %1 nije odgovorio na vreme.").arg(server));
    case Outcome::SocketFailed:
        switch (socketError) {
        case QAbstractSocket::ConnectionRefusedError:
            throw KursError(tr("Server %1 je odbio vezu.").arg(server));
        case QAbstractSocket::HostNotFoundError:
            throw KursError(tr("Ne mogu da pronađem server %1.").arg(server));
        case QAbstractSocket::SocketTimeoutError:
            throw KursError(tr("Server %1 nije odgovorio na vreme.").arg(server));
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            throw KursError(tr("Bezbedna veza sa serverom %1 nije uspostavljena: %2").arg(server, socketErrorText));
        default:
            if (reader.started())
                throw KursError(tr("Server %1 je prekinuo vezu pre kraja odgovora.").arg(server));
            throw KursError(tr("Greška u prenosu sa servera %1: %2").arg(server, socketErrorText));
        }
    case Outcome::Answered:
        break;
    }

    if (reader.headersRead()) {
        const int status = reader.status();
        if (status >= 300 && status < 400) {
            const QUrl target = url.resolved(QUrl::fromEncoded(reader.header("location"), QUrl::TolerantMode));
            const QString targetServer = serverName(target);
            if (target.host().isEmpty() || targetServer == server)
                throw KursError(tr("Server %1 je preusmerio zahtev na drugu adresu; preusmerenje se ne prati.").arg(server));
            throw KursError(tr("Server %1 je preusmerio zahtev na server %2; preusmerenje se ne prati.")
                                .arg(server, QuotedText::excerpt(targetServer)));
        }
        if (!isSuccess(status))
            throw KursError(tr("Server %1 je odgovorio greškom HTTP %2.").arg(server).arg(status));
    }
    switch (reader.failure()) {
    case HttpResponseReader::Failure::None:
        break;
    case HttpResponseReader::Failure::NoAnswer:
        throw KursError(tr("Server %1 je prekinuo vezu bez odgovora.").arg(server));
    case HttpResponseReader::Failure::CutShort:
        throw KursError(tr("Server %1 je prekinuo vezu pre kraja odgovora.").arg(server));
    case HttpResponseReader::Failure::Malformed:
        throw KursError(tr("Server %1 nije poslao ispravan HTTP odgovor.").arg(server));
    case HttpResponseReader::Failure::HeaderTooLarge:
        throw KursError(tr("Server %1 je poslao preveliko zaglavlje odgovora.").arg(server));
    case HttpResponseReader::Failure::BodyTooLarge:
        throw KursError(bodyTooLargeMessage(server, m_maxBytes, m_maxBytesSetting));
    case HttpResponseReader::Failure::UnsupportedCoding:
        throw KursError(tr("Server %1 je poslao odgovor u kodiranju „%2“, koje program ne čita.")
                            .arg(server, QuotedText::excerpt(QString::fromLatin1(reader.unsupportedCoding()))));
    }

    HttpResponse response;
    response.url = url;
    response.status = reader.status();
    response.contentType = reader.header("content-type");
    response.body = reader.body();
    return response;
}
