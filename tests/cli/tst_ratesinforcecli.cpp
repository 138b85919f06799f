/*
 * Runs the CLI's convert, rates show, history, status and fetch commands against a fresh database
 * and a loopback server, and checks exit code, standard output and error text. Qt Test calls
 * init() and cleanup() around each test function and each data row, so no stored rate or canned
 * reply carries over. init() stores a few lists around weekends and holidays; run() then writes a
 * settings file tying that database and server to one command line. Data-driven tests take their
 * rows from the matching _data() function.
 */
#include "CliRunner.h"
#include "base/Clock.h"
#include "LoopbackServer.h"
#include "SampleRows.h"
#include "storage/DatabaseConnection.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace {

const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
// Columns in the order the canned row must follow. There is none for a middle rate, and both this
// line and the row end in a comma before the line break.
const QByteArray Header = "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,"
                          "Prodajni kurs,\r\n";

// Expected on the error stream, not in the output, so the rates on standard output stay free of
// notes. Several tests share it, since 26 November 2005 has no list of its own.
const QString SaturdayNote =
    QStringLiteral("Kurs za subotu 26.11.2005. je iz liste od 25.11.2005. (važi do sledeće liste)\n");

} // namespace

// The rate in force on a day, as the commands that take a day give it:
// a weekend's or a holiday's rates from the list before, a missing working
// day's list refused.
class TestRatesInForceCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dayInForce_data();
    void dayInForce();
    void showJsonNamesTheList();
    void historyStartsWithTheListInForce();
    void statusAcrossHolidays_data();
    void statusAcrossHolidays();
    void periodFetchSkipsHolidays();

private:
    CliResult run(const QStringList &args);
    void store(const QDate &day, double buying, const QString &code = QStringLiteral("EUR"));

    // Both are made anew in init() and must exist before run(), which takes the settings file from
    // one and the base URL from the other.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestRatesInForceCli::init()
{
    // The database comes first because the requirement check and each store() below use it.
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
    // Friday 25 November 2005 (EUR and USD), Tuesday 29 November (EUR);
    // Monday 28 November has no list. Friday 29 April 2022 before Labour
    // Day on Sunday and Monday, which gives Tuesday 3 May off.
    store(QDate(2005, 11, 25), 84);
    store(QDate(2005, 11, 25), 72, QStringLiteral("USD"));
    store(QDate(2005, 11, 29), 85);
    store(QDate(2022, 4, 29), 117);
}

void TestRatesInForceCli::cleanup()
{
    m_server.reset();
    m_testDb.reset();
}

CliResult TestRatesInForceCli::run(const QStringList &args)
{
    // Written on each call, so the settings carry the address of the server made for this very
    // test.
    const QString settings = m_testDb->writeSettings(
        {{QStringLiteral("Serveri/NBS"), m_server->baseUrl()}, {QStringLiteral("Mreza/Timeout"), QStringLiteral("30")}});
    // The --config pair goes ahead of the command's own words, so callers pass only the command
    // and its options.
    return CliRunner::run(QStringList{QStringLiteral("--config"), settings} + args);
}

// One currency's row: selling one above buying, no middle rate (computed).
void TestRatesInForceCli::store(const QDate &day, double buying, const QString &code)
{
    DatabaseConnection connection(m_testDb->location());
    // Any code other than USD is stored as 978 and EMU, so a third currency needs its own number
    // and country here.
    const int number = code == QLatin1String("USD") ? 840 : 978;
    SampleRows::insertRate(connection.database(), day, number, code, code == QLatin1String("USD") ? "SAD" : "EMU",
                           buying);
}

