/*
 * Drives the news page through a real window built by GuiFixture, with a loopback server answering
 * for the feed, and compares the list, memo, labels, tab title and dialogs with what the stored
 * items call for. A test first routes answers and stores rows, then opens the window, and after
 * that clicks, moves or types like a user. The fixture is rebuilt around every test function and
 * data row, so rows, requests and read marks do not carry over. A dialog hook answers message
 * boxes and notes whether the busy cursor was still set when one appeared. Checks on stored data
 * open a database connection of their own instead of asking the list model.
 */
#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "FakeArticleExtractor.h"
#include "NewsListModel.h"
#include "NewsMemo.h"
#include "NewsPage.h"
#include "UnreadNewsDelegate.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsArticleStore.h"
#include "news/NewsReadMarks.h"
#include "news/NewsSearch.h"
#include "news/NewsSearchIndex.h"
#include "storage/SqlStatement.h"
#include "TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QCheckBox>
#include <QTabWidget>
#include <QTableView>
#include "DisplayFormat.h"

#include "SavedAnswers.h"

#include <QtTest>

#include <memory>

namespace {
using SavedAnswers::FeedPath;
// The first line of the error box in the three failure rows where no usable HTTP answer came; the
// "not a feed" row expects a different one.
const QString FetchFailed = QStringLiteral("Došlo je do greške, proverite vašu vezu sa Internetom.");
// Headline of the newest item in the saved feed. The order, read mark, link and search tests
// depend on it, so the sample file and this text must change together.
const QString Budget = QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu");

} // namespace

// Qt Test runs the private slots as tests in declaration order. A slot ending in _data fills the
// rows for the test of the same name, while init and cleanup surround each run.
class TestNewsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyTablePage();
    void fetchShowsNewestFirst();
    void detailsFollowTheCurrentRow();
    void memoShowsTextAndLoadsNothing();
    void fullTextInTheMemosPlace();
    void saveArticleOfTheCurrentItem_data();
    void saveArticleOfTheCurrentItem();
    void unreadItemsAndTheTabTitle();
    void links_data();
    void links();
    void failureSaysWhatFailedAndKeepsTheRows_data();
    void failureSaysWhatFailedAndKeepsTheRows();
    void itemsStoredBeforeAFailureAreListed();
    void secondNewsViewIsOpenedAtStart();
    void searchFiltersTheList();
    void searchKeepsToAFetch();
    void longListIsReadAsTheGridScrolls_data();
    void longListIsReadAsTheGridScrolls();

private:
    // An empty feedUrl stands for the loopback server's own feed path. Entries in extra are passed
    // on as settings, except that the feed address set here wins.
    void showWindow(const QString &feedUrl = QString(), const QMap<QString, QString> &extra = {});
    void insertNews(const QString &table, const QString &title, const QDate &date, const QTime &time,
                    const QString &link = QString(), const QString &comments = QString());
    void fetch();
    void moveTo(const QString &title);
    // Returns -1 when no listed row has the title. Rows that the model has not read yet count as
    // absent.
    int rowOf(const QString &title) const;
    QString storedDescription(const QString &title);
    qint64 idOf(const QString &title);
    bool drawnBold(const QString &title) const;
    QString tabTitle() const;
    NewsMemo *memo() const { return m_gui->child<NewsMemo>("DBMemo1"); }
    // Titles in row order, limited to the rows the model has read so far; on a long list that is
    // less than the whole result.
    QStringList listedTitles() const;
    NewsListModel *news() const { return m_gui->data().adsB92Vesti(); }

    std::unique_ptr<GuiFixture> m_gui;
    // Turns false when a dialog opens while an override cursor is set, and stays false until the
    // next init.
    bool m_cursorRestoredAtDialog = true;
};

void TestNewsPage::init()
{
    m_gui = std::make_unique<GuiFixture>();
    // The default answer for the feed. A test that needs another one routes the same path again
    // before it fetches.
    m_gui->server().route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    m_cursorRestoredAtDialog = true;
    // "No" to the start-up offer of an empty rate table, "OK" to the rest.
    DialogHook::install([this](const ShownDialog &dialog) {
        // The hook runs at the moment the dialog appears, so it catches a busy cursor that is
        // restored only afterwards. A check after the fetch could not see that.
        if (QApplication::overrideCursor())
            m_cursorRestoredAtDialog = false;
        return dialog.kind == QLatin1String("Information") ? 7 : 1;
    });
}

void TestNewsPage::cleanup()
{
    // The extractor is set through a static function and so is not tied to the fixture. Without
    // this, the fake from saveArticleOfTheCurrentItem would stay in place for later tests.
    NewsArticleDownload::setDefaultExtractorForTesting({});
    // Destroyed here because init builds the new fixture before its assignment releases the old
    // one; otherwise two would exist for a moment.
    m_gui.reset();
}

void TestNewsPage::showWindow(const QString &feedUrl, const QMap<QString, QString> &extra)
{
    const QString url = feedUrl.isEmpty() ? m_gui->server().baseUrl() + QString::fromLatin1(FeedPath) : feedUrl;
    QMap<QString, QString> settings = extra;
    // Inserted after extra has been copied, so it replaces an entry of the same key.
    settings.insert(QStringLiteral("Serveri/B92"), url);
    m_gui->showWindow(settings);
    // Drops the dialogs of the start-up, so that later checks for no dialog, or for exactly one,
    // count only what the test itself caused.
    DialogHook::clearShown();
    // Bringing the page up shows its current item, which already marks that item as read. Tests
    // that count unread items must allow for it.
    m_gui->showPage(QStringLiteral("TabSheet2"));
}

