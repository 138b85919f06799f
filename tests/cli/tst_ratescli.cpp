/*
 * Checks the commands that fetch, import and show rate lists, convert amounts and report whether
 * the newest list is current. Every test has its own database and local server, and run() points
 * the program at them, with room for extra settings. Rates come in by fetch from a saved answer,
 * by import from sample files, or directly through insertRate() where a stored middle rate is
 * needed. Tests that depend on the day fix the shared Clock and reset it through a scope guard.
 * Most results are compared word for word, so a change to the program's output has to be made here
 * as well.
 */
#include "CliRunner.h"
#include "base/Clock.h"
#include "storage/DatabaseConnection.h"
#include "LoopbackServer.h"
#include "SampleRows.h"
#include "SavedAnswers.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace {

// The target is the same whichever day is wanted. The day travels in the request body, which
// fetchStoresTheDay() checks.
const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
const QString BankWarning = QStringLiteral("Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije.");

} // namespace

class TestRatesCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fetchStoresTheDay();
    void fetchDefaultsToToday();
    void fetchRefusesADayAfterToday();
    void fetchShortAnswerWarns();
    void fetchTransferErrorStoresNothing();
    void importDatesShow();
    void showJson();
    void importBadLineKeepsEarlierLines();
    void importManyFilesGoesPastAFailingOne();
    void showMarksComputedMiddle();
    void convert_data();
    void convert();
    void convertUsesStoredDecimals();
    void convertWithStoredDecimalsOutOfRange();
    void convertBetweenCurrencies_data();
    void convertBetweenCurrencies();
    void convertJson_data();
    void convertJson();
    void status_data();
    void status();

private:
    // extraSettings is laid over the usual server address and timeout for this one run.
    CliResult run(const QStringList &args, const QMap<QString, QString> &extraSettings = {});
    void storeTwoDays();
    void insertRate(const SampleRows::Rate &rate);

    // init() makes both objects and cleanup() drops them, so run() and insertRate() work only
    // inside a test.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestRatesCli::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
}

void TestRatesCli::cleanup()
{
    m_server.reset();
    m_testDb.reset();
}

CliResult TestRatesCli::run(const QStringList &args, const QMap<QString, QString> &extraSettings)
{
    // insert() replaces the value of a key already present, so an extra setting wins over these
    // two. fetchTransferErrorStoresNothing() relies on that to swap the server's address.
    QMap<QString, QString> settings{{QStringLiteral("Serveri/NBS"), m_server->baseUrl()},
                                    {QStringLiteral("Mreza/Timeout"), QStringLiteral("5")}};
    for (auto it = extraSettings.cbegin(); it != extraSettings.cend(); ++it)
        settings.insert(it.key(), it.value());
    return CliRunner::run(QStringList{QStringLiteral("--config"), m_testDb->writeSettings(settings)} + args);
}

// 2005-11-21 (12 currencies) and 2005-11-22 (4), both with middle rates of 0,
// and 2005-11-20 with EUR at a stored middle rate of 85.5.
void TestRatesCli::storeTwoDays()
{
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-22.csv")}).exitCode, 0);
    // The sample files have no stored middle rate, so this row is made by hand. Its 85.5 equals
    // (84 + 87) / 2, which means a test can tell stored from computed only by the mark and not by
    // the number.
    SampleRows::Rate eur;
    eur.day = QDate(2005, 11, 20);
    eur.currency = 978;
    eur.code = QStringLiteral("EUR");
    eur.country = QStringLiteral("EMU");
    eur.buying = 84;
    eur.middle = 85.5;
    eur.selling = 87;
    insertRate(eur);
}

void TestRatesCli::insertRate(const SampleRows::Rate &rate)
{
    // The connection lasts for this one insert and is gone before the next run opens the database.
    DatabaseConnection connection(m_testDb->location());
    SampleRows::insertRate(connection.database(), rate);
}

void TestRatesCli::fetchStoresTheDay()
{
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/kursna-lista-2005-11-21.csv")));
    CliResult result = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    // One new row for each of the 12 currencies in the saved answer.
    QCOMPARE(result.out, QStringLiteral("Kursna lista za 2005-11-21: novih redova 12, izmenjenih 0.\n"));
    // The request carries the day twice, as the year alone and as the full date with the day
    // first.
    QCOMPARE(m_server->requests().constFirst().body,
             QByteArray("lang=sr&broj=br.&godina=2005&datum=21.11.2005&vrsta=1&eksport=csv"));

    result = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(result.exitCode, 0);
    // The same answer again: nothing is added, and all 12 rows count as changed although their
    // values are the same. The count is of rows written again, not of values that differ.
    QCOMPARE(result.out, QStringLiteral("Kursna lista za 2005-11-21: novih redova 0, izmenjenih 12.\n"));
}

