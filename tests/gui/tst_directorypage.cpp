/*
 * Tests the directory page of the main window by real clicks, against a database and a local
 * server that hands out saved or altered answers. A test stores its rows and sets its routes,
 * opens the window with showWindow(), fills the boxes and presses a button. It then reads back the
 * grid, the status line, the dialogs shown, the recorded requests or the stored rows. A web search
 * runs to its end inside the click on Button2, so what happens meanwhile is watched by timers
 * started before that click.
 */
#include "Application.h"
#include "DataModule.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "NewsListModel.h"
#include "SavedAnswers.h"
#include "directory/DirectoryModel.h"
#include "DirectoryPage.h"
#include "directory/DirectoryStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using Rows = SampleRows::DirectoryRows;

// Tests route these two addresses anew to make one page of the walk slow or failing. The query
// holds the ampersand as HTML source writes it, as &amp; and not as a bare &.
const QByteArray Page2 = "/WhitePages/ResultPage.asp?strana=2&amp;upit=4471";
const QByteArray Page3 = "/WhitePages/ResultPage.asp?strana=3&amp;upit=4471";

// Used where a test does not fix the order of the rows. Repeated rows stay in, so a row shown
// twice still fails the comparison.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Six values in the order of the grid's columns. The web tests expect this row in the grid without
// storing it first, so it must stay equal to the entry in the saved pages.
const QStringList Marko = {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"};
// Shares the surname with Marko but has a number from another network group, which shows that the
// grid is not narrowed to the group chosen for the web search.
const QStringList Vesna = {"VESNA", "PETROVIĆ", "011/300-100", "KNEZA MILOŠA", "12A", "BEOGRAD"};

} // namespace

// Qt Test runs each private slot as a test, with init() and cleanup() around every run, also
// around each data row. The helpers stand under plain private so that they are not taken for
// tests.
class TestDirectoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void panelControlsAndPlaces();
    void gridColumnsAndLook();
    void webSearchShowsTheMatches();
    void failureOnTheThirdRequestKeepsTheGrid();
    void cancelStopsTheWalkAndKeepsWhatWasStored();
    void localSearchAndShowAll();
    void localSearchFailureLeavesTheGridEmpty();
    void serbianLettersInTheLocalSearch_data();
    void serbianLettersInTheLocalSearch();
    void bezKvacicaBoxTakesAFreePlace();
    void gridReadsAsItScrollsAndStoresMeanwhile();

private:
    // Opens the window on the "Imenik Srbije" page; the database holds one
    // rate, one news item and the given directory rows.
    void showWindow(const Rows &directoryRows = {});
    void typeBoxes(const QString &ime, const QString &prezime, const QString &ulica = QString());

    // Set from init() to cleanup() and null otherwise; each run gets a fixture of its own, so no
    // test sees the rows, routes or requests of another.
    std::unique_ptr<GuiFixture> m_gui;
};

void TestDirectoryPage::init()
{
    m_gui = std::make_unique<GuiFixture>();
    // Answers each dialog at once with the same value, so no test waits for a person. What would
    // have been shown is read from DialogHook::shown().
    DialogHook::install([](const ShownDialog &) { return 7; });
}

void TestDirectoryPage::cleanup()
{
    // Takes the fixture down after a failed test too, since Qt Test calls cleanup() in that case
    // as well.
    m_gui.reset();
}

// Rows must be stored before the window opens, and routes are best set before this call too, as
// the web tests do. The page is brought to the front last, because the tests measure and click
// widgets that have to be visible.
void TestDirectoryPage::showWindow(const Rows &directoryRows)
{
    m_gui->insertRate({1, QDate::currentDate(), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 85.1, 85.4, 85.7});
    m_gui->insertNews(QStringLiteral("b92Vesti"), {QStringLiteral("Naslov"), QDate::currentDate(), QTime(10, 0),
                                                   QStringLiteral("Opis"), QStringLiteral("https://www.b92.net/1"),
                                                   QStringLiteral("https://www.b92.net/1/k")});
    m_gui->storeDirectoryRows(directoryRows);
    // Points the directory search at the fixture's server, which is why its requests can be
    // counted and its answers chosen.
    m_gui->showWindow({{QStringLiteral("Serveri/Imenik"), m_gui->server().baseUrl() + QStringLiteral("/WhitePages/")}});
    QVERIFY(QTest::qWaitForWindowExposed(&m_gui->window()));
    m_gui->showPage(QStringLiteral("TabSheet3"));
}

