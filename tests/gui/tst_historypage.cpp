/*
 * Drives the history page inside a real main window, and its chart view on its own, then checks
 * what chart, table, converter, CSV export and period download show. Page tests store rates in a
 * temporary database, let showHistory() write settings and open the window, and then act through
 * widgets found by object name. Rows must be stored before the window opens, or followed by
 * reload(), or written while another tab is showing. Tests with literal dates fix the clock before
 * storing monthly rates; the others count back from the real current date. init() and cleanup()
 * rebuild the shared members around every test, so nothing carries over between them. Downloads go
 * to a loopback server, and dialogs are answered by a hook that also records them.
 */
#include "Application.h"
#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "HistoryChartView.h"
#include "HistoryPage.h"
#include "LoopbackServer.h"
#include "MainWindow.h"
#include "MessageDialog.h"
#include "rates/RateListImport.h"
#include "base/Clock.h"
#include "base/Settings.h"
#include "base/WorkingDays.h"
#include "SampleRows.h"
#include "TestDatabase.h"

#include <QChart>
#include <QRegularExpression>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QScreen>
#include <QValueAxis>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// Both download tests register their reply under this exact target, query included. It has to
// match what the download asks for, or the canned reply is not the one served.
const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
// Eight columns and a closing comma. The rows built by line() end with a comma too, so header and
// rows split into the same number of fields.
const QString Header = QStringLiteral("Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,"
                                      "Kupovni kurs,Prodajni kurs,");

// Gives the first two columns of a list row, the list number being 1 throughout. The caller's
// `rest` must hold the other six and the closing comma, as in "978,EMU,EUR,1,116,118,".
QString line(const QDate &day, const QString &rest)
{
    // Both values go in with one arg() call, so a percent sign inside `rest` would not be taken
    // for a place marker. The date has no dot after the year here, unlike in the table and the
    // hover text.
    return QStringLiteral("1,%1,%2").arg(day.toString(QStringLiteral("dd.MM.yyyy")), rest);
}

} // namespace

// One object serves the whole run. Qt Test calls init() before and cleanup() after each test
// function, and once per row for those with a _data partner, so a test may rely only on what
// init() and its own calls set up.
class TestHistoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void fifthTabBeforeTheAbout();
    void chartAndTableOfTheChosenCurrency();
    void pointerShowsTheDayUnderIt();
    void noStoredDaysSaidInThePlotArea();
    void csvExportReadsBack();
    void converterThroughTheDinar_data();
    void converterThroughTheDinar();
    void converterOnADayOff();
    void periodDownloadWithProgress();
    void periodDownloadCancelled();
    void badPeriodWarns();
    void presetsFillTheBoxes_data();
    void presetsFillTheBoxes();
    void everythingFollowsTheBoxes();
    void choosingThePresetAgainFillsTheBoxesAgain();
    void ticksOnMonthQuarterOrYearStarts_data();
    void ticksOnMonthQuarterOrYearStarts();
    void longHistoryDrawnPerPixelColumn();
    void pointerLeavesTheChartAsAWholePaintShowsIt();
    void stateSurvivesANewWindow_data();
    void stateSurvivesANewWindow();
    void revisitReadsOnlyWhatChanged();

private:
    // Call it before showHistory(), or call reload() on the page afterwards, since it writes
    // through a connection of its own.
    void storeDays();
    // EUR on the first working day of every month from `first` to the fixed
    // today, the buying rate 100 plus the month's number in the series.
    QList<QDate> storeMonthly(const QDate &first);
    void openAnotherWindow();
    void openWindowOnHistory();
    void showHistory();
    // Looks the widget up in the current window at each call, so it needs an open window and its
    // result must not be kept across openAnotherWindow(). A wrong name ends the whole run through
    // qFatal(), which is why callers use the pointer without a check.
    template <typename T>
    T *find(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // The tab's page that holds the history page, named after the tab.
    QWidget *historySheet() const { return m_page->parentWidget(); }

    // The members are declared in the order they depend on each other. Destruction runs backwards,
    // so the window goes before the data module and settings it was built with, and the database
    // goes last.
    std::unique_ptr<TestDatabase> m_testDb;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataModule> m_data;
    std::unique_ptr<MainWindow> m_window;
    // Owned by m_window and fetched again by every openWindowOnHistory(). It is valid only while
    // that window lives.
    HistoryPage *m_page = nullptr;
    // The three days stored by storeDays(), oldest first.
    QList<QDate> m_days;
};

// Makes what a test needs before any window exists. The window itself is left to showHistory(), so
// that a test can store rows or fix the clock first.
void TestHistoryPage::init()
{
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    m_server = std::make_unique<LoopbackServer>();
    // The hook has to be in place before a window opens, because starting up on an empty database
    // already raises a dialog that would otherwise wait for a user.
    DialogHook::clearShown();
    // Warnings are answered at once; the start-up offer is declined.
    DialogHook::install([](const ShownDialog &dialog) {
        return dialog.kind == QLatin1String("Information") ? int(MessageDialog::ResultNo) : int(MessageDialog::ResultOK);
    });
    // Nine to seven days back lies inside even the shortest preset, one month, on whatever date
    // the tests run. The days are plain calendar days and may fall on a weekend.
    const QDate today = QDate::currentDate();
    m_days = {today.addDays(-9), today.addDays(-8), today.addDays(-7)};
}

// Takes things down in reverse order of use: the window before the data and settings it refers to,
// and the server and database after everything that talks to them. The hook stays until the window
// is gone, so a dialog raised while closing is still answered. Tests that open no window pass
// through here with empty pointers, which reset() accepts.
void TestHistoryPage::cleanup()
{
    // A date fixed by one test must not leak into the next, which may count from the real day.
    Clock::reset();
    m_window.reset();
    m_data.reset();
    m_settings.reset();
    DialogHook::uninstall();
    DialogHook::clearShown();
    m_server.reset();
    m_testDb.reset();
}