void TestRatesCli::fetchDefaultsToToday()
{
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/samo-zaglavlje.csv")));
    // The last second of 1 March. The request still has to name that day and not the next.
    Clock::setFixedForTesting(QDateTime(QDate(2006, 3, 1), QTime(23, 59, 59)));
    // A failed check returns from the test at once. The guard resets the clock even then, so the
    // fixed time does not leak into later tests.
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    // The saved answer holds only a header, which the program reports as a failure. The result is
    // left unread because only the request matters here.
    run({"rates", "fetch"});
    QCOMPARE(m_server->requests().size(), 1);
    // Day and month are sent with leading zeros: 1 March is 01.03.
    QVERIFY(m_server->requests().constFirst().body.contains("&godina=2006&datum=01.03.2006&"));
}

void TestRatesCli::fetchRefusesADayAfterToday()
{
    // The server would answer, so a count of zero requests shows that the program refused the day
    // before asking.
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/kursna-lista-2005-11-21.csv")));
    Clock::setFixedForTesting(QDateTime(QDate(2006, 3, 1), QTime(23, 59, 59)));
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    // One second ahead of the fixed time, yet already the next day. What counts is the date, not
    // the distance in hours.
    const CliResult result = run({"rates", "fetch", "--date", "2006-03-02"});
    QCOMPARE(result.exitCode, 2);
    // The message has to name both the day asked for and today's date.
    QVERIFY2(result.err.contains(QStringLiteral("2006-03-02")) && result.err.contains(QStringLiteral("2006-03-01")),
             qPrintable(result.err));
    QCOMPARE(m_server->requests().size(), 0);
}

void TestRatesCli::fetchShortAnswerWarns()
{
    // A list with a header and no rows is taken as trouble at the bank and not as an empty day: a
    // warning, exit code 1 and nothing stored.
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/samo-zaglavlje.csv")));
    const CliResult result = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, BankWarning + QLatin1Char('\n'));
    QCOMPARE(run({"rates", "dates"}).out, QString());
}

void TestRatesCli::fetchTransferErrorStoresNothing()
{
    const QString refused = LoopbackServer::refusedUrl();
    const CliResult result = run({"rates", "fetch", "--date", "2005-11-21"}, {{QStringLiteral("Serveri/NBS"), refused}});
    QCOMPARE(result.exitCode, 1);
    // The message has to name the server's host and port, so that a wrong address in the settings
    // can be recognised.
    QVERIFY2(result.err.contains(QUrl(refused).authority()), qPrintable(result.err));
    QCOMPARE(run({"rates", "dates"}).out, QString());
}

void TestRatesCli::importDatesShow()
{
    // The newer list is imported first, so the ascending order that "rates dates" gives further
    // down cannot simply be the order of import.
    const CliResult first = run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-22.csv")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.contains(QStringLiteral("novih redova 4, izmenjenih 0")), qPrintable(first.out));
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);

    QCOMPARE(run({"rates", "dates"}).out, QStringLiteral("2005-11-21\n2005-11-22\n"));

    // Without a date: the newest day, named first. The bank's lists carry no
    // middle rate: each is computed, marked and explained below the table.
    QCOMPARE(run({"rates", "show"}).out,
             QStringLiteral("Kursna lista za 2005-11-22\n"
                            "Valuta\tNaziv zemlje\tOznaka\tVazi za\tKupovni\tSrednji\tProdajni\n"
                            "756\tŠvajcarska\tCHF\t1\t55.0418\t55.5978*\t56.1538\n"
                            "826\tVelika Britanija\tGBP\t1\t125.221\t126.48585*\t127.7507\n"
                            "840\tSAD\tUSD\t1\t72.3604\t73.0913*\t73.8222\n"
                            "978\tEMU\tEUR\t1\t84.9012\t85.75845*\t86.6157\n"
                            "* srednji kurs nije u kursnoj listi, izračunat kao (kupovni + prodajni) / 2\n"));
    const CliResult older = run({"rates", "show", "--date", "2005-11-21"});
    QCOMPARE(older.exitCode, 0);
    QVERIFY2(older.out.startsWith(QStringLiteral("Kursna lista za 2005-11-21\n")), qPrintable(older.out));
    // Rates stay as quoted for 100 units: (7.1 + 7.2) / 2 = 7.15, not divided by 100.
    QVERIFY(older.out.contains(QStringLiteral("348\tMađarska\tHUF\t100\t7.1\t7.15*\t7.2\n")));

    const CliResult missing = run({"rates", "show", "--date", "2005-11-23"});
    QCOMPARE(missing.exitCode, 1);
    // The day is typed as 2005-11-23, but the error writes it in the Serbian form.
    QVERIFY2(missing.err.contains(QStringLiteral("23.11.2005.")), qPrintable(missing.err));
}

