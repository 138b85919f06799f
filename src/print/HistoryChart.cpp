/*
 * Builds a Qt chart of three rate lines in a graphics scene that is never shown, and renders that
 * scene onto a painter. picture() prepares a white SVG or PNG surface and calls draw(), which has
 * buildChart() lay the chart out at the target's own size. The scene lives for one drawing and
 * takes the chart with it. The points must come in date order, because the first and the last one
 * set the date axis.
 */
#include "print/HistoryChart.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>

namespace {

// Midnight UTC, as in the axis range below, so that two days are 86400000 ms apart even across a
// change to summer time.
qreal msecs(const QDate &day)
{
    return qreal(day.startOfDay(Qt::UTC).toMSecsSinceEpoch());
}

// A chart of the content in a scene of its own, laid out at `size`.
QChart *buildChart(QGraphicsScene &scene, const RateHistoryContent &content, const QSizeF &size)
{
    auto *chart = new QChart;
    // The scene owns the chart from here, and the chart owns the axes and series added to it; the
    // returned pointer is good only while the scene lives.
    scene.addItem(chart);
    // The scene is rendered right after it is built, when an animation would still be at its
    // start.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setTitle(HistoryChart::title(content.currency));
    // Arial (Liberation Sans) as the rest of a printed page, whatever the
    // platform's own font: the same face on paper, in PDF and in pictures.
    const QFont labelFont(QStringLiteral("Arial"), 9);
    QFont titleFont(QStringLiteral("Arial"), 11);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->setFont(labelFont);

    auto *buying = new QLineSeries;
    auto *middle = new QLineSeries;
    auto *selling = new QLineSeries;
    buying->setName(QCoreApplication::translate("HistoryChart", "Kupovni"));
    middle->setName(QCoreApplication::translate("HistoryChart", "Srednji"));
    selling->setName(QCoreApplication::translate("HistoryChart", "Prodajni"));
    buying->setColor(QColor(0x1f, 0x77, 0xb4));
    middle->setColor(QColor(0x2c, 0xa0, 0x2c));
    selling->setColor(QColor(0xd6, 0x27, 0x28));
    QList<QPointF> buyingPoints;
    QList<QPointF> middlePoints;
    QList<QPointF> sellingPoints;
    double low = 0;
    double high = 0;
    for (const RateHistoryPoint &point : content.points) {
        const qreal x = msecs(point.datum);
        buyingPoints.append({x, point.kupovni});
        middlePoints.append({x, point.srednji.value});
        sellingPoints.append({x, point.prodajni});
        const double pointLow = std::min({point.kupovni, point.srednji.value, point.prodajni});
        const double pointHigh = std::max({point.kupovni, point.srednji.value, point.prodajni});
        // The count is 1 just after the first point was added, which then sets both bounds.
        // Starting from the 0 above would stretch the axis down to zero.
        low = buyingPoints.size() == 1 ? pointLow : std::min(low, pointLow);
        high = buyingPoints.size() == 1 ? pointHigh : std::max(high, pointHigh);
    }
    buying->replace(buyingPoints);
    middle->replace(middlePoints);
    selling->replace(sellingPoints);

    auto *axisX = new QDateTimeAxis;
    auto *axisY = new QValueAxis;
    axisX->setFormat(QStringLiteral("dd.MM.yyyy."));
    axisX->setGridLineVisible(true);
    // A date label is about 90 pixels wide: no more of them than fit, and
    // no more than the period has days (a label per tick, each a day).
    const qint64 days = content.points.isEmpty()
        ? 1
        : std::max<qint64>(1, content.points.constFirst().datum.daysTo(content.points.constLast().datum));
    // A width of 1200 allows 9 intervals. A period of 3 days cuts that to 3, which makes 4 ticks,
    // one for each day; a long period gets 10. One interval, two ticks, is the least.
    axisX->setTickCount(int(std::clamp<qint64>(std::min<qint64>(qint64(size.width() / 130), days) + 1, 2, 10)));
    axisY->setGridLineVisible(true);
    axisY->setLabelFormat(QStringLiteral("%.2f"));
    axisX->setLabelsFont(labelFont);
    axisY->setLabelsFont(labelFont);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QLineSeries *series : {buying, middle, selling}) {
        // Qt attaches an axis only to a series of the same chart, so both have to be added first.
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }

