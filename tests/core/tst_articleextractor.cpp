#include "news/ArticleExtractor.h"
#include "news/NewsText.h"

#include "TestData.h"

#include <QtTest>

// Each page in tests/data/articles/ is written in one of the shapes news
// sites use; NAME.expected.txt is the plain text the extractor must find in
// NAME.html.
class TestArticleExtractor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mainText_data();
    void mainText();
    void noMainText_data();
    void noMainText();
    void linksAbsoluteAndSafe();
    void deepNestingKeepsText();
};

namespace {

const QUrl PageUrl(QStringLiteral("https://www.example.rs/info/vesti/clanak.php?id=1"));

QString expectedText(const QString &name)
{
    const QByteArray expected = TestData::read(QStringLiteral("articles/") + name + QStringLiteral(".expected.txt"));
    return QString::fromUtf8(expected).trimmed();
}

QByteArray page(const QString &name)
{
    return TestData::read(QStringLiteral("articles/") + name + QStringLiteral(".html"));
}

QByteArray withoutMetaCharset(QByteArray html)
{
    const qsizetype at = html.indexOf("<meta http-equiv");
    return html.remove(at, html.indexOf('>', at) + 1 - at);
}

// A page of several megabytes around the article with aside boxes: a large
// script before it, thousands of comments and links after it.
QByteArray hugePage()
{
    QByteArray html = page(QStringLiteral("aside-comments"));
    QByteArray script = "<script>var ads = [";
    while (script.size() < 1500 * 1024)
        script += "{\"id\": 1234, \"html\": \"<div class='ad'><p>Reklama</p></div>\", \"w\": 300},\n";
    script += "];</script>\n";
    html.replace("</head>", script + "</head>");
    QByteArray comments;
    for (int i = 0; comments.size() < 1500 * 1024; ++i) {
        comments += "<div class=\"comment\"><span class=\"author\">Čitalac " + QByteArray::number(i)
            + "</span><p>Slažem se sa prethodnim komentarom, ali mislim da je problem mnogo dublji, i da niko "
              "od nadležnih ne želi da preuzme odgovornost za ovo stanje.</p><a href=\"/odgovori?id="
            + QByteArray::number(i) + "\">Odgovori</a></div>\n";
    }
    html.replace("<form class=\"comment-form\"", comments + "<form class=\"comment-form\"");
    QByteArray mostRead;
    for (int i = 0; i < 2000; ++i)
        mostRead += "<li><a href=\"/info/vesti/" + QByteArray::number(i) + "\">Najčitanija vest broj " + QByteArray::number(i) + "</a></li>";
    html.replace("</ol>", mostRead + "</ol>");
    return html;
}

} // namespace

void TestArticleExtractor::mainText_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("title");

    const QString gazela = QStringLiteral("Radovi na Gazeli od ponedeljka");
    QTest::newRow("article with aside boxes and comments")
        << page(QStringLiteral("aside-comments")) << QByteArray("text/html; charset=utf-8")
        << expectedText(QStringLiteral("aside-comments")) << gazela;
    QTest::newRow("text split by ads") << page(QStringLiteral("split-by-ads")) << QByteArray("text/html")
                                       << expectedText(QStringLiteral("split-by-ads"))
                                       << QStringLiteral("Kurs evra sutra 117,15 dinara");
    QTest::newRow("broken HTML") << page(QStringLiteral("broken")) << QByteArray()
                                 << expectedText(QStringLiteral("broken"))
                                 << QStringLiteral("Požar u fabrici u Zrenjaninu");
    QTest::newRow("huge page") << hugePage() << QByteArray("text/html; charset=UTF-8")
                               << expectedText(QStringLiteral("aside-comments")) << gazela;

    // Charset: the header's, else the page's meta, else UTF-8 when valid,
    // else windows-1250.
    const QString sabac = QStringLiteral("Šabac: Đaci dobili nove čitanke");
    const QByteArray cp1250 = page(QStringLiteral("cp1250"));
    const QString cp1250Text = expectedText(QStringLiteral("cp1250"));
    QTest::newRow("CP1250 named by meta") << cp1250 << QByteArray("text/html") << cp1250Text << sabac;
    QTest::newRow("CP1250 named by header") << withoutMetaCharset(cp1250)
                                            << QByteArray("text/html; charset=windows-1250") << cp1250Text << sabac;
    QTest::newRow("header outweighs meta")
        << QByteArray(cp1250).replace("charset=windows-1250", "charset=utf-8")
        << QByteArray("text/html; charset=\"Windows-1250\"") << cp1250Text << sabac;
    QTest::newRow("CP1250 unlabelled") << withoutMetaCharset(cp1250) << QByteArray("text/html") << cp1250Text << sabac;
    QTest::newRow("CP1250 labelled UTF-8") << withoutMetaCharset(cp1250) << QByteArray("text/html; charset=utf-8")
                                           << cp1250Text << sabac;
    const QString egzit = QStringLiteral("Novi Sad: Počinje Egzit");
    const QByteArray utf8 = page(QStringLiteral("utf8"));
    QTest::newRow("UTF-8 unlabelled") << utf8 << QByteArray() << expectedText(QStringLiteral("utf8")) << egzit;
    QTest::newRow("UTF-8 named by header") << utf8 << QByteArray("text/html;charset=UTF-8")
                                           << expectedText(QStringLiteral("utf8")) << egzit;
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF") + utf8 << QByteArray("text/html; charset=windows-1250")
        << expectedText(QStringLiteral("utf8")) << egzit;
}

