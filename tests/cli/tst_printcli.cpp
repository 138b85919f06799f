/*
 * Starts the built command-line program as a child process on freshly seeded rates and checks the
 * PDF, PNG and SVG files it writes, along with its exit code and both output streams. init() fills
 * the database and run() starts the program without display variables and hands back a Run. The
 * tests then open the written file with an independent reader: PdfText, QImageReader or
 * QXmlStreamReader. The database folder is also the program's working directory and the place
 * path() points to, so a file named either way is the same file.
 */
#include "PdfText.h"
#include "SampleRows.h"
#include "TestDatabase.h"
#include "storage/DatabaseConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

// kurs-cli writing the day's list and the rate history as PDF and pictures,
// run as the real program on a machine without a display: no DISPLAY, no
// WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
class TestPrintCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listAsPdf();
    void historyAsPdf();
    void chartPicture_data();
    void chartPicture();
    void refused_data();
    void refused();
    void otherCommandsNeedNoGraphics();

private:
    // What one start of the program gave back. exitCode stays -1 and both texts stay empty when
    // the program did not start, crashed or ran out of time, and no test here expects -1.
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &args) const;
    // run() makes this folder the working directory, so the relative "a.pdf" of a refused command
    // and path("a.pdf") mean the same file.
    QString path(const QString &name) const { return m_testDb->folder() + QLatin1Char('/') + name; }

    // Full path of the program, set once in initTestCase() and only read afterwards.
    QString m_cli;
    // Null outside a test. run() and path() dereference it, so they can be called only between
    // init() and cleanup().
    std::unique_ptr<TestDatabase> m_testDb;
};

namespace {

// The first of three seeded days. init() adds 22 and 23 November, which leaves 20 November as a
// day without a list.
const QDate Day(2005, 11, 21);
// Every letter of Serbian Latin beyond ASCII, in a country name of the list.
const QString LettersCountry = QStringLiteral("Čačak Ćuprija Đakovica Šabac Žabalj");

} // namespace

void TestPrintCli::initTestCase()
{
    // The programs and the tests share one output folder.
    m_cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurs-cli"));
    // A failure in initTestCase() keeps Qt Test from running any test of the class, so a missing
    // program is reported once and not as a row of failed runs.
    if (!QFileInfo(m_cli).isExecutable())
        QFAIL(qPrintable(QStringLiteral("%1 is not built").arg(m_cli)));
}

void TestPrintCli::init()
{
    // Qt Test calls init() before each data row too, so the rows of chartPicture() and refused()
    // do not share a database object.
    m_testDb = std::make_unique<TestDatabase>();
    KURS_REQUIRE_DATABASE(*m_testDb);
    // The connection is local to init() and is gone before a test starts the program on the same
    // database.
    DatabaseConnection connection(m_testDb->location(), DatabaseConnection::OpenMode::CreateIfMissing);
    const QSqlDatabase db = connection.database();
    // The middle rate of EUR is stored; the others are computed (0 stored).
    SampleRows::insertRate(db, {1, Day, 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 82.9, 83.15, 83.4});
    // Quoted for 100 units and with 0 as the middle rate, so a shown middle has to be computed:
    // (57.35 + 58.1) / 2 = 57.725.
    SampleRows::insertRate(db, {1, Day, 392, QStringLiteral("JPY"), QStringLiteral("Japan"), 100, 57.35, 0, 58.1});
    // Rates above a thousand bring the grouping comma into the PDF, and the computed middle is
    // (1234.5 + 1240.5) / 2 = 1237.5.
    SampleRows::insertRate(db, {1, Day, 999, QStringLiteral("SRB"), LettersCountry, 1, 1234.5, 0, 1240.5});
    for (int i = 1; i <= 2; ++i) {
        // The rates rise by one dinar a day with no stored middle. For i = 2 that is 84.9 and 85.4
        // on 23 November, so the computed middle is 85.15, which historyAsPdf() looks for.
        SampleRows::insertRate(db, {1 + i, Day.addDays(i), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1,
                                    82.9 + i, 0, 83.4 + i});
    }
}

void TestPrintCli::cleanup()
{
    // Qt Test calls cleanup() after a failed test as well, so the database object goes in either
    // case.
    m_testDb.reset();
}

