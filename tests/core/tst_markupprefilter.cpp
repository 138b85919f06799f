/*
 * Feeds small HTML fragments to MarkupPrefilter::strip and compares the returned bytes with the
 * expected ones. The data slot fills a table with the columns html and stripped, and Qt Test then
 * calls strip() once for each row, so a new case needs a new row and no new code. The rows go from
 * content that is cut, through the same characters in places where they must survive, to the limit
 * on nesting. The comparison is byte for byte, so case, spaces and quotes in kept tags count too.
 */
#include "news/MarkupPrefilter.h"

#include <QtTest>

// What the prefilter cuts never reaches the parser; what it must keep is
// where the same characters are text or attribute values.
class TestMarkupPrefilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void strip_data();
    void strip();
};

void TestMarkupPrefilter::strip_data()
{
    // The column names and types must match the QFETCH lines in strip().
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("stripped");

    // The less-than sign in a<b opens no tag here. Both script tags stay and only what is between
    // them goes.
    QTest::newRow("script") << QByteArray("a<script>if (a<b) x();</script>b") << QByteArray("a<script></script>b");
    QTest::newRow("upper-case script") << QByteArray("<SCRIPT type=x>y</SCRIPT >z") << QByteArray("<SCRIPT type=x></SCRIPT >z");
    QTest::newRow("quoted > in a script tag") << QByteArray("<script src=\"a>b\">x</script>")
                                              << QByteArray("<script src=\"a>b\"></script>");
    // "</scr" does not name the script element, so the cut runs on to the real end tag.
    QTest::newRow("end tag written in pieces")
        << QByteArray("<script>document.write(\"</scr\" + \"ipt>\");</script>c") << QByteArray("<script></script>c");
    // HTML ignores the slash on a script tag, so x is still script content.
    QTest::newRow("self-closing script is still open") << QByteArray("<script/>x</script>y") << QByteArray("<script/></script>y");
    QTest::newRow("unterminated script") << QByteArray("a<script>x<p>") << QByteArray("a<script>");
    QTest::newRow("style") << QByteArray("<style>p { color: red }</style>t") << QByteArray("<style></style>t");
    QTest::newRow("not a script") << QByteArray("<scripts>x</scripts>") << QByteArray("<scripts>x</scripts>");
    // The inner svg has to be counted: stopping at the first end tag would leave the text element
    // behind.
    QTest::newRow("svg nested") << QByteArray("a<svg viewBox=\"0 0 1 1\"><path d=\"M0\"/><svg><g/></svg><text>s</text></svg>b")
                                << QByteArray("a<svg viewBox=\"0 0 1 1\"></svg>b");
    QTest::newRow("self-closing svg") << QByteArray("a<svg/>b") << QByteArray("a<svg/>b");

    QTest::newRow("comment") << QByteArray("a<!-- <p>x</p> -->b") << QByteArray("ab");
    // Both forms are complete comments. Looking for --> only after the opening <!-- would swallow
    // b as well.
    QTest::newRow("empty comments") << QByteArray("a<!-->b<!--->c") << QByteArray("abc");
    QTest::newRow("comment ended by --!>") << QByteArray("a<!-- x --!>b") << QByteArray("ab");
    QTest::newRow("comment with dashes") << QByteArray("a<!-- - -- x --->b") << QByteArray("ab");
    QTest::newRow("unterminated comment") << QByteArray("a<!-- <p>x</p>") << QByteArray("a");
    QTest::newRow("doctype kept") << QByteArray("<!DOCTYPE html><p>x") << QByteArray("<!DOCTYPE html><p>x");

    // The same characters as text or values cut nothing.
    QTest::newRow("comment opener in a title") << QByteArray("<title>a <!-- b</title>c<!--d-->e")
                                               << QByteArray("<title>a <!-- b</title>ce");
    QTest::newRow("script in a textarea") << QByteArray("<textarea><script>x</script></textarea>")
                                          << QByteArray("<textarea><script>x</script></textarea>");
    QTest::newRow("comment opener in a value") << QByteArray("<a title=\"<!--\">x</a><!--y-->z")
                                               << QByteArray("<a title=\"<!--\">x</a>z");
    QTest::newRow("script in a value") << QByteArray("<div data-x='<script>'>t</div>") << QByteArray("<div data-x='<script>'>t</div>");
    // Taking this quote as the start of a quoted value would hide the closing > and keep the
    // comment after it.
    QTest::newRow("quote in an unquoted value") << QByteArray("<a title=x\"y>t</a><!--c-->")
                                                << QByteArray("<a title=x\"y>t</a>");
    QTest::newRow("less-than in text") << QByteArray("a < b <!-- c -->d") << QByteArray("a < b d");
    QTest::newRow("plaintext ends all markup") << QByteArray("<plaintext><!--x<script>") << QByteArray("<plaintext><!--x<script>");

    // Nesting is bounded; elements that end themselves do not count.
    const int beyond = MarkupPrefilter::MaxDepth + 88;
    // The 88 start tags past the limit are dropped, while the text inside them stays.
    QTest::newRow("nesting cut") << QByteArray("<div>").repeated(beyond) + "x"
                                 << QByteArray("<div>").repeated(MarkupPrefilter::MaxDepth) + "x";
    QTest::newRow("closed elements not cut") << QByteArray("<div><b>x</b></div>").repeated(beyond)
                                             << QByteArray("<div><b>x</b></div>").repeated(beyond);
    // The end tag of the div must close the open span too, or each copy would leave a level behind
    // and later copies would be cut.
    QTest::newRow("end tag closes what it names")
        << QByteArray("<div><span>x</div>").repeated(beyond) << QByteArray("<div><span>x</div>").repeated(beyond);
    // No span is open, so the divs pile up. Past the limit each copy loses its div but keeps its
    // stray end tag, which gives the 88 extra ones.
    QTest::newRow("stray end tags close nothing") << QByteArray("<div></span>").repeated(beyond)
                                                  << QByteArray("<div></span>").repeated(MarkupPrefilter::MaxDepth)
            + QByteArray("</span>").repeated(beyond - MarkupPrefilter::MaxDepth);
    QTest::newRow("paragraphs and items do not count") << QByteArray("<p><li><br><img>").repeated(beyond)
                                                       << QByteArray("<p><li><br><img>").repeated(beyond);
}

void TestMarkupPrefilter::strip()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, stripped);
    QCOMPARE(MarkupPrefilter::strip(html), stripped);
}

QTEST_GUILESS_MAIN(TestMarkupPrefilter)
#include "tst_markupprefilter.moc"
