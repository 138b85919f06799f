#include "HistoryChartView.h"

#include "DisplayFormat.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>

namespace {

qreal msecs(const QDate &day)
{
    return qreal(day.startOfDay(Qt::UTC).toMSecsSinceEpoch());
}

QString rate(double value)
{
    return QString::number(value, 'f', 4);
}

} // namespace

HistoryChartView::HistoryChartView(QWidget *parent)
    : QChartView(parent)
    , m_buying(new QLineSeries)
    , m_middle(new QLineSeries)
    , m_selling(new QLineSeries)
    , m_axisX(new QDateTimeAxis)
    , m_axisY(new QValueAxis)
{
    setObjectName(QStringLiteral("chvIstorija"));
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    m_buying->setName(tr("Kupovni"));
    m_middle->setName(tr("Srednji"));
    m_selling->setName(tr("Prodajni"));
    m_buying->setColor(QColor(0x1f, 0x77, 0xb4));
    m_middle->setColor(QColor(0x2c, 0xa0, 0x2c));
    m_selling->setColor(QColor(0xd6, 0x27, 0x28));
    m_axisX->setFormat(DisplayFormat::dateFormat());
    m_axisX->setTickCount(6);
    m_axisX->setGridLineVisible(true);
    m_axisY->setGridLineVisible(true);
    m_axisY->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    for (QLineSeries *series : {m_buying, m_middle, m_selling}) {
        // Drawn by the raster engine: thousands of points follow the pointer
        // without the GL context's start-up and read-backs.
        series->setUseOpenGL(false);
        chart->addSeries(series);
        series->attachAxis(m_axisX);
        series->attachAxis(m_axisY);
    }
    // setChart() only releases the chart the view made for itself.
    QChart *const madeByTheView = this->chart();
    setChart(chart);
    delete madeByTheView;
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::RectangleRubberBand);
    setMouseTracking(true);

    m_crosshair = new QGraphicsLineItem(chart);
    m_crosshair->setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DashLine));
    m_crosshair->setZValue(10);
    m_tipFrame = new QGraphicsRectItem(chart);
    m_tipFrame->setBrush(QColor(255, 255, 225));
    m_tipFrame->setPen(QPen(QColor(0x88, 0x88, 0x88)));
    m_tipFrame->setZValue(11);
    m_tip = new QGraphicsSimpleTextItem(chart);
    m_tip->setZValue(12);
    m_empty = new QGraphicsSimpleTextItem(chart);
    m_empty->setZValue(12);
    QFont emptyFont = m_empty->font();
    emptyFont.setPointSizeF(emptyFont.pointSizeF() * 1.2);
    m_empty->setFont(emptyFont);
    hideCrosshair();
    setPoints({}, QString());
}

void HistoryChartView::setPoints(const QList<RateHistoryPoint> &points, const QString &title)
{
    m_points = points;
    hideCrosshair();
    QList<QPointF> buying;
    QList<QPointF> middle;
    QList<QPointF> selling;
    buying.reserve(points.size());
    middle.reserve(points.size());
    selling.reserve(points.size());
    double low = 0;
    double high = 0;
    for (const RateHistoryPoint &point : points) {
        const qreal x = msecs(point.datum);
        buying.append({x, point.kupovni});
        middle.append({x, point.srednji.value});
        selling.append({x, point.prodajni});
        const double pointLow = std::min({point.kupovni, point.srednji.value, point.prodajni});
        const double pointHigh = std::max({point.kupovni, point.srednji.value, point.prodajni});
        low = buying.size() == 1 ? pointLow : std::min(low, pointLow);
        high = buying.size() == 1 ? pointHigh : std::max(high, pointHigh);
    }
    // One replace per series: a single repaint, not one per point.
    m_buying->replace(buying);
    m_middle->replace(middle);
    m_selling->replace(selling);
    chart()->setTitle(title);

    const bool empty = points.isEmpty();
    m_axisX->setVisible(!empty);
    m_axisY->setVisible(!empty);
    chart()->legend()->setVisible(!empty);
    m_empty->setText(empty ? tr("Za izabranu valutu i period nema sačuvanih kurseva.") : QString());
    m_empty->setVisible(empty);
    if (!empty) {
        const QDate first = points.constFirst().datum;
        const QDate last = points.constLast().datum;
        m_axisX->setRange(first.startOfDay(Qt::UTC), (first == last ? last.addDays(1) : last).startOfDay(Qt::UTC));
        const double margin = high > low ? (high - low) * 0.05 : std::max(0.01, high * 0.01);
        m_axisY->setRange(low - margin, high + margin);
        m_axisY->applyNiceNumbers();
    }
    chart()->zoomReset();
    placeEmptyText();
}

