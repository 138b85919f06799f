#include "rates/RatePeriodDownload.h"

#include "base/WorkingDays.h"

#include <QCoreApplication>

#include "base/Clock.h"
#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseTransaction.h"
#include "net/HttpClient.h"
#include "net/HttpTransfer.h"
#include "net/NetworkOptions.h"
#include "base/KursError.h"
#include "rates/RateListDownload.h"
#include "rates/RateListImport.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"
#include "base/TextLines.h"

#include <QEventLoop>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <algorithm>

// One job: one request in flight at a time; the client gives each transfer
// a connection of its own and keeps it for the job's next request.
struct RatePeriodDownload::Slot
{
    HttpTransfer *transfer = nullptr;
    QDate day;
};

// What the writer thread alone touches: its connection, a copy of the
// caller's, opened on its first batch and closed on the thread.
struct RatePeriodDownload::Writer
{
    QString source;     // the caller's connection
    QString connection; // the writer's own
    bool failed = false;

    // Stores a batch in one transaction; the database's error, naming it,
    // or an empty text.
    QString store(const std::vector<Arrived> &batch);
    void close();
};

QString RatePeriodDownload::Writer::store(const std::vector<Arrived> &batch)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid()) {
        db = QSqlDatabase::cloneDatabase(source, connection);
        if (!db.open()) {
            const QSqlError error = db.lastError();
            const QString where = DatabaseConnection::placeName(db);
            DatabaseError::log(error, where);
            QString cause = DatabaseError::reason(DatabaseError::kindOf(error, db));
            if (cause.isEmpty())
                cause = QCoreApplication::translate("RatePeriodDownload", "veza nije uspostavljena");
            return QCoreApplication::translate("RatePeriodDownload", "Ne mogu da otvorim bazu %1: %2.").arg(where, cause);
        }
        if (db.driverName() == QLatin1String("QPSQL"))
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
    }
    std::vector<RateListRow> rows;
    for (const Arrived &arrived : batch)
        rows.insert(rows.end(), arrived.rows.begin(), arrived.rows.end());
    try {
        // The statements outlive the transaction: a server frees them only
        // once a refused one is rolled back.
        RateRowWriter writer(db);
        DatabaseTransaction transaction(db);
        writer.writeAll(rows);
        // Each day arrived whole: one an earlier import left incomplete is
        // complete now.
        QList<QDate> days;
        for (const Arrived &arrived : batch)
            days << arrived.day;
        RateListImport::markWhole(db, days);
        transaction.commit();
    } catch (const DatabaseFailure &failure) {
        if (!failure.reason().isEmpty()) {
            return QCoreApplication::translate("RatePeriodDownload", "Ne mogu da upišem kursne liste u bazu %1: %2.")
                .arg(failure.place(), failure.reason());
        }
        return QCoreApplication::translate("RatePeriodDownload", "Upis u bazu %1 nije uspeo: %2")
            .arg(failure.place(), failure.message().simplified());
    } catch (const KursError &error) {
        // One line, however many the database wrote.
        const QString message = error.message().simplified();
        const QString where = DatabaseConnection::placeName(db);
        if (message.contains(where))
            return message;
        return QCoreApplication::translate("RatePeriodDownload", "Upis u bazu %1 nije uspeo: %2").arg(where, message);
    }
    return QString();
}

