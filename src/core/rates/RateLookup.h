#pragma once

#include "storage/DatabaseConnection.h"
#include "rates/MiddleRate.h"
#include "rates/RateConverter.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

// The row of one currency on one day, found by what the user typed as its
// letter code or its country name. Letter case is ignored for every letter
// (Š and š, Đ and đ, Cyrillic as well) and a value typed in Cyrillic matches
// its Latin form (SerbianText::folded); the comparison runs in the program,
// over the day's rows, so SQLite and PostgreSQL find the same row whatever
// the server's locale. Of several matching rows the one of the lowest
// currency number (Valuta) is taken.
namespace RateLookup {

// The nine columns of the row; an empty record when none matches.
QSqlRecord byCode(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &code);
QSqlRecord byCountry(const QSqlDatabase &db, DatabaseBackend backend, const QDate &day, const QString &country);

// A stored field as the converter page shows it and the converter reads it:
// whole numbers (Valuta, Vazi za) in decimal, rates in the general form
// (NumberFormat::toGeneralText), a missing field as the empty text.
QString wholeText(const QVariant &value);
QString rateText(const QVariant &value);
// The converter's inputs from a row of the rate table; an empty record
// gives four empty texts.
RateConverter::RateTexts rateTexts(const QSqlRecord &row);

// The middle rate a row shows: the stored one, or (kupovni + prodajni) / 2
// where the stored one is 0 or missing. No value for an empty record or a row
// without its buying or selling rate. The row itself is not changed.
std::optional<MiddleRate::Shown> shownMiddle(const QSqlRecord &row);
// rateTexts() with the middle rate as shown; `middleComputed` tells whether
// the middle text is computed rather than stored.
RateConverter::RateTexts shownRateTexts(const QSqlRecord &row, bool *middleComputed = nullptr);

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

// The newest day whose list is stored whole; invalid when there is none.
QDate newestWholeDay(const QSqlDatabase &db);

} // namespace RateLookup
