/*
 * Works the exchange rate page of the main window with keys and mouse, and puts a loopback server
 * in the bank's place. Rate lists travel from CSV files into the database with storeDay, or from
 * the server through the page's own fetch; the tests then follow them into the date list, the
 * grid, the rate labels and the converter. Usually a test stores its days, calls showWindow, types
 * with typeInto and moves on with leave before it reads controls through text(). Message boxes are
 * answered by the handler set in init, from members a test may change beforehand, and the fetch
 * dialog is worked by a ModalGuard created before the click that opens it.
 */
#include "Application.h"
#include "base/Clock.h"
#include "TestData.h"
#include "storage/DatabaseConnection.h"
#include "rates/RateListImport.h"
#include "base/TextLines.h"
#include "base/KursError.h"
#include "base/Cp1250.h"
#include "DataModule.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "LoopbackServer.h"
#include "SavedAnswers.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"
#include "ModalGuard.h"
#include "YUMessageDlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>
#include "DisplayFormat.h"

#include <QtTest>

#include <memory>

namespace {

// The request target under which the tests register the bank's answers; it has to agree with what
// the program asks for, or the answer is not found.
const QByteArray RateTarget = "/system/modules/yu.nbs.kl/kllatinica/kursnaLista.html?lang=sr";
// Many expected numbers rest on these two lists. Monday the 21st has twelve currencies, which the
// grid orders by currency number: AUD first, HUF in row 4, EUR in row 11. Tuesday the 22nd has
// four: CHF, GBP, USD, EUR. A row count of 12 or 4 therefore tells which day the grid shows.
const QString Day21 = QStringLiteral("rates/kursna-lista-2005-11-21.csv");
const QString Day22 = QStringLiteral("rates/kursna-lista-2005-11-22.csv");

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Qt runs init and cleanup
// around every row, so each row starts with a new fixture and the default answers.
class TestRatesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpOffer_data();
    void startUpOffer();
    void dayFetchedThroughTheDialog();
    void dialogClosedWithoutFetching_data();
    void dialogClosedWithoutFetching();
    void dialogStaysOpenAfterAnError();
    void dialogEnterMovesFocus();
    void converterPer100Units();
    void amountTexts_data();
    void amountTexts();
    void reverseAmountReadBack();
    void reverseAmountWithoutDecimalsReadBack();
    void decimalPlaces_data();
    void decimalPlaces();
    void decimalsBoxTakesDigitsOnly_data();
    void decimalsBoxTakesDigitsOnly();
    void lookups();
    void listsInSerbianOrder();
    void lookupsIgnoreCaseAndScript_data();
    void lookupsIgnoreCaseAndScript();
    void dayChange();
    void dayChangeWithoutCode();
    void reselectingTheShownDay_data();
    void reselectingTheShownDay();
    void gridRowSelectsCurrency();
    void gridShowsTheDay();
    void gridDeletesWithConfirmation_data();
    void gridDeletesWithConfirmation();
    void computedMiddleRate_data();
    void computedMiddleRate();
    void shownDayFollowsTheGrid();
    void staleListLine_data();
    void staleListLine();
    void staleListLineGoesWithANewerList();
    void listStoredInPartSaysSo();
    void layoutAndTabOrder();
    void closingInsideABox();

private:
    void storeDay(const QString &file);
    void showWindow();
    QString text(const char *name) const;
    void typeInto(const char *name, const QString &typed);
    void leave(const char *name);

    std::unique_ptr<GuiFixture> m_gui;
    // Answer to "Information" boxes, which is how the start-up offer arrives. A test that wants
    // another answer sets it before showWindow, because the offer appears in there.
    int m_offerAnswer = MessageDialog::ResultNo;
    // Answer to "Confirmation" boxes. With Cancel as the default, a deletion nobody meant to
    // confirm leaves the row in place.
    int m_confirmAnswer = MessageDialog::ResultCancel;
    // Set once a message box appears while the hourglass is still up, and kept until the next
    // init, so one check at the end covers all boxes of a test.
    bool m_waitCursorAtDialog = false;
};

void TestRatesPage::init()
{
    // The fixture comes first, as the database check on the next line reads from it.
    m_gui = std::make_unique<GuiFixture>();
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_offerAnswer = MessageDialog::ResultNo;
    m_confirmAnswer = MessageDialog::ResultCancel;
    m_waitCursorAtDialog = false;
    // The handler captures this and reads the answers when a box appears, not now, so tests can
    // still change them after init.
    DialogHook::install([this](const ShownDialog &dialog) {
        // overrideCursor() is null when no hourglass is set.
        if (QApplication::overrideCursor())
            m_waitCursorAtDialog = true;
        if (dialog.kind == QLatin1String("Information"))
            return m_offerAnswer;
        if (dialog.kind == QLatin1String("Confirmation"))
            return m_confirmAnswer;
        // The cast keeps the lambda's return type int, like the two members returned above; all
        // return statements must agree on one type.
        return int(MessageDialog::ResultOK);
    });
}

void TestRatesPage::cleanup()
{
    // The clock is not put back here: tests that fix it hold a scope guard that does so.
    m_gui.reset();
}

void TestRatesPage::storeDay(const QString &file)
{
    // Writes to the database behind the window's back. Called after showWindow, it stands for
    // another installation storing a day, and the page shows the day only after its next refresh.
    m_gui->importRateList(file);
}

void TestRatesPage::showWindow()
{
    // Points the bank's address at the loopback server before the window opens, since the start-up
    // offer may already send a request.
    m_gui->showWindow({{QStringLiteral("Serveri/NBS"), m_gui->server().baseUrl()},
                       {QStringLiteral("Mreza/Timeout"), QStringLiteral("5")}});
    m_gui->window().activateWindow();
    // Focus checks such as hasFocus() need an active window, and much of the page reacts to focus
    // moving.
    QVERIFY(QTest::qWaitForWindowActive(&m_gui->window()));
}