void TestRatesInForceCli::dayInForce_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // For 100 EUR on the list of 25 November: 100 x 84 = 8,400 buying, 100 x 85 = 8,500 selling,
    // and the middle (84 + 85) / 2 = 84.5 gives 8,450, marked as computed because the list has
    // none.
    const QString fridayRates = QStringLiteral("Kupovni: 8,400.00\nSrednji: 8,450.00 (izračunat)\nProdajni: 8,500.00\n");
    QTest::newRow("convert on Saturday") << QStringList{"convert", "100", "EUR", "--date", "2005-11-26"} << 0
                                         << fridayRates << SaturdayNote;
    QTest::newRow("convert on Sunday")
        << QStringList{"convert", "100", "EUR", "--date", "2005-11-27"} << 0 << fridayRates
        << "Kurs za nedelju 27.11.2005. je iz liste od 25.11.2005. (važi do sledeće liste)\n";
    QTest::newRow("convert on the list's own day") << QStringList{"convert", "100", "EUR", "--date", "2005-11-25"} << 0
                                                   << fridayRates << QString();
    // A Monday that should have had a list: falling back to Friday's rates here would hide a gap
    // in the database, so the command fails with exit code 1 and prints no rates.
    QTest::newRow("convert on a working day without its list")
        << QStringList{"convert", "100", "EUR", "--date", "2005-11-28"} << 1 << QString()
        << "Za radni dan 28.11.2005. nema sačuvane kursne liste.\n";
    // The same Saturday that succeeds above; --exact turns the fallback off, and the message says
    // "dan" rather than "radni dan".
    QTest::newRow("convert on Saturday, its own list only")
        << QStringList{"convert", "100", "EUR", "--date", "2005-11-26", "--exact"} << 1 << QString()
        << "Za dan 26.11.2005. nema sačuvane kursne liste.\n";
    QTest::newRow("convert on the day off after Labour Day")
        << QStringList{"convert", "1", "EUR", "--date", "2022-05-03"} << 0
        << "Kupovni: 117.00\nSrednji: 117.50 (izračunat)\nProdajni: 118.00\n"
        << "Kurs za utorak 03.05.2022. (Praznik rada) je iz liste od 29.04.2022. (važi do sledeće liste)\n";
    // The selling rate turns dinars into euros: 8500 / 85 = 100. The other two lines value those
    // 100 EUR at 84 and 84.5; the selling line is left out because its value is the amount given.
    QTest::newRow("back from dinars on Saturday")
        << QStringList{"convert", "--dinars", "8500", "--at", "prodajni", "EUR", "--date", "2005-11-26"} << 0
        << "Iznos: 100.00 EUR\nKupovni: 8,400.00\nSrednji: 8,450.00 (izračunat)\n" << SaturdayNote;
    // Goes through the middle rates of both currencies: 84.5 / 72.5 = 1.165517, so 100 EUR give
    // 116.55 USD. The rate line names the list's day, 25 November, not the day asked for.
    QTest::newRow("between currencies on Saturday")
        << QStringList{"convert", "100", "EUR", "--to", "USD", "--date", "2005-11-26"} << 0
        << "Iznos: 116.55 USD\n"
           "Kurs: 1 EUR = 1.165517 USD (srednji kurs za 2005-11-25)\n"
           "Srednji EUR: 84.5 (izračunat)\n"
           "Srednji USD: 72.5 (izračunat)\n"
        << SaturdayNote;
    QTest::newRow("--exact without a day") << QStringList{"convert", "100", "EUR", "--exact"} << 2 << QString()
                                           << "Upotreba: kurs-cli convert IZNOS OZNAKA [--date GGGG-MM-DD [--exact]]";
    // The rows come by currency number, 840 before 978, although init() stores EUR first. The star
    // ties each computed middle rate to the footnote.
    QTest::newRow("show on Saturday") << QStringList{"rates", "show", "--date", "2005-11-26"} << 0
                                      << "Kursna lista za 2005-11-25\n"
                                         "Valuta\tNaziv zemlje\tOznaka\tVazi za\tKupovni\tSrednji\tProdajni\n"
                                         "840\tSAD\tUSD\t1\t72\t72.5*\t73\n"
                                         "978\tEMU\tEUR\t1\t84\t84.5*\t85\n"
                                         "* srednji kurs nije u kursnoj listi, izračunat kao (kupovni + prodajni) / 2\n"
                                      << SaturdayNote;
    QTest::newRow("show on a working day without its list")
        << QStringList{"rates", "show", "--date", "2005-11-28"} << 1 << QString()
        << "Za radni dan 28.11.2005. nema sačuvane kursne liste.\n";
    QTest::newRow("show on Saturday, its own list only")
        << QStringList{"rates", "show", "--date", "2005-11-26", "--exact"} << 1 << QString()
        << "Za dan 26.11.2005. nema sačuvane kursne liste.\n";
}

void TestRatesInForceCli::dayInForce()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const CliResult result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    // For exit code 2 the rows hold only the start of the usage text, so a prefix is compared;
    // other errors must match in full, including being empty.
    if (exitCode == 2)
        QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
    else
        QCOMPARE(result.err, err);
}