void RatePeriodDownload::Writer::close()
{
    if (!QSqlDatabase::contains(connection))
        return;
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

namespace {

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

RatePeriodDownload::RatePeriodDownload(const Settings &settings, const QSqlDatabase &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_url(RateListDownload::requestUrl(settings.nbsServer()))
    , m_userAgent(settings.authorWebSite().toUtf8())
    , m_client(std::make_unique<HttpClient>(NetworkOptions::fromSettings(settings)))
    , m_batchTimer(new QTimer(this))
{
    m_batchTimer->setSingleShot(true);
    m_batchTimer->setInterval(BatchMs);
    connect(m_batchTimer, &QTimer::timeout, this, [this] {
        commitBatch();
        finishIfDone();
    });
}

RatePeriodDownload::~RatePeriodDownload()
{
    m_running = false;
    m_batchTimer->stop();
    // The transfers go before their client does.
    for (const auto &slot : m_slots) {
        if (slot->transfer) {
            slot->transfer->disconnect(this);
            slot->transfer->abort();
            delete slot->transfer;
            slot->transfer = nullptr;
        }
    }
    // The days that arrived are whole: keep them. The writer stores what it
    // was given, then closes its connection and ends.
    commitBatch();
    if (m_writerThread) {
        QMetaObject::invokeMethod(m_writerContext, [writer = m_writer, thread = m_writerThread] {
            writer->close();
            thread->quit();
        });
        m_writerThread->wait();
        delete m_writerContext;
        delete m_writerThread;
    }
}

QString RatePeriodDownload::periodError(const QDate &from, const QDate &to, const QDate &today)
{
    if (!from.isValid() || !to.isValid())
        return QCoreApplication::translate("RatePeriodDownload",
                                           "Period nije potpun: zadajte i početni i krajnji dan.");
    if (to < from)
        return QCoreApplication::translate("RatePeriodDownload", "Kraj perioda (%1) je pre njegovog početka (%2).")
            .arg(iso(to), iso(from));
    if (from.addYears(MaxYears) < to)
        return QCoreApplication::translate("RatePeriodDownload", "Period od %1 do %2 je duži od %3 godina.")
            .arg(iso(from), iso(to))
            .arg(MaxYears);
    if (to > today)
        return QCoreApplication::translate("RatePeriodDownload", "Period od %1 do %2 zalazi u budućnost (danas je %3).")
            .arg(iso(from), iso(to), iso(today));
    return QString();
}

QList<QDate> RatePeriodDownload::days(const QDate &from, const QDate &to, bool allDays)
{
    QList<QDate> result;
    for (QDate day = from; day.isValid() && day <= to; day = day.addDays(1)) {
        if (allDays || WorkingDays::isWorkingDay(day))
            result.append(day);
    }
    return result;
}

void RatePeriodDownload::start(const RatePeriodRequest &request)
{
    if (m_running)
        throw KursError(QCoreApplication::translate("RatePeriodDownload", "Preuzimanje perioda je već u toku."));
    const QString error = periodError(request.from, request.to, Clock::today());
    if (!error.isEmpty())
        throw KursError(error);
    if (request.jobs < 1 || request.jobs > MaxJobs)
        throw KursError(QCoreApplication::translate("RatePeriodDownload",
                                                    "Broj istovremenih zahteva mora biti od 1 do %1, a ne %2.")
                            .arg(MaxJobs)
                            .arg(request.jobs));

    QSet<QDate> stored;
    if (!request.refresh) {
        // A day an import left incomplete is requested again.
        SqlStatement query(m_db, QStringLiteral("SELECT d.\"Datum\" FROM \"KursDani\" d"
                                                " WHERE d.\"Datum\" >= :Od AND d.\"Datum\" <= :Do AND NOT EXISTS"
                                                " (SELECT 1 FROM \"KursNepotpuniDani\" n WHERE n.\"Datum\" = d.\"Datum\")"));
        query.bind(QStringLiteral(":Od"), SqlValue::date(request.from))
            .bind(QStringLiteral(":Do"), SqlValue::date(request.to))
            .exec();
        while (query.next())
            stored.insert(SqlValue::toDate(query.value(0)));
    }

    m_summary = RatePeriodSummary();
    m_queue.clear();
    if (!request.allDays) {
        // The bank publishes no list on a holiday: named in the summary, not asked for.
        for (QDate day = request.from; day.isValid() && day <= request.to; day = day.addDays(1)) {
            if (day.dayOfWeek() < Qt::Saturday && WorkingDays::isHoliday(day))
                m_summary.holidays.append(day);
        }
    }
    for (const QDate &day : days(request.from, request.to, request.allDays)) {
        if (stored.contains(day))
            m_summary.skipped.append(day);
        else
            m_queue.enqueue(day);
    }
    m_summary.requested = int(m_queue.size());
    m_done = 0;
    m_inFlight = 0;
    m_running = true;
    m_stopped = false;
    m_arrived.clear();
    if (m_writer) {
        // A new download writes again, on the same thread.
        QMetaObject::invokeMethod(m_writerContext, [writer = m_writer] { writer->failed = false; });
    }

    m_slots.clear();
    const int slotCount = std::min<int>(request.jobs, int(m_queue.size()));
    for (int i = 0; i < slotCount; ++i)
        m_slots.push_back(std::make_unique<Slot>());
    Q_EMIT progress(0, m_summary.requested);
    for (const auto &slot : m_slots)
        sendNext(*slot);
    finishIfDone();
}

RatePeriodSummary RatePeriodDownload::run(const RatePeriodRequest &request)
{
    QEventLoop loop;
    connect(this, &RatePeriodDownload::finished, &loop, &QEventLoop::quit);
    start(request);
    if (m_running)
        loop.exec();
    return m_summary;
}

void RatePeriodDownload::cancel()
{
    if (!m_running || m_stopped)
        return;
    m_summary.cancelled = true;
    stop();
    finishIfDone();
}

// No further requests; the answers in flight are dropped unread.
void RatePeriodDownload::stop()
{
    m_stopped = true;
    while (!m_queue.isEmpty())
        m_summary.notDone.append(m_queue.dequeue());
    for (const auto &slot : m_slots) {
        if (!slot->transfer)
            continue;
        HttpTransfer *transfer = slot->transfer;
        slot->transfer = nullptr;
        --m_inFlight;
        m_summary.notDone.append(slot->day);
        transfer->disconnect(this);
        transfer->abort();
        transfer->deleteLater();
    }
}

void RatePeriodDownload::sendNext(Slot &slot)
{
    if (m_queue.isEmpty() || !m_running || m_stopped)
        return;
    slot.day = m_queue.dequeue();

    HttpRequest request;
    request.method = "POST";
    request.url = m_url;
    request.body = RateListDownload::requestBody(slot.day);
    request.contentType = RateListDownload::contentType();
    request.headers = {{"User-Agent", m_userAgent}};
    HttpTransfer *transfer = m_client->start(request, this);
    slot.transfer = transfer;
    ++m_inFlight;
    connect(transfer, &HttpTransfer::finished, this, [this, &slot, transfer] { onTransferFinished(slot, transfer); });
}

void RatePeriodDownload::onTransferFinished(Slot &slot, HttpTransfer *transfer)
{
    if (slot.transfer != transfer)
        return;
    slot.transfer = nullptr;
    --m_inFlight;
    transfer->deleteLater();

    const QDate day = slot.day;
    const QString reason = transfer->succeeded() ? QString() : transfer->errorMessage();
    const HttpResponse response = transfer->response();
    // The next request goes out first: it travels while this answer is read.
    sendNext(slot);
    if (!reason.isEmpty())
        m_summary.failed.append({day, reason});
    else
        takeAnswer(day, response.body, response.contentType);
    ++m_done;
    Q_EMIT progress(m_done, m_summary.requested);
    finishIfDone();
}

void RatePeriodDownload::takeAnswer(const QDate &day, const QByteArray &body, const QByteArray &contentType)
{
    const QStringList lines = TextLines::split(Cp1250::decodeBody(body, contentType));
    if (lines.size() < 2) {
        m_summary.failed.append({day, RateListDownload::tooFewLinesWarning()});
        return;
    }
    // Every line is converted before anything of the day is stored: a bad
    // line fails the day, not the lines after it alone.
    Arrived arrived{day, {}};
    arrived.rows.reserve(size_t(lines.size() - 1));
    const QDate today = Clock::today();
    try {
        for (qsizetype index = 1; index < lines.size(); ++index)
            arrived.rows.push_back(RateListImport::parseLine(lines.at(index), int(index) + 1, today));
    } catch (const KursError &error) {
        m_summary.failed.append({day, error.message()});
        return;
    }
    m_arrived.push_back(std::move(arrived));
    if (!m_batchTimer->isActive())
        m_batchTimer->start();
}

void RatePeriodDownload::commitBatch()
{
    m_batchTimer->stop();
    if (m_arrived.empty())
        return;
    if (!m_writerThread) {
        static std::atomic<unsigned> counter{0};
        m_writer = std::make_shared<Writer>();
        m_writer->source = m_db.connectionName();
        m_writer->connection = QStringLiteral("kurs_period_%1").arg(++counter);
        m_writerThread = new QThread;
        m_writerContext = new QObject;
        m_writerContext->moveToThread(m_writerThread);
        m_writerThread->start();
    }
    auto batch = std::make_shared<std::vector<Arrived>>();
    batch->swap(m_arrived);
    ++m_batchesOut;
    QMetaObject::invokeMethod(m_writerContext, [this, writer = m_writer, batch] {
        QList<QDate> days;
        for (const Arrived &arrived : std::as_const(*batch))
            days.append(arrived.day);
        // After the first error nothing more is written: the download stops.
        QString error;
        if (!writer->failed) {
            error = writer->store(*batch);
            writer->failed = !error.isEmpty();
        }
        const bool stored = !writer->failed;
        // Reported on the download's own thread; dropped with the download.
        QMetaObject::invokeMethod(this, [this, days, stored, error] { batchStored(days, stored, error); });
    });
}

// `error` is empty for a batch not written after an earlier error.
void RatePeriodDownload::batchStored(const QList<QDate> &days, bool stored, const QString &error)
{
    --m_batchesOut;
    if (stored) {
        m_summary.stored.append(days);
    } else {
        // The database will not take more: asking the bank for further days
        // would only repeat the error.
        if (m_summary.databaseError.isEmpty())
            m_summary.databaseError = error;
        m_summary.notDone.append(days);
        if (m_running && !m_stopped)
            stop();
    }
    finishIfDone();
}

void RatePeriodDownload::finishIfDone()
{
    if (!m_running || m_inFlight > 0 || (!m_queue.isEmpty() && !m_stopped))
        return;
    commitBatch();
    if (m_batchesOut > 0)
        return;
    m_running = false;
    const auto byDay = [](const RatePeriodFailure &a, const RatePeriodFailure &b) { return a.day < b.day; };
    std::sort(m_summary.stored.begin(), m_summary.stored.end());
    std::sort(m_summary.failed.begin(), m_summary.failed.end(), byDay);
    std::sort(m_summary.notDone.begin(), m_summary.notDone.end());
    Q_EMIT finished();
}
