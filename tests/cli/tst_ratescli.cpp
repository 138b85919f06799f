#include "CliRunner.h"
#include "Clock.h"
#include "LoopbackServer.h"
#include "SavedAnswers.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace {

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
    void fetchShortAnswerWarns();
    void fetchTransferErrorStoresNothing();
    void importDatesShow();
    void showJson();
    void importBadLineKeepsEarlierLines();
    void importManyFilesGoesPastAFailingOne();
    void convert_data();
    void convert();
    void convertUsesStoredDecimals();

private:
    CliResult run(const QStringList &args, const QMap<QString, QString> &extraSettings = {});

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
    QMap<QString, QString> settings{{QStringLiteral("Serveri/NBS"), m_server->baseUrl()},
                                    {QStringLiteral("Mreza/Timeout"), QStringLiteral("5")}};
    for (auto it = extraSettings.cbegin(); it != extraSettings.cend(); ++it)
        settings.insert(it.key(), it.value());
    return CliRunner::run(QStringList{QStringLiteral("--config"), m_testDb->writeSettings(settings)} + args);
}

void TestRatesCli::fetchStoresTheDay()
{
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/kursna-lista-2005-11-21.csv")));
    CliResult result = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Kursna lista za 2005-11-21: novih redova 12, izmenjenih 0.\n"));
    QCOMPARE(m_server->requests().constFirst().body,
             QByteArray("lang=sr&broj=br.&godina=2005&datum=21.11.2005&vrsta=1&eksport=csv"));

    result = run({"rates", "fetch", "--date", "2005-11-21"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Kursna lista za 2005-11-21: novih redova 0, izmenjenih 12.\n"));
}

void TestRatesCli::fetchDefaultsToToday()
{
    m_server->route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/samo-zaglavlje.csv")));
    Clock::setFixedForTesting(QDateTime(QDate(2006, 3, 1), QTime(23, 59, 59)));
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    run({"rates", "fetch"});
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(m_server->requests().constFirst().body.contains("&godina=2006&datum=01.03.2006&"));
}

void TestRatesCli::fetchShortAnswerWarns()
{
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
    QVERIFY2(result.err.contains(QUrl(refused).authority()), qPrintable(result.err));
    QCOMPARE(run({"rates", "dates"}).out, QString());
}

void TestRatesCli::importDatesShow()
{
    const CliResult first = run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-22.csv")});
    QCOMPARE(first.exitCode, 0);
    QVERIFY2(first.out.contains(QStringLiteral("novih redova 4, izmenjenih 0")), qPrintable(first.out));
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);

    QCOMPARE(run({"rates", "dates"}).out, QStringLiteral("2005-11-21\n2005-11-22\n"));

    // Without a date: the newest day.
    QCOMPARE(run({"rates", "show"}).out,
             QStringLiteral("Valuta\tNaziv zemlje\tOznaka\tVazi za\tKupovni\tSrednji\tProdajni\n"
                            "756\tŠvajcarska\tCHF\t1\t55.0418\t0\t56.1538\n"
                            "826\tVelika Britanija\tGBP\t1\t125.221\t0\t127.7507\n"
                            "840\tSAD\tUSD\t1\t72.3604\t0\t73.8222\n"
                            "978\tEMU\tEUR\t1\t84.9012\t0\t86.6157\n"));
    const CliResult older = run({"rates", "show", "--date", "2005-11-21"});
    QCOMPARE(older.exitCode, 0);
    QVERIFY(older.out.contains(QStringLiteral("348\tMađarska\tHUF\t100\t7.1\t0\t7.2\n")));

    const CliResult missing = run({"rates", "show", "--date", "2005-11-23"});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("2005-11-23")), qPrintable(missing.err));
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
    QCOMPARE(chf.keys(), (QStringList{"BrojKursneListe", "Datum", "Kupovni", "Naziv zemlje", "Oznaka", "Prodajni",
                                      "Srednji", "Valuta", "Vazi za"}));
    QCOMPARE(chf.value("BrojKursneListe"), QJsonValue(216));
    QCOMPARE(chf.value("Datum"), QJsonValue("2005-11-22"));
    QCOMPARE(chf.value("Valuta"), QJsonValue(756));
    QCOMPARE(chf.value("Naziv zemlje"), QJsonValue(QStringLiteral("Švajcarska")));
    QCOMPARE(chf.value("Oznaka"), QJsonValue("CHF"));
    QCOMPARE(chf.value("Vazi za"), QJsonValue(1));
    QCOMPARE(chf.value("Kupovni"), QJsonValue(55.0418));
    QCOMPARE(chf.value("Srednji"), QJsonValue(0));
    QCOMPARE(chf.value("Prodajni"), QJsonValue(56.1538));
    // Written row by row, laid out as the whole document would be.
    QCOMPARE(result.out, QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
    QVERIFY2(result.out.startsWith(QStringLiteral("[\n    {\n        \"BrojKursneListe\": 216,\n")), qPrintable(result.out));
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
    file.close();

    const CliResult result = run({"rates", "import", fileName});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("red 3, polje 8")), qPrintable(result.err));
    QCOMPARE(run({"rates", "show"}).out.count(u'\n'), 2); // the title line and EUR
}

