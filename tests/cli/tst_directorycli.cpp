/*
 * Runs the imenik subcommands through CliRunner and checks exit codes, stdout and stderr. The
 * parse tests read saved pages and need no database. The search-web tests fetch pages from a
 * loopback server whose address goes into the settings file, and then look at what was stored,
 * while the other search tests put their own rows into the database first. Text output is compared
 * as tab-separated lines, JSON either by its values or byte for byte. Each test that needs a
 * database makes a new one, so the expected counts start from nothing.
 */
#include "CliRunner.h"
#include "storage/DatabaseConnection.h"
#include "directory/DirectoryStore.h"
#include "LoopbackServer.h"
#include "SavedAnswers.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <algorithm>

namespace {

// A run that names its own settings file, so nothing is ever written beside
// the test program.
CliResult runWithOwnSettings(const QStringList &args)
{
    // The folder must outlive the run, since the settings path points into it. It is removed on
    // return, when the result has already been taken.
    QTemporaryDir folder;
    return CliRunner::run(QStringList{"--config", folder.filePath(QStringLiteral("kurs.ini"))} + args);
}

QJsonObject parseJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Bad JSON only warns and yields an empty object. The caller's comparisons then fail on
    // missing values, with the offending text in the log.
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(text));
    return document.object();
}

QStringList surnamesOf(const QJsonArray &entries)
{
    QStringList surnames;
    for (const QJsonValue &entry : entries)
        surnames.append(entry.toObject().value(QStringLiteral("Prezime")).toString());
    // Sorting makes the result independent of the order of the rows, and repeated surnames are
    // kept. Order is by character code, so ŠARAC comes after all names that begin with A to Z.
    std::sort(surnames.begin(), surnames.end());
    return surnames;
}

} // namespace

class TestDirectoryCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseSavedPageAsJson();
    void parseSavedPageAsText();
    void parseShowsDecodedText();
    void parseErrors_data();
    void parseErrors();
    void searchWebStoresEveryPageAndListsMatches_data();
    void searchWebStoresEveryPageAndListsMatches();
    void searchWebUnknownGroup();
    void searchWebFailureKeepsEarlierPages();
    void localSearch_data();
    void localSearch();
    void tableShowsCapitalsJsonKeepsStoredText();
    void searchJsonDocument_data();
    void searchJsonDocument();
    void searchWebJsonIsOneDocument();
    void damagedDatabaseLeavesJsonOpen();
};

void TestDirectoryCli::parseSavedPageAsJson()
{
    // The links are expected with a plain ampersand, so character references in them must be
    // decoded.
    const CliResult result =
        runWithOwnSettings({"imenik", "parse", TestData::path(QStringLiteral("imenik/strana1.html")), "--json"});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject json = parseJson(result.out);
    QCOMPARE(json.value(QStringLiteral("links")).toArray(),
             QJsonArray::fromStringList({"ResultPage.asp?strana=1&upit=4471", "ResultPage.asp?strana=2&upit=4471",
                                         "ResultPage.asp?strana=3&upit=4471"}));
    const QJsonArray entries = json.value(QStringLiteral("entries")).toArray();
    QCOMPARE(entries.size(), 4);
    const QJsonObject first{{"Ime", "MARKO"},   {"Prezime", "PETROVIĆ"}, {"Broj telefona", "021/451-203"},
                            {"Ulica", "BULEVAR OSLOBOĐENJA"}, {"Broj", "12"}, {"Grad", "NOVI SAD"}};
    // Objects are compared by key and value, so the order in which the fields are written here
    // does not matter.
    QCOMPARE(entries.at(0).toObject(), first);
}

void TestDirectoryCli::parseSavedPageAsText()
{
    const CliResult result = runWithOwnSettings({"imenik", "parse", TestData::path(QStringLiteral("imenik/strana3.html"))});
    QCOMPARE(result.exitCode, 0);
    // parse shows values as scraped: the blanks around them stay, and so do the small ć and š
    // inside words in capitals. The table of imenik search differs, as
    // tableShowsCapitalsJsonKeepsStoredText checks.
    QVERIFY2(result.out.contains(QStringLiteral("ANA  \t  JOVANOVIĆ\t  021/555-010 \t OBRENOVIćEVA\t5\tNIš \n")),
             qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("ĐORĐE\tŠARAC\t021/6334-118\tŽELEZNIČKA\t7\tNOVI SAD\n")));
}