// Sets all three boxes on each call, so an empty argument clears what an earlier call left there.
void TestDirectoryPage::typeBoxes(const QString &ime, const QString &prezime, const QString &ulica)
{
    m_gui->child<QLineEdit>("edtIme")->setText(ime);
    m_gui->child<QLineEdit>("edtPrezime")->setText(prezime);
    m_gui->child<QLineEdit>("edtUlica")->setText(ulica);
}

void TestDirectoryPage::panelControlsAndPlaces()
{
    // Stands ahead of showWindow(), which already writes rows to the database.
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    auto *panel = m_gui->child<QFrame>("Panel3");
    QVERIFY(panel);
    // Other tests take 89 as the panel's lower edge when they check that the grid and the progress
    // row lie below it; change the number there too.
    QCOMPARE(panel->height(), 89);
    QCOMPARE(panel->y(), 0);

    // Places are relative to the panel. A null caption means that there is no text to check.
    const struct
    {
        const char *name;
        QRect place;
        const char *caption;
    } controls[] = {
        {"cbxMG", QRect(80, 8, 145, 22), nullptr},
        {"edtTelefon", QRect(312, 8, 121, 22), nullptr},
        {"edtIme", QRect(312, 32, 121, 22), nullptr},
        {"edtPrezime", QRect(312, 56, 121, 22), nullptr},
        {"edtUlica", QRect(480, 8, 121, 22), nullptr},
        {"edtBroj", QRect(480, 32, 121, 22), nullptr},
        {"Button2", QRect(616, 8, 185, 25), "Kreni pretragu preko Interneta"},
        {"Button4", QRect(616, 36, 185, 25), "Kreni pretragu na lokalnom računaru"},
        {"Button3", QRect(616, 64, 185, 25), "Prikaži sve"},
    };
    for (const auto &control : controls) {
        auto *widget = m_gui->child<QWidget>(control.name);
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->parentWidget(), panel);
        if (qobject_cast<QPushButton *>(widget)) {
            // A button whose text needs a few more pixels than its box
            // widens into the free room beside it; it never gets smaller.
            const QRect place = widget->geometry();
            // Button2 must still cover x 616 to 800, its box of 185 pixels, and may be up to 193
            // wide, growing to either side.
            QVERIFY2(place.contains(control.place), control.name);
            QCOMPARE(place.height(), control.place.height());
            QVERIFY2(place.width() <= control.place.width() + 8, control.name);
        } else {
            QCOMPARE(widget->geometry(), control.place);
        }
        // The cast relies on captions being given to push buttons alone in the table above; a
        // caption for another kind of widget would need its own branch.
        if (control.caption)
            QCOMPARE(static_cast<QPushButton *>(widget)->text(), QString::fromUtf8(control.caption));
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(edit->maxLength(), 32767); // no limit of its own
        }
    }
    const struct
    {
        const char *name;
        QPoint place;
        const char *caption;
    } labels[] = {
        {"Label22", QPoint(8, 12), "Mrežna grupa:"}, {"Label23", QPoint(240, 12), "Telefon:"},
        {"Label24", QPoint(240, 36), "Ime:"},        {"Label25", QPoint(240, 60), "Prezime:"},
        {"Label26", QPoint(450, 10), "Ulica:"},      {"Label27", QPoint(451, 34), "Broj:"},
    };
    for (const auto &label : labels) {
        auto *widget = m_gui->child<QLabel>(label.name);
        QVERIFY2(widget, label.name);
        // Just the top left corner is compared, so a label's size may follow its text.
        QCOMPARE(widget->pos(), label.place);
        QCOMPARE(widget->text(), QString::fromUtf8(label.caption));
    }

    auto *groups = m_gui->child<QComboBox>("cbxMG");
    QVERIFY(!groups->isEditable());
    QCOMPARE(groups->count(), 33);
    QCOMPARE(groups->itemText(0), QStringLiteral("Beograd 011"));
    QCOMPARE(groups->itemText(32), QStringLiteral("Zrenjanin 023"));
    // Novi Sad is chosen from the start. The web search test picks its group by index as well, so
    // a change in the list's order affects both.
    QCOMPARE(groups->currentIndex(), 13);
    QCOMPARE(groups->currentText(), QStringLiteral("Novi Sad 021"));
}