void TestNewsPage::insertNews(const QString &table, const QString &title, const QDate &date, const QTime &time,
                              const QString &link, const QString &comments)
{
    // The description is built from the title, for example "Opis: Vest" for "Vest". A memo check
    // can therefore tell which item is shown and that it is the summary.
    m_gui->insertNews(table, {title, date, time, QStringLiteral("Opis: ") + title, link, comments});
}

void TestNewsPage::fetch()
{
    // The callers check the result straight after this click without waiting, so they rely on the
    // whole download being finished when the click returns.
    QTest::mouseClick(m_gui->child<QPushButton>("Button1"), Qt::LeftButton);
}

int TestNewsPage::rowOf(const QString &title) const
{
    // With equal titles the first listed row wins, so tests give their rows distinct ones.
    for (int row = 0; row < news()->rowCount(); ++row) {
        if (news()->item(row).title == title)
            return row;
    }
    return -1;
}

void TestNewsPage::moveTo(const QString &title)
{
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    const int row = rowOf(title);
    // Stops before the loops when the title is not listed: with -1 as the target, the Up loop
    // could never reach it from row 0. A failed QVERIFY leaves only this helper; the test is
    // marked as failed but its caller goes on.
    QVERIFY(row >= 0);
    // Down and Up move the current row, as a user reading the list does.
    while (grid->currentIndex().row() < row)
        QTest::keyClick(grid, Qt::Key_Down);
    // At most one of the two loops does any work. Each row on the way becomes current in turn, so
    // going from row 0 to row 3 also shows, and marks as read, rows 1 and 2.
    while (grid->currentIndex().row() > row)
        QTest::keyClick(grid, Qt::Key_Up);
}

QString TestNewsPage::storedDescription(const QString &title)
{
    // A separate connection to the same database shows what is really stored, not what the model
    // holds in memory.
    DatabaseConnection connection(m_gui->database().location());
    SqlStatement select(connection.database(), QStringLiteral("SELECT \"description\" FROM \"b92Vesti\" WHERE \"title\" = :title"));
    select.bind(QStringLiteral(":title"), title).exec();
    // A missing title gives a null string, which compares equal to an empty description.
    return select.next() ? select.value(0).toString() : QString();
}

QStringList TestNewsPage::listedTitles() const
{
    QStringList titles;
    for (int row = 0; row < news()->rowCount(); ++row)
        titles << news()->item(row).title;
    return titles;
}

void TestNewsPage::emptyTablePage()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    QCOMPARE(m_gui->child<QPushButton>("Button1")->text(), QStringLiteral("Preuzmi vesti"));
    QCOMPARE(m_gui->child<QLabel>("Label18")->text(), QStringLiteral("Pročitaj celu vest"));
    QCOMPARE(m_gui->child<QLabel>("Label19")->text(), QStringLiteral("Pročitaj komentare"));
    QCOMPARE(m_gui->child<QLabel>("Label20")->text(), QStringLiteral("Datum izdavanja:"));
    QCOMPARE(m_gui->child<QLabel>("Label21")->text(), QStringLiteral("Vreme izdavanja:"));
    // The three labels are plain QLabels that act as links; the hand cursor and the underline are
    // what tell the user so.
    QCOMPARE(m_gui->child<QLabel>("Label18")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(m_gui->child<QLabel>("Label18")->font().underline());

    // Top to bottom: button panel, grid, splitter, memo, bottom panel.
    auto *panel1 = m_gui->child<QFrame>("Panel1");
    auto *splitter = m_gui->child<QSplitter>("Splitter2");
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    auto *memoView = memo();
    auto *panel2 = m_gui->child<QFrame>("Panel2");
    // Both panels have a fixed height, so only the splitter between them takes up the rest of the
    // page.
    QCOMPARE(panel1->height(), 57);
    QCOMPARE(panel2->height(), 86);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->indexOf(grid), 0);
    QCOMPARE(splitter->indexOf(memoView), 1);
    // QRect::bottom() is the last row of pixels inside the rectangle. A panel at 0 with height 57
    // ends at 56, so a splitter starting at 57 touches it and still passes.
    QVERIFY(panel1->geometry().bottom() < splitter->geometry().top());
    QVERIFY(splitter->geometry().bottom() < panel2->geometry().top());

    QCOMPARE(news()->rowCount(), 0);
    QVERIFY(memoView->toPlainText().isEmpty());
    QVERIFY(m_gui->child<QLabel>("DBText3")->text().isEmpty());
    // Without a current item this label falls back to its caption, whereas DBText3 is simply
    // empty.
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("Vreme izdavanja:"));
    // Nothing to open.
    QTest::mouseClick(m_gui->child<QLabel>("Label18"), Qt::LeftButton);
    QVERIFY(m_gui->openedUrls().isEmpty());
}

