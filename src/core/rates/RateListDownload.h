#pragma once

#include "rates/RateListImport.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>

class Settings;

struct RateListDownloadResult
{
    // False when the bank answered with fewer than two lines: nothing was
    // stored and the caller shows tooFewLinesWarning().
    bool imported = false;
    RateImportCounts counts;
};

namespace RateListDownload {

// The bank's rate-list form on `server` (scheme://host[:port]).
QUrl requestUrl(const QString &server);
// The six form fields for `date`; the date always reads dd.mm.yyyy.
QByteArray requestBody(const QDate &date);
QByteArray contentType();
QString tooFewLinesWarning();

} // namespace RateListDownload

// Posts the bank's rate-list form for `date` with the CSV export chosen to the
// server of the Serveri/NBS setting, splits the answer (read as CP1250 unless
// the server names another charset) into lines and, with at least two lines,
// stores them through ImportRateList on `db`. Transfer and import errors are
// thrown as KursError; rows stored before an import error stay stored.
RateListDownloadResult DownloadRateList(const Settings &settings, const QSqlDatabase &db, const QDate &date);
