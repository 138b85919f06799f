/*
 * Serves a list of rate points to a view as rows of four text columns. setPoints swaps the whole
 * list inside a model reset, and data formats each cell from it on request, so no text is stored.
 * A middle rate flagged as computed shows this through the font and tooltip roles, while its text
 * stays plain.
 */
#include "HistoryTableModel.h"

#include "DisplayFormat.h"

#include <QFont>

void HistoryTableModel::setPoints(const QList<RateHistoryPoint> &points)
{
    beginResetModel();
    m_points = points;
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_points.size());
}

int HistoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QString HistoryTableModel::rateText(double value)
{
    return QString::number(value, 'f', 4);
}

QVariant HistoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_points.size())
        return QVariant();
    const RateHistoryPoint &point = m_points.at(index.row());
    const bool computedMiddle = index.column() == 2 && point.srednji.computed;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return DisplayFormat::date(point.datum);
        case 1:
            return rateText(point.kupovni);
        case 2:
            return rateText(point.srednji.value);
        default:
            return rateText(point.prodajni);
        }
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (computedMiddle) {
            // Only the italic attribute is set, so the standard delegate keeps the view's own
            // family and size.
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return QVariant();
    case Qt::ToolTipRole:
        return computedMiddle ? QVariant(MiddleRate::computedHint()) : QVariant();
    default:
        return QVariant();
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The titles are only marked for translation here; tr looks them up at each call.
    static const char *const titles[]
        = {QT_TR_NOOP("Datum"), QT_TR_NOOP("Kupovni"), QT_TR_NOOP("Srednji"), QT_TR_NOOP("Prodajni")};
    return section >= 0 && section < 4 ? tr(titles[section]) : QVariant();
}