void TestDirectoryPage::gridColumnsAndLook()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow({Marko});
    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = m_gui->child<QTableView>("DBGrid3");
    QVERIFY(grid);
    QCOMPARE(grid->model(), m_gui->data().adsImenikSrbije());
    QVERIFY(grid->y() >= 89);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid->verticalHeader()->isVisible());
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(grid->font().family(), QStringLiteral("Arial"));
    QCOMPARE(grid->font().pixelSize(), 17);
    QCOMPARE(grid->horizontalHeader()->font().pixelSize(), 13);

    const QStringList titles = {"Ime", "Prezime", "Broj telefona", "Ulica", "Broj", "Grad"};
    // Matched to the titles by index; a new column needs an entry in both lists and a higher count
    // in the loop.
    const int widths[] = {192, 140, 153, 123, 45, 87};
    QCOMPARE(grid->model()->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), titles.at(column));
        QCOMPARE(grid->columnWidth(column), widths[column]);
    }
    QCOMPARE(GuiFixture::gridRows(grid), Rows{Marko});

    // Editing keys change nothing in the table.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // A letter would open an editor under the AnyKeyPressed trigger and F2 under EditKeyPressed,
    // so both ways are tried on a current cell.
    QTest::keyClicks(grid, QStringLiteral("X"));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(GuiFixture::gridRows(grid), Rows{Marko});
}

