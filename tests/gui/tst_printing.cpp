/*
 * Drives the main window as a user would and checks what its print and save buttons write to disk.
 * A test stores rates through GuiFixture, opens a page with showPage, gives DialogHook the file
 * name that a print or save dialog would have returned, clicks the button and reads the PDF text
 * or the picture back. Rates go in before showPage, so that the window finds them when it opens,
 * and the file name is set before the click that uses it. The clock is fixed, which keeps the
 * printed time and the history period the same on every run.
 */
#include "Application.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "HistoryPage.h"
#include "MessageDialog.h"
#include "ModalGuard.h"
#include "PdfText.h"
#include "base/Clock.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// The window's documents: the "Kurs" page prints the day's list, the
// history page saves its chart as a picture and prints chart and table.
// Printing goes to a PDF file in place of the print dialog.
class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void ratesPagePrintsTheShownDay();
    void printerThatTakesNothingIsSaid();
    void historyPrintsChartAndTable();
    void historySavesTheChartAtTheChosenSize_data();
    void historySavesTheChartAtTheChosenSize();
    void historyDocumentsNeedDays();

private:
    void showPage(const QString &page);
    // Files land beside the test database, in the fixture's own folder.
    QString path(const QString &name) const { return m_gui->database().folder() + QLatin1Char('/') + name; }

    std::unique_ptr<GuiFixture> m_gui;
};

namespace {

const QDate Day(2005, 11, 21);
// The seconds are there to be dropped: the footer must read 10:30.
const QDateTime Now(QDate(2026, 12, 17), QTime(10, 30, 15));
// Every letter of Serbian Latin beyond ASCII, in a country name of the list.
const QString LettersCountry = QStringLiteral("Čačak Ćuprija Đakovica Šabac Žabalj");

} // namespace

void TestPrinting::init()
{
    m_gui = std::make_unique<GuiFixture>();
    KURS_REQUIRE_DATABASE(m_gui->database());
    // Warnings are answered at once; the start-up offer is declined.
    DialogHook::install([](const ShownDialog &dialog) {
        return dialog.kind == QLatin1String("Information") ? int(MessageDialog::ResultNo) : int(MessageDialog::ResultOK);
    });
    Clock::setFixedForTesting(Now);
}

void TestPrinting::cleanup()
{
    // The window goes while the clock is still fixed, so nothing it does on the way out sees the
    // real time.
    m_gui.reset();
    Clock::reset();
}

void TestPrinting::showPage(const QString &page)
{
    m_gui->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&m_gui->window()));
    m_gui->showPage(page);
    // Forgets whatever was shown during start-up, so that shownKinds() afterwards lists what the
    // tested click caused.
    DialogHook::clearShown();
}