void TestArticleExtractor::mainText()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    QFETCH(QString, title);
    QVERIFY(!page.isEmpty());

    const std::optional<ExtractedArticle> article = ArticleExtractor::extract(page, contentType, PageUrl);
    QVERIFY(article);
    QCOMPARE(article->plainText, expected);
    QCOMPARE(article->title, title);
    // Search reads the plain text, the memo the HTML: they say the same.
    QCOMPARE(NewsText::toPlainText(article->html), article->plainText);
    QCOMPARE(NewsText::toDisplayHtml(article->html), article->html);
}

void TestArticleExtractor::noMainText_data()
{
    QTest::addColumn<QByteArray>("page");

    QTest::newRow("page of links only") << page(QStringLiteral("links-only"));
    QTest::newRow("error page") << QByteArray("<html><head><title>404</title></head><body><h1>Stranica nije pronađena</h1>"
                                              "<p>Tražena stranica ne postoji. <a href=\"/\">Početna</a></p></body></html>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text only in scripts and comments")
        << QByteArray("<body><script>var t = '") + QByteArray(2000, 'a') + "';</script><!-- " + QByteArray(2000, 'b')
            + " --><noscript><p>" + QByteArray(500, 'c') + "</p></noscript></body>";
    QTest::newRow("binary") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000100000001008060000001ff3ff61");
}

void TestArticleExtractor::noMainText()
{
    QFETCH(QByteArray, page);
    QVERIFY(!ArticleExtractor::extract(page, "text/html", PageUrl));
}

void TestArticleExtractor::linksAbsoluteAndSafe()
{
    const auto gazela = ArticleExtractor::extract(page(QStringLiteral("aside-comments")), "text/html", PageUrl);
    QVERIFY(gazela);
    QVERIFY2(gazela->html.contains(
                 QStringLiteral("<a href=\"https://www.example.rs/info/vesti/obilaznica\">obilaznicu oko Beograda</a>")),
             qPrintable(gazela->html));
    QVERIFY(gazela->html.contains(QStringLiteral("<h2>Izmene u javnom prevozu</h2>")));
    QVERIFY(gazela->html.contains(QStringLiteral("<ul><li>autobusi ići preko Mosta na Adi,</li>")));
    QVERIFY(gazela->html.contains(QStringLiteral("<blockquote><p>Molimo")));

    // <base> sets the address relative links start from; an absolute link
    // keeps its query, encoded for HTML.
    const auto kurs = ArticleExtractor::extract(page(QStringLiteral("split-by-ads")), "text/html", PageUrl);
    QVERIFY(kurs);
    QVERIFY2(kurs->html.contains(QStringLiteral("<a href=\"https://www.example.rs/biz/vesti/nbs-kurs.html\">centralne banke</a>")),
             qPrintable(kurs->html));
    QVERIFY(kurs->html.contains(
        QStringLiteral("<a href=\"https://www.menjacnice.example.rs/kurs?valuta=eur&amp;dan=danas\">Menjačnice</a>")));
    QVERIFY(kurs->html.contains(QStringLiteral("<p><b>Narodna banka Srbije")));

    for (const QString &html : {gazela->html, kurs->html}) {
        for (const char *unsafe : {"<img", "<script", "src=", "style", "onclick", "javascript:", "<form", "<iframe"})
            QVERIFY2(!html.contains(QLatin1String(unsafe), Qt::CaseInsensitive), unsafe);
    }
}

// Far deeper than any page should nest: the nesting is cut before parsing,
// the paragraphs stay.
void TestArticleExtractor::deepNestingKeepsText()
{
    const QByteArray paragraph = "<p>Vatrogasci su požar lokalizovali nakon tri sata, a uzrok se još utvrđuje, "
                                 "rekli su u policiji.</p>";
    const QByteArray html = QByteArray("<div>").repeated(300000) + paragraph.repeated(4);
    const auto article = ArticleExtractor::extract(html, "text/html", PageUrl);
    QVERIFY(article);
    QVERIFY(article->plainText.contains(QStringLiteral("Vatrogasci su požar lokalizovali")));
}

QTEST_GUILESS_MAIN(TestArticleExtractor)
#include "tst_articleextractor.moc"
