/*
 * Runs feed text through NewsText::toDisplayHtml and NewsText::toPlainText and compares the exact
 * string that comes back. Qt Test calls the slot ending in _data first to fill a table, then runs
 * the slot of the same name once per row. The comparisons are literal, so a change in tag order,
 * escaping or spacing fails rows here even if a reader would see no difference on screen.
 * nothingLoadsOrRuns also hands the result to a QTextDocument that records resource requests, and
 * deepNestingStaysReadable puts a time limit on very large input.
 */
#include "news/NewsText.h"

#include <QTextDocument>
#include <QtTest>

// The memo shows toDisplayHtml in a QTextBrowser; whatever a feed sends, the
// result must be the small safe subset and nothing in it may load anything.
class TestNewsText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void displayHtml_data();
    void displayHtml();
    void nothingLoadsOrRuns_data();
    void nothingLoadsOrRuns();
    void plainText_data();
    void plainText();
    void deepNestingStaysReadable_data();
    void deepNestingStaysReadable();
};

void TestNewsText::displayHtml_data()
{
    // Column names must match the names in QFETCH, and a row streams its values in the order the
    // columns were added.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("display");

    // Formatting kept
    QTest::newRow("feed summary") << QStringLiteral("<p>Radovi na mostu, <b>deo puta</b> zatvoren.</p>")
                                  << QStringLiteral("<p>Radovi na mostu, <b>deo puta</b> zatvoren.</p>");
    QTest::newRow("strong and em as bold and italics")
        << QStringLiteral("<p><strong>Jako</strong> i <em>nakošeno</em></p>")
        << QStringLiteral("<p><b>Jako</b> i <i>nakošeno</i></p>");
    // Tags are written anew for each run of text: "a " closes its own bold, and the next run opens
    // bold and italics again. The nesting of the source is not copied.
    QTest::newRow("bold italics nested") << QStringLiteral("<p><b>a <i>b</i></b></p>")
                                         << QStringLiteral("<p><b>a </b><b><i>b</i></b></p>");
    QTest::newRow("line break") << QStringLiteral("<p>prvi red<br>drugi red</p>")
                                << QStringLiteral("<p>prvi red<br>drugi red</p>");
    QTest::newRow("heading and paragraphs") << QStringLiteral("<h2>Naslov</h2><p>jedan</p><p>dva</p>")
                                            << QStringLiteral("<h2>Naslov</h2><p>jedan</p><p>dva</p>");
    QTest::newRow("list") << QStringLiteral("<ul><li>prvo</li><li>drugo</li></ul>")
                          << QStringLiteral("<ul><li>prvo</li><li>drugo</li></ul>");
    QTest::newRow("ordered list nested")
        << QStringLiteral("<ol><li>a<ul><li>a1</li></ul></li><li>b</li></ol>")
        << QStringLiteral("<ol><li>a<ul><li>a1</li></ul></li><li>b</li></ol>");
    // Text without an item around it gets an item of its own, so the list in the output holds
    // nothing but items.
    QTest::newRow("text straight in a list") << QStringLiteral("<ul>x<li>y</li></ul>")
                                             << QStringLiteral("<ul><li>x</li><li>y</li></ul>");
    // Two stray items give two lists of one item each; neighbours are not merged into one list.
    QTest::newRow("list item outside a list") << QStringLiteral("<li>x</li><li>y</li><p>z</p>")
                                              << QStringLiteral("<ul><li>x</li></ul><ul><li>y</li></ul><p>z</p>");
    // Bare text in a quote is wrapped in a paragraph inside the quote, just as bare text at the
    // top level is.
    QTest::newRow("quote") << QStringLiteral("<blockquote>Rekao je: dosta.</blockquote>")
                           << QStringLiteral("<blockquote><p>Rekao je: dosta.</p></blockquote>");
    QTest::newRow("text in divs becomes paragraphs") << QStringLiteral("<div>jedan</div><div>dva <span>tri</span></div>")
                                                     << QStringLiteral("<p>jedan</p><p>dva tri</p>");
    // Inside block tags a line end counts as a space. Compare the plain text rows below, where no
    // block tag is present and line ends count as breaks.
    QTest::newRow("whitespace collapsed") << QStringLiteral("<p>\n   a  \t b\n</p>  \n <p> c </p>")
                                          << QStringLiteral("<p>a b</p><p>c</p>");
    // A paragraph holding nothing but a space or a line break counts as empty too, so feeds that
    // pad with such paragraphs leave no gaps.
    QTest::newRow("empty paragraphs dropped") << QStringLiteral("<p></p><p> </p><p><br></p><p>x</p>")
                                              << QStringLiteral("<p>x</p>");
    // The second p ends the first, but the bold was never closed, so it carries over and is opened
    // again in the new paragraph.
    QTest::newRow("unclosed tags") << QStringLiteral("<p>a <b>b<p>c") << QStringLiteral("<p>a <b>b</b></p><p><b>c</b></p>");
    // QString compares a null string equal to an empty one, so this row accepts either as the
    // result.
    QTest::newRow("empty") << QString() << QString();

    // Plain text keeps its lines
    QTest::newRow("plain text lines") << QStringLiteral("prvi red\ndrugi red\n\nnovi pasus")
                                      << QStringLiteral("<p>prvi red<br>drugi red</p><p>novi pasus</p>");
    // An inline tag such as b does not turn the text into block markup: the line end after it
    // still becomes a br.
    QTest::newRow("plain text with inline tags")
        << QStringLiteral("Radovi na <b>mostu</b>\nsutra") << QStringLiteral("<p>Radovi na <b>mostu</b><br>sutra</p>");
    QTest::newRow("windows line ends") << QStringLiteral("a\r\nb") << QStringLiteral("<p>a<br>b</p>");

    // Entities decoded, then escaped again
    QTest::newRow("entities") << QStringLiteral("<p>Tom &amp; Džeri &lt;3 &quot;x&quot; &#268;a&#x10d;ak&nbsp;!</p>")
                              << QStringLiteral("<p>Tom &amp; Džeri &lt;3 &quot;x&quot; Čačak\u00A0!</p>");
    // Entities are decoded once, after the tags have been recognised. Decoding first would turn
    // this text into a real script element and lose it.
    QTest::newRow("double-escaped markup stays text") << QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")
                                                      << QStringLiteral("<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>");
    // A less-than sign followed by a space opens no tag, so the text after it must not be
    // swallowed up to the next greater-than sign.
    QTest::newRow("stray less-than") << QStringLiteral("a < b i c > d") << QStringLiteral("<p>a &lt; b i c &gt; d</p>");

    // Links
    QTest::newRow("http link kept") << QStringLiteral("<p>Vidi <a href=\"http://www.b92.net/info/\">ovde</a>.</p>")
                                    << QStringLiteral("<p>Vidi <a href=\"http://www.b92.net/info/\">ovde</a>.</p>");
    // The address is decoded and escaped again, so &amp; comes out as &amp; and not as &amp;amp;.
    // Single-quoted and unquoted attributes must parse as well, or the ones to drop could leak
    // into the text.
    QTest::newRow("https link, attributes dropped")
        << QStringLiteral("<a href='https://b92.net/x?a=1&amp;b=2' target=_blank onclick='evil()' style='color:red'>x</a>")
        << QStringLiteral("<p><a href=\"https://b92.net/x?a=1&amp;b=2\">x</a></p>");
    // The double quote has to become %22: the output puts the address in double quotes, and a raw
    // one would end the attribute early.
    QTest::newRow("link address encoded") << QStringLiteral("<a href='https://b92.net/a b\"c'>x</a>")
                                          << QStringLiteral("<p><a href=\"https://b92.net/a%20b%22c\">x</a></p>");
    // When an address is refused, the a tag goes and its text stays in place, so the sentence
    // still reads whole. The rows below expect the same for other kinds of address.
    QTest::newRow("relative link keeps text") << QStringLiteral("<p><a href=\"/info/vesti\">vest</a></p>")
                                              << QStringLiteral("<p>vest</p>");
    QTest::newRow("javascript link keeps text") << QStringLiteral("<a href=\"javascript:alert(1)\">klik</a>")
                                                << QStringLiteral("<p>klik</p>");
    // The escape puts a real tab into the scheme. URL parsers in browsers strip tabs, so a plain
    // comparison with "javascript:" would miss this address.
    QTest::newRow("javascript with tab keeps text") << QStringLiteral("<a href=\"java\tscript:alert(1)\">klik</a>")
                                                    << QStringLiteral("<p>klik</p>");
    // The space between the two links belongs to neither and must survive when both tags are
    // dropped.
    QTest::newRow("mail and file links keep text")
        << QStringLiteral("<a href=\"mailto:a@b.rs\">pošta</a> <a href=\"file:///etc/passwd\">datoteka</a>")
        << QStringLiteral("<p>pošta datoteka</p>");
    // The scheme alone is not enough: three slashes leave the host empty, and the link is dropped.
    QTest::newRow("link without host keeps text") << QStringLiteral("<a href=\"http:///x\">x</a>") << QStringLiteral("<p>x</p>");
    // The link is written outside the bold whatever the order in the source, which gives each run
    // one fixed order of tags.
    QTest::newRow("link in bold") << QStringLiteral("<b><a href=\"http://b92.net\">x</a></b>")
                                  << QStringLiteral("<p><a href=\"http://b92.net\"><b>x</b></a></p>");
}

