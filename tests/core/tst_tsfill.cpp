/*
 * Runs the kurs-tsfill program as a separate process and checks it from outside, by its exit code,
 * its error output and the bytes it leaves on disk. A test builds a small TS file from Head,
 * context and message, saves it in a temporary directory, starts the tool through run, then reads
 * the file back and picks out single translation elements with translationOf. Tests that prove a
 * correction is kept edit the file between two runs, so the order run, edit, run matters there.
 * The exit codes expected are 0 for success, 1 for a file that cannot be processed and 2 for wrong
 * arguments.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray Head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                        "<TS version=\"2.1\" language=\"sr_Cyrl_RS\" sourcelanguage=\"sr_Latn_RS\">\n";

// Both arguments go in unescaped, so a caller passes finished XML: "&amp;amp;Otvori" for an
// ampersand in the source, and a whole translation element with its type attribute.
QByteArray message(const QByteArray &source, const QByteArray &translation)
{
    return "    <message>\n        <source>" + source + "</source>\n        " + translation + "\n    </message>\n";
}

QByteArray context(const QByteArray &name, const QByteArray &messages)
{
    return "<context>\n    <name>" + name + "</name>\n" + messages + "</context>\n";
}

// Truncating matters when a test saves an edited copy over the tool's output: no old bytes may
// remain behind a shorter text. The file is closed when the function returns, so the tool started
// next sees the full content.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened yields a marker text instead of an empty array, so a failed
// comparison tells a missing file from an empty one.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot read>");
}

// Gives the tool's exit code, or -1 if it crashed, did not start or did not end in time. No test
// expects -1, so these cases fail the comparison with 0, 1 or 2. The arguments go to the process
// as a list without a shell, so paths need no quoting.
int run(const QStringList &arguments, QByteArray *errors = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(KURS_TSFILL), arguments);
    if (!tool.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = tool.readAllStandardError();
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The translation element of the message with this source, as written.
QString translationOf(const QByteArray &file, const QString &source)
{
    // The source is escaped because it may hold pattern characters, such as the question mark in
    // "Da li?". A translator comment between source and translation is skipped, so the result is
    // the same with or without one. The lazy ".*?" stops at the first closing tag and does not run
    // on into the next message, and the dot also matches line breaks.
    const QRegularExpression pattern(
        QStringLiteral("<source>%1</source>\\s*(?:<translatorcomment>[^<]*</translatorcomment>\\s*)?"
                       "(<translation[^>]*>.*?</translation>)")
            .arg(QRegularExpression::escape(source)),
        QRegularExpression::DotMatchesEverythingOption);
    // Without a match the capture is an empty string, which equals none of the expected elements.
    return pattern.match(QString::fromUtf8(file)).captured(1);
}

} // namespace

// kurs-tsfill: the Cyrillic forms in the translation files, with a
// person's corrections kept across runs.
class TestTsFill : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fillGivesEveryTextItsCyrillicForm();
    void correctionsSurviveTheNextRun();
    void deriveMapsTheLatinTranslations();
    void wrongUseChangesNothing();
};

void TestTsFill::fillGivesEveryTextItsCyrillicForm()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ts"));
    write(path,
          Head
              + context("Page",
                        message("&amp;Otvori %1", "<translation type=\"unfinished\"></translation>")
                            + message("Ljubav", "<translation type=\"unfinished\">Лјубав</translation>")
                            + message("Kurs", "<translation>Курс валута</translation>")
                            + message("Prazna.<byte value=\"xd\"/>Da li?",
                                      "<translation type=\"unfinished\"></translation>"))
              + "<context>\n    <name>Count</name>\n    <message numerus=\"yes\">\n"
                "        <source>%n dana</source>\n        <translation type=\"unfinished\">\n"
                "            <numerusform></numerusform>\n            <numerusform></numerusform>\n"
                "            <numerusform></numerusform>\n        </translation>\n    </message>\n</context>\n"
              + "</TS>\n");
    // The file is changed in place: the same path is given to the tool and read back below.
    QCOMPARE(run({QStringLiteral("fill"), path}), 0);
    const QByteArray filled = read(path);
    QCOMPARE(translationOf(filled, QStringLiteral("&amp;Otvori %1")),
             QStringLiteral("<translation>&amp;Отвори %1</translation>"));
    // An unfinished guess is replaced by the map's form.
    QCOMPARE(translationOf(filled, QStringLiteral("Ljubav")), QStringLiteral("<translation>Љубав</translation>"));
    // A finished translation without the tool's mark is a person's.
    QCOMPARE(translationOf(filled, QStringLiteral("Kurs")), QStringLiteral("<translation>Курс валута</translation>"));
    // A two-line message keeps its line break as lupdate writes it.
    QCOMPARE(translationOf(filled, QStringLiteral("Prazna.<byte value=\"xd\"/>Da li?")),
             QStringLiteral("<translation>Празна.<byte value=\"xd\"/>Да ли?</translation>"));
    // The numerus message has three empty forms, and each gets the same text, with %n left as it
    // is.
    QCOMPARE(filled.count("<numerusform>%n дана</numerusform>"), 3);
    QVERIFY(filled.contains("<name>Count</name>"));

    // A second run changes nothing.
    QCOMPARE(run({QStringLiteral("fill"), path}), 0);
    // Compares the whole file byte for byte, so a second run may not even change white space or
    // attributes.
    QCOMPARE(read(path), filled);
}

void TestTsFill::correctionsSurviveTheNextRun()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ts"));
    write(path,
          Head
              + context("Page",
                        message("Autor:", "<translation type=\"unfinished\"></translation>")
                            + message("web:", "<translation type=\"unfinished\"></translation>"))
              + "</TS>\n");
    QCOMPARE(run({QStringLiteral("fill"), path}), 0);
    QByteArray bytes = read(path);
    // This check also guards the edit below: replace does nothing when its text is absent, and the
    // test would then run without a correction.
    QCOMPARE(translationOf(bytes, QStringLiteral("Autor:")), QStringLiteral("<translation>Аутор:</translation>"));
    // A person corrects one translation, as Qt Linguist would save it.
    bytes.replace("<translation>Аутор:</translation>", "<translation>Писац:</translation>");
    // Just the one translation element differs from what the first run wrote; the rest of its
    // output goes back unchanged.
    write(path, bytes);
    QCOMPARE(run({QStringLiteral("fill"), path}), 0);
    const QByteArray after = read(path);
    QCOMPARE(translationOf(after, QStringLiteral("Autor:")), QStringLiteral("<translation>Писац:</translation>"));
    // The neighbour nobody touched still has the mapped form, so one correction does not affect
    // other messages.
    QCOMPARE(translationOf(after, QStringLiteral("web:")), QStringLiteral("<translation>веб:</translation>"));
}

void TestTsFill::deriveMapsTheLatinTranslations()
{
    QTemporaryDir dir;
    const QString latin = dir.filePath(QStringLiteral("qt_sr_Latn.ts"));
    const QString cyrillic = dir.filePath(QStringLiteral("qt_sr_Cyrl.ts"));
    QByteArray latinBytes = Head
        + context("QPlatformTheme",
                  message("OK", "<translation>U redu</translation>")
                      + message("&amp;Yes", "<translation>&amp;Da</translation>")
                      + message("Apply", "<translation type=\"unfinished\">Primeni</translation>"))
        + "</TS>\n";
    // Head describes a Cyrillic file made from Latin, while derive reads a Latin file made from
    // English. The search text must match Head exactly, or the replacement silently does nothing.
    latinBytes.replace("language=\"sr_Cyrl_RS\" sourcelanguage=\"sr_Latn_RS\"",
                       "language=\"sr_Latn_RS\" sourcelanguage=\"en\"");
    write(latin, latinBytes);
    QCOMPARE(run({QStringLiteral("derive"), latin, cyrillic}), 0);
    QByteArray derived = read(cyrillic);
    QVERIFY(derived.contains("language=\"sr_Cyrl_RS\""));
    QCOMPARE(translationOf(derived, QStringLiteral("OK")), QStringLiteral("<translation>У реду</translation>"));
    QCOMPARE(translationOf(derived, QStringLiteral("&amp;Yes")), QStringLiteral("<translation>&amp;Да</translation>"));
    // Here the unfinished state is carried over from the Latin file, unlike fill, which turns an
    // unfinished entry into a finished one.
    QCOMPARE(translationOf(derived, QStringLiteral("Apply")),
             QStringLiteral("<translation type=\"unfinished\">Примени</translation>"));

    derived.replace("<translation>У реду</translation>", "<translation>Важи</translation>");
    write(cyrillic, derived);
    // Derives again over an existing output file. The Latin text still says "U redu", yet the
    // corrected "Важи" must win over the newly mapped "У реду".
    QCOMPARE(run({QStringLiteral("derive"), latin, cyrillic}), 0);
    QCOMPARE(translationOf(read(cyrillic), QStringLiteral("OK")), QStringLiteral("<translation>Важи</translation>"));
    // The input of derive is read and must not be rewritten.
    QCOMPARE(read(latin), latinBytes);
}

void TestTsFill::wrongUseChangesNothing()
{
    QTemporaryDir dir;
    // Exit code 2 covers a command without its file and, on the next line, a command word the tool
    // does not know.
    QCOMPARE(run({QStringLiteral("fill")}), 2);
    QCOMPARE(run({QStringLiteral("merge"), dir.filePath(QStringLiteral("a.ts"))}), 2);

    const QString broken = dir.filePath(QStringLiteral("broken.ts"));
    // The context and TS elements are left open, so the XML ends too early. The tool has to notice
    // this before it writes, as the unchanged bytes below show.
    const QByteArray bytes = Head + "<context>\n    <name>Page</name>\n";
    write(broken, bytes);
    QByteArray errors;
    QCOMPARE(run({QStringLiteral("fill"), broken}, &errors), 1);
    QVERIFY2(errors.contains("broken.ts"), errors.constData());
    QCOMPARE(read(broken), bytes);

    QCOMPARE(run({QStringLiteral("fill"), dir.filePath(QStringLiteral("missing.ts"))}, &errors), 1);
    QVERIFY2(errors.contains("missing.ts"), errors.constData());
}

QTEST_GUILESS_MAIN(TestTsFill)
#include "tst_tsfill.moc"
