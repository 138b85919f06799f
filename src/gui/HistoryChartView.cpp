#include "HistoryChartView.h"

#include "DisplayFormat.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPaintEvent>
#include <QPainter>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

qreal msecs(const QDate &day)
{
    return qreal(day.startOfDay(Qt::UTC).toMSecsSinceEpoch());
}

QDate dayOf(qreal msecs)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(msecs)), Qt::UTC).date();
}

QString rate(double value)
{
    return QString::number(value, 'f', 4);
}

// The steps of the date axis, finest first: month, quarter, half-year, then
// whole years.
constexpr std::array<int, 8> MonthSteps = {1, 3, 6, 12, 24, 60, 120, 240};
// Spans too short for two month starts get ticks on days.
constexpr std::array<int, 4> DaySteps = {1, 2, 7, 14};

// The crosshair's text: one line each for the day and the three rates.
constexpr int TipTextFlags = Qt::AlignLeft | Qt::AlignTop;

// The first days of months from `first` to `last` every `months` months,
// aligned so that quarters start in January, April, July and October and
// years of a longer step on its multiples.
QList<QDate> monthStarts(const QDate &first, const QDate &last, int months)
{
    QDate day(first.year(), first.month(), 1);
    if (day < first)
        day = day.addMonths(1);
    if (months < 12) {
        while ((day.month() - 1) % months != 0)
            day = day.addMonths(1);
    } else {
        while (day.month() != 1)
            day = day.addMonths(1);
        while (day.year() % (months / 12) != 0)
            day = day.addYears(1);
    }
    QList<QDate> days;
    for (; day <= last; day = day.addMonths(months))
        days.append(day);
    return days;
}

// Every `step` days; weeks begin on Mondays.
QList<QDate> dayTicks(const QDate &first, const QDate &last, int step)
{
    QDate day = first;
    if (step >= 7) {
        while (day.dayOfWeek() != Qt::Monday || (day.toJulianDay() / 7) % (step / 7) != 0)
            day = day.addDays(1);
    } else {
        while (day.toJulianDay() % step != 0)
            day = day.addDays(1);
    }
    QList<QDate> days;
    for (; day <= last; day = day.addDays(step))
        days.append(day);
    return days;
}

} // namespace

HistoryChartView::HistoryChartView(QWidget *parent)
    : QChartView(parent)
    , m_buying(new QLineSeries)
    , m_middle(new QLineSeries)
    , m_selling(new QLineSeries)
    , m_axisX(new QCategoryAxis)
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
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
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

    m_empty = new QGraphicsSimpleTextItem(chart);
    m_empty->setZValue(12);
    QFont emptyFont = m_empty->font();
    emptyFont.setPointSizeF(emptyFont.pointSizeF() * 1.2);
    m_empty->setFont(emptyFont);
    // The pointer is followed here, not by the scene: the scene would test
    // the shape of every line under it on each move, a cost that grows with
    // the days drawn. Zooming by dragging is the view's own and stays.
    setInteractive(false);
    // Whatever changes in the chart makes the kept picture of it stale.
    connect(chart->scene(), &QGraphicsScene::changed, this, [this] { m_pictureValid = false; });
    hideCrosshair();
    setPoints({}, QString());

    // A zoom shows the days of the new range at the detail the width allows.
    connect(m_axisX, &QValueAxis::rangeChanged, this, [this](qreal low, qreal high) {
        if (!m_drawing && !m_points.isEmpty())
            drawRange(low, high);
    });
}

