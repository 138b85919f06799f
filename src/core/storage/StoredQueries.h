#pragma once

#include "storage/DatabaseBackend.h"

#include <QString>
#include <QStringList>

// The named statements the pages and the CLI read through. Parameters:
//   qryFilPoDat                  :Datum            the day's rates
//   qryOsnovniPodaci             -                 Valuta, Naziv zemlje, Oznaka once per currency
//   qryDatum                     -                 the stored days, oldest first
//   qryKursPoOznaci              :Datum, :Oznaka   a day's row of a currency code
//   qryKursPoZemlji              :Datum, :Zemlja   a day's row of a country
//     (these two compare with the database's UPPER, which folds ASCII letters
//     only on SQLite; the converter page and the CLI look a currency up
//     through RateLookup, which reads qryFilPoDat and compares every letter)
//   qrySRProveraDaliPostojiIsti  :ImeIPrezime, :BrTel, :UlicaIBroj, :Grad
// Dates are bound with SqlValue::date().
namespace StoredQueries {

QString qryFilPoDat(DatabaseBackend backend);
QString qryOsnovniPodaci(DatabaseBackend backend);
QString qryDatum(DatabaseBackend backend);
QString qryKursPoOznaci(DatabaseBackend backend);
QString qryKursPoZemlji(DatabaseBackend backend);
QString qrySRProveraDaliPostojiIsti(DatabaseBackend backend);

// The other statements of the window and the CLI, each written once here.

// The four tables whose rows "kurs-cli db check" counts, in that order.
QStringList countedTables();
// The number of rows of one of countedTables().
QString tableRowCount(const QString &table);

// The items of a news table (b92Vesti, rtsVesti), newest first: by day, then
// time, then the order they were stored in, so items of the same instant
// always list alike. Columns: Id, title, pubdate, description, pubtime, link,
// comments.
QString newsList(const QString &table);
enum NewsListColumn : int { NewsId, NewsTitle, NewsPubdate, NewsDescription, NewsPubtime, NewsLink, NewsComments };
// Writes an item's summary. Parameters :description, :id.
QString newsDescriptionUpdate(const QString &table);

// Deletes one currency's row of one day. Parameters :Datum, :Valuta.
QString rateRowDelete();

} // namespace StoredQueries
