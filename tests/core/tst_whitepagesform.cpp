/*
 * Checks how a white pages query becomes the body of a form request, and how the list of network
 * groups maps its item texts to codes. Most tests call WhitePagesForm::body directly and compare
 * the bytes: text is turned into code page 1250, Cyrillic first into Latin, and some characters
 * are then percent-escaped. Text that does not fit the code page must raise a KursError before a
 * request leaves, which one test proves with a loopback server. Functions ending in _data supply
 * the rows for the test of the same name, and the column names there must match those fetched in
 * it.
 */
#include "net/HttpClient.h"
#include "base/KursError.h"
#include "LoopbackServer.h"
#include "directory/NetworkGroupTable.h"
#include "directory/WhitePagesForm.h"
#include "directory/WhitePagesSearch.h"

#include <QRegularExpression>
#include <QtTest>

class TestWhitePagesForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escapedCharacters_data();
    void escapedCharacters();
    void bodyWithEmptyBoxes();
    void bodyKeepsPieceOrderAndEscapesEachPiece();
    void cyrillicGoesAsLatin_data();
    void cyrillicGoesAsLatin();
    void characterOutsideTheCodePageIsRefused_data();
    void characterOutsideTheCodePageIsRefused();
    void refusedSearchSendsNothing();
    void groupListOrderAndDefault();
    void groupCodes_data();
    void groupCodes();
    void everyItemSendsTheCodeInItsText();
};

// The expected bytes are those of the surname box alone; escapedCharacters puts the fixed rest of
// the body around them.
void TestWhitePagesForm::escapedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("space") << " " << QByteArray("%20");
    QTest::newRow("plus") << "+381" << QByteArray("%2B381");
    QTest::newRow("number sign, percent, asterisk") << "#%*" << QByteArray("%23%25%2A");
    QTest::newRow("angle brackets") << "<b>" << QByteArray("%3Cb%3E");
    // These two also separate the pieces of the body, but they go out as typed, so "7&8" in the
    // number box gives "Broj=7&8".
    QTest::newRow("ampersand and equals unchanged") << "a&b=c" << QByteArray("a&b=c");
    QTest::newRow("other ASCII unchanged") << "Az09-_.~!$'(),/:;?@[]^`{|}\"\\"
                                          << QByteArray("Az09-_.~!$'(),/:;?@[]^`{|}\"\\");
    QTest::newRow("control characters unchanged") << QStringLiteral("a\tb\x01") << QByteArray("a\tb\x01");
    // The escapes are code page 1250 bytes, not UTF-8: š goes out as the single byte %9A, where
    // UTF-8 would need two.
    QTest::newRow("small Serbian letters") << "ščćžđ" << QByteArray("%9A%E8%E6%9E%F0");
    QTest::newRow("capital Serbian letters") << "ŠČĆŽĐ" << QByteArray("%8A%C8%C6%8E%D0");
    QTest::newRow("street with a space") << "Bulevar oslobođenja" << QByteArray("Bulevar%20oslobo%F0enja");
    QTest::newRow("no-break space is byte 160") << QStringLiteral("a\u00A0b") << QByteArray("a%A0b");
    // Takes two steps: Ж becomes Ž, and Ž is byte 8E in code page 1250.
    QTest::newRow("Cyrillic letters as their Latin bytes") << "Ж" << QByteArray("%8E");
    // One Cyrillic letter can become two Latin ones, and their case depends on the neighbours: Љ
    // gives "LJ" in the capital word ЉУБА, while Џ in Џонић gives "Dž", that is D and %9E.
    QTest::newRow("Cyrillic capital digraph in a capital word") << "ЉУБА" << QByteArray("LJUBA");
    QTest::newRow("Cyrillic digraph in a name") << "Џонић" << QByteArray("D%9Eoni%E6");
}

void TestWhitePagesForm::escapedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, sent);
    WhitePagesQuery query;
    query.prezime = typed;
    query.mg = QStringLiteral("021");
    // The order of the pieces, the two submit values and the closing ampersand are fixed parts of
    // the expected body, also for boxes left empty.
    const QByteArray expected = "Telefon=&Ulica=&MG=021&Ime=&Broj=&Mesto=&Prezime=" + sent + "&submit.x=34&submit.y=12&";
    QCOMPARE(WhitePagesForm::body(query), expected);
}

void TestWhitePagesForm::bodyWithEmptyBoxes()
{
    WhitePagesQuery query;
    // Goes through the group table instead of writing the code out, so the default item and its
    // code are checked together with the body.
    query.mg = NetworkGroupTable::codeFor(NetworkGroupTable::items().at(NetworkGroupTable::defaultIndex()));
    QCOMPARE(WhitePagesForm::body(query),
             QByteArray("Telefon=&Ulica=&MG=021&Ime=&Broj=&Mesto=&Prezime=&submit.x=34&submit.y=12&"));
}

