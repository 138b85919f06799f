#pragma once

#include "rates/MiddleRate.h"

#include <QSortFilterProxyModel>
#include <optional>

// The rate grid's view of the day's rates: the seven columns the user sees,
// with their titles, numbers in the display form "###,###,##0.00" and the
// rows in the order the stored query returns them. Where the stored middle
// rate is 0 the middle column shows (kupovni + prodajni) / 2 in italics with
// a tooltip that says so; its edit role keeps the stored value.
class RateGridModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit RateGridModel(QObject *parent = nullptr);

    // The width of a shown column in pixels; -1 keeps the default.
    static int columnWidth(int column);
    // The name of the database column a shown column stands for.
    QString fieldName(int column) const;

    // With no view open (no database) the seven columns stand without rows.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void setSourceModel(QAbstractItemModel *source) override;

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex &sourceParent) const override;

private:
    bool sourceIsClosed() const;
    QString sourceFieldName(int sourceColumn) const;
    // Which shown column a source column is (-1: none), found once per
    // source layout: the grid asks for every cell's roles as it paints.
    int shownColumnOf(int sourceColumn) const;
    std::optional<MiddleRate::Shown> shownMiddle(int sourceRow) const;

    mutable QList<int> m_shownColumns;
    mutable bool m_shownColumnsKnown = false;
    QList<QMetaObject::Connection> m_sourceConnections;
};