void TestDirectoryPage::webSearchShowsTheMatches()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    SavedAnswers::routeWhitePages(m_gui->server());
    showWindow({Vesna});
    m_gui->child<QComboBox>("cbxMG")->setCurrentIndex(11); // "Niš 018"
    typeBoxes(QString(), QStringLiteral("petrov"));

    // Sample the cursor and the panel while the requests run.
    QList<Qt::CursorShape> cursors;
    bool panelDisabledMeanwhile = false;
    QStringList pageTexts; // each text of the progress line once, in order
    // Starts true and is only ever narrowed, so one bad sample is enough to fail. The check of
    // pageTexts further down proves that samples were taken at all.
    bool progressRowInPlace = true;
    auto *row = m_gui->child<QWidget>("pnlPretraga");
    auto *pageText = m_gui->child<QLabel>("lStrana");
    auto *cancel = m_gui->child<QPushButton>("bOtkaziPretragu");
    auto *grid = m_gui->child<QTableView>("DBGrid3");
    QTimer sampler;
    // An interval of zero fires on each pass of the event loop, so the sampler runs as long as the
    // search lets events through.
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            cursors.append(cursor->shape());
        if (!m_gui->child<QFrame>("Panel3")->isEnabled())
            panelDisabledMeanwhile = true;
        // On an empty list value(-1) gives an empty string, so the first real text counts as new.
        // Later samples of the same text are skipped.
        if (pageText->isVisible() && pageTexts.value(pageTexts.size() - 1) != pageText->text()) {
            pageTexts.append(pageText->text());
            // Between the panel and the grid, whole, with Cancel ready.
            progressRowInPlace = progressRowInPlace && row->y() >= 89 && grid->y() >= row->geometry().bottom()
                && cancel->isVisible() && cancel->isEnabled() && row->rect().contains(cancel->geometry())
                && cancel->text() == QStringLiteral("Otkaži");
        }
    });
    sampler.start();
    // Returns when the whole walk is over, so the checks below need no waiting.
    QTest::mouseClick(m_gui->child<QPushButton>("Button2"), Qt::LeftButton);
    sampler.stop();

    // value(0) gives an empty dialog when none was shown, so the message can be built in either
    // case.
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    const QList<RecordedRequest> requests = m_gui->server().requests();
    QCOMPARE(requests.size(), 4);
    // Boxes left empty are sent as empty fields, the group goes out as its bare number, and the
    // surname goes out as typed, in lower case.
    QCOMPARE(requests.at(0).body, QByteArray("Telefon=&Ulica=&MG=018&Ime=&Broj=&Mesto=&Prezime=petrov&"
                                             "submit.x=34&submit.y=12&"));
    // The grid shows the stored entries that match the boxes, from every
    // network group.
    QCOMPARE(sorted(GuiFixture::gridRows(m_gui->child<QTableView>("DBGrid3"))), sorted({Marko, Vesna}));
    // Vesna, stored beforehand, and the eight new entries make nine, of which the grid shows the
    // two that match.
    QCOMPARE(DirectoryStore::fetchRows(m_gui->data().database(), DirectoryStore::showAllStatement()).size(), 9);

    QVERIFY(cursors.contains(Qt::WaitCursor));
    QVERIFY(panelDisabledMeanwhile);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_gui->child<QFrame>("Panel3")->isEnabled());

    // The total is missing from the first text and appears from the second page on.
    QCOMPARE(pageTexts, (QStringList{"strana 1", "strana 2 od 4", "strana 3 od 4", "strana 4 od 4"}));
    QVERIFY(progressRowInPlace);
    // Afterwards the row says what was stored, without the progress.
    QVERIFY(!pageText->isVisible());
    QVERIFY(!cancel->isVisible());
    // Eight new and two known entries mean that the four pages hold ten in all.
    QCOMPARE(m_gui->child<QLabel>("lStatusImenik")->text(), QStringLiteral("Sačuvano novih unosa: 8, već sačuvanih: 2. U tabeli: 2."));
}

