#pragma once

#include "base/SerbianText.h"
#include "news/NewsSearchIndex.h"
#include "news/NewsStore.h"
#include "storage/DatabaseBackend.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The news page's list: the items of a search over the stored news, newest
// first, in the columns of StoredQueries::newsList. Opening reads only the
// first screen, which comes quickly even for a common word in a large
// archive; the rest is read all at once when the view first scrolls past it.
// The rows already listed stay as they were read: items stored in between
// are not slipped in among them, and none is listed twice. No statement
// stays open between reads.
class NewsListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Rows read on opening: a screen of the grid, with some to spare.
    static constexpr int FirstScreen = 50;
    static const int TitleColumn;
    static const int IdColumn;

    explicit NewsListModel(QObject *parent = nullptr);

    // Lists the first screen of the search's items; throws KursError,
    // leaving the list as it was.
    void open(const QSqlDatabase &db, DatabaseBackend backend, const QString &query,
              SerbianText::Diacritics diacritics, NewsSearchIndex::Kind kind);
    // Empty, and holding no connection.
    void close();

    // The item of a listed row.
    const StoredNewsItem &item(int row) const { return m_items.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

Q_SIGNALS:
    // Reading the rest failed; the rows listed so far stay.
    void readFailed(const QString &message);

private:
    QList<StoredNewsItem> readRest() const;

    QSqlDatabase m_db;
    DatabaseBackend m_backend = DatabaseBackend::Sqlite;
    QString m_query;
    SerbianText::Diacritics m_diacritics = SerbianText::Diacritics::Keep;
    QList<StoredNewsItem> m_items;
    bool m_atEnd = true;
    QList<QVariant> m_headers;
};