QString TestRatesPage::text(const char *name) const
{
    QObject *object = m_gui->child<QObject>(QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text();
    // For an editable box this is the text in its edit line, which need not be an item of the
    // list, such as "XYZ" in lookups.
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->currentText();
    // Reached when a test names a control of another kind. That is a mistake in the test, so the
    // run is aborted.
    qFatal("no text control %s", name);
    return QString();
}

// Focuses the box, selects what it holds and types over it, key by key.
void TestRatesPage::typeInto(const char *name, const QString &typed)
{
    QWidget *widget = m_gui->child<QWidget>(name);
    widget->setFocus(Qt::OtherFocusReason);
    QLineEdit *edit = qobject_cast<QLineEdit *>(widget);
    // A combo box has an edit line only when it is editable, so typeInto works for cbxOznaka and
    // cbxNazivZemlje but not for cbxDatum.
    if (!edit)
        edit = qobject_cast<QComboBox *>(widget)->lineEdit();
    // With everything selected, the first key or the inserted text replaces the old content.
    edit->selectAll();
    bool ascii = true;
    // One letter beyond ASCII is enough to send the whole text the other way: "Švajcarska" is
    // inserted at once, "HUF" is typed key by key.
    for (const QChar c : typed)
        ascii = ascii && c.unicode() < 0x80;
    if (typed.isEmpty()) {
        // There is no key to type for an empty text, so Delete removes the selection instead.
        QTest::keyClick(widget, Qt::Key_Delete);
    } else if (ascii) {
        QTest::keyClicks(widget, typed);
    } else {
        // The test keyboard types ASCII only; the rest is entered as a whole.
        edit->insert(typed);
    }
}

// Moves the focus away from the box, as Tab or a click elsewhere would.
void TestRatesPage::leave(const char *name)
{
    QWidget *widget = m_gui->child<QWidget>(name);
    // leave belongs after typeInto: a box that never had the focus cannot lose it, and the lookup
    // or the new number of decimals that tests check afterwards depends on leaving the box.
    QVERIFY(widget->hasFocus());
    m_gui->child<QWidget>("bPutanja")->setFocus(Qt::TabFocusReason);
    QVERIFY(!widget->hasFocus());
}

void TestRatesPage::startUpOffer_data()
{
    // The rows that must not fetch also name a good bank answer, so a request sent by mistake
    // would be served and show up in the request count and the grid.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("bankAnswer");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<QStringList>("dialogs");

    QTest::newRow("yes fetches today") << int(MessageDialog::ResultYes) << Day21 << 1 << 12 << QStringList{"Information"};
    QTest::newRow("no skips") << int(MessageDialog::ResultNo) << Day21 << 0 << 0 << QStringList{"Information"};
    // Closing the box counts as Cancel, and any answer here other than Yes leaves the database
    // empty.
    QTest::newRow("closed from the title bar skips") << int(MessageDialog::ResultCancel) << Day21 << 0 << 0
                                                     << QStringList{"Information"};
    // A request is made but brings no rates, so the offer is followed by a warning and the grid
    // stays empty.
    QTest::newRow("yes, bank sends only a header")
        << int(MessageDialog::ResultYes) << QStringLiteral("rates/samo-zaglavlje.csv") << 1 << 0
        << QStringList{"Information", "Warning"};
}

void TestRatesPage::startUpOffer()
{
    QFETCH(int, answer);
    QFETCH(QString, bankAnswer);
    QFETCH(int, requests);
    QFETCH(int, gridRows);
    QFETCH(QStringList, dialogs);
    m_offerAnswer = answer;
    const QDate today(2005, 11, 21);
    // The last second of the day: the request must still carry 21.11.2005.
    Clock::setFixedForTesting(QDateTime(today, QTime(23, 59, 59)));
    // A failing check returns from the test at once; the guard puts the real clock back on that
    // path too.
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", bankAnswer));
    // The window does not react while the bank answers: the hourglass shows it.
    Qt::CursorShape cursorDuringRequest = Qt::ArrowCursor;
    // The connection arrives while the window is waiting for the answer, which makes it the moment
    // to look at the cursor. The shape stays an arrow if no hourglass is set by then.
    connect(m_gui->server().findChild<QTcpServer *>(), &QTcpServer::newConnection, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            cursorDuringRequest = cursor->shape();
    });
    showWindow();

    // Comparing the whole list checks the kinds, their order and their number together.
    QCOMPARE(GuiFixture::shownKinds(), dialogs);
    // An empty database gets the question, never the line about old lists.
    QVERIFY(m_gui->child<QWidget>("pnlZastarelo")->isHidden());
    if (requests > 0)
        QCOMPARE(cursorDuringRequest, Qt::WaitCursor);
    // In the row with the warning, the hourglass of the request must have gone before that second
    // box appeared.
    QVERIFY(!m_waitCursorAtDialog);
    QVERIFY(!QApplication::overrideCursor());
    const ShownDialog offer = DialogHook::shown().constFirst();
    QCOMPARE(offer.text, QStringLiteral("Detektovao sam da vam je baza kursne liste prazna.\r"
                                        "Da li želite da je ažurirate sada?"));
    QCOMPARE(offer.buttons, int(MessageDialog::Yes | MessageDialog::No));
    if (dialogs.size() > 1) {
        // The wording is compared letter for letter, so the spelling here has to follow the
        // program's.
        QCOMPARE(DialogHook::shown().at(1).text,
                 QStringLiteral("Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije."));
        QCOMPARE(DialogHook::shown().at(1).buttons, int(MessageDialog::OK));
    }

    QCOMPARE(m_gui->server().requests().size(), requests);
    if (requests > 0) {
        QVERIFY(m_gui->server().requests().constFirst().body.contains("&datum=" + today.toString("dd.MM.yyyy").toLatin1()));
    }
    auto *grid = m_gui->child<QTableView>("DBGrid1");
    QCOMPARE(grid->model()->rowCount(), gridRows);
    // EUR is the starting currency even when there is no rate for it.
    QCOMPARE(text("cbxOznaka"), QStringLiteral("EUR"));
    if (gridRows > 0) {
        // The new day is offered: the date list, the grid and the converter show it.
        QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 1);
        QCOMPARE(text("cbxDatum"), GuiFixture::shortDate(QDate(2005, 11, 21)));
        // The middle rate is computed from the other two: (84.8237 + 86.5367) / 2 = 85.6802. The
        // converter starts with an amount of 1 and two decimals, hence 84.82 and 86.54 below.
        QCOMPARE(text("lKupovni"), QStringLiteral("84.8237"));
        QCOMPARE(text("lSrednji"), QStringLiteral("85.6802"));
        QCOMPARE(text("lProdajni"), QStringLiteral("86.5367"));
        QCOMPARE(text("lZa"), QStringLiteral("1"));
        QCOMPARE(text("edtKupovniRez"), QStringLiteral("84.82"));
        QCOMPARE(text("edtProdajniRez"), QStringLiteral("86.54"));
    } else {
        QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 0);
        QCOMPARE(text("lKupovni"), QString());
        // Without rates the first calculation shows 0, not an empty box.
        QCOMPARE(text("edtKupovniRez"), QStringLiteral("0"));
    }
}

void TestRatesPage::dayFetchedThroughTheDialog()
{
    // Today and the day fetched lie in different years, so a request that took its year from the
    // clock would say godina=2026 and fail the comparison of the body below.
    const QDate today(2026, 12, 31);
    Clock::setFixedForTesting(QDateTime(today, QTime(23, 59, 59)));
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    // With a day stored the window opens without the start-up offer, and the single request
    // counted later is the dialog's.
    storeDay(Day21);
    showWindow();
    QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 1);
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", Day22));
    Qt::CursorShape cursorDuringRequest = Qt::ArrowCursor;
    connect(m_gui->server().findChild<QTcpServer *>(), &QTcpServer::newConnection, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            cursorDuringRequest = cursor->shape();
    });

    QDate shownAtOpening;
    // The starting text is not blank, so the check for a blank title fails if the handler never
    // ran.
    QString title = QStringLiteral("not shown");
    ModalGuard guard([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("fDatum"));
        title = dialog->windowTitle();
        QCOMPARE(dialog->findChild<QLabel *>("lObavestenje")->text(),
                 QStringLiteral("Kliknite u redu da bi se podaci skinuli sa Interneta."));
        auto *picker = dialog->findChild<QDateEdit *>("DateTimePicker1");
        shownAtOpening = picker->date();
        // No day after today can be picked.
        QCOMPARE(picker->maximumDate(), today);
        picker->setFocus();
        // Today is both the date shown and the latest allowed, so a step up must change nothing;
        // setting tomorrow directly must not get past the limit either.
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(picker->date(), today);
        picker->setDate(today.addDays(1));
        QCOMPARE(picker->date(), today);
        picker->setDate(QDate(2005, 11, 22));
        // The dialog's button has the same object name as the page's, so it is looked up inside
        // the dialog. The whole fetch runs within this click.
        QTest::mouseClick(dialog->findChild<QPushButton *>("bAzuriraj"), Qt::LeftButton);
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bAzuriraj"), Qt::LeftButton);

    // Blank: an empty title would show the program's name.
    QCOMPARE(title.trimmed(), QString());
    QCOMPARE(shownAtOpening, today);
    QCOMPARE(m_gui->server().requests().size(), 1);
    QCOMPARE(m_gui->server().requests().constFirst().body,
             QByteArray("lang=sr&broj=br.&godina=2005&datum=22.11.2005&vrsta=1&eksport=csv"));
    QCOMPARE(cursorDuringRequest, Qt::WaitCursor);
    QVERIFY(!QApplication::overrideCursor());
    // The handler did not close the dialog, so it must have closed itself after the successful
    // fetch.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(GuiFixture::shownKinds(), QStringList());

    // Refreshed: the new day is listed and selected, the grid and the converter show it.
    auto *dates = m_gui->child<QComboBox>("cbxDatum");
    QCOMPARE(dates->count(), 2);
    // Days are listed from oldest to newest, so the fetched day comes second.
    QCOMPARE(dates->currentIndex(), 1);
    QCOMPARE(dates->currentText(), GuiFixture::shortDate(QDate(2005, 11, 22)));
    QCOMPARE(m_gui->child<QTableView>("DBGrid1")->model()->rowCount(), 4);
    QCOMPARE(text("cbxOznaka"), QStringLiteral("EUR"));
    QCOMPARE(text("lKupovni"), QStringLiteral("84.9012"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("84.90"));
}

void TestRatesPage::dialogClosedWithoutFetching_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Otkaži") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("title bar") << "close";
}

