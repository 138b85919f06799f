/*
 * Checks how NewsFeed turns the raw bytes of an RSS document into news items, and which documents
 * it refuses with a KursError. Bodies come from stored samples or are built in place, mostly with
 * feed(), and go to NewsFeed::parse; the items returned are compared field by field. Refusals go
 * through failureOf(), which turns the exception into its message so that a test can look for a
 * phrase in it. One test uses NewsFeed::read instead, to see which items reach its callback before
 * an error. The tests share no changing state, so they do not depend on their order.
 */
#include "base/KursError.h"
#include "news/NewsFeed.h"
#include "TestData.h"

#include <QStringEncoder>
#include <QtTest>

namespace {

// A feed around the given channel children, after the channel's own title.
QByteArray feed(const QByteArray &entries, const QByteArray &prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
{
    return prolog + "<rss version=\"2.0\"><channel>\n<title>B92</title>\n" + entries + "\n</channel></rss>\n";
}

// Returns a null string when parsing succeeds, so a search for any expected phrase then fails the
// test. Exceptions other than KursError are not caught here.
QString failureOf(const QByteArray &body)
{
    try {
        NewsFeed::parse(body);
    } catch (const KursError &error) {
        return error.message();
    }
    return QString();
}

// Each entity from b to g repeats the one before it 16 times, so expanding &g; would give 16^6 =
// 16,777,216 copies of a from a document of a few hundred bytes.
const QByteArray BillionLaughs =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE rss [\n"
    " <!ENTITY a \"hahahahahahahahahahahahahahahahahahahaha\">\n"
    " <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
    " <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
    " <!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
    " <!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">\n"
    " <!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">\n"
    " <!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">\n"
    "]>\n"
    "<rss><channel><title>B92</title><item><title>&g;</title></item></channel></rss>\n";

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it runs
// before the slot of the same name and fills the table whose rows that slot fetches.
class TestNewsFeed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void utf8Feed();
    void windows1250Feed();
    void onlyItemsAreNews();
    void itemsAreTheChannelsChildren_data();
    void itemsAreTheChannelsChildren();
    void dateCarriesOverToTheNextItem();
    void textsOfAnyLengthAndScript();
    void emptyElementsGiveEmptyTexts();
    void externalDocumentTypeIsAccepted();
    void refusedFeeds_data();
    void refusedFeeds();
    void itemsBeforeAFailureAreHandedOn();
    void parserMessageQuotesTheFeedShort();
    void markupInTextDoesNotCountAsNesting();
};

void TestNewsFeed::utf8Feed()
{
    const QList<NewsItem> items = NewsFeed::parse(TestData::read(QStringLiteral("news/b92-vesti.xml")));
    QCOMPARE(items.size(), 4);

    QCOMPARE(items[0].title, QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu"));
    QCOMPARE(items[0].link,
             QStringLiteral("http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=10&dd=13&nav_id=268001"));
    QCOMPARE(items[0].comments, QStringLiteral("http://www.b92.net/info/komentari.php?nav_id=268001"));
    QCOMPARE(items[0].pubdate, QDate(2007, 10, 13));
    QCOMPARE(items[0].pubtime, QTime(18, 45, 10));

    // Markup in a character-data section is the summary's text.
    QCOMPARE(items[1].title, QStringLiteral("Čačak: počela berba malina"));
    QCOMPARE(items[1].description,
             QStringLiteral("<p>Malinari iz okoline Čačka kažu da je rod <b>bolji</b> nego prošle godine.</p>"));
    // Qt treats null and empty strings as equal, so this accepts either form for an item without a
    // comments address.
    QCOMPARE(items[1].comments, QString());
    QCOMPARE(items[1].pubdate, QDate(2007, 5, 31));
    QCOMPARE(items[1].pubtime, QTime(7, 30, 0));

    QCOMPARE(items[2].title, QStringLiteral("Đoković: 'Spreman sam za finale'"));
    QCOMPARE(items[2].description,
             QStringLiteral("Novak Đoković rekao je posle polufinala da je \"spreman za sve\" & da veruje u pobedu."));
    QCOMPARE(items[3].title, QStringLiteral("Šabac dobija novi most preko Save"));
    QCOMPARE(items[3].pubdate, QDate(2007, 10, 12));
}

void TestNewsFeed::windows1250Feed()
{
    // The file's bytes are passed on undecoded, so the Serbian letters below come out right only
    // if the parser follows the feed's own encoding.
    const QList<NewsItem> items = NewsFeed::parse(TestData::read(QStringLiteral("news/b92-vesti-cp1250.xml")));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].title, QStringLiteral("Niš: svečano otvoren obnovljeni Kazandžijski sokače"));
    QCOMPARE(items[0].description, QStringLiteral("Žitelji Niša okupili su se u subotu uveče na otvaranju."));
    // One-digit days and the English month names.
    QCOMPARE(items[0].pubdate, QDate(2007, 10, 1));
    QCOMPARE(items[0].pubtime, QTime(9, 0, 0));
    QCOMPARE(items[1].title, QStringLiteral("Đurđevdanski uranak u Zaječaru"));
    QCOMPARE(items[1].pubdate, QDate(2007, 5, 6));
}

void TestNewsFeed::onlyItemsAreNews()
{
    // The image and textInput blocks have titles and links of their own, which must not turn into
    // news. The last entry is ignored because XML names are case-sensitive: "Item" is not "item".
    const QList<NewsItem> items = NewsFeed::parse(feed(
        "<link>http://www.b92.net/</link>\n"
        "<image><title>B92 logo</title><url>http://www.b92.net/logo.gif</url><link>http://www.b92.net/</link></image>\n"
        "<textInput><title>Pretraga</title><link>http://www.b92.net/trazi</link></textInput>\n"
        "<item><title>Prava vest</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>\n"
        "<Item><title>Pogrešno ime</title></Item>\n"));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].title, QStringLiteral("Prava vest"));
}

