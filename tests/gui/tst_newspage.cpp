#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "NewsPage.h"
#include "storage/SqlStatement.h"
#include "TestData.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include "DisplayFormat.h"

#include "SavedAnswers.h"

#include <QtTest>

#include <memory>

namespace {
using SavedAnswers::FeedPath;
const QString FetchFailed = QStringLiteral("Došlo je do greške, proverite vašu vezu sa Internetom.");
const QString Budget = QStringLiteral("Vlada usvojila predlog budžeta za 2008. godinu");

} // namespace

class TestNewsPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyTablePage();
    void fetchShowsNewestFirst();
    void detailsFollowTheCurrentRow();
    void memoChangeIsWrittenWhenTheRowChanges();
    void memoThatCannotBeWrittenIsNotKept();
    void links_data();
    void links();
    void failureSaysWhatFailedAndKeepsTheRows_data();
    void failureSaysWhatFailedAndKeepsTheRows();
    void itemsStoredBeforeAFailureAreListed();
    void secondNewsViewIsOpenedAtStart();
    void searchFiltersTheList();
    void searchKeepsToAFetch();

private:
    void showWindow(const QString &feedUrl = QString(), const QMap<QString, QString> &extra = {});
    void insertNews(const QString &table, const QString &title, const QDate &date, const QTime &time,
                    const QString &link = QString(), const QString &comments = QString());
    void fetch();
    void moveTo(const QString &title);
    int rowOf(const QString &title) const;
    QString storedDescription(const QString &title);
    void refuseNewsChanges();
    QStringList listedTitles() const;
    QSqlQueryModel *news() const { return m_gui->data().adsB92Vesti(); }

    std::unique_ptr<GuiFixture> m_gui;
    bool m_cursorRestoredAtDialog = true;
};

void TestNewsPage::init()
{
    m_gui = std::make_unique<GuiFixture>();
    m_gui->server().route(FeedPath, SavedAnswers::feed(TestData::read(QStringLiteral("news/b92-vesti.xml"))));
    m_cursorRestoredAtDialog = true;
    // "No" to the start-up offer of an empty rate table, "OK" to the rest.
    DialogHook::install([this](const ShownDialog &dialog) {
        if (QApplication::overrideCursor())
            m_cursorRestoredAtDialog = false;
        return dialog.kind == QLatin1String("Information") ? 7 : 1;
    });
}

void TestNewsPage::cleanup()
{
    m_gui.reset();
}

void TestNewsPage::showWindow(const QString &feedUrl, const QMap<QString, QString> &extra)
{
    const QString url = feedUrl.isEmpty() ? m_gui->server().baseUrl() + QString::fromLatin1(FeedPath) : feedUrl;
    QMap<QString, QString> settings = extra;
    settings.insert(QStringLiteral("Serveri/B92"), url);
    m_gui->showWindow(settings);
    DialogHook::clearShown();
    m_gui->showPage(QStringLiteral("TabSheet2"));
}

void TestNewsPage::insertNews(const QString &table, const QString &title, const QDate &date, const QTime &time,
                              const QString &link, const QString &comments)
{
    m_gui->insertNews(table, {title, date, time, QStringLiteral("Opis: ") + title, link, comments});
}

void TestNewsPage::fetch()
{
    QTest::mouseClick(m_gui->child<QPushButton>("Button1"), Qt::LeftButton);
}

int TestNewsPage::rowOf(const QString &title) const
{
    for (int row = 0; row < news()->rowCount(); ++row) {
        if (news()->record(row).value(QStringLiteral("title")).toString() == title)
            return row;
    }
    return -1;
}

void TestNewsPage::moveTo(const QString &title)
{
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    const int row = rowOf(title);
    QVERIFY(row >= 0);
    // Down and Up move the current row, as a user reading the list does.
    while (grid->currentIndex().row() < row)
        QTest::keyClick(grid, Qt::Key_Down);
    while (grid->currentIndex().row() > row)
        QTest::keyClick(grid, Qt::Key_Up);
}

