/*
 * Checks the fetching of the bank's rate list, from the posted form to the rows in the database. A
 * LoopbackServer plays the bank, and the settings written by useServer() direct DownloadRateList()
 * to it. Each test first sets the answer with route(), then downloads, then looks at the recorded
 * request, the result or the stored rows. An answer without currency lines is a quiet "not
 * imported", while a failed transfer or a bad line is a KursError.
 */
#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "LoopbackServer.h"
#include "rates/RateListDownload.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QtTest>
#include <memory>

namespace {

// RateTarget is built from RatePath and has to stay below it, because such constants are
// initialised from top to bottom.
const QByteArray RatePath = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html";
const QByteArray RateTarget = RatePath + "?lang=sr";
// Written to the settings and expected back in the User-Agent header.
const QString AuthorWebSite = QStringLiteral("https://karvelin.example/kurs");

// The default type names no character set, so the downloader has to settle the encoding itself.
CannedResponse csvAnswer(const QByteArray &body, const QByteArray &contentType = "text/csv")
{
    CannedResponse response;
    response.contentType = contentType;
    response.body = body;
    return response;
}

} // namespace

class TestRateListDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void postsTheBankForm_data();
    void postsTheBankForm();
    void storesTheAnswer_data();
    void storesTheAnswer();
    void tooFewLines_data();
    void tooFewLines();
    void transferErrors_data();
    void transferErrors();
    void importErrorKeepsEarlierLines_data();
    void importErrorKeepsEarlierLines();

private:
    void useServer(const QString &address, int timeoutSeconds = 30);
    int storedRowCount() const;
    QString storedCountry(int valuta) const;

    // Each member relies on those above it: the settings are written through the test database and
    // hold the address of the server. The order here and in cleanup() takes them down in reverse.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<DatabaseConnection> m_connection;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<Settings> m_settings;
};

void TestRateListDownload::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_connection = std::make_unique<DatabaseConnection>(m_testDb->location());
    m_server = std::make_unique<LoopbackServer>();
    // Must come after the server is made, since its address is known only then.
    useServer(m_server->baseUrl());
}

void TestRateListDownload::cleanup()
{
    m_settings.reset();
    m_server.reset();
    m_connection.reset();
    m_testDb.reset();
}

void TestRateListDownload::useServer(const QString &address, int timeoutSeconds)
{
    // The old Settings object goes before the new values are written. Assigning alone would keep
    // it alive until the new one was complete.
    m_settings.reset();
    m_settings = std::make_unique<Settings>(m_testDb->writeSettings({{QStringLiteral("Serveri/NBS"), address},
                                                                     {QStringLiteral("Autor/Web"), AuthorWebSite},
                                                                     {QStringLiteral("Mreza/Timeout"),
                                                                      QString::number(timeoutSeconds)}}));
}

int TestRateListDownload::storedRowCount() const
{
    SqlStatement count(m_connection->database(), QStringLiteral("SELECT COUNT(*) FROM \"Kurs\""));
    count.exec();
    // -1 sets a count that could not be read apart from an empty table, so a test expecting 0
    // cannot pass by mistake.
    return count.next() ? count.value(0).toInt() : -1;
}

QString TestRateListDownload::storedCountry(int valuta) const
{
    SqlStatement query(m_connection->database(),
                       QStringLiteral("SELECT \"Naziv zemlje\" FROM \"Kurs\" WHERE \"Valuta\" = :Valuta"));
    // Reads the first matching row only, which is enough while a test stores a single day. An
    // unknown number gives an empty text.
    query.bind(QStringLiteral(":Valuta"), valuta).exec();
    return query.next() ? query.value(0).toString() : QString();
}

void TestRateListDownload::postsTheBankForm_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("14 November 2005") << QDate(2005, 11, 14)
                                      << QByteArray("lang=sr&broj=br.&godina=2005&datum=14.11.2005&vrsta=1&eksport=csv");
    QTest::newRow("two-digit day and month") << QDate(2006, 3, 1)
                                             << QByteArray("lang=sr&broj=br.&godina=2006&datum=01.03.2006&vrsta=1&eksport=csv");
    // The year is formatted in two ways: "godina" is the bare number 999, while the date pads it
    // to 0999.
    QTest::newRow("year without leading zeros") << QDate(999, 12, 31)
                                                << QByteArray("lang=sr&broj=br.&godina=999&datum=31.12.0999&vrsta=1&eksport=csv");
}