// Cancel pressed while the second page is on its way: that page is still
// stored, no further one is asked for, and the page says so in its line.
void TestDirectoryPage::cancelStopsTheWalkAndKeepsWhatWasStored()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    SavedAnswers::routeWhitePages(m_gui->server());
    CannedResponse slowPage2 = SavedAnswers::file("text/html", QStringLiteral("imenik/strana2.html"));
    slowPage2.dripMs = 1;
    // Must come after routeWhitePages(), whose answer for this address it replaces. The slow
    // answer leaves the timer time to press Cancel while the page is still arriving.
    m_gui->server().route(Page2, slowPage2);
    showWindow({Vesna});
    typeBoxes(QString(), QStringLiteral("PETROVIĆ"));

    auto *pageText = m_gui->child<QLabel>("lStrana");
    auto *cancel = m_gui->child<QPushButton>("bOtkaziPretragu");
    QProgressBar *bar = m_gui->child<QProgressBar>("pbStrane");
    bool clicked = false;
    bool gridClickDropped = false;
    // -1 stands for never read, so a timer that did not get to act cannot pass for a bar at 0.
    int barValue = -1;
    int barMaximum = -1;
    QTimer clicker;
    clicker.setInterval(0);
    connect(&clicker, &QTimer::timeout, this, [&] {
        // The text alone is not enough: the second request must also have reached the server, or
        // Cancel could come before the page is on its way and the counts below would differ.
        if (clicked || pageText->text() != QStringLiteral("strana 2 od 4") || m_gui->server().requests().size() < 2)
            return;
        // Set before the clicks, so a further tick that arrives while they are handled returns at
        // once.
        clicked = true;
        barValue = bar->value();
        barMaximum = bar->maximum();
        // Clicks as the window system delivers them: to the window first.
        QWindow *window = m_gui->window().windowHandle();
        // One on the grid is dropped, as any input but Cancel.
        auto *grid = m_gui->child<QTableView>("DBGrid3");
        const QModelIndex before = grid->currentIndex();
        // The cell lies in column 1 of the first row. An empty grid gives an invalid rectangle,
        // and the check of cell.isValid() then fails the test instead of letting a click on
        // nothing count as dropped.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          grid->viewport()->mapTo(&m_gui->window(), cell.center()));
        gridClickDropped = cell.isValid() && grid->currentIndex() == before;
        const QPoint at = cancel->mapTo(&m_gui->window(), cancel->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    });
    clicker.start();
    QTest::mouseClick(m_gui->child<QPushButton>("Button2"), Qt::LeftButton);
    clicker.stop();

    QVERIFY(clicked);
    QVERIFY(gridClickDropped);
    QCOMPARE(barValue, 1); // one page stored of four
    QCOMPARE(barMaximum, 4);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // The third page was not asked for.
    QCOMPARE(m_gui->server().requests().size(), 2);
    // Vesna, the first page's four entries and the second page's three new ones.
    QCOMPARE(DirectoryStore::fetchRows(m_gui->data().database(), DirectoryStore::showAllStatement()).size(), 1 + 4 + 3);
    QCOMPARE(m_gui->child<QLabel>("lStatusImenik")->text(),
             QStringLiteral("Pretraga je otkazana posle strane 2 od 4. Sačuvano novih unosa: 7, već sačuvanih: 1. U tabeli: 2."));
    QVERIFY(m_gui->child<QWidget>("pnlPretraga")->isVisible());
    QVERIFY(!cancel->isVisible());
    // The grid shows the stored matches, as after a whole search.
    QCOMPARE(sorted(GuiFixture::gridRows(m_gui->child<QTableView>("DBGrid3"))), sorted({Marko, Vesna}));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_gui->child<QFrame>("Panel3")->isEnabled());

    // The next search starts afresh and runs to its end.
    m_gui->server().clearRequests();
    QTest::mouseClick(m_gui->child<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(m_gui->server().requests().size(), 4);
    // The cancelled walk had read eight entries, seven new and one known, and all eight are known
    // now. Of the two left on the later pages one is new and one known, which gives 1 and 9.
    QCOMPARE(m_gui->child<QLabel>("lStatusImenik")->text(), QStringLiteral("Sačuvano novih unosa: 1, već sačuvanih: 9. U tabeli: 2."));
}

void TestDirectoryPage::failureOnTheThirdRequestKeepsTheGrid()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    SavedAnswers::routeWhitePages(m_gui->server());
    CannedResponse failure;
    failure.status = 500;
    m_gui->server().route(Page3, failure);
    showWindow({Vesna});
    // Gives the grid a known content first, so that there is something to keep when the walk
    // fails.
    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = m_gui->child<QTableView>("DBGrid3");
    QCOMPARE(GuiFixture::gridRows(grid), Rows{Vesna});

    typeBoxes(QString(), QStringLiteral("PETROVIĆ"));
    QTest::mouseClick(m_gui->child<QPushButton>("Button2"), Qt::LeftButton);

    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("Critical"));
    QCOMPARE(shown.first().title, QStringLiteral("Karvelin Tevrik - Kurs deviza"));
    // The server by its name, not the long address of the page.
    QCOMPARE(shown.first().text, QStringLiteral("Server 127.0.0.1:%1 je odgovorio greškom HTTP 500.").arg(m_gui->server().port()));
    // The failing third request is the last one; the fourth page is not tried.
    QCOMPARE(m_gui->server().requests().size(), 3);
    // The grid keeps what it showed; the first two pages are stored.
    QCOMPARE(GuiFixture::gridRows(grid), Rows{Vesna});
    // Marko is among the stored entries and matches the surname, so a grid showing Vesna alone
    // proves that it was not read again after the failure.
    QCOMPARE(DirectoryStore::fetchRows(m_gui->data().database(), DirectoryStore::showAllStatement()).size(), 1 + 7);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(m_gui->child<QFrame>("Panel3")->isEnabled());
}

