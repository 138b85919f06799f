/*
 * Builds the Serbian sentences that tell the user why a transfer failed, from translatable
 * templates filled with the name of a server, a proxy or a setting. The functions keep nothing
 * between calls and do not depend on each other, except that tlsFailed() takes its reason from
 * certificateReason(). HttpTransfer reads an empty error text as success, so a message must never
 * be empty. A requested address, a coding name and the target of a redirection pass through
 * QuotedText::excerpt() before they are inserted.
 */
#include "net/NetworkErrors.h"

#include "base/QuotedText.h"

// Inserts the address as it is given; HttpTransfer removes the password before it calls this.
QString NetworkErrors::invalidAddress(const QString &address)
{
    return tr("Adresa %1 nije ispravna web adresa.").arg(QuotedText::excerpt(address));
}

QString NetworkErrors::noTls(const QString &server)
{
    return tr("Bezbedna veza sa serverom %1 nije moguća: na računaru nema podrške za TLS.").arg(server);
}

// Used when a transfer is aborted and when its pool or its connection is gone, so the sentence
// blames neither side.
QString NetworkErrors::interrupted(const QString &server)
{
    return tr("Prenos sa servera %1 je prekinut.").arg(server);
}

// Says that nothing came in time, while answerNotInTime() says that the answer was not whole in
// time.
QString NetworkErrors::noAnswerInTime(const QString &server)
{
    return tr("Server %1 nije odgovorio na vreme.").arg(server);
}

QString NetworkErrors::answerNotInTime(const QString &server)
{
    return tr("Server %1 nije poslao ceo odgovor na vreme.").arg(server);
}

QString NetworkErrors::refused(const QString &server)
{
    return tr("Server %1 je odbio vezu.").arg(server);
}

QString NetworkErrors::hostNotFound(const QString &server)
{
    return tr("Ne mogu da pronađem server %1.").arg(server);
}

QString NetworkErrors::networkFailure(const QString &server)
{
    return tr("Veza sa serverom %1 je prekinuta greškom na mreži.").arg(server);
}

// For a close before the first byte. Once a byte has come, closedMidAnswer() is used instead.
QString NetworkErrors::closedWithoutAnswer(const QString &server)
{
    return tr("Server %1 je prekinuo vezu bez odgovora.").arg(server);
}

QString NetworkErrors::closedMidAnswer(const QString &server)
{
    return tr("Server %1 je prekinuo vezu pre kraja odgovora.").arg(server);
}

// Covers more than a bad status line: the reader also reports conflicting lengths and broken chunk
// sizes as malformed.
QString NetworkErrors::malformed(const QString &server)
{
    return tr("Server %1 nije poslao ispravan HTTP odgovor.").arg(server);
}

// Also used for a trailer over the bound, and for interim answers that use it up together with the
// final head.
QString NetworkErrors::headerTooLarge(const QString &server)
{
    return tr("Server %1 je poslao preveliko zaglavlje odgovora.").arg(server);
}

// "Odgovor servera www.b92.net je veći od dozvoljenog (najviše 16 MB, podešavanje Mreza/X)."
QString NetworkErrors::bodyTooLarge(const QString &server, qint64 maxBytes, const QString &setting)
{
    const qint64 mb = 1024 * 1024;
    // Megabytes are used only when they come out even, so the limit shown is exact: 16777216 gives
    // "16 MB", while 1500000 is shown in bytes.
    const QString limit = maxBytes % mb == 0 ? tr("%1 MB").arg(maxBytes / mb) : tr("%1 bajtova").arg(maxBytes);
    // The setting is named when there is one, so the user knows which limit applied.
    if (setting.isEmpty())
        return tr("Odgovor servera %1 je veći od dozvoljenog (najviše %2).").arg(server, limit);
    return tr("Odgovor servera %1 je veći od dozvoljenog (najviše %2, podešavanje %3).").arg(server, limit, setting);
}

QString NetworkErrors::unsupportedCoding(const QString &server, const QString &coding)
{
    // Both values go into one arg() call, which fills the places in a single pass. A "%1" inside
    // the coding name is therefore not replaced.
    return tr("Server %1 je poslao odgovor u kodiranju „%2“, koje program ne čita.")
        .arg(server, QuotedText::excerpt(coding));
}

QString NetworkErrors::httpStatus(const QString &server, int status)
{
    return tr("Server %1 je odgovorio greškom HTTP %2.").arg(server).arg(status);
}

QString NetworkErrors::redirected(const QString &server, const QString &targetServer)
{
    // Naming the target helps only when it is another server. A target that is unknown, or the
    // same server at another path, gets the general sentence.
    if (targetServer.isEmpty() || targetServer == server)
        return tr("Server %1 je preusmerio zahtev na drugu adresu; preusmerenje se ne prati.").arg(server);
    return tr("Server %1 je preusmerio zahtev na server %2; preusmerenje se ne prati.")
        .arg(server, QuotedText::excerpt(targetServer));
}

