/*
 * Fetches the rate list of one day with a single form post and passes the decoded lines to
 * ImportRateList. The helpers each build one part of that request, and no state is kept between
 * calls. The database is reached only after the whole answer has been split into lines.
 */
#include "rates/RateListDownload.h"

#include <QCoreApplication>

#include "base/Cp1250.h"
#include "net/HttpClient.h"
#include "base/Settings.h"
#include "base/TextLines.h"

namespace RateListDownload {

QUrl requestUrl(const QString &server)
{
    // Spaces go first, then the slashes: "host// " becomes "host", so the path appended below does
    // not begin with a doubled slash.
    QString base = server.trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    // The query stays on the address although the body repeats "lang".
    return QUrl(base + QStringLiteral("/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr"));
}

QByteArray requestBody(const QDate &date)
{
    // Only letters, digits, "=", "&" and "." occur: nothing to percent-encode.
    return "lang=sr&broj=br.&godina=" + QByteArray::number(date.year())
        + "&datum=" + date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "&vrsta=1&eksport=csv";
}

QByteArray contentType()
{
    return "application/x-www-form-urlencoded";
}

QString tooFewLinesWarning()
{
    return QCoreApplication::translate("RateListDownload",
                                       "Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije.");
}

} // namespace RateListDownload

RateListDownloadResult DownloadRateList(const Settings &settings, const QSqlDatabase &db, const QDate &date)
{
    HttpClient client(NetworkOptions::fromSettings(settings));
    const HttpResponse response =
        client.post(RateListDownload::requestUrl(settings.nbsServer()), RateListDownload::requestBody(date),
                    RateListDownload::contentType(), {{"User-Agent", settings.authorWebSite().toUtf8()}});
    const QStringList lines = TextLines::split(Cp1250::decodeBody(response.body, response.contentType));

    RateListDownloadResult result;
    // ImportRateList skips the first line as a header, so a single line carries no rates and the
    // import is not started.
    if (lines.size() < 2)
        return result;
    result.counts = ImportRateList(db, lines);
    result.imported = true;
    return result;
}
