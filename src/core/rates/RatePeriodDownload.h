#pragma once

#include "rates/RateListImport.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

class HttpClient;
class QThread;
class HttpTransfer;
class Settings;

struct RatePeriodRequest
{
    QDate from;
    QDate to;
    int jobs = 4;          // requests in flight, 1 to MaxJobs
    bool refresh = false;  // request days already stored as well
    bool allDays = false;  // Saturdays, Sundays and holidays as well
};

struct RatePeriodFailure
{
    QDate day;
    QString reason;
};

struct RatePeriodSummary
{
    QList<QDate> stored;               // requested and stored, in order
    QList<QDate> skipped;              // already stored whole, not requested
    QList<QDate> holidays;             // holidays Monday to Friday, not requested (no list that day)
    QList<RatePeriodFailure> failed;   // requested, nothing stored; in order
    QList<QDate> notDone;              // left when the download was cancelled or stopped
    bool cancelled = false;
    // The database error that stopped the download, naming the database;
    // empty when none did. The days stored before it stay stored.
    QString databaseError;
    int requested = 0;                 // days to request ("dan k od n": n)
};

// Downloads the rate lists of every day of a period from the bank, several
// requests in flight at once, while the event loop runs. Each
// day is requested as DownloadRateList does it and its lines converted as
// the import converts them; a day is stored whole or not at all. A day the
// bank answers with an error, a short or cut answer or a list with a bad
// line is listed with its reason and the others go on.
//
// Nothing holds the database while the download waits on the network: the
// lists that have arrived wait in memory and are stored together in one
// short transaction BatchMs after the first of them came (a commit per day
// would cost more than the download itself), and at the end. They are
// stored by a thread of the download's own, on its own connection to the
// same database, so the requests go on meanwhile; finished() comes once
// every day that arrived is stored. The first database error (a full disk,
// a read-only file, a refused commit) stops the download: no further
// requests, the answers in flight dropped, the days of the refused batch and
// those not yet done listed as not done, the error said once in the
// summary. Cancelling stops at once as well: the days that arrived are
// stored, the answers in flight are dropped unread.
class RatePeriodDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultJobs = 4;
    static constexpr int MaxJobs = 8;
    static constexpr int MaxYears = 20;
    static constexpr int BatchMs = 250;

    // The server, the network options and the User-Agent are read from
    // `settings` here; throws KursError for network settings that cannot be
    // used (see NetworkOptions). The writer opens a copy of `db`, so `db`
    // must name a database a second connection reaches (a file or a server).
    RatePeriodDownload(const Settings &settings, const QSqlDatabase &db, QObject *parent = nullptr);
    ~RatePeriodDownload() override;

    // A Serbian sentence when the period cannot be downloaded (an end
    // before the start, longer than MaxYears years, reaching past `today`);
    // empty when it can.
    static QString periodError(const QDate &from, const QDate &to, const QDate &today);
    // The days of the period, oldest first: the working days (WorkingDays),
    // every day with `allDays`.
    static QList<QDate> days(const QDate &from, const QDate &to, bool allDays);

    // Starts the download; progress() and finished() follow from the event
    // loop. Throws KursError for a period periodError() refuses (with today's
    // date), a job count outside 1 to MaxJobs, or a database that cannot say
    // which days it holds. A period with nothing to request finishes at once.
    void start(const RatePeriodRequest &request);
    // Starts and waits in a local event loop until the end.
    RatePeriodSummary run(const RatePeriodRequest &request);
    void cancel();

    bool isRunning() const { return m_running; }
    const RatePeriodSummary &summary() const { return m_summary; }

Q_SIGNALS:
    // `done` of `total` requested days are finished (stored or failed).
    void progress(int done, int total);
    void finished();

private:
    struct Slot;

    void sendNext(Slot &slot);
    void onTransferFinished(Slot &slot, HttpTransfer *transfer);
    void takeAnswer(const QDate &day, const QByteArray &body, const QByteArray &contentType);
    void commitBatch();
    void batchStored(const QList<QDate> &days, bool stored, const QString &error);
    void stop();
    void finishIfDone();

    QSqlDatabase m_db;
    QUrl m_url;
    QByteArray m_userAgent;
    std::unique_ptr<HttpClient> m_client; // its transfers are the jobs in flight

    std::vector<std::unique_ptr<Slot>> m_slots;
    QQueue<QDate> m_queue;
    int m_inFlight = 0;
    int m_done = 0;
    bool m_running = false;
    RatePeriodSummary m_summary;
    bool m_stopped = false; // cancelled, or stopped by a database error
    // The lists that arrived and are not stored yet, and the timer that
    // stores them.
    struct Arrived
    {
        QDate day;
        std::vector<RateListRow> rows;
    };
    std::vector<Arrived> m_arrived;
    QTimer *m_batchTimer;
    // The writer: a thread with its own connection, and the batches handed
    // to it that it has not reported on yet.
    struct Writer;
    std::shared_ptr<Writer> m_writer;
    QThread *m_writerThread = nullptr;
    QObject *m_writerContext = nullptr; // lives in m_writerThread
    int m_batchesOut = 0;
};
