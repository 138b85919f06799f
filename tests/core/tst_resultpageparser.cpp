/*
 * Checks how a directory result page is cut into page links and six parallel entry lists.
 * Table-driven cases pin the small rules for cutting, line tails and splitting, and most of them
 * run on the reference parser. Saved and hand-built pages pin what a whole page gives through the
 * line-based entry point. differenceFromReference() ties the two together: it sends one page
 * through the line, text and byte entry points and compares each with the reference, first for
 * chosen pages and seed files, then for random ones. A rule pinned on the reference therefore
 * reaches the real parser through that comparison.
 */
#include "base/Cp1250.h"
#include "ReferenceResultPage.h"
#include "directory/ResultPageParser.h"
#include "TestData.h"
#include "base/TextLines.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// One entry as the six lists hold it, for readable comparisons.
QStringList entryAt(const DirectoryEntryLists &entries, qsizetype k)
{
    // at() needs a valid index, so k must lie inside each of the six lists, not just inside the
    // one that is looked at first.
    return {entries.Names.at(k), entries.Surnames.at(k), entries.Phones.at(k),
            entries.Streets.at(k), entries.HouseNumbers.at(k), entries.Cities.at(k)};
}

// Turns the parallel lists into one list per entry, so that a single comparison covers all six
// fields and a failure shows whole entries side by side.
QList<QStringList> allEntries(const DirectoryEntryLists &entries)
{
    QList<QStringList> all;
    for (qsizetype k = 0; k < entries.size(); ++k)
        all.append(entryAt(entries, k));
    return all;
}

// A result table row in the shape the site writes: name, phone, address and
// one more cell.
QString row(const QString &name, const QString &phone, const QString &address)
{
    // Every cell stands on its own line, and the breaks are CR LF; tests that need another layout
    // replace them in a copy. The three values go into one arg() call, which fills the places in a
    // single pass, so a percent sign followed by a digit inside a value is not taken for a place
    // marker.
    return QStringLiteral("<TR>\r\n<TD CLASS=\"ime\"><B>%1</B></TD>\r\n<TD ALIGN=\"center\">%2</TD>\r\n"
                          "<TD>%3</TD>\r\n<TD>&nbsp;</TD>\r\n</TR>")
        .arg(name, phone, address);
}

// Parses the text through every entry point and fails on the first that
// differs from the reference; empty when all agree.
QString differenceFromReference(const QString &page)
{
    PageLinks expectedLinks;
    DirectoryEntryLists expected;
    ReferenceResultPage::parse(TextLines::split(page), expectedLinks, expected);

    // Links are compared with their trailing empty items, so a parser that collects the right
    // addresses but one empty item too many still counts as different.
    const auto differs = [&](const PageLinks &links, const DirectoryEntryLists &entries) {
        return links != expectedLinks || allEntries(entries) != allEntries(expected);
    };
    // Both results start with a stale item. An entry point that adds to what it is given, instead
    // of replacing it, then differs from the reference. The later calls get the lists as the
    // previous call left them, which tests the same thing with real contents.
    PageLinks links{QStringLiteral("stale")};
    DirectoryEntryLists entries;
    entries.append(QStringLiteral("stale"), {}, {}, {}, {}, {});
    ParseResultPage(TextLines::split(page), links, entries);
    if (differs(links, entries))
        return QStringLiteral("from lines");
    ParseResultPageText(page, links, entries);
    if (differs(links, entries))
        return QStringLiteral("from text");
    // The byte entry point can only be compared when the page survives the trip to code page 1250
    // and back. A page with a character the code page lacks, such as Ω, comes back changed, and
    // comparing it with a reference result made from the original text would mean nothing.
    const QByteArray bytes = Cp1250::encode(page);
    if (Cp1250::decode(bytes) == page) {
        ParseCp1250ResultPage(bytes, links, entries);
        if (differs(links, entries))
            return QStringLiteral("from code page 1250 bytes");
    }
    return QString();
}