void TestWhitePagesForm::bodyKeepsPieceOrderAndEscapesEachPiece()
{
    // The fields are filled in another order than the one in the body, and with a different value
    // in each, so a swapped pair would show. The null place must still give "Mesto=&".
    WhitePagesQuery query;
    query.telefon = QStringLiteral("+381 21");
    query.ulica = QStringLiteral("Železnička");
    query.mg = QStringLiteral("0390");
    query.ime = QStringLiteral("Miloš");
    query.broj = QStringLiteral("7&8");
    query.mesto = QString();
    query.prezime = QStringLiteral("Kovačević");
    QCOMPARE(WhitePagesForm::body(query),
             QByteArray("Telefon=%2B381%2021&Ulica=%8Eelezni%E8ka&MG=0390&Ime=Milo%9A&Broj=7&8&Mesto=&"
                        "Prezime=Kova%E8evi%E6&submit.x=34&submit.y=12&"));
}

namespace {
// A query with one box set; the others empty, the default network group.
WhitePagesQuery withBox(const QString &box, const QString &value)
{
    WhitePagesQuery query;
    query.mg = QStringLiteral("021");
    // Box names are those used in the request body. A name that matches none of the five compared
    // here selects the surname, so "Prezime" needs no comparison of its own.
    QString *field = box == QLatin1String("Telefon") ? &query.telefon
        : box == QLatin1String("Ulica")               ? &query.ulica
        : box == QLatin1String("Ime")                 ? &query.ime
        : box == QLatin1String("Broj")                ? &query.broj
        : box == QLatin1String("Mesto")               ? &query.mesto
                                                      : &query.prezime;
    *field = value;
    return query;
}
} // namespace

// The rows together cover the six text boxes, because the conversion has to work in each of them
// and not just in the surname.
void TestWhitePagesForm::cyrillicGoesAsLatin_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");

    QTest::newRow("surname") << "Prezime" << "Петровић" << "Petrović";
    QTest::newRow("surname in capitals") << "Prezime" << "ПЕТРОВИЋ" << "PETROVIĆ";
    QTest::newRow("given name with Ђ") << "Ime" << "Ђорђе" << "Đorđe";
    QTest::newRow("street with a space and Њ") << "Ulica" << "Његошева 12" << "Njegoševa 12";
    // The last character of the first value is the Cyrillic а, which looks like the Latin a in the
    // second; the two strings differ until they are converted.
    QTest::newRow("house number") << "Broj" << "12а" << "12a";
    QTest::newRow("phone with a letter") << "Telefon" << "021/ч" << "021/č";
    QTest::newRow("place") << "Mesto" << "Нови Сад" << "Novi Sad";
    // Latin letters beside Cyrillic ones stay as they are: "Jovanović-" is kept and just "Шарац"
    // is converted.
    QTest::newRow("Latin and Cyrillic mixed") << "Prezime" << "Jovanović-Шарац" << "Jovanović-Šarac";
}

void TestWhitePagesForm::cyrillicGoesAsLatin()
{
    QFETCH(QString, box);
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    // Compares two bodies instead of written-out bytes, so it proves that both scripts send the
    // same; the bytes themselves are checked in escapedCharacters.
    QCOMPARE(WhitePagesForm::body(withBox(box, cyrillic)), WhitePagesForm::body(withBox(box, latin)));
}

// The message names the character, its code point and the box, so the user can find it. The rows
// cover letters of several scripts, among them Cyrillic letters that Serbian does not use and that
// have no Latin form here.
void TestWhitePagesForm::characterOutsideTheCodePageIsRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("Russian letter in the surname")
        << "Prezime" << "Щукин"
        << "Znak „Щ“ (U+0429) u polju „Prezime“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.";
    // М, а and р are converted without trouble, so the error has to name the fourth character and
    // not the start of the text.
    QTest::newRow("Ukrainian letter after Serbian ones in the name")
        << "Ime" << "Марїя"
        << "Znak „ї“ (U+0457) u polju „Ime“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.";
    QTest::newRow("Greek letter in the street")
        << "Ulica" << "Ωmega"
        << "Znak „Ω“ (U+03A9) u polju „Ulica“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.";
    // This sign takes two UTF-16 units. The message must show the whole code point, U+1F4DE, and
    // not one of its surrogate halves.
    QTest::newRow("character beyond 16 bits in the phone")
        << "Telefon" << QStringLiteral("021📞")
        << QStringLiteral("Znak „📞“ (U+1F4DE) u polju „Telefon“ ne postoji u kodnoj strani 1250,"
                          " pa pretraga nije poslata.");
    QTest::newRow("Latin letter of another language in the number")
        << "Broj" << "5ø"
        << "Znak „ø“ (U+00F8) u polju „Broj“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.";
    // Both characters are outside the code page, and the message names the first one.
    QTest::newRow("place") << "Mesto" << "東京"
                           << "Znak „東“ (U+6771) u polju „Mesto“ ne postoji u kodnoj strani 1250, pa pretraga nije"
                              " poslata.";
}