void TestRatesCli::showJson()
{
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-22.csv")}).exitCode, 0);
    const CliResult result = run({"rates", "show", "--json"});
    QCOMPARE(result.exitCode, 0);
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    QVERIFY(document.isArray());
    const QJsonArray rows = document.array();
    QCOMPARE(rows.size(), 4);
    const QJsonObject chf = rows.at(0).toObject();
    // keys() is sorted, so this checks the set of names. Their order in the output is checked
    // against the whole text below.
    QCOMPARE(chf.keys(), (QStringList{"BrojKursneListe", "Dan", "Datum", "DatumListe", "Kupovni", "Naziv zemlje",
                                      "Oznaka", "Prodajni", "Srednji", "SrednjiIzracunat", "SrednjiPrikazan", "Valuta",
                                      "Vazi za"}));
    QCOMPARE(chf.value("BrojKursneListe"), QJsonValue(216));
    QCOMPARE(chf.value("Datum"), QJsonValue("2005-11-22"));
    QCOMPARE(chf.value("Valuta"), QJsonValue(756));
    QCOMPARE(chf.value("Naziv zemlje"), QJsonValue(QStringLiteral("Švajcarska")));
    QCOMPARE(chf.value("Oznaka"), QJsonValue("CHF"));
    QCOMPARE(chf.value("Vazi za"), QJsonValue(1));
    QCOMPARE(chf.value("Kupovni"), QJsonValue(55.0418));
    // The stored middle rate stays 0; the shown one is beside it.
    QCOMPARE(chf.value("Srednji"), QJsonValue(0));
    // (55.0418 + 56.1538) / 2 = 55.5978, the same number the text table shows for CHF.
    QCOMPARE(chf.value("SrednjiPrikazan").toDouble(), (55.0418 + 56.1538) / 2);
    QCOMPARE(chf.value("SrednjiIzracunat"), QJsonValue(true));
    QCOMPARE(chf.value("Prodajni"), QJsonValue(56.1538));
    // Written row by row, laid out as the whole document would be.
    QCOMPARE(result.out, QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    QVERIFY2(result.out.startsWith(QStringLiteral("[\n    {\n        \"BrojKursneListe\": 216,\n")), qPrintable(result.out));
    // Members are in alphabetical order, so "BrojKursneListe" opens each object and "Vazi za"
    // closes it. The text ends with a line break.
    QVERIFY(result.out.endsWith(QStringLiteral("        \"Vazi za\": 1\n    }\n]\n")));
}

void TestRatesCli::importBadLineKeepsEarlierLines()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("odgovor.csv"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,Prodajni kurs,\r\n"
               "215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,\r\n"
               "215,21.11.2005,840,SAD,USD,1,72.1813\r\n");
    // Closed before the run, so that everything written is in the file when the program reads it.
    file.close();

    const CliResult result = run({"rates", "import", fileName});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("red 3, polje 8")), qPrintable(result.err));
    const QString shown = run({"rates", "show"}).out;
    // The EUR line before the bad one was stored and is kept, while the USD line left nothing
    // behind.
    QVERIFY2(shown.contains(QStringLiteral("\tEUR\t")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("USD")), qPrintable(shown));
}