void TestNewsFeed::itemsAreTheChannelsChildren_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("titles");

    const QByteArray item = "<item><title>Vest</title></item>";
    // Position alone decides: the item "Prva" is dropped for being the channel's first child, and
    // only "Vest" is left.
    QTest::newRow("first child is skipped whatever it is")
        << QByteArray("<rss><channel><item><title>Prva</title></item>" + item + "</channel></rss>")
        << QStringList{QStringLiteral("Vest")};
    // A comment counts as a child, so here it takes the skipped place and "Prva" is kept.
    QTest::newRow("comment as the first child")
        << QByteArray("<rss><channel><!-- B92 --><item><title>Prva</title></item>" + item + "</channel></rss>")
        << QStringList{QStringLiteral("Prva"), QStringLiteral("Vest")};
    // The line break before the channel is what matters here. If it counted as a child, the
    // channel would no longer be the first child of rss and the feed would be refused.
    QTest::newRow("whitespace is no child")
        << QByteArray("<rss>\n <channel>\n <title>B92</title>\n " + item + "\n</channel>\n</rss>")
        << QStringList{QStringLiteral("Vest")};
    QTest::newRow("item inside another element")
        << feed("<group><item><title>Skrivena</title></item></group>" + item) << QStringList{QStringLiteral("Vest")};
    QTest::newRow("second channel is not read")
        << QByteArray("<rss><channel><title>B92</title>" + item + "</channel><channel><title>Drugi</title>"
                      "<item><title>Iz drugog</title></item></channel></rss>")
        << QStringList{QStringLiteral("Vest")};
    // The blanks around the section are dropped and do not count as text mixed with character
    // data; real text next to such a section is refused.
    QTest::newRow("whitespace around character data")
        << feed("<item>\n  <title>\n    <![CDATA[Vest u CDATA]]>\n  </title>\n</item>")
        << QStringList{QStringLiteral("Vest u CDATA")};
    // Comments between an item's elements are harmless, unlike one inside a link, which is
    // refused.
    QTest::newRow("comment next to the title text")
        << feed("<item><!-- a --><title>Vest</title><!-- b --></item>") << QStringList{QStringLiteral("Vest")};
}