// Stores two currencies on each of the three days. EUR gets 116/118, 117/119 and 118/120 from the
// oldest to the newest, so the computed middle is 117, 118 and 119. JPY stays at 72/73 per 100
// units, which is 0.725 for one.
void TestHistoryPage::storeDays()
{
    DatabaseConnection connection(m_testDb->location(), DatabaseConnection::OpenMode::CreateIfMissing);
    QStringList lines{Header};
    for (int i = 0; i < m_days.size(); ++i) {
        const QString buying = QString::number(116 + i);
        const QString selling = QString::number(118 + i);
        lines << line(m_days.at(i), QStringLiteral("978,EMU,EUR,1,%1,%2,").arg(buying, selling));
        lines << line(m_days.at(i), QStringLiteral("392,Japan,JPY,100,72.0,73.0,"));
    }
    ImportRateList(connection.database(), lines);
}

// Walks over the firsts of the months, so `first` itself counts only for the opening month. It
// reads the clock, so fixToday() has to come before it. The stored days are returned oldest first,
// and the tests work out their expected rows from them.
QList<QDate> TestHistoryPage::storeMonthly(const QDate &first)
{
    DatabaseConnection connection(m_testDb->location(), DatabaseConnection::OpenMode::CreateIfMissing);
    QList<QDate> days;
    for (QDate month(first.year(), first.month(), 1); month <= Clock::today(); month = month.addMonths(1)) {
        // In the opening month the search starts at `first`, in later months at the 1st. From 6
        // March 2019, a Wednesday, the first two days are 6 March and 1 April.
        QDate day = std::max(month, first);
        // Only weekends are skipped, not holidays: 1 January 2025, a Wednesday, is stored, while 1
        // June 2025, a Sunday, becomes 2 June.
        while (day.dayOfWeek() > 5)
            day = day.addDays(1);
        // Moving past a weekend can carry the last month's day beyond today, and no later month
        // could then fit either.
        if (day > Clock::today())
            break;
        // The rate is taken before the day is appended, so the first day gets 100, the second 101
        // and so on.
        SampleRows::insertRate(connection.database(), day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"),
                               100 + days.size());
        days.append(day);
    }
    return days;
}

// m_settings is kept while the window and the data module are replaced, so whatever the new page
// remembers must have come through the settings or the database.
void TestHistoryPage::openAnotherWindow()
{
    // As at the end of a run: the window closes, then a new one starts.
    m_window->close();
    m_window.reset();
    openWindowOnHistory();
}

// A window as the user opens it, turned to the history page.
void TestHistoryPage::openWindowOnHistory()
{
    // Replacing m_data destroys the previous module, so an earlier window must already be gone, as
    // openAnotherWindow() sees to.
    m_data = std::make_unique<DataModule>();
    m_window = std::make_unique<MainWindow>(*m_settings, *m_data);
    m_window->resize(1000, 640);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->startUpDone());
    QCoreApplication::processEvents();
    // The page must be fetched before the next line, because historySheet() finds the tab's page
    // through m_page.
    m_page = m_window->historyPage();
    m_window->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentWidget(historySheet());
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // The start-up offer of an empty database is not this page's.
    DialogHook::clearShown();
}

// Points the bank's address in the settings at the loopback server, so the download tests reach
// canned replies. The settings must exist before the window, which is constructed with them.
void TestHistoryPage::showHistory()
{
    m_settings = std::make_unique<Settings>(m_testDb->writeSettings(
        {{QStringLiteral("Serveri/NBS"), m_server->baseUrl()}, {QStringLiteral("Mreza/Timeout"), QStringLiteral("30")}}));
    openWindowOnHistory();
}

void TestHistoryPage::fifthTabBeforeTheAbout()
{
    showHistory();
    auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"Kurs", "Vesti B92", "Imenik Srbije", "Istorija kursa", "O programu"}));
    // Index 3 is the fourth place, just before "O programu", although the sheet's object name
    // carries a 5.
    QCOMPARE(tabs->widget(3), historySheet());
    QCOMPARE(tabs->widget(3)->objectName(), QStringLiteral("TabSheet5"));
}