void TestRatesCli::showMarksComputedMiddle()
{
    // A stored middle rate is shown as stored, unmarked, and needs no footnote.
    storeTwoDays();
    // 85.5 is also what the formula would give, so the missing star shows that the stored value
    // was used.
    const CliResult plain = run({"rates", "show", "--date", "2005-11-20"});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.out, QStringLiteral("Kursna lista za 2005-11-20\n"
                                       "Valuta\tNaziv zemlje\tOznaka\tVazi za\tKupovni\tSrednji\tProdajni\n"
                                       "978\tEMU\tEUR\t1\t84\t85.5\t87\n"));

    const CliResult json = run({"rates", "show", "--date", "2005-11-20", "--json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject eur = QJsonDocument::fromJson(json.out.toUtf8()).array().at(0).toObject();
    QCOMPARE(eur.value("Srednji"), QJsonValue(85.5));
    // With a stored middle rate the stored and the shown value are the same. In showJson() they
    // are 0 and the computed one.
    QCOMPARE(eur.value("SrednjiPrikazan"), QJsonValue(85.5));
    QCOMPARE(eur.value("SrednjiIzracunat"), QJsonValue(false));
}

void TestRatesCli::importManyFilesGoesPastAFailingOne()
{
    QTemporaryDir dir;
    const QString badFile = dir.filePath(QStringLiteral("los.csv"));
    QFile file(badFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The day is 23 November, which neither of the other two lists has. Its presence in the stored
    // days at the end shows that this file's earlier line was kept.
    file.write("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,Prodajni kurs,\r\n"
               "217,23.11.2005,978,EMU,EUR,1,84.8237,86.5367,\r\n"
               "217,23.11.2005,840,SAD,USD,1,72.1813\r\n");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("nema.csv"));
    const QString first = TestData::path("rates/kursna-lista-2005-11-21.csv");
    const QString last = TestData::path("rates/kursna-lista-2005-11-22.csv");

    // The failing and the missing file stand between two good ones, so the import of the last file
    // shows that the program goes on after both kinds of failure.
    const CliResult result = run({"rates", "import", first, badFile, missing, last});
    // One failed file is enough for exit code 1, even though the others were imported.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains(QStringLiteral("Datoteka %1: novih redova").arg(first)), qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("Datoteka %1: novih redova").arg(last)), qPrintable(result.out));
    QVERIFY2(result.err.contains(QStringLiteral("Datoteka %1: Greška u kursnoj listi, red 3").arg(badFile)),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(missing), qPrintable(result.err));
    // Not a terminal: no progress line.
    QVERIFY2(!result.err.contains(QStringLiteral("Uvoz kursnih lista")), qPrintable(result.err));
    // The failing file keeps the line before its bad one, as a single file does.
    QCOMPARE(run({"rates", "dates"}).out, QStringLiteral("2005-11-21\n2005-11-22\n2005-11-23\n"));
}

void TestRatesCli::convert_data()
{
    // convert() reads these four columns by name. convertBetweenCurrencies_data() has to declare
    // the same ones, because its test calls convert() too.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errWords");

    // HUF is quoted for 100 units, so 100 forints at 7.1 are 7.10 dinars and not 710.
    QTest::newRow("per 100 units") << QStringList{"convert", "100", "HUF", "--date", "2005-11-21"} << 0
                                   << "Kupovni: 7.10\nSrednji: 7.15 (izračunat)\nProdajni: 7.20\n" << QString();
    // Without --date the newest list counts, here 22 November: 1500 × 85.75845 = 128,637.675,
    // rounded to 128,637.68.
    QTest::newRow("newest day, grouped")
        << QStringList{"convert", "1500", "EUR"} << 0
        << "Kupovni: 127,351.80\nSrednji: 128,637.68 (izračunat)\nProdajni: 129,923.55\n"
        << QString();
    // Each result is rounded on its own: 84.9012 to 85, 85.75845 to 86 and 86.6157 to 87.
    QTest::newRow("code in lower case") << QStringList{"convert", "1", "eur", "--decimals", "0"} << 0
                                        << "Kupovni: 85\nSrednji: 86 (izračunat)\nProdajni: 87\n" << QString();
    // The Cyrillic letters are taken as CHF, whose 55.0418, 55.5978 and 56.1538 round to 55, 56
    // and 56.
    QTest::newRow("code typed in Cyrillic") << QStringList{"convert", "1", "ЦХФ", "--decimals", "0"} << 0
                                            << "Kupovni: 55\nSrednji: 56 (izračunat)\nProdajni: 56\n" << QString();
    // A double printed to this many places can show stray digits at its end. Here 128,637.675 has
    // to be filled up with zeros only.
    QTest::newRow("fifteen decimals, no noise")
        << QStringList{"convert", "1500", "EUR", "--decimals", "15"} << 0
        << "Kupovni: 127,351.800000000000000\nSrednji: 128,637.675000000000000 (izračunat)\n"
           "Prodajni: 129,923.550000000000000\n"
        << QString();
    // One above the largest accepted number of decimals.
    QTest::newRow("sixteen decimals") << QStringList{"convert", "1", "EUR", "--decimals", "16"} << 2 << QString()
                                      << "od 0 do 15";
    QTest::newRow("forty decimals") << QStringList{"convert", "1", "EUR", "--decimals", "40"} << 2 << QString()
                                    << "\"40\"";
    // 71 dinars at 7.1 for 100 units are 71 / 7.1 × 100 = 1,000 forints. That amount is then worth
    // 71.50 and 72.00 at the other two rates, and the rate the sum was given at is not repeated.
    QTest::newRow("reverse from buying")
        << QStringList{"convert", "--dinars", "71", "--at", "kupovni", "HUF", "--date", "2005-11-21"} << 0
        << "Iznos: 1,000.00 HUF\nSrednji: 71.50 (izračunat)\nProdajni: 72.00\n" << QString();
    QTest::newRow("reverse from selling")
        << QStringList{"convert", "--dinars", "72", "--at", "prodajni", "HUF", "--date", "2005-11-21"} << 0
        << "Iznos: 1,000.00 HUF\nKupovni: 71.00\nSrednji: 71.50 (izračunat)\n" << QString();
    // A computed middle rate can be the starting point as well: 715 / 7.15 × 100 = 10,000 forints.
    QTest::newRow("reverse from the computed middle")
        << QStringList{"convert", "--dinars", "715", "--at", "srednji", "HUF", "--date", "2005-11-21"} << 0
        << "Iznos: 10,000.00 HUF\nKupovni: 710.00\nProdajni: 720.00\n" << QString();
    // 2 × 85.5 = 171, with no mark since this day's middle rate is stored.
    QTest::newRow("stored middle, unmarked") << QStringList{"convert", "2", "EUR", "--date", "2005-11-20"} << 0
                                             << "Kupovni: 168.00\nSrednji: 171.00\nProdajni: 174.00\n" << QString();

    QTest::newRow("unknown code") << QStringList{"convert", "1", "XYZ"} << 1 << QString() << "XYZ";
    QTest::newRow("unknown day") << QStringList{"convert", "1", "EUR", "--date", "2005-11-23"} << 1 << QString()
                                 << "Za radni dan 23.11.2005. nema sačuvane kursne liste.";
    // Commas are accepted when the amount has the program's own form, grouped and with decimals
    // after a point: 1000.5 × 84.9012 = 84,943.65.
    QTest::newRow("grouped amount with decimals")
        << QStringList{"convert", "1,000.50", "EUR"} << 0
        << "Kupovni: 84,943.65\nSrednji: 85,801.33 (izračunat)\nProdajni: 86,659.01\n"
        << QString();
    // A comma the program would not write may be a Serbian decimal comma:
    // refused, never converted as another number.
    QTest::newRow("comma as decimal separator") << QStringList{"convert", "1,5", "EUR"} << 2 << QString() << "1,5";
    QTest::newRow("Serbian 2,25") << QStringList{"convert", "2,25", "EUR"} << 2 << QString() << "\"2,25\"";
    // Could mean fifteen hundred or one and a half, so it is refused. The same amount written 1500
    // is accepted above.
    QTest::newRow("Serbian 1,500") << QStringList{"convert", "1,500", "EUR"} << 2 << QString() << "\"1,500\"";
    QTest::newRow("grouped without decimals")
        << QStringList{"convert", "1,000", "EUR"} << 2 << QString() << "\"1,000\"";
    // The sum given with --dinars has to be a whole number, unlike the amount of a foreign
    // currency.
    QTest::newRow("decimal dinar sum")
        << QStringList{"convert", "--dinars", "71.5", "--at", "kupovni", "HUF"} << 2 << QString() << "71.5";
    // The value begins with a dash like an option, and the error still has to quote it.
    QTest::newRow("decimals not a number") << QStringList{"convert", "1", "EUR", "--decimals", "-1"} << 2 << QString()
                                           << "-1";
}

void TestRatesCli::convert()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errWords);
    // Stored for the refused rows too, so those fail because of their arguments and not for want
    // of rates.
    storeTwoDays();

    const CliResult result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    // An empty errWords asks for silence on standard error. Otherwise the words only have to occur
    // somewhere in the message.
    if (errWords.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains(errWords), qPrintable(result.err));
}