// The page's character references are shown as the characters, and the
// empty values the scraper keeps after the links are not shown at all.
void TestDirectoryCli::parseShowsDecodedText()
{
    QByteArray page = TestData::read(QStringLiteral("imenik/strana1.html"));
    // Without this check a changed sample page would make the replacement do nothing, and the
    // failure would show only later.
    QVERIFY(page.contains("MARKO"));
    // &#268; is the letter Č, so the page now holds one named and one numeric reference within a
    // single name.
    page.replace("MARKO", "MARKO &amp; &#268;EDO");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("strana.html"));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(page);
    // Closing flushes the page to disk before the command reads it.
    saved.close();

    const CliResult result = runWithOwnSettings({"imenik", "parse", file});
    QCOMPARE(result.exitCode, 0);
    // startsWith also fixes what comes first: three links in quotes, then the heading with the
    // number of entries.
    QVERIFY2(result.out.startsWith(QStringLiteral("Veze (3):\n"
                                                  "  \"ResultPage.asp?strana=1&upit=4471\"\n"
                                                  "  \"ResultPage.asp?strana=2&upit=4471\"\n"
                                                  "  \"ResultPage.asp?strana=3&upit=4471\"\n"
                                                  "Unosi (4):\n")),
             qPrintable(result.out));
    QVERIFY2(result.out.contains(QStringLiteral("\nMARKO & ČEDO\tPETROVIĆ\t")), qPrintable(result.out));
    // The scraper puts ASCII letters in capitals, so a reference left undecoded could appear as
    // &AMP; and the search ignores case.
    QVERIFY(!result.out.contains(QStringLiteral("&AMP;"), Qt::CaseInsensitive));
    // Links are printed in quotes, so an empty value shown among them would appear as two quotes
    // side by side.
    QVERIFY(!result.out.contains(QStringLiteral("\"\"")));

    const QJsonObject json = parseJson(runWithOwnSettings({"imenik", "parse", file, "--json"}).out);
    QCOMPARE(json.value(QStringLiteral("entries")).toArray().at(0).toObject().value(QStringLiteral("Ime")).toString(),
             QStringLiteral("MARKO & ČEDO"));
}

// Exit code 1 stands for a command that was understood but failed, here on a missing file. Code 2
// stands for a command line that cannot be accepted.
void TestDirectoryCli::parseErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << QStringList{"imenik", "parse", "/nema/takve/strane.html"} << 1
                                  << "Ne mogu da pročitam datoteku /nema/takve/strane.html: datoteka ne postoji.";
    QTest::newRow("no file named") << QStringList{"imenik", "parse"} << 2 << "imenik parse DATOTEKA";
    QTest::newRow("unknown option") << QStringList{"imenik", "parse", "x.html", "--xml"} << 2 << "--xml";
    QTest::newRow("unknown subcommand") << QStringList{"imenik", "brisi"} << 2 << "imenik brisi";
}

void TestDirectoryCli::parseErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const CliResult result = runWithOwnSettings(args);
    QCOMPARE(result.exitCode, exitCode);
    // The message needs only to occur somewhere in stderr, so the rows can name just the telling
    // part, such as the bad option.
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
}

// An empty group means that --mg is left out, and the request must then carry 021. The ampersand
// that ends each expected value makes the match cover the whole code, so MG=039& would not pass
// for MG=0390&.
void TestDirectoryCli::searchWebStoresEveryPageAndListsMatches_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("sentGroup");
    QTest::newRow("default group") << QString() << QByteArray("MG=021&");
    QTest::newRow("group by its item") << QStringLiteral("Niš 018") << QByteArray("MG=018&");
    QTest::newRow("group by its code") << QStringLiteral("0390") << QByteArray("MG=0390&");
}