// Follows a currency and a period from the boxes to both the chart and the table. The checks come
// straight after each change, so the page has to update within the call and not later from the
// event loop.
void TestHistoryPage::chartAndTableOfTheChosenCurrency()
{
    storeDays();
    showHistory();
    m_page->choosePreset(HistoryPage::OneMonth);
    QVERIFY(m_page->chooseCurrency(QStringLiteral("EUR")));
    HistoryChartView *chart = m_page->chartView();
    QCOMPARE(chart->buyingSeries()->count(), 3);
    QCOMPARE(chart->middleSeries()->count(), 3);
    QCOMPARE(chart->sellingSeries()->count(), 3);
    // The middle day is 117/119, so its middle rate is (117 + 119) / 2 = 118.
    QCOMPARE(chart->middleSeries()->at(1).y(), 118.0);
    QCOMPARE(find<QTableView>("grdIstorija")->model()->rowCount(), 3);
    QCOMPARE(chart->emptyText(), QString());

    // The currency list: code and country, Serbian order.
    auto *currencies = find<QComboBox>("cbxValuta");
    QCOMPARE(currencies->itemText(0), QStringLiteral("EUR – EMU"));
    QCOMPARE(currencies->itemText(1), QStringLiteral("JPY – Japan"));

    // Per unit: the yen is quoted for 100 units.
    QVERIFY(m_page->chooseCurrency(QStringLiteral("JPY")));
    QCOMPARE(chart->sellingSeries()->count(), 3);
    // 73.0 for 100 yen is 0.73 for one. The middle rate checked below is (72.0 + 73.0) / 2 / 100 =
    // 0.725, shown with four decimals.
    QCOMPARE(chart->sellingSeries()->at(0).y(), 0.73);
    const QAbstractItemModel *table = find<QTableView>("grdIstorija")->model();
    QCOMPARE(table->index(0, 0).data().toString(), m_days.at(0).toString(QStringLiteral("dd.MM.yyyy.")));
    QCOMPARE(table->index(0, 2).data().toString(), QStringLiteral("0.7250"));
    // Italics and the tooltip mark a middle rate that was computed from the other two, as it is
    // for all rows stored by storeDays().
    QVERIFY(table->index(0, 2).data(Qt::FontRole).value<QFont>().italic());
    QCOMPARE(table->index(0, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("izračunat kao (kupovni + prodajni) / 2"));

    // A shorter period leaves the older days out.
    find<QDateEdit>("dtpOd")->setDate(m_days.at(1));
    // The period now starts at the second stored day, which leaves the second and third.
    QCOMPARE(chart->buyingSeries()->count(), 2);
}

// Checks the hover text twice: first by asking for a day directly, then by moving a real pointer,
// which also tests the way from pixels back to a day.
void TestHistoryPage::pointerShowsTheDayUnderIt()
{
    storeDays();
    showHistory();
    m_page->choosePreset(HistoryPage::OneMonth);
    QVERIFY(m_page->chooseCurrency(QStringLiteral("EUR")));
    HistoryChartView *view = m_page->chartView();
    const QString expected = m_days.at(1).toString(QStringLiteral("dd.MM.yyyy."))
        + QStringLiteral("\nKupovni: 117.0000\nSrednji: 118.0000 (izračunat)\nProdajni: 119.0000");
    QCOMPARE(view->showPointAt(m_days.at(1)), expected);

    // The pointer near the middle day, off the point itself: the nearest day is shown.
    QChart *chart = view->chart();
    const QPointF point = view->middleSeries()->at(1);
    // The x axis counts milliseconds, so this is three hours to the right of the point and 0.3
    // below it. The next stored day is 24 hours away, so the middle day is still the nearest.
    const QPointF inChart = chart->mapToPosition(QPointF(point.x() + 3 * 3600 * 1000, point.y() - 0.3), view->middleSeries());
    // A chart position has to pass through the scene to become a view position, which is what a
    // mouse event on the viewport takes.
    const QPoint inView = view->mapFromScene(chart->mapToScene(inChart));
    QTest::mouseMove(view->viewport(), inView);
    // The move is delivered through the event loop, so the text is polled for and not read at
    // once.
    QTRY_COMPARE(view->hoverText(), expected);
}

// Covers both ways to an empty chart: a database without rates, and a period that misses the
// stored ones. In the first case the export button must be off as well.
void TestHistoryPage::noStoredDaysSaidInThePlotArea()
{
    showHistory();
    QCOMPARE(m_page->chartView()->buyingSeries()->count(), 0);
    QCOMPARE(m_page->chartView()->emptyText(), QStringLiteral("Za izabranu valutu i period nema sačuvanih kurseva."));
    QVERIFY(!find<QPushButton>("bIzveziCsv")->isEnabled());

    // Stored days outside the period: the same.
    storeDays();
    // The rows were written through another connection after the window opened, so the page is
    // told to read again.
    m_page->reload();
    // The period ends one day before the oldest stored day, so all three lie outside it.
    find<QDateEdit>("dtpDo")->setDate(m_days.at(0).addDays(-1));
    find<QDateEdit>("dtpOd")->setDate(m_days.at(0).addDays(-30));
    QVERIFY(!m_page->chartView()->emptyText().isEmpty());
}

// Reads the exported file back as text and then checks the failure path, where exportCsv() must
// return false and warn.
void TestHistoryPage::csvExportReadsBack()
{
    storeDays();
    showHistory();
    m_page->choosePreset(HistoryPage::OneMonth);
    QVERIFY(m_page->chooseCurrency(QStringLiteral("EUR")));
    const QString fileName = m_testDb->folder() + QStringLiteral("/kurs.csv");
    QVERIFY(m_page->exportCsv(fileName));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The byte order mark is taken off so that the first line compares cleanly. The file ends with
    // a line break, so a header and three rows split into five parts, the last one empty.
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), QStringLiteral("Datum;Kupovni;Srednji;Prodajni;Srednji izračunat"));
    QCOMPARE(lines.at(3), m_days.at(2).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(";118;119;120;da"));

    // A folder that does not exist: a warning naming the file.
    QVERIFY(!m_page->exportCsv(m_testDb->folder() + QStringLiteral("/nema/kurs.csv")));
    // Opening the window clears the record of dialogs, so this single entry comes from the failed
    // export.
    QCOMPARE(DialogHook::shown().size(), 1);
    QVERIFY(DialogHook::shown().constFirst().text.contains(QStringLiteral("nema/kurs.csv")));
}

void TestHistoryPage::converterThroughTheDinar_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("result");

    // On the newest day EUR is 118 / 120 (middle 119 computed), JPY 0.725 per unit.
    QTest::newRow("EUR to dinars") << "2" << "EUR" << "RSD" << QStringLiteral("= 238.00 RSD");
    // Goes over dinars at the middle rates: 119 / 0.725 = 164.137..., rounded to 164.14. The dinar
    // rows use the same rates, 2 × 119 = 238 and 725 / 0.725 = 1000.
    QTest::newRow("EUR to JPY") << "1" << "EUR" << "JPY" << QStringLiteral("= 164.14 JPY");
    QTest::newRow("dinars to JPY") << "725" << "RSD" << "JPY" << QStringLiteral("= 1,000.00 JPY");
    // A comma is not accepted as the decimal sign, so the label shows a message in place of a
    // result.
    QTest::newRow("not a number") << "1,5" << "EUR" << "RSD" << QStringLiteral("Iznos \"1,5\" nije broj.");
}