void TestPrinting::ratesPagePrintsTheShownDay()
{
    m_gui->insertRate({1, Day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 82.9, 83.15, 83.4});
    // The middle rate is 0, so the page has to compute it: (1234.5 + 1240.5) / 2 = 1237.5, printed
    // as "1,237.50 *" with a footnote for the star.
    m_gui->insertRate({1, Day, 999, QStringLiteral("SRB"), LettersCountry, 1, 1234.5, 0, 1240.5});
    // An older day: the list printed is the one shown, not the first stored.
    m_gui->insertRate({1, Day.addDays(-3), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 80.1, 80.2, 80.3});
    showPage(QStringLiteral("TabSheet1"));

    const QString file = path(QStringLiteral("lista.pdf"));
    DialogHook::setNextPrintFile(file);
    QTest::mouseClick(m_gui->child<QPushButton>("bStampaj"), Qt::LeftButton);
    // The hook's file name has been used up, which shows that the click really reached the
    // printing code.
    QVERIFY(!DialogHook::hasNextPrintFile());
    QCOMPARE(GuiFixture::shownKinds(), QStringList());

    const QString text = PdfText::text(file);
    QVERIFY2(text.contains(QStringLiteral("Kursna lista NBS za 21.11.2005.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Važi za")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("83.15")), qPrintable(text));
    // 80.20 is the middle rate of 18.11., so finding it would mean the older day had been printed
    // too.
    QVERIFY2(!text.contains(QStringLiteral("80.20")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1,237.50 *")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("* Srednji kurs nije u kursnoj listi; izračunat kao (kupovni + prodajni) / 2.")),
             qPrintable(text));
    QVERIFY2(text.contains(LettersCountry), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Odštampano 17.12.2026. u 10:30.")), qPrintable(text));
    QVERIFY2(PdfText::allFontsEmbedded(PdfText::fonts(file)), qPrintable(PdfText::fonts(file)));

    // Another day chosen: that day's list is printed.
    auto *days = m_gui->child<QComboBox>("cbxDatum");
    days->setCurrentIndex(0);
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    Q_EMIT days->activated(0);
    // The first print used up the name, so it is set again; the same file then holds the second
    // list.
    DialogHook::setNextPrintFile(file);
    QTest::mouseClick(m_gui->child<QPushButton>("bStampaj"), Qt::LeftButton);
    const QString older = PdfText::text(file);
    QVERIFY2(older.contains(QStringLiteral("Kursna lista NBS za 18.11.2005.")), qPrintable(older));
    QVERIFY2(older.contains(QStringLiteral("80.20")), qPrintable(older));
    // The footnote depends on the list printed: 18.11. has a stored middle rate, 80.2, and so
    // nothing to explain.
    QVERIFY2(!older.contains(QStringLiteral("* Srednji kurs")), qPrintable(older));
}

void TestPrinting::printerThatTakesNothingIsSaid()
{
    m_gui->insertRate({1, Day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 82.9, 83.15, 83.4});
    showPage(QStringLiteral("TabSheet1"));
    // The folder does not exist, so the file cannot be created; exactly one warning naming the
    // full path is expected.
    DialogHook::setNextPrintFile(QStringLiteral("/nonexistent-folder/lista.pdf"));
    QTest::mouseClick(m_gui->child<QPushButton>("bStampaj"), Qt::LeftButton);
    QCOMPARE(GuiFixture::shownKinds(), QStringList{QStringLiteral("Warning")});
    QCOMPARE(DialogHook::shown().constFirst().text,
             QStringLiteral("Ne mogu da upišem datoteku /nonexistent-folder/lista.pdf."));
}

void TestPrinting::historyPrintsChartAndTable()
{
    const QDate today = Now.date();
    for (int i = 0; i < 3; ++i) {
        // Gives 8, 9 and 10 December 2026. The middle day stores 0 between 117 and 119, so its
        // middle rate is computed as 118 and printed as "118.0000 *"; the history uses four
        // decimals where the day's list uses two.
        m_gui->insertRate({1, today.addDays(-9 + i), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.0 + i,
                           i == 1 ? 0 : 117.0 + i, 118.0 + i});
    }
    showPage(QStringLiteral("TabSheet5"));
    const QString file = path(QStringLiteral("istorija.pdf"));
    DialogHook::setNextPrintFile(file);
    QTest::mouseClick(m_gui->child<QPushButton>("bStampajIstoriju"), Qt::LeftButton);
    QCOMPARE(GuiFixture::shownKinds(), QStringList());

    const QString text = PdfText::text(file);
    QVERIFY2(text.contains(QStringLiteral("Istorija kursa: EUR – EMU")), qPrintable(text));
    // The period offered is the year up to the fixed day: 17.12.2025. to 17.12.2026.
    QVERIFY2(text.contains(QStringLiteral("Period od %1 do %2")
                               .arg(today.addYears(-1).toString(QStringLiteral("dd.MM.yyyy.")),
                                    today.toString(QStringLiteral("dd.MM.yyyy.")))),
             qPrintable(text));
    // The chart's labels are text on the page.
    QVERIFY2(text.contains(QStringLiteral("EUR – EMU, kurs za jednu jedinicu (din.)")), qPrintable(text));
    QVERIFY2(text.contains(today.addDays(-9).toString(QStringLiteral("dd.MM.yyyy."))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("117.0000")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("118.0000 *")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Odštampano 17.12.2026. u 10:30.")), qPrintable(text));
}

void TestPrinting::historySavesTheChartAtTheChosenSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::newRow("png") << QStringLiteral("grafikon.png") << QStringLiteral("grafikon.png");
    // The suffix counts in capitals too, and the name is kept as typed.
    QTest::newRow("svg") << QStringLiteral("grafikon.SVG") << QStringLiteral("grafikon.SVG");
    QTest::newRow("no suffix: png") << QStringLiteral("grafikon") << QStringLiteral("grafikon.png");
}

void TestPrinting::historySavesTheChartAtTheChosenSize()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    m_gui->insertRate({1, Now.date().addDays(-2), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116, 117, 118});
    m_gui->insertRate({1, Now.date().addDays(-1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 117, 118, 119});
    showPage(QStringLiteral("TabSheet5"));

    DialogHook::setNextSaveFileName(path(name));
    // The click below does not return until the size dialog closes, so the guard that fills it in
    // has to exist before the click.
    ModalGuard guard([](QDialog *dialog) {
        // 1200 x 800 is what a fresh fixture offers. Each data row gets its own fixture, so the
        // 640 x 480 chosen in one row does not reach the next.
        QCOMPARE(GuiFixture::find<QSpinBox>(dialog, QStringLiteral("sbSirina"))->value(), 1200);
        QCOMPARE(GuiFixture::find<QSpinBox>(dialog, QStringLiteral("sbVisina"))->value(), 800);
        GuiFixture::find<QSpinBox>(dialog, QStringLiteral("sbSirina"))->setValue(640);
        GuiFixture::find<QSpinBox>(dialog, QStringLiteral("sbVisina"))->setValue(480);
        dialog->accept();
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bSacuvajGrafikon"), Qt::LeftButton);
    // Without this a dialog that never opened would go unnoticed, as the checks inside the handler
    // would simply not run.
    QVERIFY(guard.acted());
    QCOMPARE(GuiFixture::shownKinds(), QStringList());

    const QString file = path(saved);
    if (saved.endsWith(QLatin1String(".SVG"))) {
        QFile svg(file);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        // Moves to the root element, whose width and height must be the plain numbers chosen in
        // the dialog.
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.attributes().value(QStringLiteral("width")).toString(), QStringLiteral("640"));
        QCOMPARE(xml.attributes().value(QStringLiteral("height")).toString(), QStringLiteral("480"));
    } else {
        QImageReader reader(file);
        QCOMPARE(reader.format(), QByteArray("png"));
        QCOMPARE(reader.size(), QSize(640, 480));
    }

    // The size chosen is offered the next time; cancelling saves nothing.
    QFile::remove(file);
    // The name is answered again, so the rejected size dialog is the one thing that keeps the file
    // from being written.
    DialogHook::setNextSaveFileName(path(name));
    ModalGuard again([](QDialog *dialog) {
        QCOMPARE(GuiFixture::find<QSpinBox>(dialog, QStringLiteral("sbSirina"))->value(), 640);
        dialog->reject();
    });
    QTest::mouseClick(m_gui->child<QPushButton>("bSacuvajGrafikon"), Qt::LeftButton);
    QVERIFY(again.acted());
    // The file of the first save was removed above; if it exists now, cancelling wrote it.
    QVERIFY(!QFile::exists(file));
}

// Stores a rate instead of leaving the table empty: 21.11.2005. lies far outside the year up to
// 17.12.2026., so the buttons must look at the period shown and not at whether the database holds
// anything.
void TestPrinting::historyDocumentsNeedDays()
{
    // Nothing stored of the period: there is no chart to save or print.
    m_gui->insertRate({1, Day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 82.9, 83.15, 83.4});
    showPage(QStringLiteral("TabSheet5"));
    QVERIFY(!m_gui->child<QPushButton>("bSacuvajGrafikon")->isEnabled());
    QVERIFY(!m_gui->child<QPushButton>("bStampajIstoriju")->isEnabled());
}

int main(int argc, char **argv)
{
    // The application object has to exist before the first widget. qExec() returns the number of
    // failed tests, which becomes the exit code.
    Application app(argc, argv);
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printing.moc"