void TestNewsText::displayHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, display);
    QCOMPARE(NewsText::toDisplayHtml(html), display);
}

void TestNewsText::nothingLoadsOrRuns_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("display");

    QTest::newRow("image") << QStringLiteral("<p>a<img src=\"http://x.rs/p.gif\">b</p>") << QStringLiteral("<p>ab</p>");
    // The fallback text inside video is dropped along with the element, so "nema" does not appear.
    QTest::newRow("picture and video")
        << QStringLiteral("<picture><source srcset=\"http://x/a.webp\"></picture><video src=\"v.mp4\">nema</video>x")
        << QStringLiteral("<p>x</p>");
    // Script content is raw text up to its end tag. The p tags inside the string must neither open
    // a paragraph nor leave "b" in the result.
    QTest::newRow("script") << QStringLiteral("<p>a</p><script>document.write('<p>b</p>')</script>")
                            << QStringLiteral("<p>a</p>");
    QTest::newRow("style") << QStringLiteral("<style>p{background:url(http://x/a.png)}</style><p>a</p>")
                           << QStringLiteral("<p>a</p>");
    QTest::newRow("iframe, object, embed")
        << QStringLiteral("<iframe src=\"http://x\">i</iframe><object data=\"x.swf\">o</object><embed src=\"e\">a")
        << QStringLiteral("<p>a</p>");
    // The button label goes with the form; the text after the form stays.
    QTest::newRow("form") << QStringLiteral("<form action=\"http://x\"><input value=\"v\"><button>Pošalji</button></form>a")
                          << QStringLiteral("<p>a</p>");
    QTest::newRow("svg and math") << QStringLiteral("<svg><image href=\"http://x/a.png\"/><text>s</text></svg><math><mi>m</mi></math>a")
                                  << QStringLiteral("<p>a</p>");
    QTest::newRow("event and style attributes")
        << QStringLiteral("<p onmouseover=\"x()\" style=\"background:url(http://x/a)\" class=\"c\">a</p>")
        << QStringLiteral("<p>a</p>");
    // A table cell keeps its text as an ordinary paragraph, while the table itself and both
    // background addresses disappear.
    QTest::newRow("body and table backgrounds")
        << QStringLiteral("<body background=\"http://x/a.png\"><table background=\"http://x/b.png\"><tr><td>a</td></tr></table>")
        << QStringLiteral("<p>a</p>");
    QTest::newRow("link and meta in a summary")
        << QStringLiteral("<link rel=stylesheet href=\"http://x/s.css\"><meta http-equiv=refresh content=\"0;url=http://x\">a")
        << QStringLiteral("<p>a</p>");
    // The link is judged by its own href. Resolving it against base would give an http address and
    // keep the link.
    QTest::newRow("base does not make relative links absolute")
        << QStringLiteral("<base href=\"http://x.rs/\"><a href=\"a\">a</a>") << QStringLiteral("<p>a</p>");
    // The comment leaves no space behind, so the text on both sides joins into one word.
    QTest::newRow("comment") << QStringLiteral("a<!-- <img src=x> -->b") << QStringLiteral("<p>ab</p>");
    QTest::newRow("noscript") << QStringLiteral("<noscript><img src=\"http://x/t.gif\"></noscript>a") << QStringLiteral("<p>a</p>");
    // HTML text has no CDATA sections: the parser reads the opening as a comment that ends at the
    // first greater-than sign, here the one closing img. What remains is "]]>a", which is shown as
    // text.
    QTest::newRow("CDATA-wrapped summary text")
        << QStringLiteral("<![CDATA[<img src=x>]]>a") << QStringLiteral("<p>]]&gt;a</p>");
}

