// Timing of the period download: YEARS years of working days fetched from a
// loopback bank by RatePeriodDownload into a new SQLite database, against the
// pure download time of the same requests (the same number in flight on the
// same network client, the answers read and dropped). The ratio is what
// storing costs on top of the network; the goal is at most 2.0 when the bank
// answers at once and 1.2 when it takes 20 ms or more.
//
//   bench_period [YEARS] [JOBS] [LATENCY_MS]   (10 years, 4 requests in flight, 0 ms)
//
// LATENCY_MS holds every answer back that long, as a distant server does; at
// 0 the loopback answers at once and the ratio is the harshest it gets.
//
// The bank runs on a thread of its own and answers every request with the
// list of the day the form asks for: 25 currencies, a list number and
// rates that change from day to day, the bank's own CSV layout in CP1250.

#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "rates/RateListDownload.h"
#include "rates/RatePeriodDownload.h"
#include "base/Settings.h"
#include "net/HttpClient.h"
#include "net/HttpTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

constexpr int Currencies = 25;

QByteArray rateList(const QDate &day)
{
    static const char *const codes[] = {"EUR", "AUD", "CAD", "CZK", "DKK", "HUF", "JPY", "NOK", "SEK", "CHF",
                                        "GBP", "USD", "BAM", "PLN", "RUB", "CNY", "KWD", "TRY", "MKD", "RON",
                                        "BGN", "HRK", "INR", "ILS", "BRL"};
    const int number = int(QDate(2000, 1, 1).daysTo(day));
    const QString date = day.toString(QStringLiteral("dd.MM.yyyy"));
    QString text = QStringLiteral("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,"
                                  "Kupovni kurs,Prodajni kurs,\r\n");
    for (int k = 0; k < Currencies; ++k) {
        const double buying = 50 + k * 3.7 + (number % 97) * 0.013;
        text += QStringLiteral("%1,%2,%3,Zemlja %4 (Čačak),%5,1,%6,%7,\r\n")
                    .arg(number)
                    .arg(date)
                    .arg(100 + k)
                    .arg(k)
                    .arg(QLatin1String(codes[k]))
                    .arg(buying, 0, 'f', 4)
                    .arg(buying * 1.02, 0, 'f', 4);
    }
    return Cp1250::encode(text);
}

// The bank: one answer per connection, the list of the requested day.
class LoopbackBank : public QThread
{
public:
    explicit LoopbackBank(int latencyMs)
        : m_latencyMs(latencyMs)
    {
    }

    quint16 waitForPort()
    {
        while (m_port.load() == 0)
            QThread::msleep(1);
        return m_port.load();
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        const int latencyMs = m_latencyMs;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, latencyMs] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, latencyMs] {
                    buffer->append(socket->readAll());
                    const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                    if (headEnd < 0)
                        return;
                    const QByteArray head = buffer->left(headEnd).toLower();
                    const qsizetype at = head.indexOf("content-length:");
                    const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                    if (buffer->size() < headEnd + 4 + length)
                        return;
                    const QByteArray body = buffer->mid(headEnd + 4, length);
                    const qsizetype datum = body.indexOf("datum=");
                    const QDate day = QDate::fromString(QString::fromLatin1(body.mid(datum + 6, 10)),
                                                        QStringLiteral("dd.MM.yyyy"));
                    const QByteArray list = rateList(day);
                    buffer->clear();
                    QTimer::singleShot(latencyMs, socket, [socket, list] {
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/csv\r\nConnection: close\r\n"
                                      "Content-Length: "
                                      + QByteArray::number(list.size()) + "\r\n\r\n" + list);
                        socket->disconnectFromHost();
                    });
                });
            }
        });
        m_port.store(server.serverPort());
        exec();
    }

private:
    int m_latencyMs;
    std::atomic<quint16> m_port{0};
};

