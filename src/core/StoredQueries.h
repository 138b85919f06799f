#pragma once

#include "DatabaseConnection.h"

#include <QString>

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

// By name, for the CLI and tests; empty for an unknown name.
QString byName(const QString &name, DatabaseBackend backend);

} // namespace StoredQueries