void TestNewsText::nothingLoadsOrRuns()
{
    QFETCH(QString, html);
    QFETCH(QString, display);
    // Kept in a variable so that the string compared is the very one loaded into the document
    // below.
    const QString shown = NewsText::toDisplayHtml(html);
    QCOMPARE(shown, display);

    // What the memo would do with it: a document that asks for no resource.
    class Watching : public QTextDocument
    {
    public:
        QStringList asked;

    protected:
        // QTextDocument calls this for images and style sheets it needs. Returning an empty value
        // without calling the base class records the request and fetches nothing.
        QVariant loadResource(int type, const QUrl &name) override
        {
            asked << QString::number(type) + u' ' + name.toString();
            return {};
        }
    } document;
    // Style sheets are asked for while the HTML is read, images not before layout, so both this
    // call and the next are needed to see every request.
    document.setHtml(shown);
    document.size(); // lays the text out, images included
    QCOMPARE(document.asked, QStringList());
}

void TestNewsText::plainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");

    QTest::newRow("feed summary") << QStringLiteral("<p>Radovi na mostu, <b>deo puta</b> zatvoren.</p>")
                                  << QStringLiteral("Radovi na mostu, deo puta zatvoren.");
    // Blocks are set apart by an empty line and a br gives a single line end. The line end between
    // the two p elements adds nothing of its own.
    QTest::newRow("paragraphs and heading") << QStringLiteral("<h2>Naslov</h2><p>jedan</p>\n<p>dva<br>tri</p>")
                                            << QStringLiteral("Naslov\n\njedan\n\ndva\ntri");
    // Items follow each other without an empty line, but the list as a whole is set apart from the
    // paragraphs around it.
    QTest::newRow("list items") << QStringLiteral("<p>Uvod:</p><ul><li>prvo</li><li>drugo</li></ul><p>Kraj.</p>")
                                << QStringLiteral("Uvod:\n\n- prvo\n- drugo\n\nKraj.");
    // Each level of nesting indents by two spaces.
    QTest::newRow("nested list") << QStringLiteral("<ul><li>a<ul><li>a1</li></ul></li><li>b</li></ul>")
                                 << QStringLiteral("- a\n  - a1\n- b");
    // The marker belongs to the item, not to the paragraph: "b" gets a line of its own with no
    // second dash and no indent.
    QTest::newRow("item of two paragraphs") << QStringLiteral("<ul><li><p>a</p><p>b</p></li></ul>")
                                            << QStringLiteral("- a\nb");
    // Nothing is escaped again here, unlike in toDisplayHtml. The result is text and must not be
    // passed on as HTML.
    QTest::newRow("entities decoded") << QStringLiteral("Tom &amp; Džeri &lt;3 &#268;a&#x10d;ak")
                                      << QStringLiteral("Tom & Džeri <3 Čačak");
    QTest::newRow("link text only") << QStringLiteral("<a href=\"http://b92.net\">B92</a> i <a href=\"/x\">x</a>")
                                    << QStringLiteral("B92 i x");
    // With no block tag the line end is kept, the blanks around it go, and other runs of blanks
    // shrink to one space.
    QTest::newRow("whitespace collapsed") << QStringLiteral("  a \n\t <i>b</i>   c  ") << QStringLiteral("a\nb c");
    QTest::newRow("script and style dropped") << QStringLiteral("<style>x</style>a<script>b</script>")
                                              << QStringLiteral("a");
    QTest::newRow("plain text kept") << QStringLiteral("Već čuvana vest, bez oznaka.")
                                     << QStringLiteral("Već čuvana vest, bez oznaka.");
    QTest::newRow("empty") << QString() << QString();
}

