#pragma once

#include "rates/RateHistory.h"

#include <QByteArray>
#include <QList>

// The rate history as a spreadsheet file the way Serbian spreadsheets read
// it: UTF-8, fields separated by ";", dates dd.MM.yyyy, a decimal comma and
// no grouping, lines ending in CR LF. The columns are the day, the buying,
// middle and selling rates per unit, and "da" where the middle rate was
// computed.
namespace RateHistoryCsv {

enum class ByteOrderMark { Write, Omit };

QByteArray write(const QList<RateHistoryPoint> &points, ByteOrderMark mark = ByteOrderMark::Write);

// A rate per unit in the file's form ("117,1954").
QString numberText(double value);

} // namespace RateHistoryCsv