// Each row sets the two currencies and the amount through the widgets and reads the label, which
// must have followed by then.
void TestHistoryPage::converterThroughTheDinar()
{
    QFETCH(QString, amount);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, result);
    storeDays();
    showHistory();
    m_page->choosePreset(HistoryPage::OneMonth);
    find<QComboBox>("cbxIz")->setCurrentText(from);
    find<QComboBox>("cbxU")->setCurrentText(to);
    find<QLineEdit>("edtIznosKonv")->setText(amount);
    const QString shown = find<QLabel>("lKonverzija")->text();
    // Only the beginning is compared, because after the amount the label goes on to name the day
    // of the rate.
    QVERIFY2(shown.startsWith(result), qPrintable(shown));
    // The message for a bad amount names no day. The converted amounts must name the newest stored
    // one, since the period's last days have no rates of their own.
    if (!result.startsWith(QLatin1String("Iznos")))
        QVERIFY2(shown.contains(m_days.at(2).toString(QStringLiteral("dd.MM.yyyy."))), qPrintable(shown));
}

// The period ends on a day without a list, so the converter has to fall back to the last earlier
// one and say so.
void TestHistoryPage::converterOnADayOff()
{
    // Friday 25 November 2005; the period ends on the Saturday after it.
    {
        // The inner block closes this connection before the window opens.
        DatabaseConnection connection(m_testDb->location(), DatabaseConnection::OpenMode::CreateIfMissing);
        ImportRateList(connection.database(),
                       {Header, line(QDate(2005, 11, 25), QStringLiteral("978,EMU,EUR,1,84,86,"))});
    }
    showHistory();
    find<QDateEdit>("dtpOd")->setDate(QDate(2005, 11, 1));
    find<QDateEdit>("dtpDo")->setDate(QDate(2005, 11, 26));
    find<QComboBox>("cbxIz")->setCurrentText(QStringLiteral("EUR"));
    find<QComboBox>("cbxU")->setCurrentText(QStringLiteral("RSD"));
    find<QLineEdit>("edtIznosKonv")->setText(QStringLiteral("2"));
    // The middle of 84 and 86 is 85, so 2 EUR give 170.00. The text names the list's day and then
    // explains that Saturday's rate comes from Friday's list.
    QCOMPARE(find<QLabel>("lKonverzija")->text(),
             QStringLiteral("= 170.00 RSD (srednji kurs na dan 25.11.2005., izračunat). Kurs za subotu 26.11.2005. je iz"
                            " liste od 25.11.2005. (važi do sledeće liste)"));
}

// Downloads one whole week from the loopback server and checks the number of requests, the
// progress bar, the status line and finally the stored data.
void TestHistoryPage::periodDownloadWithProgress()
{
    storeDays();
    showHistory();
    // Every request gets the list of one day; the days asked for are what counts.
    const QDate listDay = m_days.at(0).addDays(-20);
    m_server->route(RateTarget, CannedResponse(200, "text/csv",
                                               (Header + QStringLiteral("\r\n") + line(listDay, QStringLiteral("978,EMU,EUR,1,110,112,"))
                                                + QStringLiteral("\r\n")).toLatin1()));
    // Monday to Friday of a past week without a holiday: five working days, none stored.
    const auto wholeWeek = [](const QDate &monday) {
        for (int day = 0; day < 5; ++day) {
            if (!WorkingDays::isWorkingDay(monday.addDays(day)))
                return false;
        }
        return true;
    };
    // Starts 14 days before the oldest stored day and walks back to a Monday whose week has no
    // holiday. The chosen week therefore ends before the stored days begin, and none of its days
    // is skipped as already stored.
    QDate monday = m_days.at(0).addDays(-14);
    while (monday.dayOfWeek() != Qt::Monday || !wholeWeek(monday))
        monday = monday.addDays(-1);
    find<QDateEdit>("dtpOd")->setDate(monday);
    // The period runs to Sunday, so the five requests expected below also show that the weekend is
    // not asked for.
    find<QDateEdit>("dtpDo")->setDate(monday.addDays(6));

    QTest::mouseClick(find<QPushButton>("bPreuzmiPeriod"), Qt::LeftButton);
    // The button must be off as soon as the click returns. Its coming back on is what the next
    // line takes as the end of the download.
    QVERIFY(!find<QPushButton>("bPreuzmiPeriod")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(find<QPushButton>("bPreuzmiPeriod")->isEnabled(), 30000);
    QCOMPARE(m_server->requests().size(), 5);
    QCOMPARE(find<QProgressBar>("pbPreuzimanje")->maximum(), 5);
    QVERIFY(find<QProgressBar>("pbPreuzimanje")->isHidden());
    // All five answers count as stored although they carry the same list, because the count goes
    // by the days asked for.
    QCOMPARE(find<QLabel>("lStatus")->text(), QStringLiteral("Sačuvano dana: 5, već u bazi: 0, neuspelo: 0."));
    // The chart shows the new day once the period covers it.
    m_page->choosePreset(HistoryPage::ThreeMonths);
    QVERIFY(m_page->chooseCurrency(QStringLiteral("EUR")));
    // The downloaded list is dated 29 days back, before the three stored days, so its buying rate
    // of 110 comes first in the series. One month can be as short as 28 days, so only a longer
    // preset is sure to reach it.
    QCOMPARE(m_page->chartView()->buyingSeries()->at(0).y(), 110.0);
}

// Cancels while a request is pending, and checks that the controls come back and the status line
// tells of the cancelling.
void TestHistoryPage::periodDownloadCancelled()
{
    showHistory();
    // A bank that takes the requests and never answers.
    m_server->route(RateTarget, CannedResponse(200, "text/csv", QByteArray(), {}, false, true));
    find<QDateEdit>("dtpOd")->setDate(QDate::currentDate().addMonths(-1));
    find<QDateEdit>("dtpDo")->setDate(QDate::currentDate().addDays(-1));
    QTest::mouseClick(find<QPushButton>("bPreuzmiPeriod"), Qt::LeftButton);
    QVERIFY(find<QPushButton>("bOtkazi")->isVisible());
    QVERIFY(find<QProgressBar>("pbPreuzimanje")->isVisible());
    // The total depends on the working days of the past month, so only the part before it is
    // fixed.
    QVERIFY(find<QProgressBar>("pbPreuzimanje")->text().startsWith(QStringLiteral("dan 0 od ")));
    // Waits until the server has seen a request, so that the cancel hits a download under way and
    // not one about to start.
    QTRY_VERIFY(!m_server->requests().isEmpty());
    QTest::mouseClick(find<QPushButton>("bOtkazi"), Qt::LeftButton);
    QTRY_VERIFY(find<QPushButton>("bPreuzmiPeriod")->isEnabled());
    QVERIFY(find<QLabel>("lStatus")->text().contains(QStringLiteral("Preuzimanje je otkazano")));
    QVERIFY(find<QPushButton>("bOtkazi")->isHidden());
}

// An end before the start must give one warning and reach no server. Since exactly one dialog is
// recorded, setting the boxes to such a period raises none by itself; the button does.
void TestHistoryPage::badPeriodWarns()
{
    showHistory();
    find<QDateEdit>("dtpOd")->setDate(QDate(2024, 3, 6));
    find<QDateEdit>("dtpDo")->setDate(QDate(2024, 3, 4));
    QTest::mouseClick(find<QPushButton>("bPreuzmiPeriod"), Qt::LeftButton);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().constFirst().kind, QStringLiteral("Warning"));
    QCOMPARE(DialogHook::shown().constFirst().text,
             QStringLiteral("Kraj perioda (2024-03-04) je pre njegovog početka (2024-03-06)."));
    QVERIFY(m_server->requests().isEmpty());
}