void TestNewsPage::fetchShowsNewestFirst()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    fetch();
    QVERIFY(DialogHook::shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
    // Date decides first, then time: the first two items are both from 13 October 2007, and
    // 18:45:10 comes before 09:05:00. The item of 31 May is last.
    QCOMPARE(listedTitles(), (QStringList{Budget, QStringLiteral("Đoković: 'Spreman sam za finale'"),
                                          QStringLiteral("Šabac dobija novi most preko Save"),
                                          QStringLiteral("Čačak: počela berba malina")}));

    // One visible column, the headline, under "Naslov".
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    const int titleColumn = NewsListModel::TitleColumn;
    // Walks over all the model's columns, so a column added later must be hidden in the grid too.
    for (int column = 0; column < news()->columnCount(); ++column)
        QCOMPARE(grid->isColumnHidden(column), column != titleColumn);
    QCOMPARE(news()->headerData(titleColumn, Qt::Horizontal).toString(), QStringLiteral("Naslov"));

    // The page stands on the newest item.
    QCOMPARE(grid->currentIndex().row(), 0);
    // Memo, date and time are all taken from row 0, which shows that the fetch made that row
    // current and not merely selected the list.
    QVERIFY(memo()->toPlainText().startsWith(QStringLiteral("Vlada Srbije usvojila je danas")));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 10, 13)));
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("18:45:10"));

    // From the second row, a fetch of the unchanged feed adds nothing and
    // goes back to the newest item.
    moveTo(QStringLiteral("Šabac dobija novi most preko Save"));
    fetch();
    QVERIFY(DialogHook::shown().isEmpty());
    // Two requests prove that the second click really asked the server again. Without this, four
    // unchanged rows could also mean that nothing had been fetched.
    QCOMPARE(m_gui->server().requests().size(), 2);
    QCOMPARE(news()->rowCount(), 4);
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("18:45:10"));
}

void TestNewsPage::detailsFollowTheCurrentRow()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    fetch();
    // Goes from the newest row down to the last one, and the next move goes up again to row 1, so
    // the details are checked in both directions.
    moveTo(QStringLiteral("Čačak: počela berba malina"));
    QVERIFY(memo()->toPlainText().contains(QStringLiteral("Malinari iz okoline Čačka kažu da je rod")));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 5, 31)));
    // Hours, minutes and seconds keep their leading zeros.
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("07:30:00"));

    moveTo(QStringLiteral("Đoković: 'Spreman sam za finale'"));
    QVERIFY(memo()->toPlainText().startsWith(QStringLiteral("Novak Đoković")));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 10, 13)));
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("09:05:00"));
}

qint64 TestNewsPage::idOf(const QString &title)
{
    DatabaseConnection connection(m_gui->database().location());
    // The title is the search key because the tests know their rows by headline; the database
    // gives out the "Id" that the article store needs.
    SqlStatement select(connection.database(), QStringLiteral("SELECT \"Id\" FROM \"b92Vesti\" WHERE \"title\" = :title"));
    select.bind(QStringLiteral(":title"), title).exec();
    // The value -1 means that no row has the title.
    return select.next() ? select.value(0).toLongLong() : -1;
}

bool TestNewsPage::drawnBold(const QString &title) const
{
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    auto *delegate = qobject_cast<UnreadNewsDelegate *>(grid->itemDelegate());
    QStyleOptionViewItem option;
    // Starts from the grid's own font, so a bold result comes from how this row is prepared for
    // drawing and not from a default font.
    option.font = grid->font();
    // Asks the delegate for the style it would draw with, so no pixels need to be painted or
    // compared.
    delegate->initStyleOption(&option, news()->index(rowOf(title), NewsListModel::TitleColumn));
    return option.font.bold();
}

QString TestNewsPage::tabTitle() const
{
    auto *pages = m_gui->child<QTabWidget>("PageControl1");
    // The tab is found through its page widget, so the check does not depend on the order of the
    // tabs.
    return pages->tabText(pages->indexOf(m_gui->child<QWidget>("TabSheet2")));
}

// The summary is shown, never edited, and nothing it names is fetched.
void TestNewsPage::memoShowsTextAndLoadsNothing()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    const QString base = m_gui->server().baseUrl();
    // Goes to the fixture directly because the helper of this class would put its own "Opis: "
    // text in place of this markup.
    m_gui->insertNews(QStringLiteral("b92Vesti"),
                      {QStringLiteral("Sa slikom"), QDate(2007, 3, 1), QTime(8, 0),
                       QStringLiteral("<p>Tekst <img src=\"%1/slika.png\"><link rel=\"stylesheet\" href=\"%1/stil.css\">"
                                      " <a href=\"http://www.b92.net/info\">dalje</a></p>")
                           .arg(base),
                       QString(), QString()});
    showWindow();
    QVERIFY(memo()->isReadOnly());
    QVERIFY(memo()->toPlainText().contains(QLatin1String("Tekst")));
    // Runs the event loop for a moment, so that a load which was only queued would have time to
    // reach the server and be counted.
    QTest::qWait(50);
    QVERIFY(m_gui->server().requests().isEmpty());
    // Asks for the image the way the document would. The memo must answer with an invalid value
    // itself, and the next check shows that it sent no request either.
    QVERIFY(!memo()->loadResource(QTextDocument::ImageResource, QUrl(base + QStringLiteral("/slika.png"))).isValid());
    QVERIFY(m_gui->server().requests().isEmpty());
    // The ten characters still begin with raw markup, so showing the item did not rewrite the
    // stored description.
    QCOMPARE(storedDescription(QStringLiteral("Sa slikom")).left(10), QStringLiteral("<p>Tekst <"));

    // A link goes to the browser only when it is a web address.
    Q_EMIT memo()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    // Emitting the signal runs the page's handler without having to find and click the link's
    // place in the text. The file address opens nothing; the http one below is passed on exactly
    // once.
    QVERIFY(m_gui->openedUrls().isEmpty());
    Q_EMIT memo()->anchorClicked(QUrl(QStringLiteral("http://www.b92.net/info")));
    QCOMPARE(m_gui->openedUrls(), QList<QUrl>{QUrl(QStringLiteral("http://www.b92.net/info"))});
}