// Picks one reason out of the errors reported for a connection, by the fixed order below and not
// by their order in the list.
QString NetworkErrors::tlsFailed(const QString &server, const QList<QSslError> &errors)
{
    // The most telling check first: a self-signed certificate is also one
    // of an unknown issuer, usually for some other name as well.
    static const QList<QList<QSslError::SslError>> order{
        {QSslError::CertificateRevoked},
        {QSslError::SelfSignedCertificate, QSslError::SelfSignedCertificateInChain},
        {QSslError::CertificateExpired},
        {QSslError::CertificateNotYetValid},
        {QSslError::UnableToGetIssuerCertificate, QSslError::UnableToGetLocalIssuerCertificate,
         QSslError::UnableToVerifyFirstCertificate, QSslError::CertificateUntrusted},
        {QSslError::HostNameMismatch},
    };
    // The groups form the outer loop, so an earlier group wins wherever its error stands: with a
    // name mismatch first and an expired certificate second, the message says expired.
    for (const auto &group : order) {
        for (const QSslError &error : errors) {
            if (group.contains(error.error()))
                return tr("Bezbedna veza sa serverom %1 nije uspostavljena: %2.").arg(server, certificateReason(error.error()));
        }
    }
    // No error is in a group here. As certificateReason() has its own wording only for grouped
    // codes, this gives its general reason; a code given a wording there needs a place in the
    // order as well.
    if (!errors.isEmpty())
        return tr("Bezbedna veza sa serverom %1 nije uspostavljena: %2.")
            .arg(server, certificateReason(errors.constFirst().error()));
    // Without any error to explain it, the sentence ends without a reason.
    return tr("Bezbedna veza sa serverom %1 nije uspostavljena.").arg(server);
}

// Returns a part of a sentence, in lower case and without a full stop, because tlsFailed() puts it
// after a colon and adds the stop itself.
QString NetworkErrors::certificateReason(QSslError::SslError error)
{
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        return tr("sertifikat je samopotpisan");
    case QSslError::CertificateExpired:
        return tr("sertifikat je istekao");
    case QSslError::CertificateNotYetValid:
        return tr("sertifikat još ne važi");
    case QSslError::HostNameMismatch:
        return tr("sertifikat je izdat za drugo ime");
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return tr("izdavalac sertifikata nije poznat");
    case QSslError::CertificateRevoked:
        return tr("sertifikat je opozvan");
    // Keeps the reason from being empty for codes without a wording of their own.
    default:
        return tr("sertifikat nije ispravan");
    }
}

// This and the following proxy messages name the proxy as the cause, so the user does not look for
// the fault at the server.
QString NetworkErrors::proxyRefused(const QString &proxy)
{
    return tr("Proksi server %1 je odbio vezu.").arg(proxy);
}

QString NetworkErrors::proxyNotFound(const QString &proxy)
{
    return tr("Ne mogu da pronađem proksi server %1.").arg(proxy);
}

// HttpTransfer uses this for a 407 on a forwarded request; the number is fixed in the text for
// that reason.
QString NetworkErrors::proxyWantsLogin(const QString &proxy)
{
    return tr("Proksi server %1 traži prijavu (HTTP 407).").arg(proxy);
}

QString NetworkErrors::proxyNoAnswerInTime(const QString &proxy)
{
    return tr("Proksi server %1 nije odgovorio na vreme.").arg(proxy);
}

QString NetworkErrors::proxyClosed(const QString &proxy)
{
    return tr("Proksi server %1 je prekinuo vezu.").arg(proxy);
}

QString NetworkErrors::proxyMalformed(const QString &proxy)
{
    return tr("Proksi server %1 nije poslao ispravan HTTP odgovor.").arg(proxy);
}

QString NetworkErrors::proxyStatus(const QString &proxy, const QString &server, int status)
{
    // The two names fill %1 and %2 together, then the second arg() puts the status into the lowest
    // place left, %3.
    return tr("Proksi server %1 nije otvorio vezu sa serverom %2 (HTTP %3).").arg(proxy, server).arg(status);
}

// Names both the setting and its file, and shows the two accepted forms: a proxy address, or the
// word for none.
QString NetworkErrors::proxySettingInvalid(const QString &key, const QString &file)
{
    return tr("Podešavanje %1 u datoteci %2 nije adresa proksi servera (http://server:port) niti „bez“.").arg(key, file);
}

// For a file that cannot be read at all; certificatesInvalid() is for one that holds no valid PEM
// certificate.
QString NetworkErrors::certificatesUnreadable(const QString &certificates, const QString &key)
{
    return tr("Datoteka sertifikata %1 (podešavanje %2) ne može da se pročita.").arg(certificates, key);
}

QString NetworkErrors::certificatesInvalid(const QString &certificates, const QString &key)
{
    return tr("Datoteka sertifikata %1 (podešavanje %2) ne sadrži nijedan ispravan PEM sertifikat.").arg(certificates, key);
}