void TestDirectoryCli::searchWebStoresEveryPageAndListsMatches()
{
    QFETCH(QString, group);
    QFETCH(QByteArray, sentGroup);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    LoopbackServer server;
    SavedAnswers::routeWhitePages(server);
    const QString config =
        testDb.writeSettings({{QStringLiteral("Serveri/Imenik"), server.baseUrl() + QStringLiteral("/WhitePages/")}});

    // The surname is given in small letters on purpose: the server must receive it as typed, while
    // the local match must still find PETROVIĆ.
    QStringList args{"--config", config, "imenik", "search-web", "--prezime", "petrov"};
    if (!group.isEmpty())
        args << "--mg" << group;
    CliResult result = CliRunner::run(args);
    QCOMPARE(result.exitCode, 0);
    // The four pages hold ten entries in all, eight new and two repeated. The table counts
    // something else, the stored rows that match the boxes.
    QVERIFY2(result.out.contains(QStringLiteral("Preuzeto strana: 4\n")), qPrintable(result.out));
    // The table is the local matches, not what the search stored.
    QVERIFY2(result.out.contains(QStringLiteral("Sačuvano novih unosa: 8, već sačuvanih: 2. U tabeli: 1.\n")),
             qPrintable(result.out));
    // The local matches of the boxes: one stored PETROVIĆ (the PETROVIĆ-ILIĆ
    // of page 2 is the same entry).
    QVERIFY(result.out.contains(QStringLiteral("MARKO\tPETROVIĆ\t021/451-203\tBULEVAR OSLOBOĐENJA\t12\tNOVI SAD\n")));
    QVERIFY(!result.out.contains(QStringLiteral("STANKOVIĆ")));
    // The requests are counted before the next run adds its own. The search form is the first of
    // them, so its body carries the group and the surname.
    QCOMPARE(server.requests().size(), 4);
    QVERIFY(server.requests().first().body.contains(sentGroup));
    QVERIFY(server.requests().first().body.contains("&Prezime=petrov&"));

    // A second run finds everything stored already.
    args << "--json";
    result = CliRunner::run(args);
    QCOMPARE(result.exitCode, 0);
    const QJsonObject json = parseJson(result.out);
    QCOMPARE(json.value(QStringLiteral("pages")).toInt(), 4);
    // The same ten entries come again, and all of them now count as duplicates. The local match
    // stays at one row.
    QCOMPARE(json.value(QStringLiteral("stored")).toInt(), 0);
    QCOMPARE(json.value(QStringLiteral("duplicates")).toInt(), 10);
    QCOMPARE(surnamesOf(json.value(QStringLiteral("entries")).toArray()), QStringList{QStringLiteral("PETROVIĆ")});

    // Takes --json off again, so the third run repeats the same search with text output.
    args.removeLast();
    result = CliRunner::run(args);
    QVERIFY2(result.out.contains(QStringLiteral("Sačuvano novih unosa: 0, već sačuvanih: 10. U tabeli: 1.\n")),
             qPrintable(result.out));
}

// The group is checked before anything is sent: the command ends with the code for a wrong command
// line, and the server has seen no request.
void TestDirectoryCli::searchWebUnknownGroup()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    LoopbackServer server;
    const QString config =
        testDb.writeSettings({{QStringLiteral("Serveri/Imenik"), server.baseUrl() + QStringLiteral("/WhitePages/")}});
    const CliResult result = CliRunner::run({"--config", config, "imenik", "search-web", "--mg", "novi sad 021"});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("Nepoznata mrežna grupa \"novi sad 021\"")), qPrintable(result.err));
    QVERIFY(server.requests().isEmpty());
}