void TestRatesCli::importManyFilesGoesPastAFailingOne()
{
    QTemporaryDir dir;
    const QString badFile = dir.filePath(QStringLiteral("los.csv"));
    QFile file(badFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,Prodajni kurs,\r\n"
               "217,23.11.2005,978,EMU,EUR,1,84.8237,86.5367,\r\n"
               "217,23.11.2005,840,SAD,USD,1,72.1813\r\n");
    file.close();
    const QString missing = dir.filePath(QStringLiteral("nema.csv"));
    const QString first = TestData::path("rates/kursna-lista-2005-11-21.csv");
    const QString last = TestData::path("rates/kursna-lista-2005-11-22.csv");

    const CliResult result = run({"rates", "import", first, badFile, missing, last});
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
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("errWords");

    QTest::newRow("per 100 units") << QStringList{"convert", "100", "HUF", "--date", "2005-11-21"} << 0
                                   << "Kupovni: 7.10\nSrednji: 0.00\nProdajni: 7.20\n" << QString();
    QTest::newRow("newest day, grouped")
        << QStringList{"convert", "1500", "EUR"} << 0 << "Kupovni: 127,351.80\nSrednji: 0.00\nProdajni: 129,923.55\n"
        << QString();
    QTest::newRow("code in lower case") << QStringList{"convert", "1", "eur", "--decimals", "0"} << 0
                                        << "Kupovni: 85\nSrednji: 0\nProdajni: 87\n" << QString();
    QTest::newRow("code typed in Cyrillic") << QStringList{"convert", "1", "ЦХФ", "--decimals", "0"} << 0
                                            << "Kupovni: 55\nSrednji: 0\nProdajni: 56\n" << QString();
    QTest::newRow("nineteen decimals show two") << QStringList{"convert", "1", "EUR", "--decimals", "19"} << 0
                                                << "Kupovni: 84.90\nSrednji: 0.00\nProdajni: 86.62\n" << QString();
    QTest::newRow("reverse from buying")
        << QStringList{"convert", "--dinars", "71", "--at", "kupovni", "HUF", "--date", "2005-11-21"} << 0
        << "Iznos: 1,000.00\nSrednji: 0.00\nProdajni: 72.00\n" << QString();
    QTest::newRow("reverse from selling")
        << QStringList{"convert", "--dinars", "72", "--at", "prodajni", "HUF", "--date", "2005-11-21"} << 0
        << "Iznos: 1,000.00\nKupovni: 71.00\nSrednji: 0.00\n" << QString();

    QTest::newRow("unknown code") << QStringList{"convert", "1", "XYZ"} << 1 << QString() << "XYZ";
    QTest::newRow("unknown day") << QStringList{"convert", "1", "EUR", "--date", "2005-11-23"} << 1 << QString()
                                 << "2005-11-23";
    QTest::newRow("reverse at a middle rate of 0")
        << QStringList{"convert", "--dinars", "71", "--at", "srednji", "HUF", "--date", "2005-11-21"} << 1
        << QString() << "Srednji kurs";
    QTest::newRow("grouped amount with decimals")
        << QStringList{"convert", "1,000.50", "EUR"} << 0 << "Kupovni: 84,943.65\nSrednji: 0.00\nProdajni: 86,659.01\n"
        << QString();
    // A comma the program would not write may be a Serbian decimal comma:
    // refused, never converted as another number.
    QTest::newRow("comma as decimal separator") << QStringList{"convert", "1,5", "EUR"} << 2 << QString() << "1,5";
    QTest::newRow("Serbian 2,25") << QStringList{"convert", "2,25", "EUR"} << 2 << QString() << "\"2,25\"";
    QTest::newRow("Serbian 1,500") << QStringList{"convert", "1,500", "EUR"} << 2 << QString() << "\"1,500\"";
    QTest::newRow("grouped without decimals")
        << QStringList{"convert", "1,000", "EUR"} << 2 << QString() << "\"1,000\"";
    QTest::newRow("decimal dinar sum")
        << QStringList{"convert", "--dinars", "71.5", "--at", "kupovni", "HUF"} << 2 << QString() << "71.5";
    QTest::newRow("decimals not a number") << QStringList{"convert", "1", "EUR", "--decimals", "-1"} << 2 << QString()
                                           << "-1";
}

void TestRatesCli::convert()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, errWords);
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-22.csv")}).exitCode, 0);

    const CliResult result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    if (errWords.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains(errWords), qPrintable(result.err));
}

void TestRatesCli::convertUsesStoredDecimals()
{
    QCOMPARE(run({"rates", "import", TestData::path("rates/kursna-lista-2005-11-21.csv")}).exitCode, 0);
    const CliResult result = run({"convert", "100", "HUF"}, {{QStringLiteral("DecMesta/DecMesta"), QStringLiteral("4")}});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("Kupovni: 7.1000\nSrednji: 0.0000\nProdajni: 7.2000\n"));
}

QTEST_GUILESS_MAIN(TestRatesCli)
#include "tst_ratescli.moc"