void TestDirectoryPage::localSearchAndShowAll()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    const QStringList ana = {"ANA", "ILIĆ", "011/222-333", "KNEZA MILOŠA", "5", "BEOGRAD"};
    showWindow({Marko, Vesna, ana});
    const int rates = m_gui->data().adsKurs()->rowCount();
    const int news = m_gui->data().adsB92Vesti()->rowCount();
    QCOMPARE(rates, 1);
    QCOMPARE(news, 1);

    auto *grid = m_gui->child<QTableView>("DBGrid3");
    // The boxes narrow each other: MARKO has an "a" too but lives in another street. The letter is
    // found inside a name and in either case, as in VESNA. The group box still says 021 while both
    // matches are 011, so it plays no part here.
    typeBoxes(QStringLiteral("a"), QString(), QStringLiteral("KNEZA"));
    QTest::mouseClick(m_gui->child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(sorted(GuiFixture::gridRows(grid)), sorted({Vesna, ana}));
    QVERIFY(!QApplication::overrideCursor());
    // The rate grid and the news list are left as they were.
    QCOMPARE(m_gui->data().adsKurs()->rowCount(), rates);
    QCOMPARE(m_gui->data().adsB92Vesti()->rowCount(), news);
    QVERIFY(m_gui->data().newsViewOpen());

    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    // All three rows return although the boxes were last filled for a narrower search.
    QCOMPARE(sorted(GuiFixture::gridRows(grid)), sorted({Marko, Vesna, ana}));
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestDirectoryPage::localSearchFailureLeavesTheGridEmpty()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow({Marko});
    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    // Makes sure that a row was there, so the empty grid at the end is a real change. A failed web
    // search, in contrast, keeps the grid.
    QCOMPARE(GuiFixture::gridRows(m_gui->child<QTableView>("DBGrid3")).size(), 1);
    // With the database closed the local search has to fail, which brings up the dialog.
    m_gui->data().close();

    QTest::mouseClick(m_gui->child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().kind, QStringLiteral("Critical"));
    QVERIFY(GuiFixture::gridRows(m_gui->child<QTableView>("DBGrid3")).isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDirectoryPage::serbianLettersInTheLocalSearch_data()
{
    QTest::addColumn<QString>("prezime");
    QTest::addColumn<bool>("bezKvacica");
    QTest::addColumn<QStringList>("shown"); // the grid's row, as shown; empty for none

    const QStringList djordje = {"ĐORĐE", "ĐORĐEVIĆ", "018/1", "OBRENOVIĆEVA", "5", "NIŠ"};
    QTest::newRow("lower case") << QStringLiteral("petrović") << false << Marko;
    QTest::newRow("Cyrillic") << QStringLiteral("Петровић") << false << Marko;
    // The same word as in the next row, so the check box alone decides between no match and one.
    QTest::newRow("diacritics count") << QStringLiteral("djordjevic") << false << QStringList{};
    // With the box ticked "dj" finds Đ and "c" finds Ć.
    QTest::newRow("bez kvačica") << QStringLiteral("djordjevic") << true << djordje;
    // Stored as the scraper writes it ("NIš", "OBRENOVIćEVA"), shown in capitals.
    QTest::newRow("half capitals shown in capitals") << QStringLiteral("đorđ") << false << djordje;
}

void TestDirectoryPage::serbianLettersInTheLocalSearch()
{
    QFETCH(QString, prezime);
    QFETCH(bool, bezKvacica);
    QFETCH(QStringList, shown);
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow({Marko, {"ĐORĐE", "ĐORĐEVIĆ", "018/1", "OBRENOVIćEVA", "5", "NIš"}});
    typeBoxes(QString(), prezime);
    m_gui->child<QCheckBox>("cbBezKvacica")->setChecked(bezKvacica);
    QTest::mouseClick(m_gui->child<QPushButton>("Button4"), Qt::LeftButton);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    // An empty list stands for no rows at all; Rows{shown} would turn it into one row without
    // cells.
    QCOMPARE(GuiFixture::gridRows(m_gui->child<QTableView>("DBGrid3")), shown.isEmpty() ? Rows{} : Rows{shown});
}

void TestDirectoryPage::bezKvacicaBoxTakesAFreePlace()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    showWindow();
    auto *box = m_gui->child<QCheckBox>("cbBezKvacica");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Bez kvačica"));
    QVERIFY(!box->isChecked());
    QCOMPARE(box->parentWidget(), m_gui->child<QFrame>("Panel3"));
    // The box's geometry is relative to its parent, so the panel's area is taken from 0, 0 as
    // well.
    QVERIFY(QRect(QPoint(0, 0), box->parentWidget()->size()).contains(box->geometry()));
    // Direct children only, because the geometry of deeper ones is relative to another widget and
    // could not be compared.
    for (QWidget *other : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != box)
            QVERIFY2(!other->geometry().intersects(box->geometry()), qPrintable(other->objectName()));
    }
}