void TestRatesInForceCli::showJsonNamesTheList()
{
    const CliResult result = run({"rates", "show", "--date", "2005-11-27", "--json"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Checked before the loop, which would pass on an empty array without comparing anything.
    QCOMPARE(rows.size(), 2);
    for (const QJsonValue &row : rows) {
        // "Dan" keeps the Sunday asked for, while "DatumListe" tells which list the rates came
        // from.
        QCOMPARE(row.toObject().value("Dan").toString(), QStringLiteral("2005-11-27"));
        QCOMPARE(row.toObject().value("DatumListe").toString(), QStringLiteral("2005-11-25"));
    }
}

void TestRatesInForceCli::historyStartsWithTheListInForce()
{
    // The first row bears the period's first day, 26 November, with the rates of the 25th (84 and
    // 85). The 27th and 28th get no rows; the next one is the 29th, which has its own list.
    CliResult result = run({"rates", "history", "EUR", "--from", "2005-11-26", "--to", "2005-11-30"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, SaturdayNote);
    QCOMPARE(result.out, QStringLiteral("Datum\tKupovni\tSrednji\tProdajni\n"
                                        "2005-11-26\t84\t84.5*\t85\n"
                                        "2005-11-29\t85\t85.5*\t86\n"
                                        "* izračunat kao (kupovni + prodajni) / 2\n"));

    result = run({"rates", "history", "EUR", "--from", "2005-11-26", "--to", "2005-11-30", "--json"});
    QCOMPARE(result.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).toObject().value("Datum").toString(), QStringLiteral("2005-11-26"));
    QCOMPARE(rows.at(0).toObject().value("DatumListe").toString(), QStringLiteral("2005-11-25"));
    QCOMPARE(rows.at(1).toObject().value("DatumListe").toString(), QStringLiteral("2005-11-29"));

    // The day's own lists only; a period from a missing working day starts
    // with the next list, as before.
    for (const QStringList &args : {QStringList{"--from", "2005-11-26", "--exact"}, QStringList{"--from", "2005-11-28"}}) {
        result = run(QStringList{"rates", "history", "EUR", "--to", "2005-11-30"} + args);
        QCOMPARE(result.exitCode, 0);
        // No earlier list is drawn on in either case, so there is no note.
        QCOMPARE(result.err, QString());
        QVERIFY2(result.out.startsWith(QStringLiteral("Datum\tKupovni\tSrednji\tProdajni\n2005-11-29\t")),
                 qPrintable(result.out));
    }
}

void TestRatesInForceCli::statusAcrossHolidays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");

    // The list of Tuesday 30 April 2024; then Labour Day on Wednesday and
    // Thursday and the Easter holidays from Friday 3 May to Monday 6 May.
    QTest::newRow("on Labour Day") << QDate(2024, 5, 1) << 0 << "Najnovija kursna lista: 2024-04-30 (ažurna)\n";
    QTest::newRow("on Easter Monday") << QDate(2024, 5, 6) << 0 << "Najnovija kursna lista: 2024-04-30 (ažurna)\n";
    QTest::newRow("on the first working day after")
        << QDate(2024, 5, 7) << 0 << "Najnovija kursna lista: 2024-04-30 (ažurna)\n";
    // A list is current while it is that of the last working day before today. On 7 May that is
    // still 30 April, because all days between are holidays or weekend; on 8 May it is 7 May, so
    // the status turns stale with exit code 1.
    QTest::newRow("a day later") << QDate(2024, 5, 8) << 1
                                 << "Najnovija kursna lista: 2024-04-30 (zastarela; ažurna je lista za 2024-05-07"
                                    " ili noviju)\n";
}

void TestRatesInForceCli::statusAcrossHolidays()
{
    QFETCH(QDate, today);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    // Later than the lists from init(), so this is the newest one the status reports.
    store(QDate(2024, 4, 30), 117);
    Clock::setFixedForTesting(QDateTime(today, QTime(12, 0)));
    // A failed QCOMPARE returns from the function at once, so the guard is what gives later tests
    // the real clock back.
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    const CliResult result = run({"rates", "status"});
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
}

void TestRatesInForceCli::periodFetchSkipsHolidays()
{
    // Every request gets a list; what counts is which days were asked for.
    m_server->route(RateTarget, CannedResponse(200, "text/csv", Header + "1,30.04.2024,978,EMU,EUR,1,117,118,\r\n"));
    const CliResult result = run({"rates", "fetch", "--from", "2024-04-30", "--to", "2024-05-07"});
    QCOMPARE(result.exitCode, 0);
    // Of the eight days from 30 April to 7 May, four are holidays and 4 and 5 May are a weekend,
    // which leaves two to ask for. The weekend days are not counted among the skipped holidays in
    // the output. Nothing is "već u bazi", as init() stores no list from 2024.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(result.out, QStringLiteral("Period od 2024-04-30 do 2024-05-07: sačuvano dana 2, preskočeno (već u bazi) 0,"
                                        " neuspelo 0.\n"
                                        "Preskočeno praznika (bez kursne liste): 4 (2024-05-01, 2024-05-02, 2024-05-03,"
                                        " 2024-05-06).\n"));
}

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestRatesInForceCli)
#include "tst_ratesinforcecli.moc"
