#pragma once

// Rows put straight into a test database, as another installation or an
// earlier run would have stored them.
#include "storage/DatabaseBackend.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace SampleRows {

// One row of "Kurs".
struct Rate
{
    int listNumber = 1;
    QDate day;
    int currency = 0;
    QVariant code;    // a null QVariant of type QString stores NULL
    QString country;
    int per = 1;
    double buying = 0;
    double middle = 0;
    double selling = 0;
};
void insertRate(const QSqlDatabase &db, const Rate &rate);
// A row of list `listNumber` for one unit, middle rate 0, selling one above buying.
void insertRate(const QSqlDatabase &db, const QDate &day, int currency, const QVariant &code, const QString &country,
                double buying, int listNumber = 1);

// The saved bank answer tests/data/<file>, imported as the program imports it.
void importRateList(const QSqlDatabase &db, const QString &file);

// One row of a news table ("b92Vesti" or "rtsVesti").
struct News
{
    QString title;
    QDate date;
    QTime time;
    QString description;
    QString link;
    QString comments;
};
void insertNews(const QSqlDatabase &db, const QString &table, const News &item);

// Directory entries, each as its six columns: given name, surname, phone,
// street, house number, place.
using DirectoryRows = QList<QStringList>;
void storeDirectoryRows(const QSqlDatabase &db, DatabaseBackend backend, const DirectoryRows &rows);

} // namespace SampleRows