void TestNewsText::plainText()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(NewsText::toPlainText(html), plain);
}

// A summary nested far deeper than a parser can follow in good time: the
// nesting is cut, the text stays.
void TestNewsText::deepNestingStaysReadable_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("closed divs") << QStringLiteral("<div>") << QStringLiteral("</div>");
    // Without end tags the parser must close all the levels itself; repeating the empty string
    // adds nothing to the input.
    QTest::newRow("unclosed bold") << QStringLiteral("<b>") << QString();
    // Each end tag matches no open element and has to be ignored, so the divs keep piling up as
    // they do without it.
    QTest::newRow("mismatched end tags") << QStringLiteral("<div></span>") << QString();
}

void TestNewsText::deepNestingStaysReadable()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    // With the closed divs this makes about 2.2 million characters of markup around three letters
    // of text, enough for any step that walks all open elements per tag to take far too long.
    const int depth = 200000;
    const QString html = open.repeated(depth) + QStringLiteral("dno") + close.repeated(depth) + QStringLiteral("<p>kraj</p>");
    QElapsedTimer timer;
    // Started after the input is built, so the limit covers the conversion and not the string
    // repetition.
    timer.start();
    QCOMPARE(NewsText::toPlainText(html), QStringLiteral("dno\n\nkraj"));
    // Not a benchmark: minutes instead of a fraction of a second is the fault.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
}

// QTextDocument needs fonts for its layout, so this test needs the GUI application object that
// QTEST_MAIN creates.
QTEST_MAIN(TestNewsText)
#include "tst_newstext.moc"