    const bool empty = content.points.isEmpty();
    axisX->setVisible(!empty);
    axisY->setVisible(!empty);
    chart->legend()->setVisible(!empty);
    // Also keeps constFirst() and constLast() from an empty list, where they must not be called.
    if (!empty) {
        const QDate first = content.points.constFirst().datum;
        const QDate last = content.points.constLast().datum;
        // A single day would make a range without width, so it is extended to the next day.
        axisX->setRange(first.startOfDay(Qt::UTC), (first == last ? last.addDays(1) : last).startOfDay(Qt::UTC));
        // Rates from 80 to 90 get a margin of 0.5. A flat line at 100 gets one percent, which
        // gives 99 to 101; the least margin of 0.01 keeps the range open for very small rates.
        const double margin = high > low ? (high - low) * 0.05 : std::max(0.01, high * 0.01);
        axisY->setRange(low - margin, high + margin);
        // Widens the range just set to round tick values, so it must follow setRange().
        axisY->applyNiceNumbers();
    }

    chart->setGeometry(QRectF(QPointF(0, 0), size));
    // The chart places its axes and plot area when its layout runs.
    if (chart->layout())
        chart->layout()->activate();
    // No event loop runs before the rendering, so waiting layout requests are handled here;
    // plotArea() below needs their result. The null receiver stands for all objects of the thread,
    // so other widgets' waiting layouts run too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    if (empty) {
        // A child of the chart, drawn and deleted with it.
        auto *text = new QGraphicsSimpleTextItem(
            QCoreApplication::translate("HistoryChart", "Za izabranu valutu i period nema sačuvanih kurseva."), chart);
        text->setFont(QFont(QStringLiteral("Arial"), 11));
        const QRectF plot = chart->plotArea();
        const QRectF box = text->boundingRect();
        // The position is that of the top left corner, hence half the text's size is taken off the
        // centre.
        text->setPos(plot.center() - QPointF(box.width() / 2, box.height() / 2));
    }
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    return chart;
}

} // namespace

namespace HistoryChart {

QString title(const QString &currency)
{
    return QCoreApplication::translate("HistoryChart", "%1, kurs za jednu jedinicu (din.)").arg(currency);
}

void draw(QPainter &painter, const QRectF &target, const RateHistoryContent &content)
{
    QGraphicsScene scene;
    buildChart(scene, content, target.size());
    // Scene and target have the same size, so ignoring the aspect ratio distorts nothing.
    scene.render(&painter, target, scene.sceneRect(), Qt::IgnoreAspectRatio);
}

QByteArray picture(const RateHistoryContent &content, ChartFormat format, const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(target);
        svg.setTitle(title(content.currency));
        QPainter painter(&svg);
        painter.fillRect(target, Qt::white);
        draw(painter, target, content);
        // The generator writes its output when painting ends, and the bytes are read next.
        painter.end();
        // The generator gives the size in millimetres; a picture of so many
        // pixels says so in pixels, as its coordinates do.
        static const QRegularExpression sizeInMillimetres(
            QStringLiteral("<svg\\s+width=\"[^\"]*\"\\s+height=\"[^\"]*\""));
        // Replaces the array behind the open buffer; nothing is written through the buffer after
        // this.
        bytes = QString::fromUtf8(bytes)
                    .replace(sizeInMillimetres,
                        QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(size.width()).arg(size.height()))
                    .toUtf8();
    } else {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            draw(painter, target, content);
        }
        image.save(&buffer, "PNG");
    }
    return bytes;
}

} // namespace HistoryChart