void TestNewsPage::fullTextInTheMemosPlace()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    // The item with a saved text is the newer one, so the page opens on it and the move later goes
    // down to the one without.
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Sa tekstom"), QDate(2007, 3, 2), QTime(8, 0));
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Bez teksta"), QDate(2007, 3, 1), QTime(8, 0));
    {
        DatabaseConnection connection(m_gui->database().location());
        ExtractedArticle article;
        article.title = QStringLiteral("Sa tekstom");
        article.html = QStringLiteral("<p>Ceo sačuvani tekst.</p>");
        article.plainText = QStringLiteral("Ceo sačuvani tekst.");
        // The saved text belongs to the news row through its "Id", so the row must be stored
        // before this call. The block then closes the connection before the window opens.
        NewsArticleStore::save(connection.database(), idOf(QStringLiteral("Sa tekstom")), QStringLiteral("http://b92.net/1"),
                               article, QDateTime::currentDateTime());
    }
    showWindow();
    auto *fullText = m_gui->child<QCheckBox>("cbCeoTekst");
    QCOMPARE(fullText->text(), QStringLiteral("Ceo tekst"));
    QVERIFY(!fullText->isChecked());
    QVERIFY(memo()->toPlainText().contains(QLatin1String("Opis: Sa tekstom")));

    fullText->click();
    QVERIFY(memo()->toPlainText().contains(QStringLiteral("Ceo sačuvani tekst.")));
    // The full text takes the summary's place; it is not added below it.
    QVERIFY(!memo()->toPlainText().contains(QLatin1String("Opis:")));
    // The choice stays while the user moves on.
    moveTo(QStringLiteral("Bez teksta"));
    QVERIFY2(memo()->toPlainText().contains(QStringLiteral("Ceo tekst ove vesti nije sačuvan.")), qPrintable(memo()->toPlainText()));

    // Unticking brings back the summary of the item that is current now, not of the one that was
    // current when the box was ticked.
    fullText->click();
    QVERIFY(memo()->toPlainText().contains(QLatin1String("Opis: Bez teksta")));
}

void TestNewsPage::saveArticleOfTheCurrentItem_data()
{
    QTest::addColumn<QString>("link");    // "%1": the loopback server
    QTest::addColumn<bool>("found");      // whether the page has a main text
    QTest::addColumn<QString>("reason");  // part of the box's second line; empty: saved
    QTest::addColumn<bool>("requested");

    QTest::newRow("saved") << QStringLiteral("%1/clanak/a") << true << QString() << true;
    QTest::newRow("no main text") << QStringLiteral("%1/clanak/a") << false << QStringLiteral("nije pronađen glavni tekst")
                                  << true;
    QTest::newRow("not found") << QStringLiteral("%1/nema") << true << QStringLiteral("HTTP 404") << true;
    // The only row with no request: the foreign host is refused before anything is sent. In "no
    // main text" the page does arrive, and only the extraction fails.
    QTest::newRow("another site") << QStringLiteral("http://example.com/clanak/a") << true
                                  << QStringLiteral("nije na sajtu") << false;
}

void TestNewsPage::saveArticleOfTheCurrentItem()
{
    QFETCH(QString, link);
    QFETCH(bool, found);
    QFETCH(QString, reason);
    QFETCH(bool, requested);
    KURS_REQUIRE_DATABASE(m_gui->database());
    // Has to be set before the button is clicked. The fake replaces the real extraction, so the
    // result depends only on the canned page.
    NewsArticleDownload::setDefaultExtractorForTesting(&FakeArticleExtractor::extract);
    // This is the only article path with a route; "/nema" has none, which is where the expected
    // HTTP 404 comes from.
    m_gui->server().route("/clanak/a", found ? FakeArticleExtractor::page("A", "Ceo tekst vesti A.")
                                             : CannedResponse(200, "text/html", "<html>samo linkovi</html>"));
    // arg() is called only when the link has a place for the server address, since QString warns
    // about an argument with no marker to replace.
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Vest"), QDate(2007, 3, 1), QTime(8, 0),
               link.contains(QLatin1String("%1")) ? link.arg(m_gui->server().baseUrl()) : link);
    showWindow();
    QTest::mouseClick(m_gui->child<QPushButton>("bSacuvajTekst"), Qt::LeftButton);
    QVERIFY(!QApplication::overrideCursor());
    // Compares "was anything requested" with the expectation, so a row fails both when a request
    // is missing and when one should not have been sent.
    QCOMPARE(!m_gui->server().requests().isEmpty(), requested);
    DatabaseConnection connection(m_gui->database().location());
    const std::optional<StoredArticle> saved = NewsArticleStore::find(connection.database(), idOf(QStringLiteral("Vest")));
    if (reason.isEmpty()) {
        // A success opens no box. It is told in the status label, and the page ticks the full text
        // box itself, so the memo shows the new text without a further click.
        QVERIFY(DialogHook::shown().isEmpty());
        QVERIFY(saved);
        QCOMPARE(m_gui->child<QLabel>("lStatusVesti")->text(), QStringLiteral("Ceo tekst je sačuvan."));
        QVERIFY(m_gui->child<QCheckBox>("cbCeoTekst")->isChecked());
        QVERIFY(memo()->toPlainText().contains(QLatin1String("Ceo tekst vesti A.")));
        return;
    }
    QVERIFY(!saved);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().kind, QStringLiteral("Error"));
    const QStringList lines = DialogHook::shown().first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Ceo tekst vesti nije sačuvan."));
    // value(1) gives an empty string when the box has only one line, so the check fails with a
    // message and does not read past the end.
    QVERIFY2(lines.value(1).contains(reason), qPrintable(lines.value(1)));
    // The memo says why when the user looks for the text.
    m_gui->child<QCheckBox>("cbCeoTekst")->click();
    QVERIFY(memo()->toPlainText().contains(reason));
}