void HistoryChartView::setPoints(const QList<RateHistoryPoint> &points, const QString &title)
{
    m_points = points;
    hideCrosshair();
    const bool empty = points.isEmpty();
    m_drawing = true;
    // Back to the whole range before the new one is set, so no zoom of the
    // previous series brings its range back.
    chart()->zoomReset();
    // The old lines go first: the new ranges then lay out empty series.
    for (QLineSeries *series : {m_buying, m_middle, m_selling}) {
        if (series->count() > 0)
            series->clear();
    }
    if (chart()->title() != title)
        chart()->setTitle(title);
    if (m_axisX->isVisible() == empty) {
        m_axisX->setVisible(!empty);
        m_axisY->setVisible(!empty);
        chart()->legend()->setVisible(!empty);
    }
    m_empty->setText(empty ? tr("Za izabranu valutu i period nema sačuvanih kurseva.") : QString());
    m_empty->setVisible(empty);
    qreal low = 0;
    qreal high = 0;
    if (!empty) {
        double bottom = points.constFirst().kupovni;
        double top = bottom;
        for (const RateHistoryPoint &point : points) {
            bottom = std::min({bottom, point.kupovni, point.srednji.value, point.prodajni});
            top = std::max({top, point.kupovni, point.srednji.value, point.prodajni});
        }
        const QDate first = points.constFirst().datum;
        const QDate last = points.constLast().datum;
        low = msecs(first);
        high = msecs(first == last ? last.addDays(1) : last);
        m_axisX->setRange(low, high);
        const double margin = top > bottom ? (top - bottom) * 0.05 : std::max(0.01, top * 0.01);
        m_axisY->setRange(bottom - margin, top + margin);
        m_axisY->applyNiceNumbers();
    }
    m_drawing = false;
    if (!empty)
        drawRange(low, high);
    placeEmptyText();
}

int HistoryChartView::pixelColumns() const
{
    const int plotWidth = int(chart()->plotArea().width());
    // Before the first layout the plot area is empty: the view's width less
    // the axis labels is near enough.
    return std::max(plotWidth > 50 ? plotWidth : width() - 100, 100);
}

void HistoryChartView::drawRange(qreal low, qreal high)
{
    m_drawing = true;
    const int columns = pixelColumns();
    m_drawnColumns = columns;
    std::array<QList<QPointF>, 3> lines;
    const auto value = [](const RateHistoryPoint &point, int line) {
        return line == 0 ? point.kupovni : line == 1 ? point.srednji.value : point.prodajni;
    };
    const auto begin = std::lower_bound(m_points.cbegin(), m_points.cend(), low, [](const RateHistoryPoint &point, qreal x) {
        return msecs(point.datum) < x;
    });
    const auto end = std::upper_bound(m_points.cbegin(), m_points.cend(), high, [](qreal x, const RateHistoryPoint &point) {
        return x < msecs(point.datum);
    });
    // One point beyond each end keeps the lines running to the plot's edges.
    const qsizetype first = std::max<qsizetype>(begin - m_points.cbegin() - 1, 0);
    const qsizetype last = std::min<qsizetype>(end - m_points.cbegin() + 1, m_points.size());
    if (last - first <= 2 * columns) {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            lines[line].reserve(last - first);
            for (qsizetype i = first; i < last; ++i)
                lines[line].append({msecs(m_points.at(i).datum), value(m_points.at(i), int(line))});
        }
    } else {
        // Per pixel column the lowest and the highest value, in the order of
        // their days: the line passes through both, so no peak is lost.
        const qreal width = (high - low) / columns;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            QList<QPointF> &drawn = lines[line];
            drawn.reserve(4 * columns + 4);
            qsizetype lowest = -1;
            qsizetype highest = -1;
            qint64 column = std::numeric_limits<qint64>::min();
            const auto flush = [&] {
                if (lowest < 0)
                    return;
                const qsizetype a = std::min(lowest, highest);
                const qsizetype b = std::max(lowest, highest);
                drawn.append({msecs(m_points.at(a).datum), value(m_points.at(a), int(line))});
                if (b != a)
                    drawn.append({msecs(m_points.at(b).datum), value(m_points.at(b), int(line))});
            };
            for (qsizetype i = first; i < last; ++i) {
                const RateHistoryPoint &point = m_points.at(i);
                const qint64 at = qint64(std::floor((msecs(point.datum) - low) / width));
                if (at != column) {
                    flush();
                    column = at;
                    lowest = highest = i;
                    continue;
                }
                if (value(point, int(line)) < value(m_points.at(lowest), int(line)))
                    lowest = i;
                if (value(point, int(line)) > value(m_points.at(highest), int(line)))
                    highest = i;
            }
            flush();
        }
    }
    // One replace per series: one geometry each, not one per point.
    m_buying->replace(lines[0]);
    m_middle->replace(lines[1]);
    m_selling->replace(lines[2]);
    placeTicks(low, high);
    m_drawing = false;
}