namespace {

// A Tuesday. The literal dates in the preset and tick rows are counted from it, so changing it
// means changing them as well. The days in m_days still follow the real date, so tests that fix
// the clock use storeMonthly() instead of storeDays().
const QDate FixedToday(2026, 12, 15);

// Holds until cleanup() resets the clock. Call it before storeMonthly() and before the window
// opens, as both depend on today.
void fixToday(const QDate &day)
{
    Clock::setFixedForTesting(QDateTime(day, QTime(12, 0)));
}

// Working days from `first` to `last`, the middle rate rising slowly.
QList<RateHistoryPoint> workingDayPoints(const QDate &first, const QDate &last)
{
    QList<RateHistoryPoint> points;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        // A slow rise with a small step pattern that repeats every seven points, so neighbouring
        // days differ. Over twenty years, about 5,200 points, it climbs only to a little over 105.
        const double middle = 100 + 0.001 * double(points.size()) + (points.size() % 7) * 0.01;
        points.append({day, middle - 0.5, {middle, false}, middle + 0.5});
    }
    return points;
}

// Counts by calendar month and ignores the day: October 2025 to January 2026 is 12 + 1 - 10 = 3.
int monthsBetween(const QDate &a, const QDate &b)
{
    return (b.year() - a.year()) * 12 + b.month() - a.month();
}

} // namespace

// Each row gives a preset, its text in the list and the start it must produce on FixedToday. The
// end is today for all of them.
void TestHistoryPage::presetsFillTheBoxes_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("from");

    QTest::newRow("1 mesec") << int(HistoryPage::OneMonth) << "1 mesec" << QDate(2026, 11, 15);
    QTest::newRow("3 meseca") << int(HistoryPage::ThreeMonths) << "3 meseca" << QDate(2026, 9, 15);
    QTest::newRow("6 meseci") << int(HistoryPage::SixMonths) << "6 meseci" << QDate(2026, 6, 15);
    QTest::newRow("1 godina") << int(HistoryPage::OneYear) << "1 godina" << QDate(2025, 12, 15);
    QTest::newRow("2 godine") << int(HistoryPage::TwoYears) << "2 godine" << QDate(2024, 12, 15);
    QTest::newRow("5 godina") << int(HistoryPage::FiveYears) << "5 godina" << QDate(2021, 12, 15);
    // Everything: from the first stored day.
    QTest::newRow("sve") << int(HistoryPage::All) << "sve" << QDate(2019, 3, 6);
}

// Compares the boxes, the table and the chart with days picked from storeMonthly()'s own result,
// so the expected counts need no upkeep.
void TestHistoryPage::presetsFillTheBoxes()
{
    QFETCH(int, preset);
    QFETCH(QString, shown);
    QFETCH(QDate, from);
    fixToday(FixedToday);
    const QList<QDate> stored = storeMonthly(QDate(2019, 3, 6));
    showHistory();
    m_page->choosePreset(HistoryPage::Preset(preset));
    QCOMPARE(find<QComboBox>("cbxPeriod")->currentText(), shown);
    QCOMPARE(find<QDateEdit>("dtpOd")->date(), from);
    QCOMPARE(find<QDateEdit>("dtpDo")->date(), FixedToday);
    // The table holds exactly the stored days between the boxes.
    QList<QDate> inPeriod;
    // Only the lower bound is tested, since storeMonthly() stores nothing after today and the
    // period ends today. For three months this leaves 1 October, 2 November and 1 December 2026.
    for (const QDate &day : stored) {
        if (day >= from)
            inPeriod.append(day);
    }
    const QAbstractItemModel *table = find<QTableView>("grdIstorija")->model();
    QCOMPARE(table->rowCount(), inPeriod.size());
    QCOMPARE(table->index(0, 0).data().toString(), inPeriod.constFirst().toString(QStringLiteral("dd.MM.yyyy.")));
    QCOMPARE(m_page->chartView()->middleSeries()->count(), inPeriod.size());
}

