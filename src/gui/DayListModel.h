#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QList>

// The days of the date list: the day itself under Qt::UserRole, its text in
// the user's short date format shown. A text is made only when the list asks
// for it, so a history of thousands of days costs no formatting at start-up.
class DayListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setDays(const QList<QDate> &days);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<QDate> m_days;
};