void TestNewsPage::unreadItemsAndTheTabTitle()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Treća"), QDate(2007, 3, 3), QTime(8, 0));
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Druga"), QDate(2007, 3, 2), QTime(8, 0));
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Prva"), QDate(2007, 3, 1), QTime(8, 0));
    // Calls the fixture and not the helper of this class, because the helper would switch to the
    // page at once and mark the newest item as read before the first count.
    m_gui->showWindow({{QStringLiteral("Serveri/B92"), m_gui->server().baseUrl() + QString::fromLatin1(FeedPath)}});
    // The page is not on screen yet: nothing has been shown.
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92 (3)"));
    m_gui->showPage(QStringLiteral("TabSheet2"));
    // Showing the page puts "Treća" on display, so three unread items become two.
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92 (2)"));
    QVERIFY(!drawnBold(QStringLiteral("Treća")));
    QVERIFY(drawnBold(QStringLiteral("Druga")));
    QVERIFY(drawnBold(QStringLiteral("Prva")));

    moveTo(QStringLiteral("Druga"));
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92 (1)"));
    QVERIFY(!drawnBold(QStringLiteral("Druga")));
    // Going back to a read item counts nothing twice.
    moveTo(QStringLiteral("Treća"));
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92 (1)"));
    {
        // Kept in the database.
        DatabaseConnection connection(m_gui->database().location());
        // "Treća" and "Druga" were shown, which leaves "Prva" as the one unread row.
        QCOMPARE(NewsReadMarks::unreadCount(connection.database()), 1);
    }

    auto *markAll = m_gui->child<QPushButton>("bSveProcitano");
    QCOMPARE(markAll->text(), QStringLiteral("Označi sve kao pročitano"));
    QTest::mouseClick(markAll, Qt::LeftButton);
    // With nothing unread the number and its brackets disappear; the title does not read "(0)".
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92"));
    QVERIFY(!drawnBold(QStringLiteral("Prva")));

    // A fetch's new items are new again.
    fetch();
    // The feed adds four items, and the fetch moves to the newest of them. That one is shown and
    // so counts as read, which leaves three.
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92 (3)"));
    QVERIFY(drawnBold(QStringLiteral("Šabac dobija novi most preko Save")));
    QVERIFY(!drawnBold(Budget));
}

void TestNewsPage::links_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("article");  // the address Label18 hands on; empty: none
    QTest::addColumn<QString>("comments"); // the address Label19 hands on

    // The first two titles come from the saved feed; the last two are rows that links() stores
    // itself.
    QTest::newRow("article and comments") << Budget
                                          << "http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=10&dd=13&nav_id=268001"
                                          << "http://www.b92.net/info/komentari.php?nav_id=268001";
    QTest::newRow("no comments") << "Čačak: počela berba malina"
                                 << "http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=05&dd=31&nav_id=249120"
                                 << "";
    // Both stored links have schemes other than http and https, so neither label may open
    // anything, although neither link is empty.
    QTest::newRow("not web addresses") << "Opasne veze" << "" << "";
    // The part after "#" must reach the browser unchanged.
    QTest::newRow("secure address") << "Sigurna veza" << "https://www.b92.net/vest/1" << "https://www.b92.net/vest/1#komentari";
}

void TestNewsPage::links()
{
    QFETCH(QString, title);
    QFETCH(QString, article);
    QFETCH(QString, comments);
    KURS_REQUIRE_DATABASE(m_gui->database());
    // Dated January 2007, before the feed's items, so these two rows end up at the bottom and
    // moveTo walks down to them.
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Opasne veze"), QDate(2007, 1, 1), QTime(1, 0),
               QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"));
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Sigurna veza"), QDate(2007, 1, 2), QTime(1, 0),
               QStringLiteral("https://www.b92.net/vest/1"), QStringLiteral("https://www.b92.net/vest/1#komentari"));
    showWindow();
    fetch();
    moveTo(title);

    QTest::mouseClick(m_gui->child<QLabel>("Label18"), Qt::LeftButton);
    QCOMPARE(m_gui->openedUrls(), article.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(article)});
    // The opened addresses pile up in the fixture. Clearing them lets the second check see only
    // what Label19 opened.
    m_gui->clearOpenedUrls();
    QTest::mouseClick(m_gui->child<QLabel>("Label19"), Qt::LeftButton);
    QCOMPARE(m_gui->openedUrls(), comments.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(comments)});
}

