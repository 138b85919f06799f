/*
 * Fills test tables by two routes: rates and news go in through plain INSERT statements with bound
 * values, while saved rate lists and directory entries pass through the program's own import and
 * store code. The tables must already exist for the plain inserts.
 */
#include "SampleRows.h"

#include "base/Cp1250.h"
#include "directory/DirectoryStore.h"
#include "rates/RateListImport.h"
#include "storage/SqlStatement.h"
#include "TestData.h"
#include "base/TextLines.h"

namespace SampleRows {

void insertRate(const QSqlDatabase &db, const Rate &rate)
{
    SqlStatement(db, QStringLiteral("INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\","
                                    " \"Oznaka\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\")"
                                    " VALUES (:b, :d, :v, :z, :o, :za, :k, :s, :p)"))
        .bind(QStringLiteral(":b"), rate.listNumber)
        .bind(QStringLiteral(":d"), SqlValue::date(rate.day))
        .bind(QStringLiteral(":v"), rate.currency)
        .bind(QStringLiteral(":z"), rate.country)
        .bind(QStringLiteral(":o"), rate.code)
        .bind(QStringLiteral(":za"), rate.per)
        .bind(QStringLiteral(":k"), rate.buying)
        .bind(QStringLiteral(":s"), rate.middle)
        .bind(QStringLiteral(":p"), rate.selling)
        .exec();
}

void insertRate(const QSqlDatabase &db, const QDate &day, int currency, const QVariant &code, const QString &country,
                double buying, int listNumber)
{
    // The values fill Rate by position, so reordering its fields would shift them silently. A
    // buying rate of 100 gives a selling rate of 101.
    insertRate(db, Rate{listNumber, day, currency, code, country, 1, buying, 0, buying + 1});
}

void importRateList(const QSqlDatabase &db, const QString &file)
{
    // The bytes are decoded from code page 1250 before being split into lines. A missing file
    // reads as empty, so the import then gets empty text rather than an error from here.
    ImportRateList(db, TextLines::split(Cp1250::decode(TestData::read(file))));
}

void insertNews(const QSqlDatabase &db, const QString &table, const News &item)
{
    // A placeholder can't stand for a table name, so it is put into the text, unescaped; the
    // values are bound.
    SqlStatement(db, QStringLiteral("INSERT INTO \"%1\" (\"title\", \"pubdate\", \"pubtime\", \"description\", \"link\","
                                    " \"comments\") VALUES (:title, :pubdate, :pubtime, :description, :link, :comments)")
                         .arg(table))
        .bind(QStringLiteral(":title"), item.title)
        .bind(QStringLiteral(":pubdate"), SqlValue::date(item.date))
        .bind(QStringLiteral(":pubtime"), SqlValue::time(item.time))
        .bind(QStringLiteral(":description"), item.description)
        .bind(QStringLiteral(":link"), item.link)
        .bind(QStringLiteral(":comments"), item.comments)
        .exec();
}

void storeDirectoryRows(const QSqlDatabase &db, DatabaseBackend backend, const DirectoryRows &rows)
{
    DirectoryEntryLists entries;
    // Each row must have at least six items, as at() does not allow an index past the end.
    for (const QStringList &row : rows)
        entries.append(row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5));
    DirectoryStore::StoreDirectoryEntries(db, backend, entries);
}

} // namespace SampleRows