// The grid reads the rows it shows, not the whole table; entries can be
// stored while it is open, and the next reopening shows them.
void TestDirectoryPage::gridReadsAsItScrollsAndStoresMeanwhile()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    Rows many;
    for (int k = 0; k < 700; ++k)
        many.append({QStringLiteral("IME%1").arg(k), "PREZIME", QStringLiteral("021/%1").arg(k), "ULICA", "1", "NIš"});
    showWindow(many);
    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = m_gui->child<QTableView>("DBGrid3");
    QAbstractItemModel *model = grid->model();
    // Fewer than 700 rows after the click means that the grid stopped reading partway; the entry
    // below is then stored while its query is still open.
    QVERIFY(model->rowCount() < 700);
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("NIŠ"));
    // The capitals belong to the display alone; the edit role gives the text as stored.
    QCOMPARE(model->index(0, 5).data(Qt::EditRole).toString(), QStringLiteral("NIš"));

    DirectoryEntryLists later;
    later.append("NOVI", "UNOS", "021/9999", "ULICA", "2", "NOVI SAD");
    const DirectoryStoreResult stored =
        DirectoryStore::StoreDirectoryEntries(m_gui->data().database(), m_gui->data().backend(), later);
    QCOMPARE(stored.stored, 1);

    // Scrolling is what has to bring in more rows, so fetchMore() is not called here. Ten rounds
    // at most keep a model that never finishes from hanging the test.
    for (int guard = 0; guard < 10 && model->canFetchMore(QModelIndex()); ++guard) {
        grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    // A lower bound, as the entry stored meanwhile may or may not turn up in a query opened before
    // it.
    QVERIFY(model->rowCount() >= 700);
    QCOMPARE(model->index(699, 0).data().toString(), QStringLiteral("IME699"));

    QTest::mouseClick(m_gui->child<QPushButton>("Button3"), Qt::LeftButton);
    // Scrolling has been tested above, so the rest is now fetched directly. The pointer is still
    // good because the grid keeps its model when it is reopened.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QCOMPARE(model->rowCount(), 701);
    // The new entry comes after the 700 older ones, so showing all keeps the order of storing.
    QCOMPARE(model->index(700, 0).data().toString(), QStringLiteral("NOVI"));
}

int main(int argc, char **argv)
{
    // Written out in place of QTEST_MAIN, which would create a plain QApplication instead of the
    // program's own class. It must exist before any widget does and, declared first, outlives the
    // test object.
    Application app(argc, argv);
    TestDirectoryPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_directorypage.moc"
