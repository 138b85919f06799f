#pragma once

#include "rates/MiddleRate.h"
#include "rates/RateConverter.h"
#include "storage/DatabaseBackend.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlRecord;

// One row of the rate table: one currency on one day's list. A field the
// row leaves empty has no value.
struct RateRow
{
    std::optional<qint64> listNumber; // BrojKursneListe
    QDate datum;
    std::optional<qint64> valuta;     // the currency's number
    QString country;                  // Naziv zemlje
    QString code;                     // Oznaka
    std::optional<qint64> unit;       // Vazi za: the units the rates are for
    std::optional<double> kupovni;
    std::optional<double> srednji;    // as stored: 0 where the list has none
    std::optional<double> prodajni;
};

// The rate table as the pages and the CLI read it: typed rows, days and
// currencies, the column names and statements kept here.
//
// A currency is found by what the user typed as its letter code or its
// country name. Letter case is ignored for every letter (Š and š, Đ and đ,
// Cyrillic as well) and a value typed in Cyrillic matches its Latin form
// (SerbianText::folded); the comparison runs in the program, over the day's
// rows, so SQLite and PostgreSQL find the same row whatever the server's
// locale. Of several matching rows the one of the lowest currency number
// (Valuta) is taken.
namespace RateLookup {

// The row found; no value when none matches.
std::optional<RateRow> byCode(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &code);
std::optional<RateRow> byCountry(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day,
                                 const QString &country);

// The day's rows (qryFilPoDat), in currency number order.
QList<RateRow> dayRows(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day);
// A row of a view over the rate table (a qryFilPoDat grid).
RateRow fromRecord(const QSqlRecord &record);

// The currencies present (qryOsnovniPodaci): each code and each country once.
struct Currencies
{
    QStringList codes;
    QStringList countries;
};
Currencies currencies(const QSqlDatabase &db, DatabaseBackend backend);

// The days that have rates (qryDatum), oldest first.
QList<QDate> storedDays(const QSqlDatabase &db, DatabaseBackend backend);

// A day whose list was not stored whole: an import failed part-way and kept
// the lines before the failure. `expected` is the number of data lines of
// that list, 0 when it is not known.
struct IncompleteDay
{
    QDate day;
    int stored = 0;
    int expected = 0;
};

// The days of the period (both ends included) that hold rates but not a
// whole list, oldest first.
QList<IncompleteDay> incompleteDays(const QSqlDatabase &db, const QDate &from, const QDate &to);
std::optional<IncompleteDay> incompleteDay(const QSqlDatabase &db, const QDate &day);
// "Kursna lista za 13.03.2024. nije potpuna: sačuvano 13 od 25 redova.",
// without the counts when they do not tell.
QString incompleteNote(const IncompleteDay &day);
// The note of `day`, empty when its list is whole or absent.
QString incompleteNote(const QSqlDatabase &db, const QDate &day);

// The newest day that has rates, whole or not; invalid when there is none.
// One read of the index of days, however many days are stored.
QDate newestDay(const QSqlDatabase &db);
// Whether `day` has rates.
bool hasDay(const QSqlDatabase &db, const QDate &day);

// The newest day whose list is stored whole; invalid when there is none.
QDate newestWholeDay(const QSqlDatabase &db);

// Deletes one currency's row of one day.
void deleteRow(const QSqlDatabase &db, const QDate &day, qint64 valuta);

// A stored field as the converter page shows it and the converter reads it:
// whole numbers (Valuta, Vazi za) in decimal, rates in the general form
// (NumberFormat::toGeneralText), a missing field as the empty text.
QString wholeText(const std::optional<qint64> &value);
QString rateText(const std::optional<double> &value);
// The converter's inputs from a row; no row gives four empty texts.
RateConverter::RateTexts rateTexts(const std::optional<RateRow> &row);

// The middle rate a row shows: the stored one, or (kupovni + prodajni) / 2
// where the stored one is 0 or missing. No value for a row without its
// buying or selling rate. The row itself is not changed.
std::optional<MiddleRate::Shown> shownMiddle(const RateRow &row);
// rateTexts() with the middle rate as shown; `middleComputed` tells whether
// the middle text is computed rather than stored.
RateConverter::RateTexts shownRateTexts(const std::optional<RateRow> &row, bool *middleComputed = nullptr);

} // namespace RateLookup