void TestRatesPage::dialogClosedWithoutFetching()
{
    QFETCH(QString, how);
    storeDay(Day21);
    showWindow();
    // An answer is ready although none should be asked for; a fetch started by closing the dialog
    // would be counted below.
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", Day22));
    // Another installation stores a day meanwhile: the refresh must show it.
    storeDay(Day22);

    // Takes one of three ways out. Escape goes to the date box, where the focus would be, and has
    // to get from there to the dialog.
    ModalGuard guard([how](QDialog *dialog) {
        if (how == QLatin1String("button"))
            QTest::mouseClick(dialog->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dialog->findChild<QDateEdit *>("DateTimePicker1"), Qt::Key_Escape);
        else
            dialog->close();
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bAzuriraj"), Qt::LeftButton);

    QVERIFY(m_gui->window().isVisible()); // Escape closed the dialog, not the window
    QCOMPARE(m_gui->server().requests().size(), 0);
    // Both days are listed though nothing was fetched: the page reads the database again after the
    // dialog, however it was closed.
    QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 2);
    // The EUR buying rate of the 22nd, so the newer day is also the one selected.
    QCOMPARE(text("lKupovni"), QStringLiteral("84.9012"));
}

void TestRatesPage::dialogStaysOpenAfterAnError()
{
    storeDay(Day21);
    showWindow();
    // The body is a perfectly good list, but the status is 500. The program has to go by the
    // status: the day must not be stored, and the date list still has one entry at the end.
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", Day22, 500));

    bool openAfterError = false;
    QDate keptDate;
    ModalGuard guard([&](QDialog *dialog) {
        auto *picker = dialog->findChild<QDateEdit *>("DateTimePicker1");
        picker->setDate(QDate(2005, 11, 22));
        QTest::mouseClick(dialog->findChild<QPushButton *>("bAzuriraj"), Qt::LeftButton);
        // Noted inside the handler, as the dialog is gone by the time the checks run.
        openAfterError = dialog->isVisible();
        keptDate = picker->date();
        // The dialog stays open after the error, so the handler must close it; otherwise the click
        // that opened it would not return.
        QTest::mouseClick(dialog->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bAzuriraj"), Qt::LeftButton);

    QVERIFY(openAfterError);
    QCOMPARE(keptDate, QDate(2005, 11, 22));
    QCOMPARE(GuiFixture::shownKinds(), QStringList{"Critical"});
    const QString message = DialogHook::shown().constFirst().text;
    // The message must name the server, host and port, as well as the status, so the user can tell
    // who failed to answer.
    QVERIFY2(message.contains(QUrl(m_gui->server().baseUrl()).authority()), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("HTTP 500")), qPrintable(message));
    // The hourglass of the failed attempt is gone before the error box shows.
    QVERIFY(!m_waitCursorAtDialog);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 1);
}

void TestRatesPage::dialogEnterMovesFocus()
{
    storeDay(Day21);
    showWindow();
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", Day22));

    QStringList focusPath;
    bool openAfterEnters = false;
    ModalGuard guard([&](QDialog *dialog) {
        // The focus can be followed only in the active window, and the dialog has just taken over
        // from the main one.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto *picker = dialog->findChild<QDateEdit *>("DateTimePicker1");
        picker->setFocus(Qt::OtherFocusReason);
        focusPath << QApplication::focusWidget()->objectName();
        for (int i = 0; i < 3; ++i) {
            // Each Enter goes to the control that has the focus by then. On the buttons it must
            // move on like Tab and not press them: pressing bAzuriraj would send a request,
            // pressing Button1 would close the dialog.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            focusPath << QApplication::focusWidget()->objectName();
        }
        openAfterEnters = dialog->isVisible();
        // Ends the dialog so that the click below can return.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bAzuriraj"), Qt::LeftButton);

    // Three steps lead around the circle and back to the date. The inner parentheses keep the
    // commas in the braces from being read as separate macro arguments.
    QCOMPARE(focusPath, (QStringList{"DateTimePicker1", "bAzuriraj", "Button1", "DateTimePicker1"}));
    QVERIFY(openAfterEnters);
    QCOMPARE(m_gui->server().requests().size(), 0);
}

void TestRatesPage::converterPer100Units()
{
    storeDay(Day21);
    showWindow();
    typeInto("cbxOznaka", QStringLiteral("HUF"));
    leave("cbxOznaka");
    // HUF is quoted for 100 units, so every result is amount * rate / 100; leaving out the
    // division would show at once in the checks below.
    QCOMPARE(text("lZa"), QStringLiteral("100"));
    QCOMPARE(text("lKupovni"), QStringLiteral("7.1"));
    QCOMPARE(text("lSrednji"), QStringLiteral("7.15"));
    QCOMPARE(text("lProdajni"), QStringLiteral("7.2"));
    QCOMPARE(text("lOznaka"), QStringLiteral("HUF"));
    QCOMPARE(text("cbxNazivZemlje"), QStringLiteral("Mađarska"));
    QCOMPARE(text("edtValuta"), QStringLiteral("348"));

    // 100 * 7.1 / 100 = 7.10; an amount equal to the unit gives back the rates themselves.
    typeInto("edtCifra", QStringLiteral("100"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("7.10"));
    QCOMPARE(text("edtSrednjiRez"), QStringLiteral("7.15"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("7.20"));

    // Backwards from a dinar sum at the buying rate; the box typed in stays as typed.
    typeInto("edtKupovniRez", QStringLiteral("71"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("71"));
    QCOMPARE(text("edtCifra"), QStringLiteral("1,000.00"));
    QCOMPARE(text("edtSrednjiRez"), QStringLiteral("71.50"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("72.00"));

    // The grouped amount the program wrote is read back by the next calculation.
    m_gui->child<QWidget>("edtCifra")->setFocus(Qt::OtherFocusReason);
    // End changes no text, yet the key sets off a calculation: the buying box turns from the typed
    // 71 into 71.00. Reading "1,000.00" as 1 would give 0.07.
    QTest::keyClick(m_gui->child<QWidget>("edtCifra"), Qt::Key_End);
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("71.00"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("72.00"));

    // A sum with decimals is not a whole number: nothing changes.
    typeInto("edtKupovniRez", QStringLiteral("71.5"));
    QCOMPARE(text("edtCifra"), QStringLiteral("1,000.00"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("72.00"));

    // Backwards from the computed middle rate as well.
    typeInto("edtSrednjiRez", QStringLiteral("71"));
    QCOMPARE(text("edtCifra"), QStringLiteral("993.01"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("70.50"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("71.50"));
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
    // Puts 1,000.00 back as the starting point of the next step.
    typeInto("edtKupovniRez", QStringLiteral("71"));
    QCOMPARE(text("edtCifra"), QStringLiteral("1,000.00"));

    // An amount that is not a number empties the results: none of them
    // belongs to what the box shows.
    auto *amount = m_gui->child<QLineEdit>("edtCifra");
    amount->setFocus(Qt::OtherFocusReason);
    // Goes to the end without selecting, so the comma is appended and does not replace the amount.
    amount->end(false);
    QTest::keyClick(amount, Qt::Key_Comma);
    QCOMPARE(amount->text(), QStringLiteral("1,000.00,"));
    QCOMPARE(text("edtKupovniRez"), QString());
    QCOMPARE(text("edtSrednjiRez"), QString());
    QCOMPARE(text("edtProdajniRez"), QString());
    // A good amount brings the results back, so that emptying the box next has something to clear.
    typeInto("edtCifra", QStringLiteral("100"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("7.10"));
    typeInto("edtCifra", QString());
    QCOMPARE(amount->text(), QString());
    QCOMPARE(text("edtKupovniRez"), QString());
    QCOMPARE(text("edtProdajniRez"), QString());
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
}

void TestRatesPage::amountTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("results"); // buying, middle, selling

    // HUF, quoted per 100 units: buying 7.1, middle 0 stored and 7.15 shown, selling 7.2.
    QTest::newRow("whole") << "100" << QStringList{"7.10", "7.15", "7.20"};
    // Shows the rounding to two decimals: 150.5 * 7.1 / 100 = 10.6855 becomes 10.69, the middle
    // 10.76075 becomes 10.76 and the selling 10.836 becomes 10.84.
    QTest::newRow("decimal point") << "150.5" << QStringList{"10.69", "10.76", "10.84"};
    // A comma is accepted as a thousands separator here because a decimal point follows it, which
    // leaves one reading.
    QTest::newRow("the program's grouped form") << "1,000.00" << QStringList{"71.00", "71.50", "72.00"};
    QTest::newRow("grouped in millions") << "1,234,567.5" << QStringList{"87,654.29", "88,271.58", "88,888.86"};

    // Typed the Serbian way: no result of another amount stays on screen.
    const QStringList cleared{QString(), QString(), QString()};
    QTest::newRow("1,5") << "1,5" << cleared;
    QTest::newRow("2,25") << "2,25" << cleared;
    // Could mean one and a half or fifteen hundred. With a comma and no decimal point the text is
    // refused, and the results are cleared instead of guessed.
    QTest::newRow("1,500") << "1,500" << cleared;
    QTest::newRow("1,000") << "1,000" << cleared;
    QTest::newRow("letters") << "sto" << cleared;
}

// Typed key by key over an amount whose results are on screen.
void TestRatesPage::amountTexts()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, results);
    storeDay(Day21);
    showWindow();
    typeInto("cbxOznaka", QStringLiteral("HUF"));
    leave("cbxOznaka");
    // 1 * 7.1 / 100 = 0.071, shown as 0.07. These results must be replaced or cleared by the next
    // text.
    typeInto("edtCifra", QStringLiteral("1"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("0.07"));

    typeInto("edtCifra", typed);
    // The box must keep the text exactly as typed; the program regroups an amount when it computes
    // one itself.
    QCOMPARE(text("edtCifra"), typed);
    QCOMPARE((QStringList{text("edtKupovniRez"), text("edtSrednjiRez"), text("edtProdajniRez")}), results);

    // The same amount put in without a key released in the box (pasted from
    // the box's menu) gives the same results.
    typeInto("edtCifra", QStringLiteral("1"));
    auto *amount = m_gui->child<QLineEdit>("edtCifra");
    amount->selectAll();
    QApplication::clipboard()->setText(typed);
    // Changes the text with no key event at all, so a calculation tied to key presses alone would
    // leave the old results standing.
    amount->paste();
    QCOMPARE(amount->text(), typed);
    QCOMPARE((QStringList{text("edtKupovniRez"), text("edtSrednjiRez"), text("edtProdajniRez")}), results);
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
}

// After a reverse calculation the amount box holds the grouped form; every
// later calculation reads it back as that number.
void TestRatesPage::reverseAmountReadBack()
{
    storeDay(Day21);
    showWindow();
    typeInto("cbxOznaka", QStringLiteral("HUF"));
    leave("cbxOznaka");
    // 7200 * 100 / 7.2 = 100,000; at the buying rate that makes 7,100.
    typeInto("edtProdajniRez", QStringLiteral("7200"));
    QCOMPARE(text("edtCifra"), QStringLiteral("100,000.00"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("7,100.00"));

    // A new number of decimals recomputes from the amount box.
    typeInto("edtBrDec", QStringLiteral("3"));
    leave("edtBrDec");
    QCOMPARE(text("edtCifra"), QStringLiteral("100,000.00"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("7,100.000"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("7,200.000"));

    // Another currency too.
    typeInto("cbxOznaka", QStringLiteral("EUR"));
    leave("cbxOznaka");
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("8,482,370.000"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("8,653,670.000"));
}

void TestRatesPage::reverseAmountWithoutDecimalsReadBack()
{
    storeDay(Day21);
    showWindow();
    // Set first, so that the amount computed below is written without a decimal point, as
    // "100,000".
    typeInto("edtBrDec", QStringLiteral("0"));
    leave("edtBrDec");
    typeInto("cbxOznaka", QStringLiteral("HUF"));
    leave("cbxOznaka");
    typeInto("edtProdajniRez", QStringLiteral("7200"));
    QCOMPARE(text("edtCifra"), QStringLiteral("100,000"));

    // The program's own "100,000" stands for the number it was written from.
    typeInto("cbxOznaka", QStringLiteral("EUR"));
    leave("cbxOznaka");
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("8,482,370"));

    // The same text typed by the user is ambiguous and clears the results.
    typeInto("edtCifra", QStringLiteral("1,500"));
    QCOMPARE(text("edtKupovniRez"), QString());
    QCOMPARE(text("edtSrednjiRez"), QString());
    QCOMPARE(text("edtProdajniRez"), QString());
}

void TestRatesPage::decimalPlaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // what the box takes of it
    QTest::addColumn<QString>("buying");

    QTest::newRow("none") << "0" << "0" << "85";
    QTest::newRow("four") << "4" << "4" << "84.8237";
    QTest::newRow("fifteen, the most") << "15" << "15" << "84.823700000000000";
    // The limit is checked with each digit: after the first 2, another would make 22, so the box
    // stays at 2.
    QTest::newRow("no digit past fifteen") << "222" << "2" << "84.82";
    // 1 is accepted, but 6 would make 16 and is refused; 15 in the row before it still passes.
    QTest::newRow("sixteen stops at one") << "16" << "1" << "84.8";
    // An empty box counts as no decimals, so 84.8237 is rounded to 85.
    QTest::newRow("empty shows none") << "" << "" << "85";
}

void TestRatesPage::decimalPlaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, buying);
    storeDay(Day21);
    showWindow();
    QCOMPARE(text("edtBrDec"), QStringLiteral("2"));

    typeInto("edtBrDec", typed);
    // Checked before leaving the box: digits are refused while typing, not corrected afterwards.
    QCOMPARE(text("edtBrDec"), shown);
    leave("edtBrDec");
    QCOMPARE(text("edtKupovniRez"), buying);
    // Reads the settings file through an object of its own, not through the program's, and expects
    // the text as shown, even when it is empty.
    QCOMPARE(QSettings(m_gui->settings().filePath(), QSettings::IniFormat).value("DecMesta/DecMesta").toString(), shown);
    // Stored, so the next connection shows the same.
    m_gui->window().ConnectDatabase();
    QCOMPARE(text("edtBrDec"), shown);
    QCOMPARE(text("edtKupovniRez"), buying);
}

void TestRatesPage::decimalsBoxTakesDigitsOnly_data()
{
    // Keys and modifiers travel as int and are turned back into Qt's types where the key is
    // pressed.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result"); // the box holds "12", cursor at the end

    QTest::newRow("digit past the most") << int(Qt::Key_7) << 0 << "12";
    // Allowed although the box is full: the 5 replaces the selected 2, and 15 is still within the
    // limit.
    QTest::newRow("digit over a selection") << int(Qt::Key_5) << 0 << "15";
    // Backspace is refused like a letter, while Delete, in the last row, works.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "12";
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "12";
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << "12";
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << "12";
    QTest::newRow("point") << int(Qt::Key_Period) << 0 << "12";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "12";
    // The "2" is selected, so a cut that went through would leave "1".
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << "12";
    QTest::newRow("Delete still works") << int(Qt::Key_Delete) << 0 << "1";
}

void TestRatesPage::decimalsBoxTakesDigitsOnly()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    showWindow();
    // Gives Ctrl+V something to paste that is itself a digit.
    QApplication::clipboard()->setText(QStringLiteral("5"));
    auto *box = m_gui->child<QLineEdit>("edtBrDec");
    typeInto("edtBrDec", QStringLiteral("12"));
    // These keys need a selection to show their effect: Delete at the end of the text would do
    // nothing, and 5 there would be one digit too many. The other keys act with the cursor behind
    // "12".
    if (key == Qt::Key_Delete || key == Qt::Key_X || key == Qt::Key_5)
        box->setSelection(1, 1); // the "2"
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box->text(), result);
}

void TestRatesPage::lookups()
{
    storeDay(Day21);
    showWindow();
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("84.82"));

    // By country: the code follows.
    typeInto("cbxNazivZemlje", QStringLiteral("Švajcarska"));
    // The lookup runs as the box is left, in either direction: a country brings its code, a code
    // brings its country, and both refresh the rates and results.
    leave("cbxNazivZemlje");
    QCOMPARE(text("cbxOznaka"), QStringLiteral("CHF"));
    QCOMPARE(text("lOznaka"), QStringLiteral("CHF"));
    QCOMPARE(text("edtValuta"), QStringLiteral("756"));
    QCOMPARE(text("lKupovni"), QStringLiteral("55.1236"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("55.12"));

    // A code in lower case matches; the label shows it as typed.
    typeInto("cbxOznaka", QStringLiteral("eur"));
    leave("cbxOznaka");
    QCOMPARE(text("lKupovni"), QStringLiteral("84.8237"));
    QCOMPARE(text("lOznaka"), QStringLiteral("eur"));
    QCOMPARE(text("cbxNazivZemlje"), QStringLiteral("EMU"));

    // Enter in the code box moves on, which runs the lookup too.
    typeInto("cbxOznaka", QStringLiteral("USD"));
    // No call of leave here: the key itself has to move the focus and so set off the lookup.
    QTest::keyClick(m_gui->child<QWidget>("cbxOznaka"), Qt::Key_Return);
    QCOMPARE(text("lKupovni"), QStringLiteral("72.1813"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("72.18"));

    // A code with no row empties the rates; the results stay.
    typeInto("cbxOznaka", QStringLiteral("XYZ"));
    leave("cbxOznaka");
    QCOMPARE(text("lKupovni"), QString());
    QCOMPARE(text("lZa"), QString());
    QCOMPARE(text("edtValuta"), QString());
    QCOMPARE(text("cbxNazivZemlje"), QString());
    // Still the USD result for an amount of 1: a failed lookup empties the labels but does not
    // calculate again.
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("72.18"));
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
}

void TestRatesPage::listsInSerbianOrder()
{
    storeDay(Day21);
    storeDay(Day22);
    showWindow();
    const auto items = [this](const char *name) {
        auto *box = m_gui->child<QComboBox>(name);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    // Č after C, Đ after D, Š after S; each currency once over both days.
    QCOMPARE(items("cbxNazivZemlje"),
             (QStringList{"Australija", "Češka", "Danska", "EMU", "Japan", "Kanada", "Mađarska", "Norveška", "SAD",
                          "Švajcarska", "Švedska", "Velika Britanija"}));
    QCOMPARE(items("cbxOznaka"),
             (QStringList{"AUD", "CAD", "CHF", "CZK", "DKK", "EUR", "GBP", "HUF", "JPY", "NOK", "SEK", "USD"}));
}

void TestRatesPage::lookupsIgnoreCaseAndScript_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("buying");

    // A typed name that is a list item in other letter case becomes that item.
    QTest::newRow("country in small letters") << "cbxNazivZemlje" << "švajcarska" << "CHF" << "Švajcarska" << "55.1236";
    QTest::newRow("country in capitals") << "cbxNazivZemlje" << "ČEŠKA" << "CZK" << "Češka" << "2.8896";
    // Found although the list is in Latin script, but the box keeps the Cyrillic text: it is not a
    // list item in other letter case, so nothing replaces it.
    QTest::newRow("country in Cyrillic") << "cbxNazivZemlje" << "Мађарска" << "HUF" << "Мађарска" << "7.1";
    // The code keeps its Cyrillic spelling in the box and in the label, while the country and the
    // rates come from the CHF row.
    QTest::newRow("code in Cyrillic") << "cbxOznaka" << "ЦХФ" << "ЦХФ" << "Švajcarska" << "55.1236";
    // Letter case and script are bridged, diacritics are not: C is a different letter from Č, so
    // nothing is found and the code is emptied.
    QTest::newRow("country without its diacritics") << "cbxNazivZemlje" << "Ceska" << "" << "Ceska" << "";
}

void TestRatesPage::lookupsIgnoreCaseAndScript()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QFETCH(QString, country);
    QFETCH(QString, buying);
    storeDay(Day21);
    showWindow();
    // Kept in a variable because constData() points into it and has to stay valid for the calls
    // below.
    const QByteArray name = box.toLatin1();
    typeInto(name.constData(), typed);
    leave(name.constData());
    QCOMPARE(text("cbxOznaka"), code);
    QCOMPARE(text("lOznaka"), code);
    QCOMPARE(text("cbxNazivZemlje"), country);
    QCOMPARE(text("lKupovni"), buying);
}

void TestRatesPage::dayChange()
{
    storeDay(Day21);
    storeDay(Day22);
    showWindow();
    auto *dates = m_gui->child<QComboBox>("cbxDatum");
    QCOMPARE(dates->currentIndex(), 1);
    typeInto("cbxOznaka", QStringLiteral("CHF"));
    leave("cbxOznaka");
    QCOMPARE(text("lKupovni"), QStringLiteral("55.0418"));

    // The user picks the older day: the page ends on the grid's first currency of that day.
    dates->setFocus(Qt::OtherFocusReason);
    // A key in the closed list counts as the user's choice, which is what makes the page change
    // the day.
    QTest::keyClick(dates, Qt::Key_Up);
    QCOMPARE(dates->currentIndex(), 0);
    QCOMPARE(m_gui->child<QTableView>("DBGrid1")->model()->rowCount(), 12);
    // CHF was chosen before and exists on the 21st as well, but the page does not keep it: AUD has
    // the lowest currency number and stands first in the grid.
    QCOMPARE(text("cbxOznaka"), QStringLiteral("AUD"));
    QCOMPARE(text("lKupovni"), QStringLiteral("52.9871"));
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("52.99"));
}

void TestRatesPage::dayChangeWithoutCode()
{
    storeDay(Day21);
    storeDay(Day22);
    showWindow();
    // An empty code leaves the page without a currency, and a change of day then does not reload
    // the grid.
    typeInto("cbxOznaka", QString());
    leave("cbxOznaka");
    QCOMPARE(text("lKupovni"), QString());

    auto *dates = m_gui->child<QComboBox>("cbxDatum");
    dates->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dates, Qt::Key_Up);
    QCOMPARE(dates->currentIndex(), 0);
    // The grid keeps the rows of the day shown before.
    QCOMPARE(m_gui->child<QTableView>("DBGrid1")->model()->rowCount(), 4);
    QCOMPARE(text("cbxOznaka"), QString());
}

void TestRatesPage::reselectingTheShownDay_data()
{
    QTest::addColumn<bool>("changeDayFirst");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("gridRows");

    // The number of rows tells the day: 4 for the 22nd, which is shown at first, 12 for the 21st
    // after the change.
    QTest::newRow("newest day, clicked in the list") << false << "click" << 4;
    QTest::newRow("newest day, Enter in the list") << false << "enter" << 4;
    QTest::newRow("after a change of day, clicked") << true << "click" << 12;
    QTest::newRow("after a change of day, Enter") << true << "enter" << 12;
}

// Picking the day the list already shows changes nothing on the page.
void TestRatesPage::reselectingTheShownDay()
{
    QFETCH(bool, changeDayFirst);
    QFETCH(QString, how);
    QFETCH(int, gridRows);
    storeDay(Day21);
    storeDay(Day22);
    showWindow();
    auto *dates = m_gui->child<QComboBox>("cbxDatum");
    if (changeDayFirst) {
        dates->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(dates, Qt::Key_Up);
        QCOMPARE(text("cbxOznaka"), QStringLiteral("AUD"));
    }
    auto *grid = m_gui->child<QTableView>("DBGrid1");
    QCOMPARE(grid->model()->rowCount(), gridRows);
    // A currency other than the grid's first, chosen in the grid, and an amount.
    const QModelIndex third = grid->model()->index(2, 0);
    // Item views take their mouse events in the viewport, and visualRect() is given in its
    // coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    typeInto("edtCifra", QStringLiteral("10"));
    const QString code = text("cbxOznaka");
    QVERIFY(!code.isEmpty());
    const QStringList names{"cbxOznaka", "cbxNazivZemlje", "edtValuta", "lZa",          "lKupovni",     "lSrednji",
                            "lProdajni", "lOznaka",        "edtCifra",  "edtKupovniRez", "edtSrednjiRez", "edtProdajniRez"};
    QStringList before;
    // Notes every text on the page that a lookup or calculation writes, to compare them all after
    // the day is picked again.
    for (const QString &name : names)
        before << text(name.toLatin1().constData());
    const int index = dates->currentIndex();

    dates->setFocus(Qt::OtherFocusReason);
    dates->showPopup();
    QAbstractItemView *list = dates->view();
    // The list opens and closes with a delay on some platforms, so both states are waited for.
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->currentIndex().row(), index);
    if (how == QLatin1String("click")) {
        // Clicks the entry that is already current, so activated() comes without any change of
        // index.
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    } else {
        QTest::keyClick(list, Qt::Key_Return);
    }
    QTRY_VERIFY(!list->isVisible());

    QCOMPARE(dates->currentIndex(), index);
    QCOMPARE(grid->model()->rowCount(), gridRows);
    // The grid must not have been reloaded either, as that would have lost the selected row.
    QCOMPARE(grid->currentIndex().row(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    QStringList after;
    for (const QString &name : names)
        after << text(name.toLatin1().constData());
    QCOMPARE(after, before);

    // Picking the other day is a change: the page moves to that day's first currency.
    dates->setFocus(Qt::OtherFocusReason);
    // From the 21st the other day lies below, from the 22nd above. The grid's first currency is
    // CHF on the 22nd and AUD on the 21st.
    QTest::keyClick(dates, changeDayFirst ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(grid->model()->rowCount(), changeDayFirst ? 4 : 12);
    QCOMPARE(text("cbxOznaka"), changeDayFirst ? QStringLiteral("CHF") : QStringLiteral("AUD"));
}

void TestRatesPage::gridRowSelectsCurrency()
{
    storeDay(Day22);
    showWindow();
    typeInto("edtCifra", QStringLiteral("10"));
    auto *grid = m_gui->child<QTableView>("DBGrid1");
    // Rows by currency number: CHF, GBP, USD, EUR.
    const QModelIndex usd = grid->model()->index(2, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(usd).center());
    QCOMPARE(text("cbxOznaka"), QStringLiteral("USD"));
    QCOMPARE(text("lKupovni"), QStringLiteral("72.3604"));
    // 10 * 72.3604 = 723.604, shown as 723.60: the row click sets the currency and calculates with
    // the amount already typed.
    QCOMPARE(text("edtKupovniRez"), QStringLiteral("723.60"));
    QCOMPARE(text("edtProdajniRez"), QStringLiteral("738.22"));
    QVERIFY(grid->selectionModel()->isRowSelected(2, QModelIndex()));
}

void TestRatesPage::gridShowsTheDay()
{
    storeDay(Day21);
    showWindow();
    auto *grid = m_gui->child<QTableView>("DBGrid1");
    QAbstractItemModel *model = grid->model();
    QCOMPARE(model->columnCount(), 7);
    const QStringList titles{"Valuta", "Naziv zemlje", "Oznaka", "Važi za", "Kupovni", "Srednji", "Prodajni"};
    // The titles are checked in column order; the row checks below rely on the same order.
    for (int column = 0; column < 7; ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), titles.at(column));
    QCOMPARE(grid->columnWidth(1), 132);
    QCOMPARE(grid->columnWidth(2), 92);
    for (int column = 3; column < 7; ++column)
        QCOMPARE(grid->columnWidth(column), 100);

    // HUF, quoted per 100 units, is the fifth currency by number.
    const auto cell = [&](int row, int column) { return model->index(row, column).data().toString(); };
    QCOMPARE(cell(4, 0), QStringLiteral("348"));
    QCOMPARE(cell(4, 1), QStringLiteral("Mađarska"));
    QCOMPARE(cell(4, 2), QStringLiteral("HUF"));
    // The unit is shown with two decimals like the rates, although it is a whole number.
    QCOMPARE(cell(4, 3), QStringLiteral("100.00"));
    QCOMPARE(cell(4, 4), QStringLiteral("7.10"));
    // The list stores 0 here; 7.15 is (7.1 + 7.2) / 2.
    QCOMPARE(cell(4, 5), QStringLiteral("7.15"));
    QCOMPARE(cell(4, 6), QStringLiteral("7.20"));
    // The last row of the day, EUR: the grid rounds to two decimals where the label shows 84.8237.
    QCOMPARE(cell(11, 4), QStringLiteral("84.82"));

    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Editing is ruled out twice, by the view's triggers and by the model's own flags.
    QVERIFY(!(model->flags(model->index(0, 4)) & Qt::ItemIsEditable));
    QVERIFY(grid->verticalHeader()->isVisible());
    QVERIFY(grid->showGrid());
}

void TestRatesPage::gridDeletesWithConfirmation_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("OK deletes") << int(MessageDialog::ResultOK) << 3;
    QTest::newRow("Cancel keeps") << int(MessageDialog::ResultCancel) << 4;
}

void TestRatesPage::gridDeletesWithConfirmation()
{
    QFETCH(int, answer);
    QFETCH(int, rowsAfter);
    storeDay(Day22);
    showWindow();
    // Read by the handler when the confirmation appears, so it has to be set before the key is
    // pressed.
    m_confirmAnswer = answer;
    auto *grid = m_gui->child<QTableView>("DBGrid1");
    grid->setFocus(Qt::OtherFocusReason);
    // Row 1 in the order CHF, GBP, USD, EUR; once it is gone, USD moves up into its place.
    const QModelIndex gbp = grid->model()->index(1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(gbp).center());
    QCOMPARE(text("cbxOznaka"), QStringLiteral("GBP"));

    // Deleting takes Ctrl+Delete and has to ask exactly once, whatever the answer.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(GuiFixture::shownKinds(), QStringList{"Confirmation"});
    QCOMPARE(grid->model()->rowCount(), rowsAfter);
    // Asks the table itself, since a grid could drop the row from view without deleting it. One
    // day is stored, so GBP occurs once or not at all.
    SqlStatement count(m_gui->data().database(), QStringLiteral("SELECT COUNT(*) FROM \"Kurs\" WHERE \"Oznaka\" = 'GBP'"));
    count.exec();
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), rowsAfter == 4 ? 1 : 0);
    // The row that took GBP's place is the current currency.
    QCOMPARE(text("cbxOznaka"), rowsAfter == 4 ? QStringLiteral("GBP") : QStringLiteral("USD"));
}

void TestRatesPage::computedMiddleRate_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("gridRow");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("middleResult"); // for an amount of 100
    QTest::addColumn<bool>("computed");

    // The bank's list stores 0: the page shows (kupovni + prodajni) / 2.
    QTest::newRow("computed, per 100 units") << "HUF" << 4 << "7.15" << "7.15" << 0.0 << "7.15" << true;
    // The three places differ in decimals: the label shows 85.6802, the grid 85.68, and 100 units
    // give 8,568.02, calculated from the unrounded rate.
    QTest::newRow("computed, per unit") << "EUR" << 11 << "85.6802" << "85.68" << 0.0 << "8,568.02" << true;
    // A middle rate stored by another means is shown as it is.
    QTest::newRow("stored") << "PLN" << 12 << "20.25" << "20.25" << 20.25 << "2,025.00" << false;
}

void TestRatesPage::computedMiddleRate()
{
    QFETCH(QString, code);
    QFETCH(int, gridRow);
    QFETCH(QString, label);
    QFETCH(QString, cell);
    QFETCH(double, stored);
    QFETCH(QString, middleResult);
    QFETCH(bool, computed);
    storeDay(Day21);
    // Added for every data row, as the last step needs a currency with a stored middle rate to
    // switch to.
    m_gui->insertRate({215, QDate(2005, 11, 21), 985, QStringLiteral("PLN"), QStringLiteral("Poljska"), 1, 20, 20.25, 21});
    showWindow();
    const QString hint = QStringLiteral("izračunat kao (kupovni + prodajni) / 2");

    // The grid: the value shown, slanted, with the tooltip; the stored value untouched.
    QAbstractItemModel *model = m_gui->child<QTableView>("DBGrid1")->model();
    const QModelIndex middle = model->index(gridRow, 5);
    QCOMPARE(model->index(gridRow, 2).data().toString(), code);
    QCOMPARE(middle.data().toString(), cell);
    QCOMPARE(middle.data(Qt::FontRole).value<QFont>().italic(), computed);
    QCOMPARE(middle.data(Qt::ToolTipRole).toString(), computed ? hint : QString());
    // The display text is computed, but the edit role still returns the stored number, which is 0
    // for a computed rate.
    QCOMPARE(middle.data(Qt::EditRole).toDouble(), stored);
    // The buying column beside it is never marked.
    QVERIFY(!model->index(gridRow, 4).data(Qt::FontRole).value<QFont>().italic());

    // The label and the converter.
    typeInto("cbxOznaka", code);
    leave("cbxOznaka");
    auto *middleLabel = m_gui->child<QLabel>("lSrednji");
    QCOMPARE(middleLabel->text(), label);
    QCOMPARE(middleLabel->font().italic(), computed);
    // The slant must be added to the label's bold font, not replace it.
    QVERIFY(middleLabel->font().bold());
    QCOMPARE(middleLabel->toolTip(), computed ? hint : QString());
    typeInto("edtCifra", QStringLiteral("100"));
    QCOMPARE(text("edtSrednjiRez"), middleResult);

    // Another currency takes its own mark, not the one before.
    typeInto("cbxOznaka", computed ? QStringLiteral("PLN") : QStringLiteral("EUR"));
    leave("cbxOznaka");
    QCOMPARE(middleLabel->font().italic(), !computed);

    // The database keeps what was stored.
    SqlStatement query(m_gui->data().database(), QStringLiteral("SELECT \"Srednji\" FROM \"Kurs\" WHERE \"Oznaka\" = :o"));
    query.bind(QStringLiteral(":o"), code).exec();
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toDouble(), stored);
}