QString TestNewsPage::storedDescription(const QString &title)
{
    DatabaseConnection connection(m_gui->database().location());
    SqlStatement select(connection.database(), QStringLiteral("SELECT \"description\" FROM \"b92Vesti\" WHERE \"title\" = :title"));
    select.bind(QStringLiteral(":title"), title).exec();
    return select.next() ? select.value(0).toString() : QString();
}

QStringList TestNewsPage::listedTitles() const
{
    QStringList titles;
    for (int row = 0; row < news()->rowCount(); ++row)
        titles << news()->record(row).value(QStringLiteral("title")).toString();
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
    QCOMPARE(m_gui->child<QLabel>("Label18")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(m_gui->child<QLabel>("Label18")->font().underline());

    // Top to bottom: button panel, grid, splitter, memo, bottom panel.
    auto *panel1 = m_gui->child<QFrame>("Panel1");
    auto *splitter = m_gui->child<QSplitter>("Splitter2");
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    auto *memo = m_gui->child<QPlainTextEdit>("DBMemo1");
    auto *panel2 = m_gui->child<QFrame>("Panel2");
    QCOMPARE(panel1->height(), 57);
    QCOMPARE(panel2->height(), 86);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->indexOf(grid), 0);
    QCOMPARE(splitter->indexOf(memo), 1);
    QVERIFY(panel1->geometry().bottom() < splitter->geometry().top());
    QVERIFY(splitter->geometry().bottom() < panel2->geometry().top());

    QCOMPARE(news()->rowCount(), 0);
    QVERIFY(memo->toPlainText().isEmpty());
    QVERIFY(m_gui->child<QLabel>("DBText3")->text().isEmpty());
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
    QCOMPARE(listedTitles(), (QStringList{Budget, QStringLiteral("Đoković: 'Spreman sam za finale'"),
                                          QStringLiteral("Šabac dobija novi most preko Save"),
                                          QStringLiteral("Čačak: počela berba malina")}));

    // One visible column, the headline, under "Naslov".
    auto *grid = m_gui->child<QTableView>("DBGrid2");
    const int titleColumn = news()->record().indexOf(QStringLiteral("title"));
    for (int column = 0; column < news()->columnCount(); ++column)
        QCOMPARE(grid->isColumnHidden(column), column != titleColumn);
    QCOMPARE(news()->headerData(titleColumn, Qt::Horizontal).toString(), QStringLiteral("Naslov"));

    // The page stands on the newest item.
    QCOMPARE(grid->currentIndex().row(), 0);
    QVERIFY(m_gui->child<QPlainTextEdit>("DBMemo1")->toPlainText().startsWith(QStringLiteral("Vlada Srbije usvojila je danas")));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 10, 13)));
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("18:45:10"));

    // From the second row, a fetch of the unchanged feed adds nothing and
    // goes back to the newest item.
    moveTo(QStringLiteral("Šabac dobija novi most preko Save"));
    fetch();
    QVERIFY(DialogHook::shown().isEmpty());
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
    moveTo(QStringLiteral("Čačak: počela berba malina"));
    QCOMPARE(m_gui->child<QPlainTextEdit>("DBMemo1")->toPlainText(),
             QStringLiteral("<p>Malinari iz okoline Čačka kažu da je rod <b>bolji</b> nego prošle godine.</p>"));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 5, 31)));
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("07:30:00"));

    moveTo(QStringLiteral("Đoković: 'Spreman sam za finale'"));
    QVERIFY(m_gui->child<QPlainTextEdit>("DBMemo1")->toPlainText().startsWith(QStringLiteral("Novak Đoković")));
    QCOMPARE(m_gui->child<QLabel>("DBText3")->text(), GuiFixture::shortDate(QDate(2007, 10, 13)));
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("09:05:00"));
}