// "sve", then an edited day: the boxes are what the chart, the table, the
// converter and the CSV show.
void TestHistoryPage::everythingFollowsTheBoxes()
{
    fixToday(FixedToday);
    const QList<QDate> stored = storeMonthly(QDate(2019, 3, 6));
    showHistory();
    m_page->choosePreset(HistoryPage::All);
    auto *from = find<QDateEdit>("dtpOd");
    auto *to = find<QDateEdit>("dtpDo");
    QCOMPARE(from->date(), stored.constFirst());

    // Editing a box by hand must turn the preset into "prilagođen", while the boxes keep the dates
    // they were given.
    from->setDate(QDate(2024, 12, 15));
    to->setDate(QDate(2025, 6, 30));
    QCOMPARE(find<QComboBox>("cbxPeriod")->currentText(), QStringLiteral("prilagođen"));
    QList<QDate> inPeriod;
    for (const QDate &day : stored) {
        if (day >= QDate(2024, 12, 15) && day <= QDate(2025, 6, 30))
            inPeriod.append(day);
    }
    // December 2024 was stored on the 2nd, before the period starts, so January is the first month
    // in it. The last is June, stored on the 2nd because the 1st was a Sunday.
    QCOMPARE(inPeriod.constFirst(), QDate(2025, 1, 1));
    const QAbstractItemModel *table = find<QTableView>("grdIstorija")->model();
    QCOMPARE(table->rowCount(), inPeriod.size());
    QCOMPARE(table->index(0, 0).data().toString(), QStringLiteral("01.01.2025."));
    QCOMPARE(m_page->chartView()->buyingSeries()->count(), inPeriod.size());
    // The converter's day is the last day of the period that has rates.
    QVERIFY2(find<QLabel>("lKonverzija")->text().contains(QStringLiteral("02.06.2025.")),
             qPrintable(find<QLabel>("lKonverzija")->text()));

    // The CSV: the boxes' days in its name, their rows in the file.
    QCOMPARE(m_page->suggestedFileName(), QStringLiteral("kurs-EUR-2024-12-15-2025-06-30.csv"));
    const QString fileName = m_testDb->folder() + QStringLiteral("/period.csv");
    QVERIFY(m_page->exportCsv(fileName));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Empty parts were dropped in the split, so the count is the header plus one line for each
    // day.
    QCOMPARE(lines.size(), inPeriod.size() + 1);
    QVERIFY(lines.at(1).startsWith(QStringLiteral("01.01.2025;")));
    QVERIFY(lines.constLast().startsWith(QStringLiteral("02.06.2025;")));
}

// A preset chosen again has to recompute its dates, both after a box was edited and after the day
// has changed.
void TestHistoryPage::choosingThePresetAgainFillsTheBoxesAgain()
{
    fixToday(FixedToday);
    storeMonthly(QDate(2024, 1, 10));
    showHistory();
    auto *presets = find<QComboBox>("cbxPeriod");
    auto *from = find<QDateEdit>("dtpOd");
    auto *to = find<QDateEdit>("dtpDo");
    m_page->choosePreset(HistoryPage::OneYear);
    from->setDate(QDate(2024, 2, 1));
    QCOMPARE(presets->currentText(), QStringLiteral("prilagođen"));
    m_page->choosePreset(HistoryPage::OneYear);
    QCOMPARE(presets->currentText(), QStringLiteral("1 godina"));
    QCOMPARE(from->date(), QDate(2025, 12, 15));

    // A day later the same choice, made again in the list, counts from the new today.
    fixToday(FixedToday.addDays(1));
    // The signal is emitted by hand because setting a combo box to its current index signals
    // nothing, while a user picking the same entry does raise activated(). The enumerator doubles
    // as the entry's index in the list.
    Q_EMIT presets->activated(HistoryPage::OneYear);
    QCOMPARE(from->date(), QDate(2025, 12, 16));
    QCOMPARE(to->date(), QDate(2026, 12, 16));
}

// Each row gives a span, the kind of tick it should lead to, and a pattern that every label must
// match.
void TestHistoryPage::ticksOnMonthQuarterOrYearStarts_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label"); // the pattern of every label

    QTest::newRow("3 months: month starts") << QDate(2026, 9, 15) << QDate(2026, 12, 15) << "months"
                                          << R"(^(okt|nov|dec) 2026\.$)";
    QTest::newRow("2 years: quarters") << QDate(2024, 12, 16) << QDate(2026, 12, 15) << "quarters"
                                     << R"(^(jan|apr|jul|okt) 202[56]\.$)";
    // The span holds twenty year starts, more than the twelve ticks allowed, so the view has to
    // step over some years. The pattern therefore accepts any year.
    QTest::newRow("20 years: years") << QDate(2006, 12, 15) << QDate(2026, 12, 15) << "years" << R"(^20[0-2]\d\.$)";
    // A month holds one month start: days, never a single tick.
    QTest::newRow("1 month: days") << QDate(2026, 11, 15) << QDate(2026, 12, 15) << "days"
                                 << R"(^\d\d\.(11|12)\.2026\.$)";
}

// Uses a chart view on its own, without page, window or database. The conditions apply to every
// tick: inside the data's span, on the right kind of day and evenly spaced.
void TestHistoryPage::ticksOnMonthQuarterOrYearStarts()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, kind);
    QFETCH(QString, label);
    HistoryChartView view;
    view.resize(800, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setPoints(workingDayPoints(first, last), QStringLiteral("EUR"));
    const QList<QDate> ticks = view.tickDays();
    const QStringList labels = view.tickLabels();
    // A single tick gives no scale, and more than twelve would crowd the 800 pixels.
    QVERIFY2(ticks.size() >= 2 && ticks.size() <= 12, qPrintable(labels.join(QLatin1Char(' '))));
    QCOMPARE(labels.size(), ticks.size());
    const QRegularExpression pattern(label);
    for (int i = 0; i < ticks.size(); ++i) {
        QVERIFY2(pattern.match(labels.at(i)).hasMatch(), qPrintable(labels.at(i)));
        QVERIFY(ticks.at(i) >= first && ticks.at(i) <= last);
        if (kind != QLatin1String("days"))
            QCOMPARE(ticks.at(i).day(), 1);
        // Quarters start in months 1, 4, 7 and 10, which all leave 0 here.
        if (kind == QLatin1String("quarters"))
            QCOMPARE((ticks.at(i).month() - 1) % 3, 0);
        if (kind == QLatin1String("years"))
            QCOMPARE(ticks.at(i).month(), 1);
    }
    // Evenly spaced: one step between every two ticks.
    for (int i = 2; i < ticks.size(); ++i) {
        // Steps of months are compared in months, since their length in days varies: 1 October to
        // 1 November is 31 days, and on to 1 December 30.
        if (kind == QLatin1String("days"))
            QCOMPARE(ticks.at(i - 1).daysTo(ticks.at(i)), ticks.at(0).daysTo(ticks.at(1)));
        else
            QCOMPARE(monthsBetween(ticks.at(i - 1), ticks.at(i)), monthsBetween(ticks.at(0), ticks.at(1)));
    }
    if (kind == QLatin1String("months"))
        QCOMPARE(labels, (QStringList{"okt 2026.", "nov 2026.", "dec 2026."}));
}