// The hand-built pages go through the line-based entry point only; the text and byte entry points
// are held to the same results by differenceFromReference().
void parse(const QString &page, PageLinks &links, DirectoryEntryLists &entries)
{
    ParseResultPage(TextLines::split(page), links, entries);
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot named with the ending
// _data first, to fill the table for the slot of the same name without it. The two names must
// match, or the test finds no columns to fetch.
class TestResultPageParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutBetween_data();
    void cutBetween();
    void cutBetweenRunsOutInThreeCalls();
    void cutLoop_data();
    void cutLoop();
    void lineTail_data();
    void lineTail();
    void splitName_data();
    void splitName();
    void splitAddress_data();
    void splitAddress();
    void savedPageGivesEntriesAndLinks();
    void savedPageWithMixedCaseCells();
    void pageShapes_data();
    void pageShapes();
    void resultsHoldOnlyTheLastPage();
    void pagesOfAnyShapeKeepListsAligned();
    void normalizedBreaks_data();
    void normalizedBreaks();
    void sameAsReference_data();
    void sameAsReference();
    void randomPagesSameAsReference();
};

// Each row gives a text, the two markers, and the three results of one cut: the found flag, the
// piece, and the text left over. The flag does not simply mean that a piece was cut: it is true
// with an empty piece when the start marker is missing, and false with a filled piece when the end
// marker is missing.
void TestResultPageParser::cutBetween_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("startMarker");
    QTest::addColumn<QString>("endMarker");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("remaining");

    const QString b = QStringLiteral("<B>");
    const QString eb = QStringLiteral("</B>");
    QTest::newRow("start and end met") << "x<B>abc</B>y" << b << eb << true << "abc" << "</B>y";
    // A start marker at position 0 is not accepted. The call acts as if there were no start
    // marker: found is true, the piece is empty and the whole text is used up. Pages and rows in
    // the other tests therefore put something in front of the first marker.
    QTest::newRow("start marker at the first position") << "<B>abc</B>" << b << eb << true << "" << "";
    // An end marker directly behind the start marker does not count as an end. The cut runs on to
    // the end of the text, so the piece is "</B>y", with the end tag inside it, and nothing
    // remains.
    QTest::newRow("empty element swallows the rest") << "x<B></B>y" << b << eb << false << "</B>y" << "";
    QTest::newRow("no end marker") << "x<B>abc" << b << eb << false << "abc" << "";
    QTest::newRow("start marker closes the text") << "xy<B>" << b << eb << false << "" << "";
    QTest::newRow("no start marker") << "abc</B>" << b << eb << true << "" << "";
    // A text of one character is left as it is, while the longer texts without a start marker are
    // used up. Found is false, so a loop that goes on while pieces are found still ends.
    QTest::newRow("one character") << "x" << b << eb << false << "" << "x";
    QTest::newRow("empty text") << "" << b << eb << false << "" << "";
    QTest::newRow("empty start marker") << "x<B>abc</B>" << "" << eb << false << "" << "x<B>abc</B>";
    QTest::newRow("empty end marker") << "x<B>abc</B>" << b << "" << false << "" << "x<B>abc</B>";
    // The end marker stays at the front of the remaining text. The next cut then has the start
    // marker at position 4 rather than 0, and so the second piece can be found.
    QTest::newRow("first of two pieces") << "x<B>a</B><B>b</B>" << b << eb << true << "a" << "</B><B>b</B>";
    QTest::newRow("markers compared exactly") << "x<b>abc</b>" << b << eb << true << "" << "";
    QTest::newRow("quote as both markers") << "a\"one\"two\"" << "\"" << "\"" << true << "one" << "\"two\"";
    QTest::newRow("line breaks stay in the piece") << "x<B>a\r\nb</B>" << b << eb << true << "a\r\nb" << "</B>";
}

void TestResultPageParser::cutBetween()
{
    QFETCH(QString, text);
    QFETCH(QString, startMarker);
    QFETCH(QString, endMarker);
    QFETCH(bool, found);
    QFETCH(QString, piece);
    QFETCH(QString, remaining);

    // The flag starts as the opposite of the expected value and the piece as a stale word, so a
    // call that leaves either of them unwritten fails.
    bool actualFound = !found;
    QString actualPiece = QStringLiteral("stale");
    QString shortened = text;
    CutBetween(shortened, startMarker, endMarker, actualFound, actualPiece);
    QCOMPARE(actualFound, found);
    QCOMPARE(actualPiece, piece);
    QCOMPARE(shortened, remaining);

    // The position walk leaves the same text behind.
    qsizetype position = 0;
    QString walkedPiece;
    // The second form leaves the text alone and moves a position instead. Its result must be the
    // same as shortening: for "x<B>abc</B>y" the position ends at 7, and the text from there on is
    // "</B>y".
    QCOMPARE(CutBetween(QStringView(text), position, startMarker, endMarker, walkedPiece), found);
    QCOMPARE(walkedPiece, piece);
    QCOMPARE(text.mid(position), remaining);
}

