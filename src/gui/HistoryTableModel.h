#pragma once

#include "rates/RateHistory.h"

#include <QAbstractTableModel>
#include <QList>

// The rate history of one currency as a table: day, buying, middle and
// selling rate per unit. A computed middle rate is in italics with a tooltip
// that says so.
class HistoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPoints(const QList<RateHistoryPoint> &points);
    const QList<RateHistoryPoint> &points() const { return m_points; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A rate per unit as the page writes it: four decimals, "." as the
    // decimal point, no grouping.
    static QString rateText(double value);

private:
    QList<RateHistoryPoint> m_points;
};