// Twenty years in 800 pixels: the lines are drawn through each column's
// lowest and highest value, so a one-day peak stays, and the pointer reads
// the exact day.
void TestHistoryPage::longHistoryDrawnPerPixelColumn()
{
    HistoryChartView view;
    view.resize(800, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QList<RateHistoryPoint> points = workingDayPoints(QDate(2006, 12, 15), QDate(2026, 12, 15));
    const int peak = int(points.size() / 3);
    // Only one day's middle rate is raised, far above the rest, so a thinning that drops single
    // days would lose it.
    points[peak].srednji.value = 500;
    view.setPoints(points, QStringLiteral("EUR"));
    QLineSeries *middle = view.middleSeries();
    // Two points for each of 800 columns plus one spare at each end gives 1,602, well below the
    // roughly 5,200 stored days, so the line must have been thinned.
    QVERIFY2(middle->count() <= 2 * 800 + 2, qPrintable(QString::number(middle->count())));
    qreal highest = 0;
    for (const QPointF &point : middle->points())
        highest = std::max(highest, point.y());
    QCOMPARE(highest, 500.0);
    QVERIFY(view.showPointAt(points.at(peak).datum).contains(QStringLiteral("Srednji: 500.0000")));
    // The day after the peak shares its pixel column or lies right beside it, yet the hover text
    // must give that day's own stored rate and not the drawn extreme.
    const QString next = view.showPointAt(points.at(peak + 1).datum);
    QVERIFY2(next.startsWith(points.at(peak + 1).datum.toString(QStringLiteral("dd.MM.yyyy."))), qPrintable(next));
    QVERIFY2(next.contains(QStringLiteral("Srednji: %1").arg(points.at(peak + 1).srednji.value, 0, 'f', 4)), qPrintable(next));

    // Zoomed in on a few weeks: every stored day of them is drawn.
    QChart *chart = view.chart();
    const QRectF plot = chart->plotArea();
    // A strip 1/400 of the plot wide, starting at its middle, covers about 18 of some 7,300 days.
    // Its full height leaves the vertical range as it was.
    chart->zoomIn(QRectF(plot.left() + plot.width() / 2, plot.top(), plot.width() / 400, plot.height()));
    auto *axis = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).constFirst());
    QVERIFY(axis);
    qsizetype inRange = 0;
    for (const RateHistoryPoint &point : std::as_const(points)) {
        // The points lie at midnight UTC in milliseconds. Counting with local midnight could shift
        // a day across the edge of the range.
        const qreal x = qreal(point.datum.startOfDay(Qt::UTC).toMSecsSinceEpoch());
        inRange += x >= axis->min() && x <= axis->max();
    }
    QVERIFY(inRange > 0);
    // Up to two more points than the range holds are allowed, one beyond each edge, so that the
    // line can run on to the border of the plot.
    QVERIFY2(middle->count() >= inRange && middle->count() <= inRange + 2,
             qPrintable(QStringLiteral("%1 drawn, %2 in range").arg(middle->count()).arg(inRange)));
}