void TestNewsPage::memoChangeIsWrittenWhenTheRowChanges()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    fetch();
    auto *memo = m_gui->child<QPlainTextEdit>("DBMemo1");
    QVERIFY(!memo->isReadOnly());
    const QString original = memo->toPlainText();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" Moja beleska."));
    // Not written while the row stays current.
    QCOMPARE(storedDescription(Budget), original);

    moveTo(QStringLiteral("Šabac dobija novi most preko Save"));
    QCOMPARE(storedDescription(Budget), original + QStringLiteral(" Moja beleska."));
    moveTo(Budget);
    QCOMPARE(memo->toPlainText(), original + QStringLiteral(" Moja beleska."));

    // A change pending when the feed is fetched again is written, not lost.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" Jos."));
    fetch();
    QCOMPARE(storedDescription(Budget), original + QStringLiteral(" Moja beleska. Jos."));
    QCOMPARE(memo->toPlainText(), original + QStringLiteral(" Moja beleska. Jos."));
    // Other rows are untouched.
    QCOMPARE(storedDescription(QStringLiteral("Šabac dobija novi most preko Save")),
             QStringLiteral("Izgradnja mosta kod Šapca počinje na proleće, najavili su iz gradske uprave."));
}

// From now on the database refuses every change of a stored B92 item, as
// it would for a table made read-only.
void TestNewsPage::refuseNewsChanges()
{
    DatabaseConnection connection(m_gui->database().location());
    const QSqlDatabase db = connection.database();
    if (connection.backend() == DatabaseBackend::Postgres) {
        SqlStatement::execute(db, QStringLiteral("CREATE OR REPLACE FUNCTION \"samo_citanje\"() RETURNS trigger"
                                                 " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'samo za citanje'; END $$"));
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"samo_citanje\" BEFORE UPDATE ON \"b92Vesti\""
                                                 " FOR EACH ROW EXECUTE FUNCTION \"samo_citanje\"()"));
    } else {
        SqlStatement::execute(db, QStringLiteral("CREATE TRIGGER \"samo_citanje\" BEFORE UPDATE ON \"b92Vesti\""
                                                 " BEGIN SELECT RAISE(ABORT, 'samo za citanje'); END"));
    }
}

// A summary the database refuses: the user is told, the row change goes on,
// and the page does not show the text as if it had been kept.
void TestNewsPage::memoThatCannotBeWrittenIsNotKept()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    fetch();
    refuseNewsChanges();
    auto *memo = m_gui->child<QPlainTextEdit>("DBMemo1");
    const QString original = memo->toPlainText();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral(" Moja beleska."));
    DialogHook::clearShown();

    moveTo(QStringLiteral("Šabac dobija novi most preko Save"));
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("Critical"));
    QVERIFY2(shown.first().text.contains(QStringLiteral("samo za citanje")), qPrintable(shown.first().text));
    QCOMPARE(m_gui->child<QTableView>("DBGrid2")->currentIndex().row(), rowOf(QStringLiteral("Šabac dobija novi most preko Save")));
    QVERIFY(memo->toPlainText().startsWith(QStringLiteral("Izgradnja mosta")));

    QCOMPARE(storedDescription(Budget), original);
    moveTo(Budget);
    QCOMPARE(memo->toPlainText(), original);
    // Nothing more is pending: leaving the row again asks nothing.
    moveTo(QStringLiteral("Šabac dobija novi most preko Save"));
    QCOMPARE(DialogHook::shown().size(), 1);
}

void TestNewsPage::links_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("article");  // the address Label18 hands on; empty: none
    QTest::addColumn<QString>("comments"); // the address Label19 hands on

    QTest::newRow("article and comments") << Budget
                                          << "http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=10&dd=13&nav_id=268001"
                                          << "http://www.b92.net/info/komentari.php?nav_id=268001";
    QTest::newRow("no comments") << "Čačak: počela berba malina"
                                 << "http://www.b92.net/info/vesti/index.php?yyyy=2007&mm=05&dd=31&nav_id=249120"
                                 << "";
    QTest::newRow("not web addresses") << "Opasne veze" << "" << "";
    QTest::newRow("secure address") << "Sigurna veza" << "https://www.b92.net/vest/1" << "https://www.b92.net/vest/1#komentari";
}

