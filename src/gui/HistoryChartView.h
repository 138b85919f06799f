#pragma once

#include "rates/RateHistory.h"

#include <QChartView>
#include <QList>

class QDateTimeAxis;
class QGraphicsLineItem;
class QGraphicsSimpleTextItem;
class QGraphicsRectItem;
class QLineSeries;
class QValueAxis;

// The chart of one currency's buying, middle and selling rate per unit over
// the stored days: a date axis (dd.MM.yyyy.), a grid, a crosshair with the
// day and the three values under the pointer, zoom by dragging a rectangle,
// reset by zoomReset(). Without points the plot area says so.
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

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPoint(int index);
    void hideCrosshair();
    void placeEmptyText();

    QList<RateHistoryPoint> m_points;
    QLineSeries *m_buying;
    QLineSeries *m_middle;
    QLineSeries *m_selling;
    QDateTimeAxis *m_axisX;
    QValueAxis *m_axisY;
    QGraphicsLineItem *m_crosshair;
    QGraphicsRectItem *m_tipFrame;
    QGraphicsSimpleTextItem *m_tip;
    QGraphicsSimpleTextItem *m_empty;
    int m_hoverIndex = -1;
};