void TestRateListDownload::postsTheBankForm()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, body);
    // The answer holds only a header, so the download ends without an import and leaves just the
    // request to check.
    m_server->route(RateTarget, csvAnswer(TestData::read(QStringLiteral("rates/samo-zaglavlje.csv"))));

    // The user's own date format must not reach the request.
    const QLocale before;
    // An American default would write the month first if the request used the default locale. The
    // setting holds for the whole process, so it is put back straight after the call.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const RateListDownloadResult result = DownloadRateList(*m_settings, m_connection->database(), date);
    QLocale::setDefault(before);
    QVERIFY(!result.imported);

    // The form is posted at once, with no request before it to fetch the page.
    QCOMPARE(m_server->requests().size(), 1);
    const RecordedRequest request = m_server->requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, RateTarget);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.header("Content-Length"), QByteArray::number(body.size()));
    QCOMPARE(request.header("User-Agent"), AuthorWebSite.toUtf8());
}

void TestRateListDownload::storesTheAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");

    const QByteArray crlf = TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv"));
    // The same list in other forms; each must give the same 12 rows, so neither the line break nor
    // the encoding may matter.
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    QByteArray noFinalBreak = crlf;
    // Takes off the last CR LF, so the last currency line ends with the data.
    noFinalBreak.chop(2);
    QTest::newRow("CR LF, CP1250 by default") << crlf << QByteArray("text/csv");
    QTest::newRow("LF") << lf << QByteArray("text/csv");
    QTest::newRow("CR") << cr << QByteArray("text/csv");
    QTest::newRow("no final break") << noFinalBreak << QByteArray("text/csv");
    QTest::newRow("declared windows-1250") << crlf << QByteArray("text/csv; charset=windows-1250");
    QTest::newRow("declared UTF-8") << Cp1250::decode(crlf).toUtf8() << QByteArray("text/csv; charset=utf-8");
    // Has the same type as the CP1250 rows, so only the bytes themselves can tell that this is
    // UTF-8.
    QTest::newRow("UTF-8 without a charset") << Cp1250::decode(crlf).toUtf8() << QByteArray("text/csv");
    // The header is not read, so a NUL in it harms nothing after it.
    QByteArray nulInHeader = crlf;
    // With the LF at index 100 the CR is at 99, and the NUL goes in at 98, before the last
    // character of the header.
    nulInHeader.insert(crlf.indexOf('\n') - 2, '\0');
    QTest::newRow("NUL in the header") << nulInHeader << QByteArray("text/csv");
}

void TestRateListDownload::storesTheAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    m_server->route(RateTarget, csvAnswer(body, contentType));

    const RateListDownloadResult result = DownloadRateList(*m_settings, m_connection->database(), QDate(2005, 11, 21));
    QVERIFY(result.imported);
    QCOMPARE(result.counts.inserted, 12);
    QCOMPARE(result.counts.updated, 0);
    QCOMPARE(storedRowCount(), 12);
    // Č and Š have different bytes in CP1250 and in UTF-8, so these names come out wrong if the
    // encoding is mistaken. SAD is plain ASCII and would survive either way.
    QCOMPARE(storedCountry(203), QStringLiteral("Češka"));
    QCOMPARE(storedCountry(752), QStringLiteral("Švedska"));
    QCOMPARE(storedCountry(840), QStringLiteral("SAD"));
}

void TestRateListDownload::tooFewLines_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("stored");

    const QByteArray header = TestData::read(QStringLiteral("rates/samo-zaglavlje.csv"));
    // An answer without a currency line is no error: the call returns normally with imported
    // false.
    QTest::newRow("empty answer") << QByteArray() << 0;
    QTest::newRow("one line break") << QByteArray("\r\n") << 0;
    QTest::newRow("header with a break") << header << 0;
    QTest::newRow("header without a break") << header.trimmed() << 0;
    // Relies on the header ending in a line break; otherwise the two lines would run together.
    QTest::newRow("header and one line: imported")
        << header + "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367," << 1;
}