void TestNewsPage::failureSaysWhatFailedAndKeepsTheRows_data()
{
    QTest::addColumn<int>("status"); // 0: nothing listens; -1: no answer ever
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine"); // "%1": the server's name

    QTest::newRow("refused connection") << 0 << QByteArray() << FetchFailed << "Server %1 je odbio vezu.";
    QTest::newRow("HTTP error") << 503 << QByteArray("Zauzet") << FetchFailed
                                << "Server %1 je odgovorio greškom HTTP 503.";
    QTest::newRow("time-out") << -1 << QByteArray() << FetchFailed << "Server %1 nije odgovorio na vreme.";
    // An answer that is no feed is no Internet trouble.
    QTest::newRow("not a feed") << 200 << QByteArray("<html><body>Vesti<br></body></html>")
                                << "Ne mogu da pročitam vesti."
                                << "Server %1: odgovor nije ispravna RSS datoteka. Dokument vesti nije ispravan XML";
}

void TestNewsPage::failureSaysWhatFailedAndKeepsTheRows()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    KURS_REQUIRE_DATABASE(m_gui->database());
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Stara vest"), QDate(2007, 3, 1), QTime(8, 0));
    // The address for status 0, where the connection is refused; every other row replaces it with
    // the loopback server's.
    QString feed = LoopbackServer::refusedUrl() + QString::fromLatin1(FeedPath);
    if (status != 0) {
        CannedResponse answer = SavedAnswers::feed(body);
        // For the time-out row, -1 becomes the ordinary status 200 and the silent flag below keeps
        // the answer back. 503 and 200 pass through unchanged.
        answer.status = qMax(status, 200);
        answer.silent = status < 0;
        m_gui->server().route(FeedPath, answer);
        feed = m_gui->server().baseUrl() + QString::fromLatin1(FeedPath);
    }
    // A small limit, so that the silent server runs into the time-out without holding up the test
    // for long.
    showWindow(feed, {{QStringLiteral("Mreza/Timeout"), QStringLiteral("1")}});
    // Shows that the old row is listed before the fetch, so the same check at the end proves that
    // it survived the failure.
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Stara vest")});
    // Must come before the fetch. It keeps the expected warning out of the log and also makes the
    // test fail if no such warning is written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Vesti B92 nisu preuzete: ")));
    fetch();

    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("Error"));
    QCOMPARE(shown.first().buttons, 4); // OK
    // One line says what failed and one names the server and the cause. The second is compared
    // only by its beginning, so further detail may follow, as after the XML message.
    const QStringList lines = shown.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), firstLine);
    // The server by its name, never the feed's whole address.
    QVERIFY2(lines.at(1).startsWith(secondLine.arg(QUrl(feed).authority())), qPrintable(lines.at(1)));
    QVERIFY2(!lines.at(1).contains(QString::fromLatin1(FeedPath)), qPrintable(lines.at(1)));
    // The busy cursor must be gone already when the box opens, not only after the user has closed
    // it; the next line checks the state afterwards.
    QVERIFY(m_cursorRestoredAtDialog);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Stara vest")});
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("08:00:00"));
}

void TestNewsPage::itemsStoredBeforeAFailureAreListed()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    // Replaces the default feed. The first two items are sound; the third has an element inside
    // its description, which is refused. Items are stored as they are read, so two are already in
    // the table when the error comes.
    m_gui->server().route(FeedPath, SavedAnswers::feed("<?xml version=\"1.0\"?><rss><channel><title>B92</title>"
                                           "<item><title>Prva</title><pubDate>Tue, 05 Jun 2007 14:30:00 +0200</pubDate></item>"
                                           "<item><title>Druga</title><pubDate>Wed, 06 Jun 2007 09:00:00 +0200</pubDate></item>"
                                           "<item><title>Treća</title><description>a <b>b</b></description></item>"
                                           "</channel></rss>"));
    showWindow();
    fetch();
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().text,
             QStringLiteral("Ne mogu da pročitam vesti.\nServer %1: odgovor nije ispravna RSS datoteka. "
                            "Element „description“ u vesti br. 3 ne sadrži samo tekst.")
                 .arg(QUrl(m_gui->server().baseUrl()).authority()));
    QVERIFY(!QApplication::overrideCursor());
    // The list is read again in spite of the error, with the item of 6 June before the one of 5
    // June.
    QCOMPARE(listedTitles(), (QStringList{QStringLiteral("Druga"), QStringLiteral("Prva")}));
}

void TestNewsPage::secondNewsViewIsOpenedAtStart()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    insertNews(QStringLiteral("rtsVesti"), QStringLiteral("RTS vest"), QDate(2007, 2, 2), QTime(12, 0));
    // One day older than the other row, so a label that followed the wrong view would show
    // 12:00:00 and a different date.
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("B92 vest"), QDate(2007, 2, 1), QTime(10, 15, 30));
    showWindow();
    QCOMPARE(m_gui->data().adsRTSVesti()->rowCount(), 1);
    QCOMPARE(m_gui->data().adsRTSVesti()->record(0).value(QStringLiteral("title")).toString(), QStringLiteral("RTS vest"));
    // lVreme always shows the B92 item, whichever view moved.
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("10:15:30"));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 2, 1)));
}

