#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class SqlStatement;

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

// Takes the incomplete mark off the days, inside the caller's unit of work
// that has just stored their whole lists.
void markWhole(const QSqlDatabase &db, const QList<QDate> &days);

} // namespace RateListImport

// Writes converted rows into "Kurs" on `db`, inside the unit of work its
// caller holds, with each statement prepared once and run again for every
// row. Failures are the database's own, thrown as KursError.
class RateRowWriter
{
public:
    explicit RateRowWriter(const QSqlDatabase &db);
    ~RateRowWriter();
    RateRowWriter(const RateRowWriter &) = delete;
    RateRowWriter &operator=(const RateRowWriter &) = delete;

    // Updates the stored row of the row's day and currency number, or
    // inserts it when there is none; true when it was inserted. The middle
    // rate is always 0.
    bool write(const RateListRow &row);

    // Stores the rows like write() does one by one, many to a statement,
    // without telling inserted rows from updated ones. Of two rows with the
    // same day and currency number the later one is what stays, as it would
    // be one at a time.
    void writeAll(const std::vector<RateListRow> &rows);

private:
    SqlStatement &statement(std::unique_ptr<SqlStatement> &slot, const QString &sql);
    SqlStatement &upsertOf(int rows);

    QSqlDatabase m_db;
    bool m_server = false;
    std::unique_ptr<SqlStatement> m_insert;
    std::unique_ptr<SqlStatement> m_update;
    std::unique_ptr<SqlStatement> m_upsert;
    std::map<int, std::unique_ptr<SqlStatement>> m_upserts; // by rows per statement
};

// Stores the data lines (the first line is the header and is skipped) in
// "Kurs" on the caller's connection `db`, all in one transaction (see
// DatabaseTransaction): a line whose day and currency number are stored
// updates that row, any other line inserts one; the middle rate is always 0.
// Each line is converted whole before its statement runs, so it changes the
// table completely or not at all. The first failing line throws a KursError
// naming its number; the lines before it are kept, the line and those after
// it are not, and the day is marked incomplete (see RateLookup) until a
// whole import of it. A line the database refuses (a full disk, a read-only
// file, no right to write) throws "Ne mogu da upišem kursnu listu za ... u
// bazu ...: <cause>.", not an error of the list. A list the database does not
// keep at commit throws a KursError naming the database, and nothing of it is
// stored.
RateImportCounts ImportRateList(const QSqlDatabase &db, const QStringList &lines);