void TestRatesPage::shownDayFollowsTheGrid()
{
    storeDay(Day21);
    storeDay(Day22);
    showWindow();
    auto *shownDay = m_gui->child<QLabel>("lKursnaLista");
    QCOMPARE(shownDay->text(), QStringLiteral("Kursna lista za 22.11.2005."));
    QVERIFY(shownDay->isVisible());

    auto *dates = m_gui->child<QComboBox>("cbxDatum");
    dates->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dates, Qt::Key_Up);
    // The label follows the grid's day at once, before any other control is touched.
    QCOMPARE(shownDay->text(), QStringLiteral("Kursna lista za 21.11.2005."));

    // Without a currency the grid keeps its day, and so does the label.
    typeInto("cbxOznaka", QString());
    leave("cbxOznaka");
    dates->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(dates, Qt::Key_Down);
    // The date list already stands on the 22nd, but the grid still holds the twelve rows of the
    // 21st, and the label has to name what the grid shows.
    QCOMPARE(m_gui->child<QTableView>("DBGrid1")->model()->rowCount(), 12);
    QCOMPARE(shownDay->text(), QStringLiteral("Kursna lista za 21.11.2005."));
}

void TestRatesPage::staleListLine_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("stale");

    // Monday's list is stored.
    QTest::newRow("Tuesday: current") << QDateTime(QDate(2005, 11, 22), QTime(8, 0)) << false;
    QTest::newRow("Wednesday: old") << QDateTime(QDate(2005, 11, 23), QTime(8, 0)) << true;
    QTest::newRow("the next Saturday: old") << QDateTime(QDate(2005, 11, 26), QTime(12, 0)) << true;
}

