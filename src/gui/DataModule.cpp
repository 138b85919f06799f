#include "DataModule.h"

#include "NewsListModel.h"

#include "directory/DirectoryModel.h"
#include "base/KursError.h"
#include "news/NewsSearch.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

namespace {
QSqlQueryModel *namedModel(const char *name, QObject *parent)
{
    auto *model = new QSqlQueryModel(parent);
    model->setObjectName(QString::fromLatin1(name));
    return model;
}

// Empties a view. QSqlQueryModel::clear() keeps a query on the old driver,
// which crashes once the connection is removed; an unbound query does not.
void emptyModel(QSqlQueryModel *model)
{
    model->setQuery(QSqlQuery());
}
} // namespace

DataModule::DataModule(QObject *parent)
    : QObject(parent)
    , m_adsKurs(namedModel("adsKurs", this))
    , m_adsB92Vesti(new NewsListModel(this))
    , m_adsRTSVesti(namedModel("adsRTSVesti", this))
    , m_adsImenikSrbije(new DirectoryModel(this))
{
    setObjectName(QStringLiteral("dmPodaci"));
    m_adsB92Vesti->setObjectName(QStringLiteral("adsB92Vesti"));
    m_adsImenikSrbije->setObjectName(QStringLiteral("adsImenikSrbije"));
}

DataModule::~DataModule()
{
    close();
}

void DataModule::open(const QString &location, DatabaseConnection::OpenMode mode, int connectTimeoutSeconds)
{
    close();
    const std::unique_ptr<AheadOpen> ahead = std::move(m_ahead);
    if (ahead && ahead->location == location && ahead->mode == mode
        && ahead->connectTimeoutSeconds == connectTimeoutSeconds) {
        if (ahead->failure)
            std::rethrow_exception(ahead->failure);
        m_connection = std::move(ahead->connection);
        return;
    }
    m_connection = std::make_unique<DatabaseConnection>(location, mode, connectTimeoutSeconds);
}

void DataModule::openAhead(const QString &location, DatabaseConnection::OpenMode mode, int connectTimeoutSeconds)
{
    m_ahead = std::make_unique<AheadOpen>(AheadOpen{location, mode, connectTimeoutSeconds, nullptr, nullptr});
    try {
        m_ahead->connection = std::make_unique<DatabaseConnection>(location, mode, connectTimeoutSeconds);
    } catch (...) {
        m_ahead->failure = std::current_exception();
    }
}

void DataModule::close()
{
    // The views hold queries on the connection: empty them before it goes.
    emptyModel(m_adsKurs);
    m_adsB92Vesti->close();
    emptyModel(m_adsRTSVesti);
    m_adsImenikSrbije->close();
    m_rateViewOpen = m_newsViewOpen = m_directoryViewOpen = false;
    m_connection.reset();
    Q_EMIT newsViewReset();
}

QSqlDatabase DataModule::database() const
{
    if (!m_connection)
        throw KursError(tr("Veza sa bazom podataka nije otvorena."));
    return m_connection->database();
}

DatabaseBackend DataModule::backend() const
{
    return m_connection ? m_connection->backend() : DatabaseBackend::Sqlite;
}

void DataModule::setQuery(QSqlQueryModel *model, const QString &sql, const QVariantMap &values)
{
    SqlStatement statement(database(), sql);
    // A view moves back and forth over its rows.
    statement.query().setForwardOnly(false);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.exec();
    model->setQuery(std::move(statement.query()));
    // Read the whole view at once: it is a snapshot, as later writes must not shift it.
    while (model->canFetchMore())
        model->fetchMore();
}

void DataModule::openRateView(const QDate &day)
{
    m_rateViewOpen = false;
    emptyModel(m_adsKurs);
    setQuery(m_adsKurs, StoredQueries::qryFilPoDat(backend()), {{QStringLiteral(":Datum"), SqlValue::date(day)}});
    m_rateViewOpen = true;
}

bool DataModule::rateViewEmpty() const
{
    return !m_rateViewOpen || m_adsKurs->rowCount() == 0;
}

void DataModule::openNewsView()
{
    m_newsViewOpen = false;
    const QSqlDatabase db = database();
    // Items written since the view was last read (a fetch, another
    // installation) are folded into the search table first, so a search
    // finds them, also one made by a role that may only read.
    NewsSearchIndex::catchUp(db, backend());
    const NewsSearchIndex::Kind kind = NewsSearch::words(m_newsSearchText, m_newsSearchDiacritics).isEmpty()
        ? NewsSearchIndex::Kind::Scan
        : NewsSearchIndex::kind(db, backend());
    m_adsB92Vesti->open(db, backend(), m_newsSearchText, m_newsSearchDiacritics, kind);
    m_newsViewOpen = true;
    Q_EMIT newsViewReset();
}

void DataModule::setNewsSearch(const QString &text, SerbianText::Diacritics diacritics)
{
    m_newsSearchText = text;
    m_newsSearchDiacritics = diacritics;
}

void DataModule::openRtsView()
{
    setQuery(m_adsRTSVesti, StoredQueries::newsList(QStringLiteral("rtsVesti")), {});
}

void DataModule::openDirectoryView(const DirectorySearch &search)
{
    m_directorySearch = search;
    reopenDirectoryView();
}

void DataModule::reopenDirectoryView()
{
    m_directoryViewOpen = false;
    m_adsImenikSrbije->close();
    m_adsImenikSrbije->open(database(), backend(), m_directorySearch);
    m_directoryViewOpen = true;
}