void TestDirectoryCli::searchWebFailureKeepsEarlierPages()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    LoopbackServer server;
    SavedAnswers::routeWhitePages(server);
    CannedResponse failure;
    failure.status = 503;
    // This comes after routeWhitePages so that it replaces the good answer for page 3. The path
    // must equal the routed one to the letter, &amp; included.
    server.route("/WhitePages/ResultPage.asp?strana=3&amp;upit=4471", failure);
    const QString base = server.baseUrl() + QStringLiteral("/WhitePages/");
    const QString config = testDb.writeSettings({{QStringLiteral("Serveri/Imenik"), base}});

    CliResult result = CliRunner::run({"--config", config, "imenik", "search-web"});
    QCOMPARE(result.exitCode, 1);
    // The message names the server by host and port, which is what authority() returns for the
    // loopback address.
    QVERIFY2(result.err.contains(QStringLiteral("Server %1 je odgovorio greškom HTTP 503.").arg(QUrl(base).authority())),
             qPrintable(result.err));
    // Pages 1 and 2 bring seven of the eight distinct entries. They are stored although the search
    // as a whole ends with exit code 1.
    QVERIFY2(result.err.contains(QStringLiteral("posle 2 preuzetih strana; sačuvano novih unosa: 7.")),
             qPrintable(result.err));

    // A search without boxes lists every stored row, so it shows in a separate run that the seven
    // entries really stayed in the database.
    result = CliRunner::run({"--config", config, "imenik", "search", "--json"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(parseJson(result.out).value(QStringLiteral("entries")).toArray().size(), 7);
}

void TestDirectoryCli::localSearch_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("surnames");

    QTest::newRow("no box: every row")
        << QStringList{} << QStringList{"D'AMICO", "ILIĆ", "JOVANOVIĆ", "KOVAČEVIĆ", "NIKOLIĆ", "PETROVIĆ", "STANKOVIĆ", "ŠARAC"};
    // A box matches any part of a value: VIĆ is found in PETROVIĆ but not in ILIĆ or NIKOLIĆ.
    QTest::newRow("surname") << QStringList{"--prezime", "VIĆ"}
                             << QStringList{"JOVANOVIĆ", "KOVAČEVIĆ", "PETROVIĆ", "STANKOVIĆ"};
    // Boxes are combined, so a row must match all of them. The small a is found inside MARKO, and
    // OSLOBO inside BULEVAR OSLOBOĐENJA.
    QTest::newRow("given name and street") << QStringList{"--ime", "a", "--ulica", "OSLOBO"} << QStringList{"PETROVIĆ"};
    // PETROVIĆ fits because 021/451-203 contains 021/4 and the house number 12 contains 1.
    QTest::newRow("phone and number") << QStringList{"--telefon", "021/4", "--broj", "1"}
                                      << QStringList{"PETROVIĆ", "STANKOVIĆ"};
    QTest::newRow("nothing matches") << QStringList{"--telefon", "011"} << QStringList{};
    QTest::newRow("Serbian letters in lower case") << QStringList{"--prezime", "petrović"} << QStringList{"PETROVIĆ"};
    // The box is typed in Cyrillic and the rows are stored in Latin letters, so the search has to
    // convert between the scripts.
    QTest::newRow("Cyrillic") << QStringList{"--prezime", "Петровић"} << QStringList{"PETROVIĆ"};
    // By default s and Š are different letters, so nothing is found. The next two rows turn this
    // off with --bez-kvacica, once after the surname and once before it.
    QTest::newRow("diacritics count") << QStringList{"--prezime", "sarac"} << QStringList{};
    QTest::newRow("without diacritics") << QStringList{"--prezime", "sarac", "--bez-kvacica"}
                                        << QStringList{"ŠARAC"};
    QTest::newRow("without diacritics, c for ć") << QStringList{"--bez-kvacica", "--prezime", "petrovic"}
                                                 << QStringList{"PETROVIĆ"};
}

void TestDirectoryCli::localSearch()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, surnames);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    LoopbackServer server;
    SavedAnswers::routeWhitePages(server);
    const QString config =
        testDb.writeSettings({{QStringLiteral("Serveri/Imenik"), server.baseUrl() + QStringLiteral("/WhitePages/")}});
    // Fills the database through the web search itself, so the rows have gone through the scraper.
    // If this run fails, the test stops here.
    QCOMPARE(CliRunner::run({"--config", config, "imenik", "search-web"}).exitCode, 0);

    const CliResult result = CliRunner::run(QStringList{"--config", config, "imenik", "search", "--json"} + options);
    QCOMPARE(result.exitCode, 0);
    // surnamesOf returns its names sorted, so the expected ones are put in the same order,
    // whatever order the data row lists them in.
    QStringList expected = surnames;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(surnamesOf(parseJson(result.out).value(QStringLiteral("entries")).toArray()), expected);

    const CliResult text = CliRunner::run(QStringList{"--config", config, "imenik", "search"} + options);
    QCOMPARE(text.exitCode, 0);
    // One line for each row and one for the heading. With no match only the heading is left, and a
    // summary line after the table would break the count.
    QCOMPARE(text.out.count(QLatin1Char('\n')), surnames.size() + 1);
    QVERIFY(text.out.startsWith(QStringLiteral("Ime\tPrezime\tBroj telefona\tUlica\tBroj\tGrad\n")));
}