void TestNewsFeed::itemsAreTheChannelsChildren()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, titles);
    QStringList read;
    for (const NewsItem &item : NewsFeed::parse(body))
        read << item.title;
    // Comparing whole lists checks the number and order of the items as well as their titles.
    QCOMPARE(read, titles);
}

void TestNewsFeed::dateCarriesOverToTheNextItem()
{
    // Four items go in and three come out, since the second has neither title, description nor
    // link.
    const QList<NewsItem> items = NewsFeed::parse(feed(
        "<item><title>Bez datuma, prva</title></item>\n"
        "<item><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate><category>samo datum</category></item>\n"
        "<item><title>Bez datuma, posle datuma</title></item>\n"
        "<item><title>Sa datumom</title><pubDate>Wed, 06 Jun 2007 08:00:00 +0200</pubDate></item>\n"));
    QCOMPARE(items.size(), 3);
    // Before the first date: the database's day zero at midnight.
    QCOMPARE(items[0].pubdate, QDate(1899, 12, 30));
    QCOMPARE(items[0].pubtime, QTime(0, 0, 0));
    // An item with a date but no text is not news; its date is kept.
    QCOMPARE(items[1].title, QStringLiteral("Bez datuma, posle datuma"));
    QCOMPARE(items[1].pubdate, QDate(2007, 6, 5));
    // The time is expected as the feed writes it: "14:30:00 +0200" gives 14:30.
    QCOMPARE(items[1].pubtime, QTime(14, 30, 0));
    QCOMPARE(items[2].pubdate, QDate(2007, 6, 6));
}

void TestNewsFeed::textsOfAnyLengthAndScript()
{
    // The letter takes two bytes in UTF-8, so the title is 140,000 bytes long, more than a 16-bit
    // length could count.
    const QString longTitle = QString(70000, QChar(u'ж'));
    // The emoji lies outside the 16-bit range: it is a surrogate pair in a QString and four bytes
    // in UTF-8.
    const QString mixed = QStringLiteral("Ћирилица, ελληνικά, 中文 и 😀 — „navodnici“");
    const QString longLink = QStringLiteral("http://www.b92.net/info/vesti/index.php?q=") + QString(5000, QLatin1Char('x'));
    QByteArray entries = "<item><title>" + longTitle.toUtf8() + "</title><description>" + mixed.toUtf8()
        + "</description><link>" + longLink.toUtf8() + "</link></item>";
    const QList<NewsItem> items = NewsFeed::parse(feed(entries));
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].title, longTitle);
    QCOMPARE(items[0].description, mixed);
    QCOMPARE(items[0].link, longLink);
}

void TestNewsFeed::emptyElementsGiveEmptyTexts()
{
    // Elements that are present but empty still make an item news; one that has none of them is
    // left out.
    const QList<NewsItem> items = NewsFeed::parse(feed("<item><title/><description></description><link/></item>"));
    QCOMPARE(items.size(), 1);
    QVERIFY(items[0].title.isEmpty());
    QVERIFY(items[0].description.isEmpty());
}

void TestNewsFeed::externalDocumentTypeIsAccepted()
{
    const QByteArray body = feed("<item><title>Vest</title></item>",
                                 "<?xml version=\"1.0\"?>\n<!-- generator: b92 -->\n"
                                 "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\"\n"
                                 "  \"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n");
    // A document type that only points to an outside definition declares no entities itself, so it
    // passes. Square brackets after the name are what gets a feed refused, even with nothing
    // between them.
    QVERIFY(!NewsFeed::declaresEntities(body));
    QCOMPARE(NewsFeed::parse(body).size(), 1);
}