void TestRatesCli::convertUsesStoredDecimals()
{
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);
    // With no --decimals on the command line the number of decimals comes from the settings: 7.1
    // is written 7.1000.
    const CliResult result = run({"convert", "100", "HUF"}, {{QStringLiteral("DecMesta/DecMesta"), QStringLiteral("4")}});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Kupovni: 7.1000\nSrednji: 7.1500 (izračunat)\nProdajni: 7.2000\n"));
}

void TestRatesCli::convertWithStoredDecimalsOutOfRange()
{
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);
    // Has to come before the run that causes the warning. It also makes the warning compulsory,
    // since Qt Test fails the test if the expected message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DecMesta.*„222“")));
    const CliResult result = run({"convert", "100", "HUF"}, {{QStringLiteral("DecMesta/DecMesta"), QStringLiteral("222")}});
    QCOMPARE(result.exitCode, 0);
    // The unusable 222 does not stop the conversion. The answer has two decimals, as it does when
    // nothing is set.
    QCOMPARE(result.out, QStringLiteral("Kupovni: 7.10\nSrednji: 7.15 (izračunat)\nProdajni: 7.20\n"));
}

void TestRatesCli::convertBetweenCurrencies_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errWords");

    // 2005-11-22, middle rates computed: EUR 85.75845, USD 73.0913.
    QTest::newRow("EUR to USD")
        << QStringList{"convert", "100", "EUR", "--to", "USD"} << 0
        << "Iznos: 117.33 USD\n"
           "Kurs: 1 EUR = 1.173306 USD (srednji kurs za 2005-11-22)\n"
           "Srednji EUR: 85.75845 (izračunat)\n"
           "Srednji USD: 73.0913 (izračunat)\n"
        << QString();
    // Computed from the full rate and not from the printed one: 5000 × 85.75845 / 73.0913 =
    // 5,866.529, while 5000 × 1.173306 would give 5,866.530.
    QTest::newRow("grouped result, codes in any case")
        << QStringList{"convert", "5000", "eur", "--to", "usd", "--decimals", "3"} << 0
        << "Iznos: 5,866.529 USD\n"
           "Kurs: 1 EUR = 1.173306 USD (srednji kurs za 2005-11-22)\n"
           "Srednji EUR: 85.75845 (izračunat)\n"
           "Srednji USD: 73.0913 (izračunat)\n"
        << QString();
    // The dinar needs no rate of its own and counts as 1, so 1000 / 85.75845 = 11.66 and only the
    // euro's middle rate is listed.
    QTest::newRow("dinars to EUR") << QStringList{"convert", "1000", "RSD", "--to", "EUR"} << 0
                                   << "Iznos: 11.66 EUR\n"
                                      "Kurs: 1 RSD = 0.011661 EUR (srednji kurs za 2005-11-22)\n"
                                      "Srednji EUR: 85.75845 (izračunat)\n"
                                   << QString();
    // "din" is accepted for the dinar, and the answer names it RSD.
    QTest::newRow("EUR to dinars, DIN") << QStringList{"convert", "2", "EUR", "--to", "din"} << 0
                                        << "Iznos: 171.52 RSD\n"
                                           "Kurs: 1 EUR = 85.758450 RSD (srednji kurs za 2005-11-22)\n"
                                           "Srednji EUR: 85.75845 (izračunat)\n"
                                        << QString();
    // The rate is first brought to one unit: 7.15 / 100 / 85.6802 = 0.000834, and 10,000 forints
    // give 8.34 euros.
    QTest::newRow("rate per 100 units")
        << QStringList{"convert", "10000", "HUF", "--to", "EUR", "--date", "2005-11-21"} << 0
        << "Iznos: 8.34 EUR\n"
           "Kurs: 1 HUF = 0.000834 EUR (srednji kurs za 2005-11-21)\n"
           "Srednji HUF: 7.15 za 100 (izračunat)\n"
           "Srednji EUR: 85.6802 (izračunat)\n"
        << QString();
    // A stored middle rate is said to come from the list, where a computed one is marked as
    // computed.
    QTest::newRow("stored middle rate") << QStringList{"convert", "2", "EUR", "--to", "RSD", "--date", "2005-11-20"}
                                        << 0
                                        << "Iznos: 171.00 RSD\n"
                                           "Kurs: 1 EUR = 85.500000 RSD (srednji kurs za 2005-11-20)\n"
                                           "Srednji EUR: 85.5 (iz kursne liste)\n"
                                        << QString();

    // A currency or a day that is not in the database gives exit code 1. The rows further down,
    // with a command line that cannot be used, give 2.
    QTest::newRow("unknown target") << QStringList{"convert", "1", "EUR", "--to", "XYZ"} << 1 << QString()
                                    << "Valuta \"XYZ\" nema kurs za dan 2005-11-22.";
    QTest::newRow("unknown source") << QStringList{"convert", "1", "XYZ", "--to", "RSD"} << 1 << QString()
                                    << "Valuta \"XYZ\" nema kurs";
    QTest::newRow("no list that day") << QStringList{"convert", "1", "EUR", "--to", "USD", "--date", "2005-11-23"}
                                      << 1 << QString() << "Za radni dan 23.11.2005. nema sačuvane kursne liste.";
    QTest::newRow("bad amount") << QStringList{"convert", "1,5", "EUR", "--to", "USD"} << 2 << QString()
                                << "Iznos \"1,5\" nije broj.";
    QTest::newRow("no source code") << QStringList{"convert", "1", "--to", "USD"} << 2 << QString()
                                    << "kurs-cli convert IZNOS OZNAKA --to OZNAKA";
    QTest::newRow("with a dinar sum")
        << QStringList{"convert", "--dinars", "100", "--at", "srednji", "EUR", "--to", "USD"} << 2 << QString()
        << "kurs-cli convert IZNOS OZNAKA --to OZNAKA";
    QTest::newRow("--to without a code") << QStringList{"convert", "1", "EUR", "--to"} << 2 << QString() << "--to";
}