TestPrintCli::Run TestPrintCli::run(const QStringList &args) const
{
    QProcess process;
    // The rest of the environment is kept, since the program may need it to find its libraries.
    // QT_QPA_PLATFORM has to go too: a platform set on the build machine would hide a program that
    // cannot choose one by itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_testDb->folder());
    // The settings option goes before the command words, and args follows unchanged.
    process.start(m_cli, QStringList{QStringLiteral("--config"), m_testDb->writeSettings()} + args);
    Run result;
    // waitForFinished() is also false when the program could not be started. After the two minutes
    // the early return destroys the QProcess, which kills a program still running.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    // The exit code has a meaning only after a normal exit, which is why the check above comes
    // first.
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void TestPrintCli::listAsPdf()
{
    const QString file = path(QStringLiteral("lista.pdf"));
    // Taken before the program runs. If midnight passes during the run, the page may carry either
    // day, and the check below accepts both.
    const QDate before = QDate::currentDate();
    const Run result = run({QStringLiteral("rates"), QStringLiteral("show"), QStringLiteral("--date"),
                            QStringLiteral("2005-11-21"), QStringLiteral("--pdf"), file});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out, QStringLiteral("Kursna lista za 2005-11-21 je upisana u %1.\n").arg(file));

    const QString text = PdfText::text(file);
    QVERIFY2(text.contains(QStringLiteral("Kursna lista NBS za 21.11.2005.")), qPrintable(text));
    for (const QString &title : {QStringLiteral("Valuta"), QStringLiteral("Naziv zemlje"), QStringLiteral("Oznaka"),
                                 QStringLiteral("Važi za"), QStringLiteral("Kupovni"), QStringLiteral("Srednji"),
                                 QStringLiteral("Prodajni")})
        QVERIFY2(text.contains(title), qPrintable(title));
    // The grid's number form; a computed middle rate is marked and explained.
    QVERIFY2(text.contains(QStringLiteral("83.15")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1,234.50")), qPrintable(text));
    // The SRB row: its stored middle is 0, so 1237.5 is computed, grouped, written with two
    // decimals and marked.
    QVERIFY2(text.contains(QStringLiteral("1,237.50 *")), qPrintable(text));
    // The stored EUR middle equals (82.9 + 83.4) / 2 = 83.15, so the mark has to follow from what
    // is stored and not from comparing the two values.
    QVERIFY2(!text.contains(QStringLiteral("83.15 *")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("* Srednji kurs nije u kursnoj listi; izračunat kao (kupovni + prodajni) / 2.")),
             qPrintable(text));
    // Fails if a letter beyond ASCII is lost or replaced on its way into the page's text.
    QVERIFY2(text.contains(LettersCountry), qPrintable(text));
    // The command line writes Latin; the day it was written is on the page.
    const QString written = QStringLiteral("Odštampano %1 u ");
    QVERIFY2(text.contains(written.arg(before.toString(QStringLiteral("dd.MM.yyyy."))))
                 || text.contains(written.arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy.")))),
             qPrintable(text));
    QVERIFY2(PdfText::allFontsEmbedded(PdfText::fonts(file)), qPrintable(PdfText::fonts(file)));
}

void TestPrintCli::historyAsPdf()
{
    const QString file = path(QStringLiteral("istorija.pdf"));
    // The currency code is given in lower case, while the message and the title are expected to
    // carry EUR.
    const Run result = run({QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("eur"),
                            QStringLiteral("--from"), QStringLiteral("2005-11-01"), QStringLiteral("--to"),
                            QStringLiteral("2005-11-30"), QStringLiteral("--pdf"), file});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QCOMPARE(result.out, QStringLiteral("Istorija kursa valute EUR je upisana u %1.\n").arg(file));
    const QString text = PdfText::text(file);
    QVERIFY2(text.contains(QStringLiteral("Istorija kursa: EUR – EMU")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Period od 01.11.2005. do 30.11.2005.")), qPrintable(text));
    // The chart's own labels are text, not pixels.
    QVERIFY2(text.contains(QStringLiteral("EUR – EMU, kurs za jednu jedinicu (din.)")), qPrintable(text));
    // The table: each day, the rates per unit, the computed middle marked.
    QVERIFY2(text.contains(QStringLiteral("21.11.2005.")), qPrintable(text));
    // The history table has four decimals where the day's list has two: the stored 83.15 becomes
    // 83.1500.
    QVERIFY2(text.contains(QStringLiteral("83.1500")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("85.1500 *")), qPrintable(text));
    QVERIFY2(PdfText::allFontsEmbedded(PdfText::fonts(file)), qPrintable(PdfText::fonts(file)));
}

void TestPrintCli::chartPicture_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("sizeArgs");
    QTest::addColumn<QSize>("size");
    // No size arguments, so this row fixes the default of 1200 by 800 pixels.
    QTest::newRow("png at the default size") << QStringLiteral("--png") << QStringList() << QSize(1200, 800);
    QTest::newRow("png of a chosen size")
        << QStringLiteral("--png") << QStringList{QStringLiteral("--width"), QStringLiteral("640"),
                                                  QStringLiteral("--height"), QStringLiteral("360")}
        << QSize(640, 360);
    // Also covers the form with an equals sign. Only the width is given, so the height stays at
    // 800.
    QTest::newRow("svg of a chosen width") << QStringLiteral("--svg")
                                           << QStringList{QStringLiteral("--width=2000")} << QSize(2000, 800);
}

void TestPrintCli::chartPicture()
{
    QFETCH(QString, option);
    QFETCH(QStringList, sizeArgs);
    QFETCH(QSize, size);
    // mid(2) drops the two dashes, so "--png" gives grafikon.png and "--svg" gives grafikon.svg.
    const QString file = path(QStringLiteral("grafikon.") + option.mid(2));
    const Run result = run(QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"), option,
                                       file}
                           + sizeArgs);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // An SVG is checked as XML and the test returns here, while the pixel checks further down are
    // for PNG.
    if (option == QLatin1String("--svg")) {
        // The drawing's own size in pixels, and its coordinates as many.
        QFile svg(file);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QStringLiteral("svg"));
        QCOMPARE(xml.attributes().value(QStringLiteral("width")).toString(), QString::number(size.width()));
        QCOMPARE(xml.attributes().value(QStringLiteral("height")).toString(), QString::number(size.height()));
        QCOMPARE(xml.attributes().value(QStringLiteral("viewBox")).toString(),
                 QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        // The axis labels are text of the drawing.
        svg.seek(0);
        // The XML reader has already read from the file, so without the rewind readAll() would
        // miss what it took.
        QVERIFY(svg.readAll().contains(">21.11.2005.</text>"));
        return;
    }
    QImageReader reader(file);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    // Something is drawn across the middle: not a blank picture.
    int coloured = 0;
    // Samples every second pixel of the middle row, 600 of them at the default width. One that is
    // not white is enough.
    for (int x = 0; x < image.width(); x += 2)
        coloured += image.pixelColor(x, image.height() / 2) != QColor(Qt::white) ? 1 : 0;
    QVERIFY2(coloured > 0, "the picture is blank");
}

void TestPrintCli::refused_data()
{
    // Exit code 2 stands for a command line that is refused as written, 1 for a well-formed
    // command that cannot be carried out.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    const QString dir = QStringLiteral("/nonexistent-folder/");
    QTest::newRow("pdf and json") << QStringList{QStringLiteral("rates"), QStringLiteral("show"), QStringLiteral("--json"),
                                                 QStringLiteral("--pdf"), QStringLiteral("x.pdf")}
                                  << 2 << QStringLiteral("Upotreba: kurs-cli rates");
    QTest::newRow("two pictures") << QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"),
                                                 QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--svg"),
                                                 QStringLiteral("a.svg")}
                                  << 2 << QStringLiteral("Upotreba: kurs-cli rates history");
    // 800 is a permitted width, so the row is refused only because a size does not go with --pdf.
    QTest::newRow("size of a pdf") << QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"),
                                                  QStringLiteral("--pdf"), QStringLiteral("a.pdf"),
                                                  QStringLiteral("--width"), QStringLiteral("800")}
                                   << 2 << QStringLiteral("Opcije --width i --height idu samo uz --png ili --svg.");
    // 99 is one below the smallest permitted size.
    QTest::newRow("too small") << QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"),
                                              QStringLiteral("--png"), QStringLiteral("a.png"), QStringLiteral("--height"),
                                              QStringLiteral("99")}
                               << 2 << QStringLiteral("Širina i visina slike su celi brojevi od 100 do 10000 (piksela).");
    // The seeded days end on 23 November 2005, so a period from 2006 on is valid but empty.
    QTest::newRow("no rates in the period")
        << QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"), QStringLiteral("--from"),
                       QStringLiteral("2006-01-01"), QStringLiteral("--pdf"), QStringLiteral("a.pdf")}
        << 1 << QStringLiteral("Za valutu EUR u izabranom periodu nema sačuvanih kurseva; datoteka a.pdf nije upisana.");
    QTest::newRow("day without a list") << QStringList{QStringLiteral("rates"), QStringLiteral("show"),
                                                       QStringLiteral("--date"), QStringLiteral("2005-11-20"),
                                                       QStringLiteral("--pdf"), QStringLiteral("a.pdf")}
                                        << 1 << QStringLiteral("nema sačuvane kursne liste");
    QTest::newRow("folder missing") << QStringList{QStringLiteral("rates"), QStringLiteral("show"), QStringLiteral("--pdf"),
                                                   dir + QStringLiteral("lista.pdf")}
                                    << 1 << QStringLiteral("Ne mogu da upišem datoteku %1lista.pdf").arg(dir);
    QTest::newRow("picture into a missing folder")
        << QStringList{QStringLiteral("rates"), QStringLiteral("history"), QStringLiteral("EUR"), QStringLiteral("--svg"),
                       dir + QStringLiteral("g.svg")}
        << 1 << QStringLiteral("Ne mogu da upišem datoteku %1g.svg").arg(dir);
}

void TestPrintCli::refused()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Run result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    // The names the refused commands were given. A refusal must leave no file behind, not even an
    // empty one.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a.pdf"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a.png"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("x.pdf"))));
}

void TestPrintCli::otherCommandsNeedNoGraphics()
{
    // Without a display the commands that write no document run as before,
    // with no application of the graphics libraries.
    const Run result = run({QStringLiteral("rates"), QStringLiteral("dates")});
    QCOMPARE(result.exitCode, 0);
    // Three rates are stored for 21 November, yet the day is listed once.
    QCOMPARE(result.out, QStringLiteral("2005-11-21\n2005-11-22\n2005-11-23\n"));
    QCOMPARE(result.err, QString());
}

// The test itself runs on a QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(TestPrintCli)

#include "tst_printcli.moc"