void HistoryChartView::zoomReset()
{
    chart()->zoomReset();
    hideCrosshair();
}

QString HistoryChartView::pointText(int index) const
{
    if (index < 0 || index >= m_points.size())
        return QString();
    const RateHistoryPoint &point = m_points.at(index);
    return (point.srednji.computed ? tr("%1\nKupovni: %2\nSrednji: %3 (izračunat)\nProdajni: %4")
                                   : tr("%1\nKupovni: %2\nSrednji: %3\nProdajni: %4"))
        .arg(DisplayFormat::date(point.datum), rate(point.kupovni), rate(point.srednji.value), rate(point.prodajni));
}

QString HistoryChartView::showPointAt(const QDate &day)
{
    showPoint(RateHistory::nearestIndex(m_points, day));
    return hoverText();
}

QString HistoryChartView::hoverText() const
{
    return m_hoverIndex >= 0 ? m_tip->text() : QString();
}

QString HistoryChartView::emptyText() const
{
    return m_empty->isVisible() ? m_empty->text() : QString();
}

void HistoryChartView::mouseMoveEvent(QMouseEvent *event)
{
    QChartView::mouseMoveEvent(event);
    if (m_points.isEmpty())
        return;
    const QPointF scenePoint = mapToScene(event->position().toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    if (!chart()->plotArea().contains(chartPoint)) {
        hideCrosshair();
        return;
    }
    const QPointF value = chart()->mapToValue(chartPoint, m_buying);
    const QDate day = QDateTime::fromMSecsSinceEpoch(qint64(value.x()), Qt::UTC).date();
    // A binary search over the days: no walk over thousands of points.
    showPoint(RateHistory::nearestIndex(m_points, day));
}

void HistoryChartView::leaveEvent(QEvent *event)
{
    QChartView::leaveEvent(event);
    hideCrosshair();
}

void HistoryChartView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    // A date label is about 90 pixels wide: no more of them than fit.
    m_axisX->setTickCount(std::clamp(int(chart()->plotArea().width() / 110) + 1, 2, 8));
    placeEmptyText();
    if (m_hoverIndex >= 0)
        showPoint(m_hoverIndex);
}

void HistoryChartView::showPoint(int index)
{
    if (index < 0 || index >= m_points.size()) {
        hideCrosshair();
        return;
    }
    m_hoverIndex = index;
    const RateHistoryPoint &point = m_points.at(index);
    const QRectF plot = chart()->plotArea();
    const QPointF at = chart()->mapToPosition(QPointF(msecs(point.datum), point.srednji.value), m_middle);
    m_crosshair->setLine(at.x(), plot.top(), at.x(), plot.bottom());
    m_crosshair->setVisible(plot.left() <= at.x() && at.x() <= plot.right());
    m_tip->setText(pointText(index));
    const QRectF textRect = m_tip->boundingRect();
    QPointF tipAt(at.x() + 10, plot.top() + 6);
    if (tipAt.x() + textRect.width() + 6 > plot.right())
        tipAt.setX(at.x() - textRect.width() - 16);
    m_tip->setPos(tipAt);
    m_tipFrame->setRect(QRectF(tipAt, textRect.size()).adjusted(-4, -3, 4, 3));
    m_tip->setVisible(true);
    m_tipFrame->setVisible(true);
}

void HistoryChartView::hideCrosshair()
{
    m_hoverIndex = -1;
    m_crosshair->setVisible(false);
    m_tip->setVisible(false);
    m_tipFrame->setVisible(false);
}

void HistoryChartView::placeEmptyText()
{
    const QRectF plot = chart()->plotArea();
    const QRectF text = m_empty->boundingRect();
    m_empty->setPos(plot.center() - QPointF(text.width() / 2, text.height() / 2));
}
