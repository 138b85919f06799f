/*
 * Serves a flat list of days from its own copy, which setDays() replaces whole inside a model
 * reset.
 */
#include "DayListModel.h"

#include "DisplayFormat.h"

void DayListModel::setDays(const QList<QDate> &days)
{
    beginResetModel();
    m_days = days;
    endResetModel();
}

int DayListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is itself a row, and rows here have no children.
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_days.size())
        return QVariant();
    const QDate &day = m_days.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return DisplayFormat::date(day);
    case Qt::UserRole:
        return day;
    default:
        return QVariant();
    }
}
