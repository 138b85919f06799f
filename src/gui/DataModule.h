#pragma once

#include "storage/DatabaseConnection.h"
#include "directory/DirectoryStore.h"
#include "base/SerbianText.h"

#include <QDate>
#include <QObject>
#include <QVariantMap>
#include <exception>
#include <memory>

class DirectoryModel;
class NewsListModel;
class QSqlQueryModel;

// The shared connection and the views the pages bind to. Closing the
// connection empties every view; each view is reopened by the operation that
// owns it.
class DataModule : public QObject
{
    Q_OBJECT
public:
    explicit DataModule(QObject *parent = nullptr);
    ~DataModule() override;

    // Closes what is open, then opens the database at location; throws KursError.
    // A missing SQLite file is made only when mode allows it; a PostgreSQL
    // server gets connectTimeoutSeconds to answer.
    void open(const QString &location,
              DatabaseConnection::OpenMode mode = DatabaseConnection::OpenMode::ExistingOnly,
              int connectTimeoutSeconds = DatabaseConnection::DefaultConnectTimeoutSeconds);
    // Opens the database at location now, for the next open() of the same
    // location, mode and time-out: the program opens it while its window is
    // being made, and the window's start-up takes it, or its failure, as if
    // it opened it then. Throws nothing; any other open() drops it.
    void openAhead(const QString &location, DatabaseConnection::OpenMode mode, int connectTimeoutSeconds);
    void close();
    bool isOpen() const { return bool(m_connection); }
    QSqlDatabase database() const;
    DatabaseBackend backend() const;

    // The day's rates (qryFilPoDat); a null day gives an empty view.
    QSqlQueryModel *adsKurs() const { return m_adsKurs; }
    void openRateView(const QDate &day);
    // A closed view counts as empty.
    bool rateViewEmpty() const;

    // The news, newest first, and the second news view. The news view lists
    // the items that hold every word of its search (NewsSearch), its first
    // screen at once and the rest as the grid scrolls; the search is kept,
    // so a fetch reopens the view with the same one. An empty search is the
    // whole table.
    NewsListModel *adsB92Vesti() const { return m_adsB92Vesti; }
    QSqlQueryModel *adsRTSVesti() const { return m_adsRTSVesti; }
    void openNewsView();
    void setNewsSearch(const QString &text, SerbianText::Diacritics diacritics);
    QString newsSearchText() const { return m_newsSearchText; }
    SerbianText::Diacritics newsSearchDiacritics() const { return m_newsSearchDiacritics; }
    void openRtsView();
    bool newsViewOpen() const { return m_newsViewOpen; }

    // The directory rows, read as the grid scrolls; the search is kept, so a
    // refresh reopens the view with the same one. An empty search is the
    // whole table.
    DirectoryModel *adsImenikSrbije() const { return m_adsImenikSrbije; }
    void openDirectoryView(const DirectorySearch &search);
    void reopenDirectoryView();
    bool directoryViewOpen() const { return m_directoryViewOpen; }

Q_SIGNALS:
    void newsViewReset();

private:
    void setQuery(QSqlQueryModel *model, const QString &sql, const QVariantMap &values);

    std::unique_ptr<DatabaseConnection> m_connection;
    // What openAhead() opened, or how it failed, and for which open().
    struct AheadOpen
    {
        QString location;
        DatabaseConnection::OpenMode mode;
        int connectTimeoutSeconds;
        std::unique_ptr<DatabaseConnection> connection;
        std::exception_ptr failure;
    };
    std::unique_ptr<AheadOpen> m_ahead;
    QSqlQueryModel *m_adsKurs;
    NewsListModel *m_adsB92Vesti;
    QSqlQueryModel *m_adsRTSVesti;
    DirectoryModel *m_adsImenikSrbije;
    bool m_rateViewOpen = false;
    bool m_newsViewOpen = false;
    bool m_directoryViewOpen = false;
    DirectorySearch m_directorySearch;
    QString m_newsSearchText;
    SerbianText::Diacritics m_newsSearchDiacritics = SerbianText::Diacritics::Keep;
};