void TestRatesPage::staleListLine()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, stale);
    // Fixed before the window opens, because the age of the newest list is judged then.
    Clock::setFixedForTesting(now);
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    storeDay(Day21);
    // The bank sends only a header first, a list the second time.
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", QStringLiteral("rates/samo-zaglavlje.csv")));
    showWindow();

    // Nothing asked, nothing blocks: a line on the page.
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(m_gui->server().requests().size(), 0);
    auto *line = m_gui->child<QWidget>("pnlZastarelo");
    QCOMPARE(line->isVisible(), stale);
    // With a current list there is no line, so its button cannot be tried.
    if (!stale)
        return;
    QCOMPARE(text("lZastarelo"), QStringLiteral("Najnovija sačuvana kursna lista je od 21.11.2005."));
    auto *fetchToday = m_gui->child<QPushButton>("bPreuzmiDanasnju");
    QCOMPARE(fetchToday->text(), QStringLiteral("Preuzmi današnju"));
    // The page works beside it.
    typeInto("cbxOznaka", QStringLiteral("HUF"));
    leave("cbxOznaka");
    QCOMPARE(text("lKupovni"), QStringLiteral("7.1"));

    // No list in the answer: the bank's warning, and the line stays for another try.
    QTest::mouseClick(fetchToday, Qt::LeftButton);
    QCOMPARE(GuiFixture::shownKinds(), QStringList{"Warning"});
    QVERIFY(line->isVisible());

    // Takes the place of the header-only answer for the second try.
    m_gui->server().route(RateTarget, SavedAnswers::file("text/csv", Day22));
    QTest::mouseClick(fetchToday, Qt::LeftButton);
    QCOMPARE(m_gui->server().requests().size(), 2);
    // The & on both sides makes sure the whole value is compared. The day asked for is the fixed
    // today, not the day of the list that comes back.
    const QByteArray todayField = "&datum=" + now.date().toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "&";
    QVERIFY(m_gui->server().requests().constLast().body.contains(todayField));
    // Holds on Saturday the 26th as well, although the list just received is Tuesday's.
    QVERIFY(line->isHidden());
    QCOMPARE(GuiFixture::shownKinds(), QStringList{"Warning"});
    // The new list is shown.
    QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 2);
    QCOMPARE(text("lKursnaLista"), QStringLiteral("Kursna lista za 22.11.2005."));
    // The heading names the day of the list received, the status line the day that was asked for,
    // so the two dates differ here.
    QCOMPARE(text("lStatusKurs"), QStringLiteral("Preuzeto 4 kursa za %1").arg(GuiFixture::shortDate(now.date())));
}