// The same requests with nothing stored: `jobs` transfers in flight on one
// client of the network room, the answers read and dropped.
qint64 pureDownloadMs(const QString &server, const QList<QDate> &days, int jobs, const QByteArray &userAgent)
{
    QEventLoop loop;
    HttpClient client;
    qsizetype next = 0;
    int inFlight = 0;
    qint64 bytes = 0;
    int failures = 0;
    const QUrl url = RateListDownload::requestUrl(server);
    std::function<void()> send = [&] {
        if (next >= days.size())
            return;
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.body = RateListDownload::requestBody(days.at(next++));
        request.contentType = RateListDownload::contentType();
        request.headers = {{"User-Agent", userAgent}};
        HttpTransfer *transfer = client.start(request, &loop);
        ++inFlight;
        QObject::connect(transfer, &HttpTransfer::finished, &loop, [&, transfer] {
            if (transfer->succeeded())
                bytes += transfer->response().body.size();
            else
                ++failures;
            transfer->deleteLater();
            --inFlight;
            send();
            if (inFlight == 0)
                loop.quit();
        });
    };
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < jobs; ++i)
        send();
    loop.exec();
    const qint64 ms = timer.elapsed();
    if (bytes == 0 || failures > 0)
        out << "  (" << failures << " requests failed, " << bytes << " answer bytes received)\n";
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int years = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    const int jobs = argc > 2 ? QByteArray(argv[2]).toInt() : RatePeriodDownload::DefaultJobs;
    const int latencyMs = argc > 3 ? QByteArray(argv[3]).toInt() : 0;
    if (years < 1 || years > RatePeriodDownload::MaxYears || jobs < 1 || jobs > RatePeriodDownload::MaxJobs
        || latencyMs < 0) {
        out << "usage: bench_period [YEARS 1-20] [JOBS 1-8] [LATENCY_MS]\n";
        return 2;
    }

    LoopbackBank bank(latencyMs);
    bank.start();
    const QString server = QStringLiteral("http://127.0.0.1:%1").arg(bank.waitForPort());

    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QFile ini(settingsFile);
        ini.open(QIODevice::WriteOnly);
        ini.write("[Serveri]\nNBS=" + server.toUtf8() + "\n");
    }
    Settings settings(settingsFile);

    const QDate to = QDate::currentDate().addDays(-1);
    const QDate from = to.addYears(-years).addDays(1);
    const QList<QDate> days = RatePeriodDownload::days(from, to, false);
    out << "Period download: " << years << " years (" << days.size() << " working days, " << Currencies
        << " currencies each), " << jobs << " requests in flight, loopback bank answering after " << latencyMs
        << " ms, SQLite\n";
    out.flush();

    // Warm up the connection path once.
    pureDownloadMs(server, days.mid(0, 20), jobs, settings.authorWebSite().toUtf8());

    const qint64 pureMs = pureDownloadMs(server, days, jobs, settings.authorWebSite().toUtf8());
    out << "  pure download of the same requests: " << pureMs << " ms\n";
    out.flush();

    DatabaseConnection db(dir.filePath(QStringLiteral("Kurs.db")), DatabaseConnection::OpenMode::CreateIfMissing);
    RatePeriodDownload download(settings, db.database());
    QElapsedTimer timer;
    timer.start();
    const RatePeriodSummary summary = download.run({from, to, jobs, false, false});
    const qint64 periodMs = timer.elapsed();
    out << "  period download (stored " << summary.stored.size() << ", failed " << summary.failed.size()
        << "): " << periodMs << " ms\n";
    if (!summary.failed.isEmpty())
        out << "  first failure: " << summary.failed.constFirst().reason << "\n";
    const double ratio = pureMs > 0 ? double(periodMs) / double(pureMs) : 0;
    out << "  ratio period / pure download: " << QString::number(ratio, 'f', 2) << " (goal <= "
        << (latencyMs >= 20 ? "1.20" : "2.00") << ")\n";

    bank.quit();
    bank.wait();
    return summary.failed.isEmpty() ? 0 : 1;
}
