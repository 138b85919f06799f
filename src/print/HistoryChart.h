#pragma once

#include "print/PrintContent.h"

#include <QByteArray>
#include <QRectF>

class QPainter;

// The rate history chart as printed and saved: the buying, middle and
// selling rate per unit over the stored days, a date axis, a grid and a
// legend, drawn at any size. Without points the plot area says so. Needs a
// QApplication (the chart is a graphics widget).
namespace HistoryChart {

// "EUR – EMU, kurs za jednu jedinicu (din.)"
QString title(const QString &currency);

// Draws the chart into `target` of `painter`, as vectors and text: on a PDF
// page the labels stay text.
void draw(QPainter &painter, const QRectF &target, const RateHistoryContent &content);

// The chart as a PNG or SVG file's bytes, `size` pixels big.
QByteArray picture(const RateHistoryContent &content, ChartFormat format, const QSize &size);

} // namespace HistoryChart
