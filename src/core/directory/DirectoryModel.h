#pragma once

#include "storage/DatabaseBackend.h"
#include "directory/DirectoryStore.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

// The directory as a grid shows it: the rows of a search (or of the whole
// table), read a page at a time as the view scrolls, never all at once. No
// statement stays open between pages, so entries can be stored while the
// view is open, on either database. Values are shown with every letter in
// capitals; the stored text is kept for whoever asks with Qt::EditRole.
class DirectoryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows read per page: a screen or two of the grid.
    static constexpr int PageSize = 256;

    explicit DirectoryModel(QObject *parent = nullptr);

    // Reads the first page of the search's rows; throws KursError, leaving
    // the model empty.
    void open(const QSqlDatabase &db, DatabaseBackend backend, const DirectorySearch &search);
    // Empty, and holding no connection.
    void close();
    bool isOpen() const { return m_open; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Row
    {
        qint64 id;
        QStringList values;
    };
    QVector<Row> readPage() const;

    QSqlDatabase m_db;
    DatabaseBackend m_backend = DatabaseBackend::Sqlite;
    DirectorySearch m_search;
    QVector<Row> m_rows;
    bool m_open = false;
    bool m_atEnd = true;
};