void TestRateListDownload::tooFewLines()
{
    QFETCH(QByteArray, body);
    QFETCH(int, stored);
    m_server->route(RateTarget, csvAnswer(body));

    const RateListDownloadResult result = DownloadRateList(*m_settings, m_connection->database(), QDate(2005, 11, 21));
    QCOMPARE(result.imported, stored > 0);
    QCOMPARE(result.counts.inserted, stored);
    QCOMPARE(storedRowCount(), stored);
}

void TestRateListDownload::transferErrors_data()
{
    QTest::addColumn<QString>("server"); // empty: the loopback server
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("words");

    QTest::newRow("refused connection") << LoopbackServer::refusedUrl() << 0 << false << "odbio vezu";
    // Names under .invalid are reserved and never resolve, so the row does not depend on the
    // network.
    QTest::newRow("unknown host") << "http://kursna-lista.invalid" << 0 << false << "pronađem server";
    QTest::newRow("HTTP error status") << QString() << 500 << false << "HTTP 500";
    QTest::newRow("not found") << QString() << 404 << false << "HTTP 404";
    // The status stays 200, so what fails here is the waiting and not the answer.
    QTest::newRow("time-out") << QString() << 200 << true << "nije odgovorio na vreme";
}

void TestRateListDownload::transferErrors()
{
    QFETCH(QString, server);
    QFETCH(int, status);
    QFETCH(bool, silent);
    QFETCH(QString, words);

    const QString address = server.isEmpty() ? m_server->baseUrl() : server;
    // One second keeps the silent server from holding up the run for the usual 30.
    useServer(address, 1);
    // The body is a good list even under status 500 or 404. The count of 0 at the end thus shows
    // that the body of a failed answer is not imported.
    CannedResponse response = csvAnswer(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv")));
    response.status = status;
    response.silent = silent;
    m_server->route(RateTarget, response);

    try {
        DownloadRateList(*m_settings, m_connection->database(), QDate(2005, 11, 21));
        // Reached only if nothing was thrown; without it a silent success would pass.
        QFAIL("a failed transfer was taken for an answer");
    } catch (const KursError &error) {
        // The authority is the host with its port, so the message must say which server failed and
        // not only why.
        QVERIFY2(error.message().contains(QUrl(address).authority()), qPrintable(error.message()));
        QVERIFY2(error.message().contains(words), qPrintable(error.message()));
    }
    QCOMPARE(storedRowCount(), 0);
}

void TestRateListDownload::importErrorKeepsEarlierLines_data()
{
    QTest::addColumn<QByteArray>("badLine");
    QTest::addColumn<QString>("where");

    // The eighth field is the first one missing, and that is the one the message names.
    QTest::newRow("seven fields") << QByteArray("215,21.11.2005,840,SAD,USD,1,72.1813") << "red 3, polje 8";
    // A NUL neither ends the answer nor hides the lines after it.
    QTest::newRow("NUL before the line") << QByteArray(1, '\0') + "215,21.11.2005,840,SAD,USD,1,72.1813,73.6395,"
                                         << "red 3, polje 1";
    // The NUL is added as a single char because a C string would end at it. The message shows it
    // as a visible sign, so the text after it is not lost.
    QTest::newRow("NUL in the country") << QByteArray("215,21.11.2005,840,SA") + '\0' + "D,USD,1,72.1813,73.6395,"
                                        << "red 3, polje 4 (Naziv zemlje): \"SA␀D\" sadrži nulti znak";
}

void TestRateListDownload::importErrorKeepsEarlierLines()
{
    QFETCH(QByteArray, badLine);
    QFETCH(QString, where);
    const QByteArray header = TestData::read(QStringLiteral("rates/samo-zaglavlje.csv"));
    m_server->route(RateTarget, csvAnswer(header + "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,\r\n" + badLine
                                          + "\r\n215,21.11.2005,756,Svajcarska,CHF,1,55.1236,56.2372,\r\n"));
    try {
        DownloadRateList(*m_settings, m_connection->database(), QDate(2005, 11, 21));
        QFAIL("a bad line was taken for a good one");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(where), qPrintable(error.message()));
    }
    // The lines before the error stay: a broken answer gives a partial list, not an empty day.
    QCOMPARE(storedRowCount(), 1);
    QCOMPARE(storedCountry(978), QStringLiteral("EMU"));
}

QTEST_GUILESS_MAIN(TestRateListDownload)
#include "tst_ratelistdownload.moc"