// Follows one text until it is used up. The first call leaves "</B>y"; the second finds no start
// marker there, reports found with an empty piece and empties the text; the third gets an empty
// text and reports not found. This is why a loop over the pieces ends with two empty items.
void TestResultPageParser::cutBetweenRunsOutInThreeCalls()
{
    QString text = QStringLiteral("x<B>abc</B>y");
    bool found = false;
    QString piece;
    CutBetween(text, u"<B>", u"</B>", found, piece);
    QVERIFY(found);
    QCOMPARE(piece, QStringLiteral("abc"));
    QCOMPARE(text, QStringLiteral("</B>y"));

    CutBetween(text, u"<B>", u"</B>", found, piece);
    QVERIFY(found);
    QVERIFY(piece.isEmpty());
    QVERIFY(text.isEmpty());

    CutBetween(text, u"<B>", u"</B>", found, piece);
    QVERIFY(!found);
    QVERIFY(piece.isEmpty());
}

// The loop keeps the piece of every cut, including the last one that reports not found. After the
// final complete row, two more cuts follow: one with no start marker and one on the emptied text,
// hence the two empty items.
void TestResultPageParser::cutLoop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("three rows and two empty items")
        << "<TABLE><TR>a</TR><TR>b</TR><TR>c</TR></TABLE>" << QStringList{"a", "b", "c", "", ""};
    // The unfinished row is still delivered. Its missing end marker makes the cut report not
    // found, which ends the loop at once, so no empty items follow.
    QTest::newRow("last row without its end")
        << "<TABLE><TR>a</TR><TR>b" << QStringList{"a", "b"};
    QTest::newRow("no rows") << "<TABLE></TABLE>" << QStringList{"", ""};
    QTest::newRow("row at the very first position is missed") << "<TR>a</TR>" << QStringList{"", ""};
    // A single cut reports not found straight away, which gives one empty item instead of two.
    QTest::newRow("text of one character") << "x" << QStringList{""};
    QTest::newRow("small letters are not rows") << " <tr>a</tr>" << QStringList{"", ""};
    QTest::newRow("row tag with attributes is not a row") << " <TR class=x>a</TR>" << QStringList{"", ""};
}

void TestResultPageParser::cutLoop()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(ReferenceResultPage::cutLoop(text, u"<TR>", u"</TR>"), pieces);
}

// The tail is what follows the last closing bracket, but the final character of the line is not
// looked at in that search. So ">ABC>" gives "ABC>", and a line that is only a bracket gives the
// bracket itself.
void TestResultPageParser::lineTail_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tail");

    QTest::newRow("after a leading bracket") << ">021/000-000" << "021/000-000";
    QTest::newRow("after the cell tag") << "ALIGN=X>ABC" << "ABC";
    QTest::newRow("no bracket") << "ABC" << "ABC";
    QTest::newRow("final bracket belongs to the tail") << ">ABC>" << "ABC>";
    QTest::newRow("last of several tags") << " ALIGN=X><FONT SIZE=2>021/451-203" << "021/451-203";
    QTest::newRow("only a bracket") << ">" << ">";
    QTest::newRow("empty line") << "" << "";
    QTest::newRow("bracket before the final character") << "AB>C" << "C";
}

void TestResultPageParser::lineTail()
{
    QFETCH(QString, line);
    QFETCH(QString, tail);
    QCOMPARE(ReferenceResultPage::lineTail(line), tail);
}

