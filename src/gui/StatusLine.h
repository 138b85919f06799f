#pragma once

#include <QString>

class QLabel;
class QWidget;

// The short line a page shows after an action (how many rates, news or
// entries it stored), in place of a box to click away.
namespace StatusLine {

QLabel *place(QWidget *parent, const char *objectName, int left, int top, int width);

// "Preuzeto 12 kurseva za 21.11.2005."
QString ratesFetched(int count, const QString &day);
// "Novih vesti: 4"
QString newsFetched(int count);
// "Sačuvano novih unosa: 8, već sačuvanih: 2." after a web search: the
// entries it stored and those it found already stored.
QString directorySearched(int stored, int alreadyStored);
// "U tabeli: 3.": the rows the directory grid holds after it.
QString directoryShown(qint64 rows);
// "Baza nije otvorena: datoteka ne postoji: /home/pera/Kurs.db", with the
// cause the connection's failure box gives on its second line.
QString databaseClosed(const QString &cause);

} // namespace StatusLine