// The scraper writes ASCII letters in capitals only; the table shows every
// letter in capitals, the JSON what is stored.
void TestDirectoryCli::tableShowsCapitalsJsonKeepsStoredText()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    const QString config = testDb.writeSettings();
    {
        // The row is stored directly, past the scraper, to get small ć and š into the table. The
        // block ends the connection before the command opens the database.
        DatabaseConnection connection(testDb.location());
        DirectoryEntryLists entries;
        entries.append(QStringLiteral("ANA"), QStringLiteral("JOVANOVIć"), QStringLiteral("018/555-010"),
                       QStringLiteral("OBRENOVIćEVA"), QStringLiteral("5"), QStringLiteral("NIš"));
        DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
    }
    // The box is in small letters and the stored street mixes both cases, so the match must ignore
    // case for ć as well as for ASCII letters.
    const CliResult text = CliRunner::run({"--config", config, "imenik", "search", "--ulica", "obrenović"});
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.endsWith(QStringLiteral("ANA\tJOVANOVIĆ\t018/555-010\tOBRENOVIĆEVA\t5\tNIŠ\n")),
             qPrintable(text.out));
    const CliResult json = CliRunner::run({"--config", config, "imenik", "search", "--json"});
    QCOMPARE(json.exitCode, 0);
    // Only one row was stored, so the first entry is that row.
    const QJsonObject entry = parseJson(json.out).value(QStringLiteral("entries")).toArray().at(0).toObject();
    QCOMPARE(entry.value(QStringLiteral("Grad")).toString(), QStringLiteral("NIš"));
}

// The expected text follows the indented form of QJsonDocument: four blanks a level, keys in
// alphabetical order, and an empty array broken over two lines.
void TestDirectoryCli::searchJsonDocument_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("document");

    QTest::newRow("no match") << QStringList{"--ime", "NIKO"} << QStringLiteral("{\n    \"entries\": [\n    ]\n}\n");
    // This entry holds the characters that JSON must escape: a quote, a backslash and a tab. The
    // apostrophe and the letters š and ć are written as they are.
    QTest::newRow("one match") << QStringList{"--ime", "ana"}
                               << QStringLiteral("{\n"
                                                 "    \"entries\": [\n"
                                                 "        {\n"
                                                 "            \"Broj\": \"5\",\n"
                                                 "            \"Broj telefona\": \"018/555-010\",\n"
                                                 "            \"Grad\": \"NIš\",\n"
                                                 "            \"Ime\": \"ANA \\\"A\\\"\",\n"
                                                 "            \"Prezime\": \"D'AMICO\\\\X\",\n"
                                                 "            \"Ulica\": \"OBRENOVIćEVA\\tDRUGA\"\n"
                                                 "        }\n"
                                                 "    ]\n"
                                                 "}\n");
    // The entries come in the order they were stored, MARKO before ANA, with a comma between them
    // and none after the last.
    QTest::newRow("every row") << QStringList{}
                               << QStringLiteral("{\n"
                                                 "    \"entries\": [\n"
                                                 "        {\n"
                                                 "            \"Broj\": \"12\",\n"
                                                 "            \"Broj telefona\": \"021/451-203\",\n"
                                                 "            \"Grad\": \"NOVI SAD\",\n"
                                                 "            \"Ime\": \"MARKO\",\n"
                                                 "            \"Prezime\": \"PETROVIĆ\",\n"
                                                 "            \"Ulica\": \"BULEVAR OSLOBOĐENJA\"\n"
                                                 "        },\n"
                                                 "        {\n"
                                                 "            \"Broj\": \"5\",\n"
                                                 "            \"Broj telefona\": \"018/555-010\",\n"
                                                 "            \"Grad\": \"NIš\",\n"
                                                 "            \"Ime\": \"ANA \\\"A\\\"\",\n"
                                                 "            \"Prezime\": \"D'AMICO\\\\X\",\n"
                                                 "            \"Ulica\": \"OBRENOVIćEVA\\tDRUGA\"\n"
                                                 "        }\n"
                                                 "    ]\n"
                                                 "}\n");
}

// The entries are written one by one as they are read; the document is the
// one QJsonDocument writes for the whole list, to the byte.
void TestDirectoryCli::searchJsonDocument()
{
    QFETCH(QStringList, options);
    QFETCH(QString, document);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    const QString config = testDb.writeSettings();
    {
        // The connection lives only in this block, so it is gone before the command reads the
        // database.
        DatabaseConnection connection(testDb.location());
        DirectoryEntryLists entries;
        entries.append(QStringLiteral("MARKO"), QStringLiteral("PETROVIĆ"), QStringLiteral("021/451-203"),
                       QStringLiteral("BULEVAR OSLOBOĐENJA"), QStringLiteral("12"), QStringLiteral("NOVI SAD"));
        // The stored surname has a single backslash. It is doubled once for C++ here, and doubled
        // twice in the expected document, for JSON and for C++.
        entries.append(QStringLiteral("ANA \"A\""), QStringLiteral("D'AMICO\\X"), QStringLiteral("018/555-010"),
                       QStringLiteral("OBRENOVIćEVA\tDRUGA"), QStringLiteral("5"), QStringLiteral("NIš"));
        DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
    }
    const CliResult result = CliRunner::run(QStringList{"--config", config, "imenik", "search", "--json"} + options);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, document);
}