void TestNewsFeed::refusedFeeds_data()
{
    QTest::addColumn<QByteArray>("body");
    // The column is a QString because Qt Test stores plain string literals in a row as QString.
    // Each value is only a part of the message, long enough to tell one reason for refusal from
    // another.
    QTest::addColumn<QString>("message");

    QTest::newRow("empty answer") << QByteArray() << "nije ispravan XML";
    QTest::newRow("second document type")
        << feed("<item><title>Vest</title></item>", "<!DOCTYPE rss SYSTEM \"a.dtd\">\n<!DOCTYPE rss SYSTEM \"b.dtd\">\n")
        << "nije ispravan XML (red 2,";
    QTest::newRow("web page") << QByteArray("<html><body><p>Stranica nije pronađena<br></body></html>")
                              << "nije ispravan XML";
    QTest::newRow("cut off") << QByteArray("<?xml version=\"1.0\"?>\n<rss><channel><title>B92</title>\n<item><title>Vest")
                             << "nije ispravan XML (red 3,";
    QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"/>") << "nema kanal";
    // The channel must be the first child of rss. Text or a comment before it takes that place,
    // and the feed is refused although a channel follows.
    QTest::newRow("text before the channel")
        << QByteArray("<rss>B92<channel><title>B92</title><item><title>Vest</title></item></channel></rss>")
        << "nema kanal";
    QTest::newRow("comment before the channel")
        << QByteArray("<rss><!-- B92 --><channel><title>B92</title><item><title>Vest</title></item></channel></rss>")
        << "nema kanal";
    QTest::newRow("billion laughs") << BillionLaughs << "entitetima";
    // The two entities refer to each other, so expanding either would never end.
    QTest::newRow("recursive entities")
        << QByteArray("<!DOCTYPE rss [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><rss><channel><title>&a;</title></channel></rss>")
        << "entitetima";
    // Resolving x would put the contents of a local file into the news title.
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<rss><channel><title>t</title><item><title>&x;</title></item></channel></rss>")
        << "entitetima";
    QTest::newRow("empty internal subset") << feed("<item><title>Vest</title></item>", "<!DOCTYPE rss []>\n")
                                           << "entitetima";
    {
        // In UTF-16 every character here takes two bytes, so a plain byte search for "<!ENTITY"
        // would find nothing. The XML declaration is rewritten to match the encoding, and the byte
        // order mark gives the byte order.
        QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        const QByteArray utf16 = toUtf16(QString::fromUtf8(BillionLaughs).replace(
            QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>")));
        QTest::newRow("billion laughs in UTF-16") << utf16 << "entitetima";
    }
    // The expected message shows that items are numbered from 1.
    QTest::newRow("markup in description")
        << feed("<item><title>Vest</title><description>Tekst <b>podebljan</b></description></item>")
        << "Element „description“ u vesti br. 1 ne sadrži samo tekst.";
    QTest::newRow("text and character data mixed")
        << feed("<item><title>Vest <![CDATA[i još]]></title></item>") << "Element „title“";
    QTest::newRow("comment in a link")
        << feed("<item><title>Vest</title><link>http://b92.net/<!-- x -->1</link></item>") << "Element „link“";
    QTest::newRow("31 April")
        << feed("<item><title>Vest</title><pubDate>Tue, 31 Apr 2007 10:00:00 +0200</pubDate></item>")
        << "Datum objave „Tue, 31 Apr 2007 10:00:00 +0200“ u vesti br. 1 nije ispravan.";
    // An empty date element is an error, whereas a missing one lets the item take over the
    // previous date.
    QTest::newRow("empty date") << feed("<item><title>Vest</title><pubDate/></item>") << "Datum objave „“";
    // XML has no NUL character: a NUL ends nothing silently, the feed is refused.
    QTest::newRow("NUL byte in a title") << feed(QByteArray("<item><title>Ve") + '\0' + "st</title></item>\n"
                                                 "<item><title>Druga</title></item>")
                                         << "nije ispravan XML (red 4,";
    QTest::newRow("NUL as a character reference") << feed("<item><title>Ve&#0;st</title></item>")
                                                   << "nije ispravan XML (red 4,";
    // The date is 31 characters long and 49 of the added x's follow it, so the quotation stops at
    // 80 characters and ends in an ellipsis.
    QTest::newRow("long date quoted short")
        << feed("<item><title>Vest</title><pubDate>Tue, 31 Apr 2007 10:00:00 +0200" + QByteArray(100000, 'x')
                + "</pubDate></item>")
        << QStringLiteral("Datum objave „Tue, 31 Apr 2007 10:00:00 +0200%1…“ u vesti br. 1 nije ispravan.")
               .arg(QString(49, u'x'));
    QTest::newRow("deep nesting")
        << feed("<item><title>Vest</title></item><x>" + QByteArray("<a>").repeated(20000) + QByteArray("</a>").repeated(20000)
                + "</x>")
        << "dublje od 64 nivoa";
    {
        // The names a0 to a4999 all differ, because a repeated attribute would already make the
        // XML malformed and hide the limit being tested.
        QByteArray attributes;
        for (int i = 0; i < 5000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("thousands of attributes") << feed("<item" + attributes + "><title>Vest</title></item>")
                                                 << "više od 256 atributa";
    }
    // The description alone fills the permitted size, so the surrounding markup pushes the body
    // over it whatever the value of MaxBytes.
    QTest::newRow("too large") << feed("<item><description>" + QByteArray(NewsFeed::MaxBytes, 'x') + "</description></item>")
                               << "veći od 4 MB";
}

void TestNewsFeed::refusedFeeds()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const QString failure = failureOf(body);
    QVERIFY2(failure.contains(message), qPrintable(failure));
}

void TestNewsFeed::itemsBeforeAFailureAreHandedOn()
{
    // "Jux" is no month, so the third item fails. The first two have been handed over by then,
    // while the third and the valid one after it never are; a caller of read() therefore has to
    // expect a partial result.
    const QByteArray body = feed("<item><title>Prva</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>\n"
                                 "<item><title>Druga</title></item>\n"
                                 "<item><title>Treća</title><pubDate>Tue, 05 Jux 2007 14:30:00 +0200</pubDate></item>\n"
                                 "<item><title>Četvrta</title></item>\n");
    QStringList handedOn;
    QVERIFY_THROWS_EXCEPTION(KursError,
                             NewsFeed::read(body, [&](const NewsItem &item) { handedOn << item.title; }));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(handedOn, (QStringList{QStringLiteral("Prva"), QStringLiteral("Druga")}));
}

void TestNewsFeed::parserMessageQuotesTheFeedShort()
{
    // The parser names the undeclared entity in its message, whatever its length.
    const QString failure = failureOf(feed("<item><title>&" + QByteArray(3000, 'a') + ";</title></item>"));
    QVERIFY2(failure.startsWith(QStringLiteral("Dokument vesti nije ispravan XML (red 4,")), qPrintable(failure));
    // The ending shows that the message was cut within the 3,000-letter name rather than replaced
    // by a general text.
    QVERIFY2(failure.endsWith(QString(20, u'a') + u'…'), qPrintable(failure));
    QVERIFY2(failure.size() < 160, qPrintable(failure));
}

void TestNewsFeed::markupInTextDoesNotCountAsNesting()
{
    // Summaries carry HTML as character data; comments, quoted ">" and empty
    // elements open no level either.
    const QByteArray html = QByteArray("<div class=\"x\">").repeated(100);
    // The elements that do count are rss, channel, item, x and 58 nested a's, 62 levels in all and
    // just within the limit of 64. Counting any of the groups of 100 as open levels would exceed
    // it and refuse the feed.
    const QByteArray body =
        feed("<!-- " + QByteArray("<a>").repeated(100) + " -->\n"
             "<item><title>Vest</title><description><![CDATA[" + html + "]]></description>"
             "<x y=\"a>b\">" + QByteArray("<a/>").repeated(100) + QByteArray("<a>").repeated(58)
             + QByteArray("</a>").repeated(58) + "</x></item>");
    const QList<NewsItem> items = NewsFeed::parse(body);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).description, QString::fromLatin1(html));
}

// Needs no graphical session, since the generated main() creates only a QCoreApplication. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestNewsFeed)
#include "tst_newsfeed.moc"
