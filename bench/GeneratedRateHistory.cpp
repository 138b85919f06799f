/*
 * Fills the rate table with a computed history. fill() walks the calendar day by day, passes over
 * the days without a list and writes one row per currency for each of the others; fillYears() only
 * works out the period and hands it on. The rates depend on how many lists came before, not on the
 * date itself.
 */
#include "GeneratedRateHistory.h"

#include "base/WorkingDays.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"

#include <QSqlQuery>

#include <cmath>

namespace GeneratedRateHistory {

void fill(const QString &location, const QDate &from, const QDate &to, int currencies, Days days)
{
    DatabaseConnection connection(location, DatabaseConnection::OpenMode::CreateIfMissing);
    QSqlDatabase db = connection.database();
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\","
                                  " \"Oznaka\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\")"
                                  " VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?)"));
    int number = 0;
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        const bool listed = days == Days::Weekdays ? day.dayOfWeek() <= 5 : WorkingDays::isWorkingDay(day);
        if (!listed)
            continue;
        ++number;
        for (int k = 0; k < currencies; ++k) {
            // The first list (number 1) gives currency 0 a rate of 10 + 0.05 + 0.01, about 10.06.
            // The sine needs about 251 lists for a full turn at k = 0 and slightly more for each
            // later k, so the curves drift apart.
            const double middle = 10 + 3 * k + 2 * std::sin(number / (40.0 + k)) + (number % 11) * 0.01;
            // List numbers stay within 1 to 250 and then start over; the first list gets 2.
            insert.addBindValue(number % 250 + 1);
            insert.addBindValue(SqlValue::date(day));
            insert.addBindValue(100 + k);
            insert.addBindValue(QStringLiteral("Zemlja %1").arg(k));
            insert.addBindValue(k == 0 ? QStringLiteral("EUR") : QStringLiteral("V%1").arg(k, 2, 10, QLatin1Char('0')));
            insert.addBindValue(middle - 0.3);
            insert.addBindValue(middle);
            insert.addBindValue(middle + 0.3);
            insert.exec();
        }
    }
    db.commit();
}

void fillYears(const QString &location, int years, int currencies)
{
    const QDate last = QDate::currentDate();
    fill(location, last.addYears(-years), last, currencies);
}

} // namespace GeneratedRateHistory