// Typing in "Traži u vestima" lists, after a pause, the items that hold
// every word, in either script; the memo marks the words; an emptied box
// lists everything again.
void TestNewsPage::searchFiltersTheList()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    const QString bank = QStringLiteral("Narodna banka snizila kamatu");
    const QString cyrillicBank = QStringLiteral("Народна банка о курсу");
    const QString weather = QStringLiteral("Sunčano u Nišu");
    insertNews(QStringLiteral("b92Vesti"), bank, QDate(2026, 12, 10), QTime(8, 0));
    insertNews(QStringLiteral("b92Vesti"), cyrillicBank, QDate(2026, 12, 11), QTime(8, 0));
    insertNews(QStringLiteral("b92Vesti"), weather, QDate(2026, 12, 12), QTime(8, 0));
    showWindow();
    // The rows were stored with rising dates, so the list is the reverse of that order.
    const QStringList all{weather, cyrillicBank, bank};
    QCOMPARE(listedTitles(), all);

    auto *box = m_gui->child<QLineEdit>("edtTrazi");
    QCOMPARE(box->placeholderText(), QStringLiteral("Traži u vestima"));
    // Latin capitals have to find both "banka" and the Cyrillic "банка", so neither letter case
    // nor script may matter.
    QTest::keyClicks(box, QStringLiteral("BANKA"));
    // Nothing happens at every key, only after the pause.
    QCOMPARE(listedTitles(), all);
    // Keeps checking while the event loop runs, because the search starts only when the pause
    // after the last key is over.
    QTRY_COMPARE(listedTitles(), (QStringList{cyrillicBank, bank}));
    QVERIFY(!QApplication::overrideCursor());

    // The memo shows the newest found item with the word marked.
    auto *memo = m_gui->child<QTextEdit>("DBMemo1");
    // The weather item was current before the search; now the newest match, the one of 11
    // December, has taken its place.
    QCOMPARE(memo->toPlainText(), QStringLiteral("Opis: ") + cyrillicBank);
    const QColor marked(255, 255, 0);
    const QTextCursor word = memo->document()->find(QStringLiteral("банка"));
    // A null cursor means that the word is not in the text at all, which must be ruled out before
    // its format says anything.
    QVERIFY(!word.isNull());
    QCOMPARE(word.charFormat().background().color(), marked);
    const QTextCursor other = memo->document()->find(QStringLiteral("курсу"));
    QVERIFY(other.charFormat().background().color() != marked);

    // "nisu" does not match "Nišu" as long as diacritics count, so the list becomes empty.
    box->setText(QStringLiteral("nisu"));
    QTRY_COMPARE(listedTitles(), QStringList{});
    m_gui->child<QCheckBox>("cbBezKvacicaVesti")->setChecked(true);
    // Checked without waiting: ticking the box searches again at once, unlike typing. With
    // diacritics ignored, "š" matches "s".
    QCOMPARE(listedTitles(), QStringList{weather});

    box->clear();
    // Emptying the box also takes effect without the pause.
    QCOMPARE(listedTitles(), all);
    // The same yellow as above, in the form in which the document writes it to HTML.
    QVERIFY(!memo->toHtml().contains(QStringLiteral("#ffff00")));
}

// A fetch while a search stands lists the new items that match it.
void TestNewsPage::searchKeepsToAFetch()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    auto *box = m_gui->child<QLineEdit>("edtTrazi");
    box->setText(QStringLiteral("budžet"));
    // The list is empty both before and after this search, so its rows cannot show whether the
    // pause is over. The search text in the data module can.
    QTRY_VERIFY(m_gui->data().newsSearchText() == QStringLiteral("budžet"));
    QCOMPARE(listedTitles(), QStringList{});
    fetch();
    QVERIFY(DialogHook::shown().isEmpty());
    // All four items are stored but one is listed: "budžeta" in the headline matches the beginning
    // typed here.
    QCOMPARE(listedTitles(), QStringList{Budget});
    box->clear();
    // Shows that the fetch stored the three other items too and that the search had only kept them
    // from view.
    QCOMPARE(news()->rowCount(), 4);
}

void TestNewsPage::longListIsReadAsTheGridScrolls_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("ignoreDiacritics");
    QTest::newRow("whole table") << QString() << false;
    QTest::newRow("common word") << QStringLiteral("narodna") << false;
    // The stored titles are in Latin script, so this row also goes through the conversion between
    // scripts and letter cases.
    QTest::newRow("common word, Cyrillic, bez kvačica") << QStringLiteral("НАРОДНА") << true;
}