// The same run and checks as convert(), over its own table.
void TestRatesCli::convertBetweenCurrencies()
{
    // QFETCH looks up the data of the test that is running, so the rows read inside convert() are
    // those of convertBetweenCurrencies_data().
    convert();
}

void TestRatesCli::status_data()
{
    QTest::addColumn<QString>("file"); // empty: nothing stored
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("newest");   // --json: NajnovijiDan, empty for null
    QTest::addColumn<QString>("expected"); // --json: OcekivaniDan

    const QString monday = QStringLiteral("rates/kursna-lista-2005-11-21.csv");
    // One second into Tuesday, Monday's list still counts as current: the list expected is the
    // previous day's, not today's.
    QTest::newRow("Monday's list on Tuesday morning")
        << monday << QDateTime(QDate(2005, 11, 22), QTime(0, 0, 1)) << 0
        << "Najnovija kursna lista: 2005-11-21 (ažurna)\n" << "2005-11-21" << "2005-11-21";
    // A day later Tuesday's list is expected, so the same stored list is out of date and the exit
    // code is 1.
    QTest::newRow("Monday's list on Wednesday")
        << monday << QDateTime(QDate(2005, 11, 23), QTime(9, 0)) << 1
        << "Najnovija kursna lista: 2005-11-21 (zastarela; ažurna je lista za 2005-11-22 ili noviju)\n"
        << "2005-11-21" << "2005-11-22";
    // Without a list the exit code is 1 as well, and the JSON answer still names the expected day.
    QTest::newRow("nothing stored") << QString() << QDateTime(QDate(2005, 11, 22), QTime(9, 0)) << 1
                                    << "Baza ne sadrži nijednu kursnu listu.\n" << QString() << "2005-11-21";
}

