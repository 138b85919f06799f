/*
 * Checks that Qt's built-in texts, the calendar's names, formatted dates and the XML reader's
 * error reasons come out in Serbian Latin. The one call in initTestCase() sets up the whole
 * application object, so the tests rely on it having run and none repeats it. They build real Qt
 * widgets and readers and compare what these report with literal strings. A function ending in
 * _data() fills a table, and the test of the same name runs once for each of its rows.
 */
#include "Application.h"
#include "DayListModel.h"
#include "DisplayFormat.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// Qt's own texts and the calendar read Serbian Latin whatever the system's
// locale (the suite runs under C.UTF-8).
class TestSerbianTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileDialogLabels_data();
    void fileDialogLabels();
    void fileDialogButtons();
    void textBoxContextMenu();
    void calendarMonthNames();
    void datesHaveFourDigitYears_data();
    void datesHaveFourDigitYears();
    void feedParserErrors_data();
    void feedParserErrors();
};

void TestSerbianTexts::initTestCase()
{
    Application::installSerbianTexts(*qApp);
}

// The first column holds the objectName that Qt gives the label inside its own dialog, so these
// rows depend on Qt's internal naming as well as on the translation.
void TestSerbianTexts::fileDialogLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("look in") << "lookInLabel" << QStringLiteral("Traži u:");
    QTest::newRow("file name") << "fileNameLabel" << QStringLiteral("&Ime datoteke:");
    QTest::newRow("files of type") << "fileTypeLabel" << QStringLiteral("Vrsta datoteka:");
}

void TestSerbianTexts::fileDialogLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFileDialog dialog;
    // A native dialog has no Qt child widgets to search. This option makes the dialog build its
    // own, so it must come before findChild().
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *found = dialog.findChild<QLabel *>(label);
    QVERIFY2(found, qPrintable(label));
    QCOMPARE(found->text(), text);
}

void TestSerbianTexts::fileDialogButtons()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QStringList texts;
    for (const QAbstractButton *button : box->buttons())
        texts << button->text();
    // The order of buttons in a button box follows the platform's style, so it is sorted away. "&"
    // sorts before letters, which puts "&Otvori" ahead of "Otkaži".
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("&Otvori"), QStringLiteral("Otkaži")}));
}

void TestSerbianTexts::textBoxContextMenu()
{
    QLineEdit box(QStringLiteral("tekst"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Separators have no text to compare. An action's text can carry its shortcut after a tab,
        // so "&Kopiraj\tCtrl+C" is cut to "&Kopiraj".
        if (!action->isSeparator())
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("&Opozovi"), QStringLiteral("&Ponovi"), QStringLiteral("Ise&ci"),
                                 QStringLiteral("&Kopiraj"), QStringLiteral("&Nalepi"), QStringLiteral("Obriši"),
                                 QStringLiteral("Izaberi sve")}));
}

void TestSerbianTexts::calendarMonthNames()
{
    QCalendarWidget calendar;
    // Serbian is written in two scripts, so the script is checked besides the names. Months and
    // days count from 1: 11 is November, and day 1 is Monday.
    QCOMPARE(calendar.locale().script(), QLocale::LatinScript);
    QCOMPARE(calendar.locale().monthName(11), QStringLiteral("novembar"));
    QCOMPARE(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("pon"));
}

void TestSerbianTexts::datesHaveFourDigitYears_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("two-digit day and month") << QDate(2005, 11, 21) << QStringLiteral("21.11.2005.");
    QTest::newRow("leading zeros") << QDate(2006, 1, 5) << QStringLiteral("05.01.2006.");
    QTest::newRow("last century") << QDate(1999, 12, 31) << QStringLiteral("31.12.1999.");
}

void TestSerbianTexts::datesHaveFourDigitYears()
{
    QFETCH(QDate, day);
    QFETCH(QString, text);
    DayListModel days;
    days.setDays({day});
    QCOMPARE(days.data(days.index(0, 0), Qt::DisplayRole).toString(), text);
    // Independent of the row: each of the three fields is below ten somewhere, so a missing
    // leading zero would show.
    QCOMPARE(DisplayFormat::time(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
}

QTEST_MAIN(TestSerbianTexts)
// A feed that is not XML is named in the error box by the parser's own
// reason, which the window shows in Serbian too.
void TestSerbianTexts::feedParserErrors_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("reason");
    // The bytes FF and FE cannot occur in valid UTF-8, so decoding fails before the markup
    // matters.
    QTest::newRow("not UTF-8") << QByteArray("<rss>\xff\xfe</rss>") << QStringLiteral("Sadržaj nije ispravno kodiran.");
    QTest::newRow("tags do not match") << QByteArray("<rss></channel>")
                                       << QStringLiteral("Početna i završna oznaka se ne slažu.");
    // Only white space, comments and the like may follow the root element, so the letter "b" is
    // what raises the error.
    QTest::newRow("an HTML page's text") << QByteArray("<html><body>a</body></html> b")
                                         << QStringLiteral("Višak sadržaja posle kraja dokumenta.");
}

void TestSerbianTexts::feedParserErrors()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, reason);
    QXmlStreamReader reader(document);
    // atEnd() also turns true on an error, so the loop ends on broken input, and hasError() then
    // tells that end from a normal one.
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY(reader.hasError());
    QCOMPARE(reader.errorString(), reason);
}

#include "tst_serbiantexts.moc"