// Moving the pointer repaints the crosshair over a kept picture of the
// chart: after moves over a long history, a shorter one, a zoom and the
// pointer leaving the plot, the screen shows what painting the whole chart
// shows, with no stale lines and no crosshair left behind.
void TestHistoryPage::pointerLeavesTheChartAsAWholePaintShowsIt()
{
    HistoryChartView view;
    view.resize(700, 420);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QWidget *viewport = view.viewport();
    QChart *chart = view.chart();
    // Handling one event can post another, such as a repaint after an update, so the queue is
    // worked off three times.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    };
    // Moves across the plot at mid-height and lets each move be painted before the next. The plot
    // area is read afresh each time, since new points or a zoom may change it.
    const auto sweep = [&] {
        const QRectF plot = chart->plotArea();
        for (qreal part : {0.1, 0.3, 0.55, 0.8, 0.97}) {
            const QPointF inChart(plot.left() + plot.width() * part, plot.center().y());
            QTest::mouseMove(viewport, view.mapFromScene(chart->mapToScene(inChart)));
            settle();
        }
    };
    // Pixels of the screen that differ from the whole chart painted afresh.
    const auto stalePixels = [&] {
        // The window is grabbed through the view's id, so the viewport's offset inside the view
        // has to be added.
        const QPoint at = viewport->mapTo(&view, QPoint(0, 0));
        const QImage shown = view.screen()
                                 ->grabWindow(view.winId(), at.x(), at.y(), viewport->width(), viewport->height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The image is made in device pixels, so that on a scaled screen it has the same size as
        // the grabbed one.
        QImage whole(viewport->size() * viewport->devicePixelRatio(), QImage::Format_RGB32);
        whole.setDevicePixelRatio(viewport->devicePixelRatio());
        whole.fill(viewport->palette().color(viewport->backgroundRole()));
        QPainter painter(&whole);
        painter.setRenderHints(view.renderHints());
        view.render(&painter, QRectF(QPointF(0, 0), QSizeF(viewport->size())), viewport->rect());
        painter.end();
        // Images of different size cannot be compared pixel by pixel. -1 never equals the expected
        // 0, so the check fails instead of passing by accident.
        if (shown.size() != whole.size())
            return qsizetype(-1);
        qsizetype stale = 0;
        for (int y = 0; y < whole.height(); ++y) {
            // Both images are in Format_RGB32, so each scan line can be read as an array of QRgb.
            const auto *a = reinterpret_cast<const QRgb *>(shown.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(whole.constScanLine(y));
            for (int x = 0; x < whole.width(); ++x)
                stale += a[x] != b[x];
        }
        return stale;
    };

    const QList<RateHistoryPoint> points = workingDayPoints(QDate(2006, 12, 15), QDate(2026, 12, 15));
    view.setPoints(points, QStringLiteral("EUR"));
    settle();
    sweep();
    QVERIFY(!view.hoverText().isEmpty());
    // Polled, because what the screen shows may lag behind the events already handled.
    QTRY_COMPARE(stalePixels(), 0);

    const QList<RateHistoryPoint> recent = points.mid(points.size() - 60);
    view.setPoints(recent, QStringLiteral("EUR"));
    settle();
    sweep();
    // The first line of the hover text is the day. It must belong to the shorter series, which
    // shows that the pointer no longer reads the old points.
    const QDate shownDay = QDate::fromString(view.hoverText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("dd.MM.yyyy."));
    QVERIFY2(shownDay >= recent.constFirst().datum, qPrintable(view.hoverText()));
    QTRY_COMPARE(stalePixels(), 0);

    const QRectF plot = chart->plotArea();
    chart->zoomIn(QRectF(plot.left() + plot.width() / 4, plot.top(), plot.width() / 2, plot.height()));
    settle();
    sweep();
    QTRY_COMPARE(stalePixels(), 0);

    // The corner of the viewport lies outside the plot, so both the hover text and the crosshair
    // must go.
    QTest::mouseMove(viewport, QPoint(2, 2));
    settle();
    QCOMPARE(view.hoverText(), QString());
    QTRY_COMPARE(stalePixels(), 0);
}

void TestHistoryPage::stateSurvivesANewWindow_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QDate>("from"); // a null one: the preset's
    QTest::addColumn<QDate>("to");

    QTest::newRow("currency and preset") << "JPY" << int(HistoryPage::TwoYears) << QDate() << QDate();
    QTest::newRow("everything") << "EUR" << int(HistoryPage::All) << QDate() << QDate();
    QTest::newRow("a period of the user's own") << "JPY" << int(HistoryPage::Custom) << QDate(2025, 3, 3)
                                                << QDate(2025, 6, 30);
}

// Sets a currency and a period, opens a second window on the same settings and expects the same
// state there.
void TestHistoryPage::stateSurvivesANewWindow()
{
    QFETCH(QString, code);
    QFETCH(int, preset);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    storeDays();
    showHistory();
    QVERIFY(m_page->chooseCurrency(code));
    if (preset == HistoryPage::Custom) {
        find<QDateEdit>("dtpOd")->setDate(from);
        find<QDateEdit>("dtpDo")->setDate(to);
    } else {
        m_page->choosePreset(HistoryPage::Preset(preset));
        // For a preset the dates the first window worked out become the expected ones, so the rows
        // need not know today's date.
        from = find<QDateEdit>("dtpOd")->date();
        to = find<QDateEdit>("dtpDo")->date();
    }
    QCOMPARE(m_page->preset(), HistoryPage::Preset(preset));

    openAnotherWindow();
    QVERIFY(find<QComboBox>("cbxValuta")->currentText().startsWith(code));
    QCOMPARE(m_page->preset(), HistoryPage::Preset(preset));
    QCOMPARE(find<QDateEdit>("dtpOd")->date(), from);
    QCOMPARE(find<QDateEdit>("dtpDo")->date(), to);
    // The custom period ends in June 2025 and holds none of the three recent days, while the
    // presets used here hold them all.
    QCOMPARE(find<QTableView>("grdIstorija")->model()->rowCount(),
             preset == HistoryPage::Custom ? 0 : int(m_days.size()));
}

// Coming back to the page reads the rates only when they changed.
void TestHistoryPage::revisitReadsOnlyWhatChanged()
{
    storeDays();
    showHistory();
    m_page->choosePreset(HistoryPage::OneMonth);
    QVERIFY(m_page->chooseCurrency(QStringLiteral("EUR")));
    auto *tabs = find<QTabWidget>("PageControl1");
    // Only the difference matters: leaving the page, coming back and choosing the same preset
    // again must not raise this count.
    const int reads = m_page->seriesReads();
    tabs->setCurrentIndex(0);
    tabs->setCurrentWidget(historySheet());
    m_page->choosePreset(HistoryPage::OneMonth);
    QCOMPARE(m_page->seriesReads(), reads);

    // Another program stores a day of the period meanwhile.
    tabs->setCurrentIndex(0);
    {
        // A separate connection stands in for the other program, and the block closes it before
        // the page is shown again. The added day follows the newest stored one, so it becomes a
        // fourth row in the period.
        DatabaseConnection other(m_testDb->location());
        SampleRows::insertRate(other.database(), m_days.at(2).addDays(1), 978, QStringLiteral("EUR"),
                               QStringLiteral("EMU"), 121);
    }
    tabs->setCurrentWidget(historySheet());
    QCOMPARE(find<QTableView>("grdIstorija")->model()->rowCount(), 4);
    QCOMPARE(m_page->chartView()->buyingSeries()->count(), 4);
}

// The application object has to exist before any widget. The test object is declared after it and
// so is destroyed first, with whatever it still holds. qExec() returns the number of failures,
// which makes the exit code zero when all tests pass.
int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestHistoryPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historypage.moc"