void HistoryChartView::placeTicks(qreal low, qreal high)
{
    static const char *const monthNames[] = {QT_TR_NOOP("jan"), QT_TR_NOOP("feb"), QT_TR_NOOP("mar"),
                                             QT_TR_NOOP("apr"), QT_TR_NOOP("maj"), QT_TR_NOOP("jun"),
                                             QT_TR_NOOP("jul"), QT_TR_NOOP("avg"), QT_TR_NOOP("sep"),
                                             QT_TR_NOOP("okt"), QT_TR_NOOP("nov"), QT_TR_NOOP("dec")};
    const QDate first = dayOf(low);
    const QDate last = dayOf(high);
    const QFontMetrics metrics(m_axisX->labelsFont());
    const int columns = pixelColumns();
    // No more labels than fit side by side with a gap between them.
    const auto fitting = [&](const QString &widest) {
        return std::max(1, columns / (metrics.horizontalAdvance(widest) + 16));
    };
    QList<QDate> days;
    int months = 0;
    for (int step : MonthSteps) {
        const QString widest = step < 12 ? tr("%1 %2.").arg(tr("sep"), QStringLiteral("2000")) : QStringLiteral("2000.");
        days = monthStarts(first, last, step);
        months = step;
        if (days.size() <= fitting(widest))
            break;
    }
    if (months == 1 && days.size() < 2) {
        const int fit = fitting(DisplayFormat::date(QDate(2000, 12, 28)));
        for (int step : DaySteps) {
            QList<QDate> byDays = dayTicks(first, last, step);
            if (byDays.size() <= fit) {
                if (byDays.size() > days.size()) {
                    days = byDays;
                    months = 0;
                }
                break;
            }
        }
    }
    if (days == m_tickDays)
        return;
    m_tickDays = days;
    const QStringList old = m_axisX->categoriesLabels();
    for (const QString &label : old)
        m_axisX->remove(label);
    // The categories start before the first tick; only their ends are drawn.
    m_axisX->setStartValue(days.isEmpty() ? low : std::min(low, msecs(days.constFirst())) - 1);
    for (const QDate &day : std::as_const(days)) {
        QString label;
        if (months == 0)
            label = DisplayFormat::date(day);
        else if (months < 12)
            label = tr("%1 %2.").arg(tr(monthNames[day.month() - 1])).arg(day.year());
        else
            label = QStringLiteral("%1.").arg(day.year());
        m_axisX->append(label, msecs(day));
    }
}

QList<QDate> HistoryChartView::tickDays() const
{
    return m_tickDays;
}

QStringList HistoryChartView::tickLabels() const
{
    return m_axisX->categoriesLabels();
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
    return m_hoverIndex >= 0 ? m_tipText : QString();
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
    // A binary search over the exact days, whatever the lines draw.
    showPoint(RateHistory::nearestIndex(m_points, dayOf(value.x())));
}

void HistoryChartView::leaveEvent(QEvent *event)
{
    QChartView::leaveEvent(event);
    hideCrosshair();
}

void HistoryChartView::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    m_pictureValid = false;
    // A new width holds another number of columns and of labels.
    if (!m_points.isEmpty() && pixelColumns() != m_drawnColumns)
        drawRange(m_axisX->min(), m_axisX->max());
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
    const QRegion before = pointerRegion();
    m_hoverIndex = index;
    const RateHistoryPoint &point = m_points.at(index);
    const QRectF plot = chart()->plotArea();
    const QPointF at = chart()->mapToPosition(QPointF(msecs(point.datum), point.srednji.value), m_middle);
    m_crossVisible = plot.left() <= at.x() && at.x() <= plot.right();
    m_crossLine = chart()->mapRectToScene(QRectF(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom())));
    m_tipText = pointText(index);
    const QSizeF textSize = QFontMetricsF(font()).boundingRect(QRectF(), TipTextFlags, m_tipText).size();
    QPointF tipAt(at.x() + 10, plot.top() + 6);
    if (tipAt.x() + textSize.width() + 6 > plot.right())
        tipAt.setX(at.x() - textSize.width() - 16);
    m_tipTextRect = QRectF(chart()->mapToScene(tipAt), textSize);
    m_tipFrame = m_tipTextRect.adjusted(-4, -3, 4, 3);
    updatePointer(before);
}

