#pragma once

#include "rates/RateHistory.h"

#include <QChartView>
#include <QDate>
#include <QList>
#include <QPixmap>
#include <QRegion>

class QCategoryAxis;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

// The chart of one currency's buying, middle and selling rate per unit over
// the stored days: a date axis whose ticks fall on the starts of months,
// quarters or years as the span needs, a grid, a crosshair with the day and
// the three values under the pointer, zoom by dragging a rectangle, reset by
// zoomReset(). Without points the plot area says so.
//
// Where there are more days than pixel columns, each line is drawn through
// the lowest and the highest value of every column: the same picture at a
// cost bound by the chart's width. The crosshair always reads the exact day.
//
// The crosshair is painted by the view over the chart, not kept in its
// scene: moving it repaints its old and new place from a picture of the
// chart made when the whole view was last painted, so a move costs the same
// on a month as on twenty years.
class HistoryChartView : public QChartView
{
    Q_OBJECT
public:
    explicit HistoryChartView(QWidget *parent = nullptr);

    void setPoints(const QList<RateHistoryPoint> &points, const QString &title);
    void zoomReset();

    QLineSeries *buyingSeries() const { return m_buying; }
    QLineSeries *middleSeries() const { return m_middle; }
    QLineSeries *sellingSeries() const { return m_selling; }

    // The crosshair at the stored day nearest to `day`; the text it shows is
    // returned (empty without points).
    QString showPointAt(const QDate &day);
    QString hoverText() const;
    QString emptyText() const;

    // The crosshair's text for the point at `index`.
    QString pointText(int index) const;

    // The days the date axis has ticks on, and their labels, in order.
    QList<QDate> tickDays() const;
    QStringList tickLabels() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawRange(qreal low, qreal high);
    void placeTicks(qreal low, qreal high);
    void showPoint(int index);
    void hideCrosshair();
    // The crosshair and its text, in view coordinates, where shown.
    QRegion pointerRegion() const;
    // Repaints where the crosshair was (`before`) and where it is.
    void updatePointer(const QRegion &before);
    void paintPointer(QPainter *painter) const;
    // The chart without the crosshair, as the view shows it.
    void paintPicture();
    void placeEmptyText();
    int pixelColumns() const;

    QList<RateHistoryPoint> m_points;
    QLineSeries *m_buying;
    QLineSeries *m_middle;
    QLineSeries *m_selling;
    QCategoryAxis *m_axisX;
    QValueAxis *m_axisY;
    QGraphicsSimpleTextItem *m_empty;
    // The crosshair (a rectangle of no width), its frame and its text, in
    // scene coordinates.
    QRectF m_crossLine;
    bool m_crossVisible = false;
    QRectF m_tipFrame;
    QRectF m_tipTextRect;
    QString m_tipText;
    QPixmap m_picture;
    bool m_pictureValid = false;
    bool m_paintingPicture = false;
    // What moving the crosshair asked to repaint since the last paint.
    QRegion m_pointerDirty;
    QList<QDate> m_tickDays;
    int m_hoverIndex = -1;
    int m_drawnColumns = 0;
    bool m_drawing = false;
};