// A list longer than a screen shows its first rows at once and the rest
// when the grid scrolls past them: in the end the whole search's items in
// its order, each once, with the current row, the memo and the read marks
// as on a short list.
void TestNewsPage::longListIsReadAsTheGridScrolls()
{
    QFETCH(QString, query);
    QFETCH(bool, ignoreDiacritics);
    KURS_REQUIRE_DATABASE(m_gui->database());
    // The same choice as the checkbox makes below, so that the direct search and the page work by
    // the same rule.
    const SerbianText::Diacritics diacritics =
        ignoreDiacritics ? SerbianText::Diacritics::Ignore : SerbianText::Diacritics::Keep;
    {
        // Every other item holds the word; several share a date and a time,
        // so "Id" orders them.
        DatabaseConnection connection(m_gui->database().location());
        // Three screens of rows, of which the even ones carry the word, so a search still finds
        // one and a half screens. Dates advance every third row: k = 3, 4 and 5 fall on 2 January
        // at 9:03, 9:00 and 9:01, so the expected order is not the order of storing.
        for (int k = 1; k <= 3 * NewsListModel::FirstScreen; ++k) {
            const QString title = QStringLiteral("Vest %1").arg(k) + (k % 2 == 0 ? QStringLiteral(" Narodna") : QString());
            SampleRows::insertNews(connection.database(), QStringLiteral("b92Vesti"),
                                   {title, QDate(2026, 1, 1).addDays(k / 3), QTime(9, k % 4),
                                    QStringLiteral("Opis: ") + title, QString(), QString()});
        }
    }
    showWindow();
    if (ignoreDiacritics)
        m_gui->child<QCheckBox>("cbBezKvacicaVesti")->setChecked(true);
    m_gui->child<QLineEdit>("edtTrazi")->setText(query);
    // Waits for both the text and the open view, since the rows can be compared only when the new
    // result has been opened.
    QTRY_VERIFY(m_gui->data().newsSearchText() == query && m_gui->data().newsViewOpen());

    QStringList whole;
    {
        DatabaseConnection connection(m_gui->database().location());
        // The expected result comes straight from the search, without the model, and returning
        // true lets it run through all matches. It is collected before the newer item is stored
        // further down.
        NewsSearch::forEachMatch(connection.database(), connection.backend(), query, diacritics,
                                 [&whole](const StoredNewsItem &item) {
                                     whole << item.title;
                                     return true;
                                 });
    }
    // Guards the test itself: a result that fits on the first screen would never make the grid
    // read on.
    QVERIFY(whole.size() > NewsListModel::FirstScreen);

    // Before any scrolling: the search's first items, not all of them.
    const QStringList first = listedTitles();
    QVERIFY(first.size() >= 10 && first.size() < whole.size());
    // The part read so far has to be the exact beginning of the result, with no gap and no other
    // order.
    QCOMPARE(first, whole.mid(0, first.size()));
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    QCOMPARE(grid->currentIndex().row(), 0);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Opis: ") + whole.at(0));

    // Moving on the first screen shows the item and marks it read.
    const QString fourth = whole.at(3);
    const int unread = m_gui->window().findChild<NewsPage *>()->unreadCount();
    moveTo(fourth);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Opis: ") + fourth);
    QVERIFY(!drawnBold(fourth));
    QVERIFY(drawnBold(whole.at(4)));
    // Row 0 was already read when the count was taken. Moving to row 3 shows rows 1, 2 and 3,
    // hence three fewer.
    QCOMPARE(m_gui->window().findChild<NewsPage *>()->unreadCount(), unread - 3);

    {
        // A newer matching item stored meanwhile, as another installation
        // stores one, is not slipped in among the listed rows.
        DatabaseConnection connection(m_gui->database().location());
        // Its date is later than all the others and its title holds the word, so in each data row
        // it would belong at the very top if the list were read afresh.
        SampleRows::insertNews(connection.database(), QStringLiteral("b92Vesti"),
                               {QStringLiteral("Najnovija Narodna"), QDate(2027, 1, 1), QTime(9, 0),
                                QStringLiteral("Opis"), QString(), QString()});
        // Brings the search index up to date with the new row, so that its absence from the list
        // is not merely due to the index lagging behind.
        NewsSearchIndex::catchUp(connection.database(), connection.backend());
    }

    // Scrolled to the end: the whole result, and the user is where he was.
    QScrollBar *bar = grid->verticalScrollBar();
    // Limited to five rounds, so a list that stops growing ends in a failed comparison and not in
    // an endless loop.
    for (int k = 0; k < 5 && listedTitles().size() < whole.size(); ++k) {
        // Each batch of new rows makes the range of the bar longer, so the maximum is asked for
        // again in every round after the events have been handled.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    // Equal to the list collected earlier, which shows that nothing was skipped or repeated and
    // that the newer item was left out.
    QCOMPARE(listedTitles(), whole);
    QVERIFY(!news()->canFetchMore(QModelIndex()));
    QCOMPARE(grid->currentIndex().row(), 3);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Opis: ") + fourth);
    // Reading a row into the list does not mark it as read; only showing it as the current item
    // does.
    QVERIFY(drawnBold(whole.last()));
    QVERIFY(DialogHook::shown().isEmpty());
    QVERIFY(!QApplication::overrideCursor());

    // The last row, read with the rest, is shown like any other.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().row(), whole.size() - 1);
    QCOMPARE(memo()->toPlainText(), QStringLiteral("Opis: ") + whole.last());

    QTest::mouseClick(m_gui->child<QPushButton>("bSveProcitano"), Qt::LeftButton);
    QCOMPARE(tabTitle(), QStringLiteral("Vesti B92"));
    // The last row was shown a moment ago, so the one before it is checked: it was never current,
    // and only the button can have marked it.
    QVERIFY(!drawnBold(whole.at(whole.size() - 2)));
}

// The class is declared in this source file, so its generated meta-object code has to be included
// after it, at the end.
QTEST_MAIN(TestNewsPage)
#include "tst_newspage.moc"