// The other members keep their place around the streamed entries.
void TestDirectoryCli::searchWebJsonIsOneDocument()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    LoopbackServer server;
    SavedAnswers::routeWhitePages(server);
    const QString config =
        testDb.writeSettings({{QStringLiteral("Serveri/Imenik"), server.baseUrl() + QStringLiteral("/WhitePages/")}});

    // The first boxes give several matches and the second give none, so the streamed array is
    // checked both filled and empty. The second pass finds the entries stored by the first, which
    // changes the counts but not the set of keys.
    for (const QStringList &boxes : {QStringList{"--prezime", "VIĆ"}, QStringList{"--telefon", "011"}}) {
        const CliResult result = CliRunner::run(QStringList{"--config", config, "imenik", "search-web", "--json"} + boxes);
        QCOMPARE(result.exitCode, 0);
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
        QVERIFY2(document.isObject(), qPrintable(result.out));
        // Parsing the output and writing it again must give the same bytes. This catches wrong
        // indents, misplaced commas and keys out of order, which a parser alone would accept.
        QCOMPARE(result.out, QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
        // keys() returns the names in alphabetical order. The entries stand second, so the command
        // has to write one member before the streamed rows and the rest after them.
        QCOMPARE(document.object().keys(),
                 QStringList({"duplicates", "entries", "mg", "pages", "refused", "stored"}));
    }
}

// A database that breaks while its rows are being written: the rows read so
// far stay on stdout, the failure is said on stderr, and the JSON is left
// without its end so that no reader takes it for the whole list.
void TestDirectoryCli::damagedDatabaseLeavesJsonOpen()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    if (testDb.isPostgres())
        QSKIP("A damaged file is an SQLite matter.");
    const QString config = testDb.writeSettings();
    {
        DatabaseConnection connection(testDb.location());
        DirectoryEntryLists entries;
        // The table must be large, so that many rows can be read and written out before the reader
        // comes to a damaged page.
        for (int k = 0; k < 20000; ++k) {
            entries.append(QStringLiteral("IME%1").arg(k), QStringLiteral("PREZIME%1").arg(k),
                           QStringLiteral("021/%1").arg(k), QStringLiteral("ULICA %1").arg(k), QString::number(k % 200),
                           QStringLiteral("NOVI SAD"));
        }
        DirectoryStore::StoreDirectoryEntries(connection.database(), connection.backend(), entries);
    }
    // Overwrite the pages of the second half of the table.
    QFile file(testDb.location());
    // ReadWrite keeps the content of the file. WriteOnly alone would cut it to nothing.
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    const qint64 pageSize = 4096;
    // Only whole pages from the middle up to three quarters of the file are overwritten: of 1000
    // pages, those at places 500 to 749, counted from zero. The first pages, with SQLite's header
    // and schema, stay whole, so the database still opens and the query starts.
    for (qint64 page = (size / pageSize) / 2; page < (size / pageSize) * 3 / 4; ++page) {
        QVERIFY(file.seek(page * pageSize));
        file.write(QByteArray(int(pageSize), '\xa5'));
    }
    // The damage must be on disk before the command opens the file.
    file.close();

    const CliResult result = CliRunner::run({"--config", config, "imenik", "search", "--json"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Greška baze podataka")), qPrintable(result.err));
    // The output must begin like a good document, which shows that rows were written before the
    // failure. Only its first 200 characters go into a failure message, as it can be very long.
    QVERIFY2(result.out.startsWith(QStringLiteral("{\n    \"entries\": [\n        {\n")), qPrintable(result.out.left(200)));
    QVERIFY(result.out.contains(QStringLiteral("\"Ime\": \"IME0\"")));
    // The array's closing bracket is indented by four blanks and the entries by eight, so this
    // text can only be the end of the list.
    QVERIFY(!result.out.contains(QStringLiteral("\n    ]")));
    // fromJson returns a null document for text it cannot parse, so a reader of the cut-off output
    // gets an error and not a shorter list.
    QVERIFY(QJsonDocument::fromJson(result.out.toUtf8()).isNull());
}

QTEST_GUILESS_MAIN(TestDirectoryCli)
#include "tst_directorycli.moc"