void HistoryChartView::hideCrosshair()
{
    const QRegion before = pointerRegion();
    m_hoverIndex = -1;
    m_crossVisible = false;
    updatePointer(before);
}

QRegion HistoryChartView::pointerRegion() const
{
    QRegion region;
    if (m_hoverIndex < 0)
        return region;
    const QTransform toView = viewportTransform();
    // A pixel more on every side for the pen's half-pixel and rounding.
    if (m_crossVisible)
        region += toView.mapRect(m_crossLine).toAlignedRect().adjusted(-2, -2, 2, 2);
    region += toView.mapRect(m_tipFrame).toAlignedRect().adjusted(-2, -2, 2, 2);
    return region;
}

void HistoryChartView::updatePointer(const QRegion &before)
{
    const QRegion changed = before + pointerRegion();
    if (changed.isEmpty())
        return;
    m_pointerDirty += changed;
    viewport()->update(changed);
}

void HistoryChartView::paintPointer(QPainter *painter) const
{
    if (m_hoverIndex < 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (m_crossVisible) {
        painter->setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DashLine));
        painter->drawLine(m_crossLine.topLeft(), m_crossLine.bottomLeft());
    }
    painter->setPen(QPen(QColor(0x88, 0x88, 0x88)));
    painter->setBrush(QColor(255, 255, 225));
    painter->drawRect(m_tipFrame);
    painter->setPen(QColor(Qt::black));
    painter->setFont(font());
    painter->drawText(m_tipTextRect, TipTextFlags, m_tipText);
    painter->restore();
}

void HistoryChartView::drawForeground(QPainter *painter, const QRectF &rect)
{
    QChartView::drawForeground(painter, rect);
    if (!m_paintingPicture)
        paintPointer(painter);
}

void HistoryChartView::paintEvent(QPaintEvent *event)
{
    const QRegion pointerDirty = std::exchange(m_pointerDirty, QRegion());
    const QRegion &region = event->region();
    const qreal ratio = viewport()->devicePixelRatio();
    // The chart is painted into a picture when the whole view is painted.
    // Where only the crosshair and its text moved, the chart under them is
    // copied from that picture: a move costs the same whatever the lines
    // hold. Any other part (a zoom, the dragged zoom rectangle, a change the
    // scene reports) is painted by the view as always, and the picture is
    // made again when next needed.
    const bool pictureFits = rubberBandRect().isEmpty() && ratio == std::round(ratio);
    const bool whole = (QRegion(viewport()->rect()) - region).isEmpty();
    const bool pointerOnly = !pointerDirty.isEmpty() && (region - pointerDirty.boundingRect()).isEmpty();
    if (!pictureFits || !(whole || pointerOnly)) {
        m_pictureValid = false;
        QChartView::paintEvent(event);
        return;
    }
    if (whole || !m_pictureValid || m_picture.size() != viewport()->size() * ratio)
        paintPicture();
    QPainter painter(viewport());
    painter.setRenderHints(renderHints());
    for (const QRect &rect : region)
        painter.drawPixmap(rect, m_picture, QRect(rect.topLeft() * ratio, rect.size() * ratio));
    painter.setTransform(viewportTransform());
    paintPointer(&painter);
}

void HistoryChartView::paintPicture()
{
    const qreal ratio = viewport()->devicePixelRatio();
    m_picture = QPixmap(viewport()->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(viewport()->palette().color(viewport()->backgroundRole()));
    QPainter painter(&m_picture);
    painter.setRenderHints(renderHints());
    m_paintingPicture = true;
    render(&painter, QRectF(QPointF(0, 0), QSizeF(viewport()->size())), viewport()->rect(), Qt::IgnoreAspectRatio);
    m_paintingPicture = false;
    m_pictureValid = true;
}

void HistoryChartView::placeEmptyText()
{
    const QRectF plot = chart()->plotArea();
    const QRectF text = m_empty->boundingRect();
    m_empty->setPos(plot.center() - QPointF(text.width() / 2, text.height() / 2));
}