void TestWhitePagesForm::characterOutsideTheCodePageIsRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    try {
        const QByteArray body = WhitePagesForm::body(withBox(box, value));
        // Reached when body returns without throwing. QFAIL ends the test here and shows what
        // would have been sent.
        QFAIL(qPrintable(QStringLiteral("sent as %1").arg(QString::fromLatin1(body))));
    } catch (const KursError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestWhitePagesForm::refusedSearchSendsNothing()
{
    LoopbackServer server;
    HttpClient client(5000);
    WhitePagesSearch search(client, server.baseUrl() + QStringLiteral("/WhitePages/"));
    WhitePagesQuery query = withBox(QStringLiteral("Prezime"), QStringLiteral("Щукин"));
    // The given name can be converted, so the refusal comes from the surname alone, and one bad
    // box is enough to stop the whole search.
    query.ime = QStringLiteral("Петар");
    int pagesStored = 0;
    QVERIFY_THROWS_EXCEPTION(KursError, search.run(query, [&](const DirectoryEntryLists &) { ++pagesStored; }));
    // Give a request that went out anyway the time to arrive.
    QTest::qWait(200);
    // The exception alone does not prove that nothing was sent, so the server's own record is
    // checked as well.
    QCOMPARE(server.requests().size(), 0);
    QCOMPARE(pagesStored, 0);
}

void TestWhitePagesForm::groupListOrderAndDefault()
{
    // The order is that of the names read without their diacritics: Šabac stands before Smederevo,
    // and Čačak comes between Beograd and Đakovica. The default is found by position, so a change
    // of order moves it too.
    const QStringList expected = {
        "Beograd 011",   "Čačak 032",    "Đakovica 0390",  "Gnjilane 0280",     "Jagodina 035",
        "Kikinda 0230",  "Kosovska Mitrovica 028",         "Kragujevac 034",    "Kraljevo 036",
        "Kruševac 037",  "Leskovac 016", "Niš 018",        "Novi Pazar 020",    "Novi Sad 021",
        "Pančevo 013",   "Peć 039",      "Pirot 010",      "Požarevac 012",     "Prijepolje 033",
        "Priština 038",  "Prizren 029",  "Prokuplje 027",  "Šabac 015",         "Smederevo 026",
        "Sombor 025",    "Sremska Mitrovica 022",          "Subotica 024",      "Uroševac 0290",
        "Užice 031",     "Valjevo 014",  "Vranje 017",     "Zaječar 019",       "Zrenjanin 023"};
    QCOMPARE(NetworkGroupTable::items(), expected);
    QCOMPARE(NetworkGroupTable::items().at(NetworkGroupTable::defaultIndex()), QStringLiteral("Novi Sad 021"));
}

// Shows how the two lookups differ. codeFor accepts the exact item text and gives an empty string
// for anything else in these rows; indexOfItemOrCode also accepts a bare code and gives -1 when
// nothing fits.
void TestWhitePagesForm::groupCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("indexOfItemOrCode");

    // Positions count from zero, so Novi Sad, the fourteenth item, has index 13.
    QTest::newRow("default") << "Novi Sad 021" << "021" << 13;
    QTest::newRow("item 10") << "Leskovac 016" << "016" << 10;
    QTest::newRow("item 11") << "Niš 018" << "018" << 11;
    QTest::newRow("four digits") << "Uroševac 0290" << "0290" << 27;
    QTest::newRow("other letter case") << "novi sad 021" << "" << -1;
    QTest::newRow("without the Serbian letter") << "Nis 018" << "" << -1;
    QTest::newRow("empty") << "" << "" << -1;
    // "021" finds item 13 by its code, but codeFor still gives an empty string, because it does
    // not look codes up.
    QTest::newRow("a code is no item text") << "021" << "" << 13;
}

void TestWhitePagesForm::groupCodes()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(int, indexOfItemOrCode);
    QCOMPARE(NetworkGroupTable::codeFor(text), code);
    QCOMPARE(NetworkGroupTable::indexOfItemOrCode(text), indexOfItemOrCode);
}

void TestWhitePagesForm::everyItemSendsTheCodeInItsText()
{
    // Matches a blank, a zero and two or three more digits at the end of the text: "Novi Sad 021"
    // gives "021", "Uroševac 0290" gives "0290".
    const QRegularExpression trailingDigits(QStringLiteral(" (0\\d{2,3})$"));
    // Walks the table itself, so an item added later is checked without a new row. The item text
    // is passed to QVERIFY2 so that a failure shows which one is malformed.
    for (const QString &item : NetworkGroupTable::items()) {
        const QRegularExpressionMatch match = trailingDigits.match(item);
        QVERIFY2(match.hasMatch(), qPrintable(item));
        QCOMPARE(NetworkGroupTable::codeFor(item), match.captured(1));
    }
}

QTEST_GUILESS_MAIN(TestWhitePagesForm)
#include "tst_whitepagesform.moc"