// The surname ends before the first comma, and the given name starts two characters after the last
// one, whatever the character in between is. "PREZIME,IME" therefore loses the I. With a second
// comma, the part between the two goes into neither field.
void TestResultPageParser::splitName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("givenName");

    QTest::newRow("comma and space") << "PREZIME, IME" << "PREZIME" << "IME";
    QTest::newRow("comma without space") << "PREZIME,IME" << "PREZIME" << "ME";
    // With no comma, the surname is the text without its last character, and the given name is the
    // text from its second character on, as if the comma stood at position -1: -1 + 2 = 1. "FIRMA"
    // gives "FIRM" and "IRMA".
    QTest::newRow("no comma") << "FIRMA" << "FIRM" << "IRMA";
    QTest::newRow("two commas") << "DOO, PREDUZEĆE, MARKO" << "DOO" << "MARKO";
    // A comma in the final position does not count as the last comma, so the given name is cut by
    // the rule for no comma and keeps the comma: "BC,".
    QTest::newRow("comma only as the final character") << "ABC," << "ABC" << "BC,";
    QTest::newRow("one character") << "A" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("blanks kept for the store to trim") << "  JOVANOVIĆ, ANA  " << "  JOVANOVIĆ" << "ANA  ";
}

void TestResultPageParser::splitName()
{
    QFETCH(QString, name);
    QFETCH(QString, surname);
    QFETCH(QString, givenName);
    QString actualSurname, actualGivenName;
    ReferenceResultPage::splitName(name, actualSurname, actualGivenName);
    QCOMPARE(actualSurname, surname);
    QCOMPARE(actualGivenName, givenName);
}

// The last comma separates the place, which starts two characters after it. In front of that
// comma, the last blank separates the street from the house number.
void TestResultPageParser::splitAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("houseNumber");
    QTest::addColumn<QString>("place");

    QTest::newRow("street, number and place") << "ULICA 12, GRAD" << "ULICA" << "12" << "GRAD";
    // Without a blank in front of the comma there is no street, and the number loses its first
    // character, so "12" comes out as "2".
    QTest::newRow("number only") << "12, GRAD" << "" << "2" << "GRAD";
    QTest::newRow("no comma") << "GRAD" << "" << "" << "RAD";
    QTest::newRow("street of several words") << "BULEVAR OSLOBOĐENJA 12A, NOVI SAD"
                                             << "BULEVAR OSLOBOĐENJA" << "12A" << "NOVI SAD";
    QTest::newRow("blank before the comma") << "ULICA , GRAD" << "ULICA" << "" << "GRAD";
    // Skipping two characters after the comma at position 0 starts the place at position 2, which
    // drops the G.
    QTest::newRow("comma at the first position") << ",GRAD" << "" << "" << "RAD";
    QTest::newRow("comma at the second position") << "A,GRAD" << "" << "" << "RAD";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("last comma decides") << "A 1, B 2, GRAD" << "A 1, B" << "2" << "GRAD";
}

void TestResultPageParser::splitAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, street);
    QFETCH(QString, houseNumber);
    QFETCH(QString, place);
    QString actualStreet, actualNumber, actualPlace;
    ReferenceResultPage::splitAddress(address, actualStreet, actualNumber, actualPlace);
    QCOMPARE(actualStreet, street);
    QCOMPARE(actualNumber, houseNumber);
    QCOMPARE(actualPlace, place);
}

