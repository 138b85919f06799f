#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// One data line of the central bank's CSV rate list, converted.
struct RateListRow
{
    int brojKursneListe = 0;
    QDate datum;
    int valuta = 0;
    QString nazivZemlje;
    QString oznaka;
    int vaziZa = 0;
    double kupovni = 0;
    double prodajni = 0;
};

struct RateImportCounts
{
    int inserted = 0;
    int updated = 0;
};

namespace RateListImport {

// The bank writes its dates day.month.year with full stops, whatever the
// user's locale says. Spaces before a number or a stop are skipped, one
// trailing stop and trailing spaces are allowed; a year of one or two digits
// is the year ending in them between fifty years before and forty-nine after
// `today`'s year; with two numbers `today`'s year is taken.
std::optional<QDate> toBankDate(const QString &text, const QDate &today);

// Splits a data line at its commas into nine fields and converts them. The
// fields carry no quoting: spaces and double quotes belong to the text. A
// ninth field is not read. Throws KursError naming the line number and the
// field for text after the ninth comma, a NUL in any field, a date, whole
// number or rate that does not convert, and a rate too large to store (one
// whose 15 significant digits round beyond the largest double). The field is
// quoted cut to QuotedText::MaxChars characters.
RateListRow parseLine(const QString &line, int lineNumber, const QDate &today);

} // namespace RateListImport

// Stores the data lines (the first line is the header and is skipped) in
// "Kurs" on the caller's connection `db`, all in one transaction (see
// DatabaseTransaction): a line whose day and currency number are stored
// updates that row, any other line inserts one; the middle rate is always 0.
// Each line is converted whole before its statement runs, so it changes the
// table completely or not at all. The first failing line throws a KursError
// naming its number; the lines before it are kept, the line and those after
// it are not. A list the database does not keep throws a KursError naming the
// database, and nothing of it is stored.
RateImportCounts ImportRateList(const QSqlDatabase &db, const QStringList &lines);