void TestRatesCli::status()
{
    QFETCH(QString, file);
    QFETCH(QDateTime, now);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    // The list is stored before the clock is fixed, so only the status runs see the set time.
    if (!file.isEmpty())
        QCOMPARE(run({"rates", "import", TestData::path(file)}).exitCode, 0);
    Clock::setFixedForTesting(now);
    const auto realClock = qScopeGuard([] { Clock::reset(); });

    const CliResult result = run({"rates", "status"});
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, QString());

    // The same answer for scripts, with the same exit status.
    QFETCH(QString, newest);
    QFETCH(QString, expected);
    const CliResult json = run({"rates", "status", "--json"});
    QCOMPARE(json.exitCode, exitCode);
    QCOMPARE(json.err, QString());
    const QJsonObject answer = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // An empty database has to give a JSON null here, not an empty string.
    QCOMPARE(answer.value("NajnovijiDan"), newest.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(newest));
    QCOMPARE(answer.value("OcekivaniDan").toString(), expected);
    // In these rows exit code 0 goes with a current list, so the flag is checked against the code
    // and needs no column of its own.
    QCOMPARE(answer.value("Azurna"), QJsonValue(exitCode == 0));
}

void TestRatesCli::convertJson_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QJsonObject>("numbers"); // members of the answer, "Dinari/Kupovni" for nested ones

    // The rates under "Kurs" stay as quoted, together with their 100 units. For exactly 100
    // forints they equal the dinar amounts.
    QTest::newRow("to dinars, per 100 units")
        << QStringList{"convert", "100", "HUF", "--date", "2005-11-21"}
        << QJsonObject{{"Datum", "2005-11-21"}, {"Oznaka", "HUF"}, {"Iznos", 100}, {"Dinari/Kupovni", 7.1},
                       {"Dinari/Srednji", 7.15}, {"Dinari/Prodajni", 7.2}, {"Kurs/VaziZa", 100},
                       {"Kurs/Kupovni", 7.1}, {"Kurs/Srednji", 7.15}, {"Kurs/Prodajni", 7.2},
                       {"SrednjiIzracunat", true}};
    // JSON amounts are plain numbers without grouping: 1500 × 84 = 126000 and 1500 × 85.5 =
    // 128250.
    QTest::newRow("grouped result")
        << QStringList{"convert", "1500", "EUR", "--date", "2005-11-20"}
        << QJsonObject{{"Iznos", 1500}, {"Dinari/Kupovni", 126000}, {"Dinari/Srednji", 128250},
                       {"Dinari/Prodajni", 130500}, {"SrednjiIzracunat", false}};
    // The amount is worked back from the dinars, 71 / 7.1 × 100 = 1000, and "PoKursu" names the
    // rate that was used.
    QTest::newRow("back from dinars")
        << QStringList{"convert", "--dinars", "71", "--at", "kupovni", "HUF", "--date", "2005-11-21"}
        << QJsonObject{{"Oznaka", "HUF"}, {"Iznos", 1000}, {"Dinari/Kupovni", 71}, {"Dinari/Srednji", 71.5},
                       {"Dinari/Prodajni", 72}, {"PoKursu", "kupovni"}};
    // "din" comes back as RSD here too, and 2 × 85.5 = 171. The 0 in the last two paths picks the
    // first element of an array.
    QTest::newRow("between currencies")
        << QStringList{"convert", "2", "EUR", "--to", "din", "--date", "2005-11-20"}
        << QJsonObject{{"Datum", "2005-11-20"}, {"Iz", "EUR"}, {"U", "RSD"}, {"Iznos", 2}, {"Rezultat", 171},
                       {"Kurs", 85.5}, {"SrednjiKursevi/0/Oznaka", "EUR"}, {"SrednjiKursevi/0/Srednji", 85.5}};
}