void TestRatesPage::staleListLineGoesWithANewerList()
{
    // Wednesday: Monday's list counts as old, Tuesday's does not, so storing the latter is enough
    // to remove the line.
    Clock::setFixedForTesting(QDateTime(QDate(2005, 11, 23), QTime(8, 0)));
    const auto realClock = qScopeGuard([] { Clock::reset(); });
    storeDay(Day21);
    showWindow();
    auto *line = m_gui->child<QWidget>("pnlZastarelo");
    QVERIFY(line->isVisible());

    // Another installation stores Tuesday's list; the lists refresh after
    // "Ažuriraj" even when its dialog is cancelled, and the line goes.
    storeDay(Day22);
    ModalGuard guard([](QDialog *dialog) { dialog->reject(); });
    QTest::mouseClick(m_gui->child<QPushButton>("bAzuriraj"), Qt::LeftButton);
    QCOMPARE(m_gui->child<QComboBox>("cbxDatum")->count(), 2);
    QVERIFY(line->isHidden());
    // Nothing came from the bank, so the line went because of what the database holds.
    QCOMPARE(m_gui->server().requests().size(), 0);
}

// A list whose import broke off part-way names what it holds above the
// grid, until a whole import of the day completes it.
void TestRatesPage::listStoredInPartSaysSo()
{
    QStringList lines = TextLines::split(Cp1250::decode(TestData::read(Day21)));
    QVERIFY(lines.size() > 8);
    lines[7] = lines.at(7).section(QLatin1Char(','), 0, 5) + QStringLiteral(",nije broj,1.0,");
    {
        // A connection of its own, limited to this block, so it is closed again before the window
        // opens the database.
        DatabaseConnection connection(m_gui->database().location());
        QVERIFY_THROWS_EXCEPTION(KursError, ImportRateList(connection.database(), lines));
    }
    showWindow();
    auto *heading = m_gui->child<QLabel>("lKursnaLista");
    // Six rows came before the broken one; the total leaves out the header line.
    QCOMPARE(heading->text(), QStringLiteral("Kursna lista za 21.11.2005. nije potpuna: sačuvano 6 od %1 redova.")
                                  .arg(lines.size() - 1));

    storeDay(Day21);
    // The window is open while the day is completed, so the page has to be loaded again to see it.
    m_gui->window().ConnectDatabase();
    QCOMPARE(heading->text(), QStringLiteral("Kursna lista za 21.11.2005."));
}