void TestNewsPage::links()
{
    QFETCH(QString, title);
    QFETCH(QString, article);
    QFETCH(QString, comments);
    KURS_REQUIRE_DATABASE(m_gui->database());
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Opasne veze"), QDate(2007, 1, 1), QTime(1, 0),
               QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"));
    insertNews(QStringLiteral("b92Vesti"), QStringLiteral("Sigurna veza"), QDate(2007, 1, 2), QTime(1, 0),
               QStringLiteral("https://www.b92.net/vest/1"), QStringLiteral("https://www.b92.net/vest/1#komentari"));
    showWindow();
    fetch();
    moveTo(title);

    QTest::mouseClick(m_gui->child<QLabel>("Label18"), Qt::LeftButton);
    QCOMPARE(m_gui->openedUrls(), article.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(article)});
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
    QString feed = LoopbackServer::refusedUrl() + QString::fromLatin1(FeedPath);
    if (status != 0) {
        CannedResponse answer = SavedAnswers::feed(body);
        answer.status = qMax(status, 200);
        answer.silent = status < 0;
        m_gui->server().route(FeedPath, answer);
        feed = m_gui->server().baseUrl() + QString::fromLatin1(FeedPath);
    }
    showWindow(feed, {{QStringLiteral("Mreza/Timeout"), QStringLiteral("1")}});
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Stara vest")});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Vesti B92 nisu preuzete: ")));
    fetch();

    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("Error"));
    QCOMPARE(shown.first().buttons, 4); // OK
    const QStringList lines = shown.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), firstLine);
    // The server by its name, never the feed's whole address.
    QVERIFY2(lines.at(1).startsWith(secondLine.arg(QUrl(feed).authority())), qPrintable(lines.at(1)));
    QVERIFY2(!lines.at(1).contains(QString::fromLatin1(FeedPath)), qPrintable(lines.at(1)));
    QVERIFY(m_cursorRestoredAtDialog);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(listedTitles(), QStringList{QStringLiteral("Stara vest")});
    QCOMPARE(m_gui->child<QLabel>("lVreme")->text(), QStringLiteral("08:00:00"));
}

void TestNewsPage::itemsStoredBeforeAFailureAreListed()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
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
    QCOMPARE(listedTitles(), (QStringList{QStringLiteral("Druga"), QStringLiteral("Prva")}));
}

void TestNewsPage::secondNewsViewIsOpenedAtStart()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    insertNews(QStringLiteral("rtsVesti"), QStringLiteral("RTS vest"), QDate(2007, 2, 2), QTime(12, 0));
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
    const QStringList all{weather, cyrillicBank, bank};
    QCOMPARE(listedTitles(), all);

    auto *box = m_gui->child<QLineEdit>("edtTrazi");
    QCOMPARE(box->placeholderText(), QStringLiteral("Traži u vestima"));
    QTest::keyClicks(box, QStringLiteral("BANKA"));
    // Nothing happens at every key, only after the pause.
    QCOMPARE(listedTitles(), all);
    QTRY_COMPARE(listedTitles(), (QStringList{cyrillicBank, bank}));
    QVERIFY(!QApplication::overrideCursor());

    // The memo shows the newest found item with the word marked.
    auto *memo = m_gui->child<QPlainTextEdit>("DBMemo1");
    QCOMPARE(memo->toPlainText(), QStringLiteral("Opis: ") + cyrillicBank);
    QCOMPARE(memo->extraSelections().size(), 1);
    QCOMPARE(memo->extraSelections().first().cursor.selectedText(), QStringLiteral("банка"));

    box->setText(QStringLiteral("nisu"));
    QTRY_COMPARE(listedTitles(), QStringList{});
    m_gui->child<QCheckBox>("cbBezKvacicaVesti")->setChecked(true);
    QCOMPARE(listedTitles(), QStringList{weather});

    box->clear();
    QCOMPARE(listedTitles(), all);
    QVERIFY(m_gui->child<QPlainTextEdit>("DBMemo1")->extraSelections().isEmpty());
}

// A fetch while a search stands lists the new items that match it.
void TestNewsPage::searchKeepsToAFetch()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    auto *box = m_gui->child<QLineEdit>("edtTrazi");
    box->setText(QStringLiteral("budžet"));
    QTRY_VERIFY(m_gui->data().newsSearchText() == QStringLiteral("budžet"));
    QCOMPARE(listedTitles(), QStringList{});
    fetch();
    QVERIFY(DialogHook::shown().isEmpty());
    QCOMPARE(listedTitles(), QStringList{Budget});
    box->clear();
    QCOMPARE(news()->rowCount(), 4);
}

QTEST_MAIN(TestNewsPage)
#include "tst_newspage.moc"
