#pragma once

#include "rates/RateHistory.h"
#include "rates/RateLookup.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSize>
#include <QString>

// What a printed document shows, gathered by the window or by kurs-cli from
// the database. Plain values only: kurs-cli hands them to the print module
// without linking the graphics libraries itself.

// One day's rate list as the "Kurs" page's grid shows it.
struct RateListContent
{
    QDate day;
    QList<RateRow> rows;
    QString incompleteNote; // said under the title when the list was stored in part
    QDateTime printedAt;
};

// One currency's rates over a period: the chart and the table.
struct RateHistoryContent
{
    QString currency; // "EUR – EMU"
    QDate from;       // the period asked for; an open end takes the first or last stored day
    QDate to;
    QList<RateHistoryPoint> points;
    QDateTime printedAt;
};

// A chart saved as a picture.
enum class ChartFormat { Png, Svg };

namespace ChartSize {
// Pictures are from 100 to 10000 pixels wide and high; 1200 × 800 unless chosen.
constexpr int Min = 100;
constexpr int Max = 10000;
inline QSize defaultSize() { return QSize(1200, 800); }
inline bool isValid(const QSize &size)
{
    return size.width() >= Min && size.width() <= Max && size.height() >= Min && size.height() <= Max;
}
} // namespace ChartSize
