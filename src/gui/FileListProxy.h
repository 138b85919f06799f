#pragma once

#include <QIdentityProxyModel>

// The file dialog's list in the window's language: Qt writes the kind of a
// file from the system's file types and the date in the system's locale,
// whatever the program's own language. This view of the same list gives the
// four columns Serbian titles, "Fascikla" and "Datoteka …" as kinds, sizes
// with "." decimals and dates with Serbian month names, in the script of the
// interface.
class FileListProxy : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    enum Column { Name, Size, Kind, Modified };

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "15. dec 2026. 09:45" / "15. дец 2026. 09:45"
    static QString modifiedText(const QDateTime &time);
    // "512 B", "1.5 KB", "12.0 MB"
    static QString sizeText(qint64 bytes);
};