void TestResultPageParser::savedPageGivesEntriesAndLinks()
{
    const QByteArray bytes = TestData::read(QStringLiteral("imenik/strana1.html"));
    QVERIFY(!bytes.isEmpty());
    PageLinks links;
    DirectoryEntryLists entries;
    ParseResultPage(TextLines::split(Cp1250::decode(bytes)), links, entries);

    // The addresses are expected as written in the page, with &amp; not decoded. The two empty
    // items come from the last two cuts of the loop over the anchors.
    QCOMPARE(links, (QStringList{QStringLiteral("ResultPage.asp?strana=1&amp;upit=4471"),
                                 QStringLiteral("ResultPage.asp?strana=2&amp;upit=4471"),
                                 QStringLiteral("ResultPage.asp?strana=3&amp;upit=4471"), QString(), QString()}));
    // The heading row names the page ("Strana 1 od 3") and is dropped.
    const QList<QStringList> expected = {
        {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"},
        {"ĐORĐE", "ŠARAC", "021/6334-118", "ŽELEZNIČKA", "7", "NOVI SAD"},
        {"MILICA", "KOVAČEVIĆ", "021/528-940", "ULICA MAKSIMA GORKOG", "3", "NOVI SAD"},
        {"PETAR", "NIKOLIĆ", "021/711-052", "SAVE KOVAČEVIĆA", "44", "PETROVARADIN"},
    };
    QCOMPARE(allEntries(entries), expected);
}

void TestResultPageParser::savedPageWithMixedCaseCells()
{
    const QByteArray bytes = TestData::read(QStringLiteral("imenik/strana3.html"));
    QVERIFY(!bytes.isEmpty());
    PageLinks links;
    DirectoryEntryLists entries;
    ParseResultPage(TextLines::split(Cp1250::decode(bytes)), links, entries);
    // Small cell tags are read; only ASCII letters are raised, so Niš becomes
    // NIš; blanks stay for the store to trim.
    const QList<QStringList> expected = {
        {"ANA  ", "  JOVANOVIĆ", "  021/555-010 ", " OBRENOVIćEVA", "5", "NIš "},
        {"ĐORĐE", "ŠARAC", "021/6334-118", "ŽELEZNIČKA", "7", "NOVI SAD"},
    };
    QCOMPARE(allEntries(entries), expected);
}

// Surnames stand for the whole entry here: which of them appear shows which rows were read. The
// full fields are compared in the tests on saved pages.
void TestResultPageParser::pageShapes_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("surnames");

    const QString marko = row(QStringLiteral("PETROVIĆ, MARKO"), QStringLiteral("021/451-203"),
                              QStringLiteral("FUTOŠKA 1, NOVI SAD"));
    const QString ana = row(QStringLiteral("ILIĆ, ANA"), QStringLiteral("011/222-333"),
                            QStringLiteral("KNEZA MILOŠA 5, BEOGRAD"));

    QTest::newRow("anchors a, b, c")
        << QStringLiteral("<P><A HREF=\"a\">1</a> <A HREF=\"b\">2</a> <A HREF=\"c\">3</a> </P>\r\n<TABLE>\r\n%1\r\n</TABLE>")
               .arg(marko)
        << QStringList{"a", "b", "c", "", ""} << QStringList{"PETROVIĆ"};
    // Reading of rows starts after the last anchor, so the first table is skipped although its row
    // is complete.
    QTest::newRow("rows before the last anchor are not read")
        << QStringLiteral("<TABLE>\r\n%1\r\n</TABLE>\r\n<A HREF=\"x\">2</a> \r\n<TABLE>\r\n%2\r\n</TABLE>").arg(marko, ana)
        << QStringList{"x", "", ""} << QStringList{"ILIĆ"};
    // With no anchor on the page, only lines that begin with <TABLE are searched for rows. The
    // line breaks inside the row are turned into blanks to keep the whole row on such a line;
    // replace() changes its string in place, so it works on a copy of the shared row.
    QTest::newRow("without anchors rows come from table lines only")
        << QStringLiteral("<TABLE>%1</TABLE>\r\n<DIV>%2</DIV>")
               .arg(QString(marko).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), QString(ana).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
        << QStringList{} << QStringList{"PETROVIĆ"};
    QTest::newRow("a table line must start the line")
        << QStringLiteral(" <TABLE>%1</TABLE>").arg(QString(marko).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
        << QStringList{} << QStringList{};
    // Replacing "TR>" changes both the opening and the closing tag, since "</TR>" ends the same
    // way.
    QTest::newRow("small row tags are not rows")
        << QStringLiteral("<P><A HREF=\"x\">1</a> \r\n<TABLE>\r\n%1\r\n</TABLE>")
               .arg(QString(marko).replace(QStringLiteral("TR>"), QStringLiteral("tr>")))
        << QStringList{"x", "", ""} << QStringList{};
    QTest::newRow("row tag with attributes is not a row")
        << QStringLiteral("<P><A HREF=\"x\">1</a> \r\n<TABLE>\r\n%1\r\n</TABLE>")
               .arg(QString(marko).replace(QStringLiteral("<TR>"), QStringLiteral("<TR class=x>")))
        << QStringList{"x", "", ""} << QStringList{};
    // Neither the name "STRANE" nor the phone "1 2 3" contains STRANA, so only the address can
    // cause the drop. It is written in small letters, which shows that letters are raised before
    // the word is looked for.
    QTest::newRow("pager row dropped by its address text")
        << QStringLiteral("<P><A HREF=\"x\">1</a> \r\n<TABLE>\r\n%1\r\n%2\r\n</TABLE>")
               .arg(marko, row(QStringLiteral("STRANE"), QStringLiteral("1 2 3"), QStringLiteral("sledeća strana")))
        << QStringList{"x", "", ""} << QStringList{"PETROVIĆ"};
    // The address is well formed and without the pager word, so here the phone alone must cause
    // the drop.
    QTest::newRow("pager row dropped by its phone text")
        << QStringLiteral("<P><A HREF=\"x\">1</a> \r\n<TABLE>\r\n%1\r\n%2\r\n</TABLE>")
               .arg(row(QStringLiteral("IDI NA"), QStringLiteral("Strana 2"), QStringLiteral("X 1, Y")), ana)
        << QStringList{"x", "", ""} << QStringList{"ILIĆ"};
    // The end the parser looks for is a small </a> followed by a blank. The capital </A> does not
    // match: the link is still collected, but the rows are then taken from the table lines as on a
    // page without anchors.
    QTest::newRow("anchor without its end leaves the table lines")
        << QStringLiteral("<TABLE>%1</TABLE>\r\n<A HREF=\"x\">1</A>")
               .arg(QString(ana).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
        << QStringList{"x", "", ""} << QStringList{"ILIĆ"};
    // A NUL is an ordinary character of the page: nothing after it is lost.
    const QChar nul(u'\0');
    QTest::newRow("NUL line between rows")
        << QStringLiteral("<P><A HREF=\"x\">1</a> \r\n<TABLE>\r\n%1\r\n%2\r\n%3\r\n</TABLE>").arg(marko, nul, ana)
        << QStringList{"x", "", ""} << QStringList{"PETROVIĆ", "ILIĆ"};
    QTest::newRow("NUL in a link and a name")
        << QStringLiteral("<P><A HREF=\"x%1y\">1</a> \r\n<TABLE>\r\n%2\r\n%3\r\n</TABLE>")
               .arg(nul, row(QStringLiteral("PETRO") + nul + QStringLiteral("VIĆ, MARKO"), QStringLiteral("021/451-203"),
                             QStringLiteral("FUTOŠKA 1, NOVI SAD")),
                    ana)
        << QStringList{QStringLiteral("x") + nul + QStringLiteral("y"), "", ""}
        << QStringList{QStringLiteral("PETRO") + nul + QStringLiteral("VIĆ"), QStringLiteral("ILIĆ")};
    QTest::newRow("empty page") << QString() << QStringList{} << QStringList{};
    QTest::newRow("page without markers") << QStringLiteral("Nema rezultata.") << QStringList{} << QStringList{};
}

void TestResultPageParser::pageShapes()
{
    QFETCH(QString, page);
    QFETCH(QStringList, links);
    QFETCH(QStringList, surnames);

    PageLinks actualLinks;
    DirectoryEntryLists entries;
    parse(page, actualLinks, entries);
    // A page without any anchor leaves the two trailing empty items (or one).
    if (links.isEmpty())
        actualLinks.removeAll(QString());
    QCOMPARE(actualLinks, links);
    QCOMPARE(entries.Surnames, surnames);
}

// Reads two pages into the same lists. The first must leave one entry and four links, which are a,
// b and the two empty items; the second has neither links nor rows, so nothing of the first may
// remain.
void TestResultPageParser::resultsHoldOnlyTheLastPage()
{
    PageLinks links;
    DirectoryEntryLists entries;
    const QString first = QStringLiteral("<P><A HREF=\"a\">1</a> <A HREF=\"b\">2</a> \r\n<TABLE>\r\n%1\r\n</TABLE>")
                              .arg(row(QStringLiteral("PETROVIĆ, MARKO"), QStringLiteral("021/451-203"),
                                       QStringLiteral("FUTOŠKA 1, NOVI SAD")));
    parse(first, links, entries);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(links.size(), 4);

    parse(QStringLiteral("Nema rezultata."), links, entries);
    QCOMPARE(entries.size(), 0);
    // Each list is checked by itself, so a leftover in one of them cannot hide behind the size of
    // another.
    QVERIFY(entries.Names.isEmpty() && entries.Surnames.isEmpty() && entries.Phones.isEmpty()
            && entries.Streets.isEmpty() && entries.HouseNumbers.isEmpty() && entries.Cities.isEmpty());
    QVERIFY(!links.contains(QStringLiteral("a")));
}

void TestResultPageParser::pagesOfAnyShapeKeepListsAligned()
{
    // Pages cut together from the markers the scraper looks for, in random
    // order: none may crash it or leave the six lists out of step.
    const QStringList tokens = {"<TABLE", "<A", "</a> ", "\"", "<TR>", "</TR>", "<td", "<TD", "</TD>", "<B>",
                                "</B>", "<b>", ",", ", ", " ", ">", "STRANA", "strana", "\r\n", "\r", "\n",
                                "x", "š", "021/", "\t", ">>", "<"};
    // The fixed seed gives the same pages in each run, so a failure can be repeated. Lengths run
    // from 0 to 299 tokens, which lets an empty page occur.
    QRandomGenerator random(20051114);
    for (int round = 0; round < 400; ++round) {
        QString page;
        const int length = random.bounded(300);
        for (int i = 0; i < length; ++i)
            page += tokens.at(random.bounded(int(tokens.size())));
        PageLinks links;
        DirectoryEntryLists entries;
        parse(page, links, entries);
        const qsizetype n = entries.Names.size();
        QVERIFY2(entries.Surnames.size() == n && entries.Phones.size() == n && entries.Streets.size() == n
                     && entries.HouseNumbers.size() == n && entries.Cities.size() == n,
                 qPrintable(page));
        // A phone with the pager word marks a row that should have been dropped, so none may reach
        // the lists, however the page is broken up.
        for (const QString &phone : entries.Phones)
            QVERIFY2(!phone.contains(QLatin1String("STRANA")), qPrintable(page));
    }
}

// CR LF, a lone LF and a lone CR each count as one break and come out as CR LF. A non-empty text
// also gets a break at its end if it has none, while an empty text stays empty.
void TestResultPageParser::normalizedBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("empty") << "" << "";
    QTest::newRow("no break") << "ab" << "ab\r\n";
    QTest::newRow("CR LF kept") << "a\r\nb\r\n" << "a\r\nb\r\n";
    QTest::newRow("lone LF") << "a\nb" << "a\r\nb\r\n";
    QTest::newRow("lone CR") << "a\rb\r" << "a\r\nb\r\n";
    // Only the order CR LF forms a pair. In LF CR each character is a break of its own, which
    // leaves an empty line between a and b.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << "a\r\n\r\nb\r\n";
    QTest::newRow("only breaks") << "\n\n\r" << "\r\n\r\n\r\n";
    QTest::newRow("NUL stays") << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("\nb")
                               << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("\r\nb\r\n");
}

void TestResultPageParser::normalizedBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    // Splitting and joining, changing a string in place and changing bytes in place must all give
    // the same result. The table holds only Latin-1 characters, so the conversion to bytes loses
    // nothing.
    QCOMPARE(TextLines::join(TextLines::split(text)), normalized);
    QString inPlace = text;
    TextLines::normalizeBreaks(inPlace);
    QCOMPARE(inPlace, normalized);
    QByteArray bytes = text.toLatin1();
    TextLines::normalizeBreaks(bytes);
    QCOMPARE(bytes, normalized.toLatin1());
}