void TestRatesPage::layoutAndTabOrder()
{
    // No day is stored, so the start-up offer appears and is declined by the default answer.
    showWindow();
    QCOMPARE(m_gui->child<QWidget>("cbxDatum")->geometry(), QRect(16, 32, 145, 31));
    QCOMPARE(m_gui->child<QWidget>("edtBrDec")->geometry(), QRect(312, 32, 137, 31));
    QCOMPARE(m_gui->child<QWidget>("cbxOznaka")->geometry(), QRect(80, 96, 145, 31));
    QCOMPARE(m_gui->child<QWidget>("cbxNazivZemlje")->geometry(), QRect(232, 96, 217, 31));
    // Position only: the width follows the window, as checked further down.
    QCOMPARE(m_gui->child<QWidget>("edtCifra")->pos(), QPoint(352, 136));
    QCOMPARE(m_gui->child<QWidget>("bAzuriraj")->geometry(), QRect(272, 285, 81, 41));
    QCOMPARE(m_gui->child<QWidget>("Label14")->pos(), QPoint(496, 312));
    QVERIFY(!m_gui->child<QComboBox>("cbxDatum")->isEditable());
    QVERIFY(m_gui->child<QComboBox>("cbxOznaka")->isEditable());
    QCOMPARE(m_gui->child<QWidget>("Label9")->font().pixelSize(), 17);
    QVERIFY(m_gui->child<QWidget>("lKupovni")->font().bold());
    QCOMPARE(m_gui->child<QWidget>("edtCifra")->font().pixelSize(), 20);
    QCOMPARE(m_gui->child<QWidget>("edtCifra")->font().family(), QStringLiteral("Arial"));
    QCOMPARE(m_gui->child<QWidget>("edtCifra")->toolTip(), QStringLiteral("Ovde unosite kurs koji zelite da se izracuna"));
    QCOMPARE(m_gui->child<QWidget>("bAzuriraj")->toolTip(),
             QStringLiteral("Klikom na ovo dugme preuzimate kursnu listu NBS-a za željeni datum"));
    QCOMPARE(text("Label1"), QStringLiteral("Važi za:"));
    QCOMPARE(text("Label17"), QStringLiteral("Din."));

    // The amount and result boxes stretch with the window; the labels on the right stay at its edge.
    const int boxWidth = m_gui->child<QWidget>("edtKupovniRez")->width();
    // Measured from the page's right edge to the label's left side, a distance that must stay the
    // same when the window grows.
    const int rightGap = m_gui->child<QWidget>("TabSheet1")->width() - m_gui->child<QWidget>("Label15")->x();
    m_gui->window().resize(m_gui->window().width() + 100, m_gui->window().height());
    // The layout may follow the new size with a delay, so the width is waited for. All 100 extra
    // pixels go to the box.
    QTRY_COMPARE(m_gui->child<QWidget>("edtKupovniRez")->width(), boxWidth + 100);
    QCOMPARE(m_gui->child<QWidget>("TabSheet1")->width() - m_gui->child<QWidget>("Label15")->x(), rightGap);

    QStringList order;
    QWidget *widget = m_gui->child<QWidget>("cbxNazivZemlje");
    widget->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 13; ++i) {
        // Noted before Tab is pressed, so the starting box comes first and thirteen rounds give
        // thirteen names.
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order, (QStringList{"cbxNazivZemlje", "cbxOznaka", "edtBrDec", "cbxDatum", "bAzuriraj", "bZatvori",
                                 "edtValuta", "bPutanja", "edtKupovniRez", "edtSrednjiRez", "edtProdajniRez",
                                 "edtCifra", "DBGrid1"}));
}

void TestRatesPage::closingInsideABox()
{
    storeDay(Day21);
    showWindow();
    // Closing closes the database first; leaving the box on the way out must
    // not look anything up in it.
    typeInto("cbxOznaka", QStringLiteral("USD"));
    // The box has the focus and a code not yet looked up when the window closes, so losing the
    // focus on the way out would normally start the lookup.
    QTest::keyClick(m_gui->child<QWidget>("cbxOznaka"), Qt::Key_Escape);
    QVERIFY(!m_gui->window().isVisible());
    // A lookup in the closed database would be expected to end in an error box, so an empty list
    // is the sign that none was tried.
    QCOMPARE(GuiFixture::shownKinds(), QStringList());
}

int main(int argc, char **argv)
{
    // Created before the test object, and so before any window of the fixture.
    Application app(argc, argv);
    TestRatesPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ratespage.moc"