// Every form of convert answers in JSON with numbers, the same as its text.
void TestRatesCli::convertJson()
{
    QFETCH(QStringList, args);
    QFETCH(QJsonObject, numbers);
    storeTwoDays();

    const CliResult result = run(args + QStringList{"--json"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(result.out));
    for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it) {
        QJsonValue value = document.object();
        // Walks down the answer one step at a time. For "SrednjiKursevi/0/Srednji" it takes the
        // member, then element 0, since "0" reads as a number, then the member 85.5.
        for (const QString &step : it.key().split(QLatin1Char('/'))) {
            bool index = false;
            const int at = step.toInt(&index);
            value = index ? value.toArray().at(at) : value.toObject().value(step);
        }
        // The type comes first, so a number sent as text fails here. A path that leads nowhere
        // gives an undefined value and fails too.
        QVERIFY2(value.type() == it.value().type(), qPrintable(it.key() + ": " + result.out));
        // Computed amounts such as (7.1 + 7.2) / 2 may differ from the written 7.15 in the last
        // binary digits, so numbers get a small tolerance. Texts and flags have to match exactly.
        if (value.isDouble())
            QVERIFY2(qAbs(value.toDouble() - it.value().toDouble()) < 1e-9, qPrintable(it.key() + ": " + result.out));
        else
            QCOMPARE(value, it.value());
    }
}

QTEST_GUILESS_MAIN(TestRatesCli)
#include "tst_ratescli.moc"