// These rows carry no expected result, because the reference supplies it. Any odd page can be
// added without working out by hand what it should give.
void TestResultPageParser::sameAsReference_data()
{
    QTest::addColumn<QString>("page");

    for (const char *file : {"imenik/strana1.html", "imenik/strana3.html"})
        QTest::newRow(file) << Cp1250::decode(TestData::read(QString::fromLatin1(file)));
    const QDir seeds(TestData::path(QStringLiteral("fuzz/resultpage")));
    // A missing seed directory fails here; otherwise it would merely list no files and the seeds
    // would drop out unnoticed.
    QVERIFY(seeds.exists());
    for (const QString &name : seeds.entryList(QDir::Files)) {
        QFile seed(seeds.filePath(name));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(QStringLiteral("seed ") + name)) << Cp1250::decode(seed.readAll());
    }
    const QString marko = row(QStringLiteral("PETROVIĆ, MARKO"), QStringLiteral("021/451-203"),
                              QStringLiteral("FUTOŠKA 1, NOVI SAD"));
    // The shared row has CR LF breaks of its own, so they are replaced as well; otherwise the page
    // would mix two kinds of break.
    const QString lf = QString(marko).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString cr = QString(marko).replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QTest::newRow("lone LF breaks") << QStringLiteral("<P><A HREF=\"a\">1</a> \n<TABLE>\n%1\n</TABLE>").arg(lf);
    QTest::newRow("lone CR breaks") << QStringLiteral("<P><A HREF=\"a\">1</a> \r<TABLE>\r%1\r</TABLE>").arg(cr);
    QTest::newRow("no break at the end") << QStringLiteral("<TABLE>\r\n%1\r\n</TABLE>").arg(marko);
    // One row opens in the first table line and closes in the last. The line x between them does
    // not begin with <TABLE, so the row has to be put together from lines that are not all
    // neighbours.
    QTest::newRow("table lines only, rows across lines")
        << QStringLiteral("<TABLE><TR>\r\nx\r\n<TABLE><TD><B>A, B</B></TD>\r\n<TABLE>1\r\n<TABLE>2, C\r\n<TABLE>\r\n"
                          "<TABLE></TR>");
    // The quoted value opens in one anchor and closes in the next, behind a line break, so the
    // entry points must agree on how a link is cut across both.
    QTest::newRow("link value across anchors")
        << QStringLiteral("<A x=\"1</a> <A y\r\n2\"</a> <A \"3\"");
    QTest::newRow("cell across rows")
        << QStringLiteral("<A \"x\"</a> <TR><Td>a</TR><TR>b</td><td><b>P, Q</B>\r\n</TR><TR>1</TR><TR>\r\n2, G</TR>"
                          "<TR>\r\n</TD>\r\n</TR>");
    QTest::newRow("small cell and bold tags") << QStringLiteral(" <A\"x\"</a> \r\n%1").arg(QString(marko).toLower());
    QTest::newRow("name line without an end") << QStringLiteral("x<TR><TD><B>A, B\r\n1\r\n2, C\r\nx\r\n</TR>");
    QTest::newRow("empty row and cell") << QStringLiteral("x<TR></TR><TD></TD>\r\n<TR> <TD></TD></TR>");
    // Ω and the emoji do not exist in code page 1250, so this page is compared through the line
    // and text entry points only.
    QTest::newRow("characters outside the code page") << QStringLiteral("x<TR><TD><B>Ω, 😀</B>\r\n</TR>");
}

