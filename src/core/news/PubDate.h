#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The four pieces of a feed's publication date, cut at the fixed places of
// "Tue, 05 Jun 2007 14:30:00 +0200": day, month number text, year and time.
struct PubDateParts
{
    QString day;
    QString month;
    QString year;
    QString time;
};

// Cuts 2 characters from position 6, 3 from 9, 4 from 13 and 8 from 18
// (counted from 1; a cut past the end gives what is there) and turns the
// month abbreviation into its two-digit number by the feed's month table
// ("Maj" for May, "Okt" for October, the other ten in English). A month the
// table does not know is left as it is.
PubDateParts SplitPubDate(const QString &pubDate);

// The two-digit number text of a month abbreviation from the feed's table, or
// an empty text when the table does not hold it.
QString pubDateMonthNumber(const QString &abbreviation);

struct PublicationTime
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid() && time.isValid(); }
};

// Reads a publication date as RFC 822 writes it, by its fields rather than by
// character positions: an optional weekday followed by a comma, a day of one
// or two digits, the month (English abbreviation or the feed's Serbian "Maj"
// and "Okt"), a four-digit year and the time HH:MM or HH:MM:SS, always with
// ":". The zone after the time is not read. Surrounding whitespace is
// ignored. A text that does not read so is read at the fixed places of
// SplitPubDate (two-digit day, "dd-MM-yyyy", "HH:mm:ss"), so every date the
// fixed places read stays readable. Anything else gives an invalid result.
PublicationTime ReadPubDate(const QString &pubDate);