void TestResultPageParser::sameAsReference()
{
    QFETCH(QString, page);
    const QString difference = differenceFromReference(page);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestResultPageParser::randomPagesSameAsReference()
{
    // Pages cut together from markers, line breaks of every kind and letters
    // of the code page, entry rows among them.
    const QStringList tokens = {"<TABLE", "<A", "</a> ", "\"", "<TR>", "</TR>", "<td", "<TD", "</TD>", "<B>",
                                "</B>", "<b>", "</b>", ",", ", ", " ", ">", "STRANA", "strana", "\r\n", "\r", "\n",
                                "\n\r", "x", "š", "Đ", "021/", ">>", "<", "12"};
    const QString entry = row(QStringLiteral("PETROVIĆ, MARKO"), QStringLiteral("021/451-203"),
                              QStringLiteral("FUTOŠKA 1, NOVI SAD"));
    QRandomGenerator random(19680611);
    for (int round = 0; round < 2000; ++round) {
        QString page;
        const int length = random.bounded(200);
        // About one pick in twenty is a complete entry row. Tokens alone would seldom line up into
        // a readable entry, and the comparison would then mostly be between empty lists.
        for (int i = 0; i < length; ++i)
            page += random.bounded(20) == 0 ? entry : tokens.at(random.bounded(int(tokens.size())));
        const QString difference = differenceFromReference(page);
        // The message names the entry point that differed and adds the page itself, which can be
        // turned into a fixed row of sameAsReference_data().
        QVERIFY2(difference.isEmpty(), qPrintable(difference + QStringLiteral(": ") + page));
    }
}

// The guiless form runs the tests under QCoreApplication, so no display is needed. The moc output
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestResultPageParser)
#include "tst_resultpageparser.moc"
