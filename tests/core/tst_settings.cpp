/*
 * Runs Settings, and the IniFile code it reads through, against real kurs.ini files in temporary
 * folders. The table-driven tests take their rows from the slot of the same name ending in _data,
 * write a row's bytes to disk, build a Settings on that path and compare what the getters return
 * or which bytes are left. Refused writes show up as KursError and unusable values as Qt warnings,
 * so a warning is announced to QtTest before the getter that raises it is called. The same
 * executable also acts as a writer program: started with --write-settings, main() runs a loop of
 * writes in place of the tests, which lets one test set two processes on one file.
 */
#include "base/IniFile.h"
#include "base/KursError.h"
#include "base/Settings.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QtTest>

namespace {
// The QtTest check macros leave a function with a plain return, so a helper that uses them has to
// return void. A failed check here ends this helper and marks the test as failed, but does not
// return from the calling test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Without QIODevice::Text nothing is translated on the way to disk, so rows with "\r\n", a
    // byte order mark or code page bytes arrive exactly as written in the table.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// It returns a value and so cannot use the check macros. A file that won't open yields a marker
// text instead, which makes the caller's comparison fail with a readable reason rather than look
// like an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return file.readAll();
}
} // namespace

// QtTest calls the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table, and the slot without the suffix then runs once per row, fetching the columns by name,
// so the names in addColumn and QFETCH must agree.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesFileWithDefaults();
    void missingKeyUsesDefaultWithoutWriting_data();
    void missingKeyUsesDefaultWithoutWriting();
    void emptyDecimalPlacesReadsEmpty();
    void writesGoStraightToTheFile();
    void fileThatCannotBeCreatedIsAClearError();
    void fileThatCannotBeWrittenIsAClearError();
    void handEditedFileReadsAsWritten_data();
    void handEditedFileReadsAsWritten();
    void parseListsKeysOfSectionsInFileOrder();
    void fileOfThePreviousVersionReads();
    void writeChangesOnlyItsOwnLine_data();
    void writeChangesOnlyItsOwnLine();
    void lineBreakInAValueIsRefused();
    void failedWriteChangesNothing();
    void wholeNumberSettingsAreBounded_data();
    void wholeNumberSettingsAreBounded();
    void articleSettings_data();
    void articleSettings();
    void decimalPlacesAreBounded_data();
    void decimalPlacesAreBounded();
    void folderIsNoSettingsFile();
    void twoProgramsWritingLoseNoChange();
    void onlyACopyWithItsOwnFileIsPortable_data();
    void onlyACopyWithItsOwnFileIsPortable();
};

void TestSettings::onlyACopyWithItsOwnFileIsPortable_data()
{
    QTest::addColumn<bool>("fileBeside");
    QTest::addColumn<bool>("portable");
    QTest::newRow("kurs.ini beside the executable") << true << true;
    // An installed copy in a folder it may write to (installed by root, or
    // into a home folder) still keeps its settings in the user's folder.
    QTest::newRow("writable folder without kurs.ini") << false << false;
}

// The temporary folder plays the part of the executable's folder. No Settings object is built
// here, only the static path lookup is asked, so the real settings in the user's folder are not
// touched.
void TestSettings::onlyACopyWithItsOwnFileIsPortable()
{
    QFETCH(bool, fileBeside);
    QFETCH(bool, portable);
    QTemporaryDir dir;
    const QString beside = dir.filePath(QStringLiteral("kurs.ini"));
    if (fileBeside)
        writeBytes(beside, "[Putanja]\r\nPutanja=Kurs.db\r\n");
    const QString path = Settings::defaultFilePath(dir.path());
    if (portable) {
        QCOMPARE(path, beside);
    } else {
        QCOMPARE(path, QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                           .filePath(QStringLiteral("kurs/kurs.ini")));
        // The lookup must not create the file it looks for: a kurs.ini left here would make the
        // next start count this copy as portable.
        QVERIFY(!QFileInfo::exists(beside));
    }
}

// Building a Settings on a path that does not exist is what creates the file. It is read back
// through QSettings, an independent reader, so a mistake shared by Settings' own reading and
// writing would still show.
void TestSettings::firstStartCreatesFileWithDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    QVERIFY(QFile::exists(path));
    QSettings file(path, QSettings::IniFormat);
    // The default database path is Kurs.db in the folder of the settings file, not in the current
    // folder.
    QCOMPARE(file.value(QStringLiteral("Putanja/Putanja")).toString(), dir.filePath(QStringLiteral("Kurs.db")));
    QCOMPARE(file.value(QStringLiteral("DecMesta/DecMesta")).toString(), QStringLiteral("2"));
    const QByteArray content = readBytes(path);
    // indexOf gives -1 for a section that is absent, which would pass as "before". The two value
    // checks above rule that out, so this line tests the order alone.
    QVERIFY2(content.indexOf("[Putanja]") < content.indexOf("[DecMesta]"), content.constData());
    QCOMPARE(settings.databasePath(), dir.filePath(QStringLiteral("Kurs.db")));
    QCOMPARE(settings.decimalPlaces(), QStringLiteral("2"));
    // Server addresses are not written: a missing key means the default.
    QVERIFY(!file.contains(QStringLiteral("Serveri/NBS")));
}

// Keys use the QSettings notation "section/key". None of the four is in the file the test writes,
// so each row must give the built-in default.
void TestSettings::missingKeyUsesDefaultWithoutWriting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DecMesta") << "DecMesta/DecMesta" << "2";
    QTest::newRow("NBS") << "Serveri/NBS" << "https://www.nbs.rs";
    QTest::newRow("B92") << "Serveri/B92" << "https://www.b92.net/info/rss/vesti.xml";
    QTest::newRow("Imenik") << "Serveri/Imenik" << "https://www.telekom.rs/WhitePages/";
}

void TestSettings::missingKeyUsesDefaultWithoutWriting()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    {
        // QSettings saves its changes at the latest in its destructor. The inner block ends its
        // life before the file is read, so the bytes taken below are the finished file.
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("Putanja/Putanja"), QStringLiteral("/data/Kurs.db"));
    }
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    Settings settings(path);
    // The row's key picks the getter. The last branch takes whatever is left, here Serveri/Imenik,
    // so a new row for another key needs its own branch or it would test whitePagesBase().
    const QString value = key == QLatin1String("DecMesta/DecMesta") ? settings.decimalPlaces()
                        : key == QLatin1String("Serveri/NBS")       ? settings.nbsServer()
                        : key == QLatin1String("Serveri/B92")       ? settings.b92FeedUrl()
                                                                    : settings.whitePagesBase();
    QCOMPARE(value, expected);
    QCOMPARE(settings.databasePath(), QStringLiteral("/data/Kurs.db"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // Comparing bytes, not values, shows that neither the constructor nor the getters saved a
    // default into a file that already existed.
    QCOMPARE(after.readAll(), content);
}

// A key that is present but empty is an answer of its own: "DecMesta=" reads as an empty text,
// while a missing key reads as "2".
void TestSettings::emptyDecimalPlacesReadsEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Putanja]\nPutanja=/x/Kurs.db\n[DecMesta]\nDecMesta=\n");
    file.close();
    Settings settings(path);
    QCOMPARE(settings.decimalPlaces(), QString());
}

// The Settings object is still alive when the file is read, and nothing asks it to save. The
// setters therefore have to write before they return, not leave it to a destructor.
void TestSettings::writesGoStraightToTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    settings.setDecimalPlaces(QStringLiteral("4"));
    settings.setDatabasePath(QStringLiteral("/mreza/deljeno/Kurs.db"));
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("DecMesta/DecMesta")).toString(), QStringLiteral("4"));
    QCOMPARE(file.value(QStringLiteral("Putanja/Putanja")).toString(), QStringLiteral("/mreza/deljeno/Kurs.db"));
    // A second reader of the same file sees the change at once.
    Settings other(path);
    QCOMPARE(other.decimalPlaces(), QStringLiteral("4"));
}

void TestSettings::fileThatCannotBeCreatedIsAClearError()
{
    QTemporaryDir dir;
    // The folder the file should live in is a plain file: nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("notafolder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("notafolder/kurs.ini"));
    try {
        Settings settings(path);
        // QFAIL returns from the test, so reaching it means the constructor did not throw. The
        // checks in the handler run only for a KursError.
        QFAIL("the settings file was reported as created");
    } catch (const KursError &error) {
        // The message has three parts, each checked: what failed at the start, the full path, and
        // after the last colon the reason, here that a part of the path is not a folder.
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY(error.message().startsWith(QStringLiteral("Ne mogu da napravim")));
        QVERIFY2(error.message().endsWith(QStringLiteral(": deo putanje nije fascikla.")), qPrintable(error.message()));
    }
}

// The object is built while the file can still be written, so the constructor succeeds and the
// error has to come from the setter.
void TestSettings::fileThatCannotBeWrittenIsAClearError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    // Replace the file by a folder of the same name: every write now fails, even as root.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    try {
        settings.setDatabasePath(QStringLiteral("/novo/Kurs.db"));
        QFAIL("a failed write was reported as done");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        // The reason, not only the failure.
        QVERIFY2(error.message().endsWith(QStringLiteral(": to je fascikla, a ne datoteka.")), qPrintable(error.message()));
    }
}

// Most rows give text that QSettings would read differently: commas, quotes, backslashes and
// semicolons have a meaning there, while here the value is the rest of the line without the blanks
// around it.
void TestSettings::handEditedFileReadsAsWritten_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // empty: the default database path

    QTest::newRow("names in another case") << QByteArray("[PUTANJA]\nputanja=/a/Kurs.db\n") << "/a/Kurs.db";
    QTest::newRow("comma is part of the path") << QByteArray("[Putanja]\nPutanja=/a,b/Kurs.db\n") << "/a,b/Kurs.db";
    QTest::newRow("semicolon is part of the path")
        << QByteArray("[Putanja]\nPutanja=/a;b/Kurs.db ; not a comment\n") << "/a;b/Kurs.db ; not a comment";
    QTest::newRow("quotes are literal") << QByteArray("[Putanja]\nPutanja=\"/a/Kurs.db\"\n") << "\"/a/Kurs.db\"";
    // After C++ unescaping the file holds C:\Kurs\new\x41.db. Were escapes decoded, \n would
    // become a line break and \x41 the letter A.
    QTest::newRow("backslashes are literal") << QByteArray("[Putanja]\nPutanja=C:\\Kurs\\new\\x41.db\n")
                                             << "C:\\Kurs\\new\\x41.db";
    QTest::newRow("equals sign in the value")
        << QByteArray("[Putanja]\nPutanja=postgresql://h/kurs?sslmode=require&a=b\n")
        << "postgresql://h/kurs?sslmode=require&a=b";
    // Blanks go around the section name, the key and the value, but the one inside "/a b" stays.
    QTest::newRow("blanks around names and values")
        << QByteArray("  [ Putanja ]  \n \t Putanja  =   /a b/Kurs.db \t \n") << "/a b/Kurs.db";
    // Names compare without regard to case, so PUTANJA is a second Putanja and loses to the line
    // above it.
    QTest::newRow("first occurrence wins")
        << QByteArray("[Putanja]\nPutanja=/prva/Kurs.db\nPUTANJA=/druga/Kurs.db\n") << "/prva/Kurs.db";
    // A section may appear in several pieces: [putanja] continues [Putanja], and the search does
    // not stop at the end of the first piece.
    QTest::newRow("section opened again")
        << QByteArray("[Putanja]\n[DecMesta]\nDecMesta=3\n[putanja]\nPutanja=/kasnije/Kurs.db\n")
        << "/kasnije/Kurs.db";
    // Four lines must be skipped: two comments, one starting with a semicolon and one with a hash,
    // a line without an equals sign, and "=/ne", which has a value but an empty name.
    QTest::newRow("comments and stray lines ignored")
        << QByteArray("; Putanja=/ne\n[Putanja]\n# Putanja=/ne\nsamo tekst\n=/ne\nPutanja=/da/Kurs.db\n")
        << "/da/Kurs.db";
    QTest::newRow("key before any section ignored")
        << QByteArray("Putanja=/ne/Kurs.db\n[Putanja]\nPutanja=/da/Kurs.db\n") << "/da/Kurs.db";
    // QSettings stores values that are not plain text in this form and would decode them when
    // reading. Here the characters come back unchanged.
    QTest::newRow("a stored variant is plain text")
        << QByteArray("[Putanja]\nPutanja=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)\n")
        << "@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)";
    QTest::newRow("key in another section") << QByteArray("[Drugo]\nPutanja=/ne/Kurs.db\n") << "";
    QTest::newRow("windows line breaks") << QByteArray("[Putanja]\r\nPutanja=/a/Kurs.db\r\n") << "/a/Kurs.db";
    QTest::newRow("no final line break") << QByteArray("[Putanja]\nPutanja=/a/Kurs.db") << "/a/Kurs.db";
    // The letter e is written as \x65 because a hex escape in C++ takes in all hex digits that
    // follow: "\x91e" would be one oversized character.
    QTest::newRow("UTF-8") << QByteArray("[Putanja]\nPutanja=/home/\xC4\x91or\xC4\x91\x65/Kurs.db\n")
                           << QString::fromUtf8("/home/đorđe/Kurs.db");
    // The mark has to be dropped before parsing, or the first line would not begin with a bracket
    // and the section would be missed.
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF[Putanja]\nPutanja=/\xC5\xA1uma/Kurs.db\n") << QString::fromUtf8("/šuma/Kurs.db");
    // The file ends in a lone \xC5, which starts a two-byte UTF-8 sequence that never finishes.
    // That makes the file invalid as UTF-8, so it is read as code page 1250, where \xC5 is Ĺ.
    QTest::newRow("code page 1250, last byte cut from a UTF-8 sequence")
        << QByteArray("[Putanja]\nPutanja=/x/\xC5") << QString::fromUtf8("/x/Ĺ");
    // Here \xF0 is đ and \xE8 is č. As UTF-8 neither could be followed by a plain letter, and this
    // is what tells the two encodings apart.
    QTest::newRow("code page 1250") << QByteArray("[Putanja]\nPutanja=/home/\xF0or\xF0\x65/ra\xE8un.db\n")
                                    << QString::fromUtf8("/home/đorđe/račun.db");
}

void TestSettings::handEditedFileReadsAsWritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    writeBytes(path, content);
    Settings settings(path);
    // An empty expected value stands for the default path. It cannot be put in the table because
    // it depends on the temporary folder made for this row.
    QCOMPARE(settings.databasePath(), expected.isEmpty() ? dir.filePath(QStringLiteral("Kurs.db")) : expected);
    // Reading must not tidy the file: odd spacing, duplicates, encoding and a missing key stay as
    // they are.
    QCOMPARE(readBytes(path), content);
}

// Of the input, "izvan=1" is dropped for standing before the first section and "; y=2" for being a
// comment. Three entries remain: A/x=1, b/y empty and b/X=3.
void TestSettings::parseListsKeysOfSectionsInFileOrder()
{
    const IniFile::Contents contents = IniFile::parse("izvan=1\n[A]\nx = 1\n; y=2\n[b]\ny=\nX=3\n");
    QCOMPARE(contents.entries.size(), 3);
    QCOMPARE(contents.entries.at(0).section, QStringLiteral("A"));
    QCOMPARE(contents.entries.at(0).key, QStringLiteral("x"));
    QCOMPARE(contents.entries.at(0).value, QStringLiteral("1"));
    QCOMPARE(contents.entries.at(1).section, QStringLiteral("b"));
    QCOMPARE(contents.entries.at(1).key, QStringLiteral("y"));
    QCOMPARE(contents.entries.at(1).value, QString());
    // An empty value gives an optional that holds an empty text, which lets callers tell it from a
    // missing key. The lookup also ignores case: B/Y finds b/y.
    QCOMPARE(contents.value(QStringLiteral("B"), QStringLiteral("Y")), std::optional<QString>(QString()));
    QCOMPARE(contents.value(QStringLiteral("b"), QStringLiteral("x")), std::optional<QString>(QStringLiteral("3")));
    // The y of section A exists only in a comment, and the y of section b must not answer for it,
    // so the result holds nothing.
    QVERIFY(!contents.value(QStringLiteral("A"), QStringLiteral("y")));
}

// The file is produced by QSettings itself, so its way of writing section headers, non-ASCII
// letters and addresses must be understood by the parser used now.
void TestSettings::fileOfThePreviousVersionReads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QSettings old(path, QSettings::IniFormat);
        old.setValue(QStringLiteral("Putanja/Putanja"), QString::fromUtf8("/home/đorđe/Kurs.db"));
        old.setValue(QStringLiteral("DecMesta/DecMesta"), QStringLiteral("3"));
        old.setValue(QStringLiteral("Serveri/NBS"), QStringLiteral("http://127.0.0.1:8080"));
        old.setValue(QStringLiteral("Autor/Email"), QStringLiteral("neko@primer.example"));
        // Stored as a whole number of seconds; transferTimeoutMs() returns milliseconds, so 45 is
        // read back as 45000.
        old.setValue(QStringLiteral("Mreza/Timeout"), 45);
    }
    Settings settings(path);
    QCOMPARE(settings.databasePath(), QString::fromUtf8("/home/đorđe/Kurs.db"));
    QCOMPARE(settings.decimalPlaces(), QStringLiteral("3"));
    QCOMPARE(settings.nbsServer(), QStringLiteral("http://127.0.0.1:8080"));
    QCOMPARE(settings.authorEmail(), QStringLiteral("neko@primer.example"));
    QCOMPARE(settings.transferTimeoutMs(), 45000);
}

// The before and after columns are whole files, compared byte by byte, so a row also fails if a
// comment, blank, line break or unknown key elsewhere changes.
void TestSettings::writeChangesOnlyItsOwnLine_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("key"); // Putanja or DecMesta
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The existing line keeps its own spelling and blanks: "  decmesta = 2  " turns into "
    // decmesta = 4  ", with just the value exchanged.
    QTest::newRow("value replaced, the rest kept")
        << QByteArray("; moja podesavanja\n[Putanja]\nPutanja=/stara/Kurs.db\n\n[DECMESTA]\n# broj decimala\n"
                      "  decmesta = 2  \nNepoznat=x\n")
        << "DecMesta" << "4"
        << QByteArray("; moja podesavanja\n[Putanja]\nPutanja=/stara/Kurs.db\n\n[DECMESTA]\n# broj decimala\n"
                      "  decmesta = 4  \nNepoznat=x\n");
    // Reading takes the first occurrence, so writing must change that one too. Changing the second
    // would leave the old value in force.
    QTest::newRow("only the first of two keys")
        << QByteArray("[DecMesta]\nDecMesta=2\nDecMesta=7\n") << "DecMesta" << "4"
        << QByteArray("[DecMesta]\nDecMesta=4\nDecMesta=7\n");
    QTest::newRow("empty value filled") << QByteArray("[DecMesta]\nDecMesta=\n[X]\n") << "DecMesta" << "4"
                                        << QByteArray("[DecMesta]\nDecMesta=4\n[X]\n");
    // The new key goes right after the section's last key, ahead of the blank line and the
    // comment, which belong to the [Serveri] section that follows.
    QTest::newRow("key added to its section")
        << QByteArray("[DecMesta]\nDrugo=1\n\n; serveri\n[Serveri]\nNBS=http://x\n") << "DecMesta" << "4"
        << QByteArray("[DecMesta]\nDrugo=1\nDecMesta=4\n\n; serveri\n[Serveri]\nNBS=http://x\n");
    // When the section is missing too, it is added after a blank line at the end of the file.
    QTest::newRow("section added at the end") << QByteArray("[Putanja]\nPutanja=/a\n") << "DecMesta" << "4"
                                              << QByteArray("[Putanja]\nPutanja=/a\n\n[DecMesta]\nDecMesta=4\n");
    QTest::newRow("no final line break") << QByteArray("[DecMesta]\nDecMesta=2") << "DecMesta" << "4"
                                         << QByteArray("[DecMesta]\nDecMesta=4");
    // A break must be put after "Drugo=1", or the new key would be glued to that value. The file
    // still ends without a break, as before.
    QTest::newRow("key added after a last line without a break")
        << QByteArray("[DecMesta]\nDrugo=1") << "DecMesta" << "4" << QByteArray("[DecMesta]\nDrugo=1\nDecMesta=4");
    // Added lines, the blank one included, take the break style already in the file instead of
    // mixing "\n" into it.
    QTest::newRow("windows line breaks kept")
        << QByteArray("[Putanja]\r\nPutanja=/a\r\n") << "DecMesta" << "4"
        << QByteArray("[Putanja]\r\nPutanja=/a\r\n\r\n[DecMesta]\r\nDecMesta=4\r\n");
    QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[DecMesta]\nDecMesta=2\n") << "DecMesta"
                                          << "4" << QByteArray("\xEF\xBB\xBF[DecMesta]\nDecMesta=4\n");
    QTest::newRow("comma, semicolon and quotes written as they are")
        << QByteArray("[Putanja]\nPutanja=/x\n") << "Putanja" << "\"/a,b;c\\d/Kurs.db\""
        << QByteArray("[Putanja]\nPutanja=\"/a,b;c\\d/Kurs.db\"\n");
    // The value sits behind "Putanja=" on its line, so its brackets do not open a section. The
    // getter check in the test confirms that it reads back whole.
    QTest::newRow("value that looks like a section") << QByteArray("[Putanja]\nPutanja=/x\n") << "Putanja"
                                                     << "[DecMesta]" << QByteArray("[Putanja]\nPutanja=[DecMesta]\n");
    QTest::newRow("UTF-8 stays UTF-8") << QByteArray("[Putanja]\nPutanja=/x\n") << "Putanja"
                                       << QString::fromUtf8("/šuma/Kurs.db")
                                       << QByteArray("[Putanja]\nPutanja=/\xC5\xA1uma/Kurs.db\n");
    // The \xE8 in the comment keeps the file invalid as UTF-8, and š exists in code page 1250 as
    // \x9A, so the encoding can stay.
    QTest::newRow("code page 1250 stays when the text fits")
        << QByteArray("; ra\xE8un\n[Putanja]\nPutanja=/x\n") << "Putanja" << QString::fromUtf8("/šuma/Kurs.db")
        << QByteArray("; ra\xE8un\n[Putanja]\nPutanja=/\x9Auma/Kurs.db\n");
    // The only byte invalid in UTF-8 goes with the old value; left in code
    // page 1250, the rest would read as UTF-8 next time ("\xC5\xA1" is "Ĺˇ").
    QTest::newRow("code page 1250 becomes UTF-8 when it would read as UTF-8")
        << QByteArray("[Putanja]\nPutanja=/\x8Auma\n[Serveri]\nNBS=http://\xC5\xA1/\n") << "Putanja" << "/x"
        << QByteArray("[Putanja]\nPutanja=/x\n[Serveri]\nNBS=http://\xC4\xB9\xCB\x87/\n");
    // Cyrillic letters have no place in code page 1250, so the whole file is converted, not just
    // the new value: the č in the comment goes from \xE8 to \xC4\x8D. Two encodings in one file
    // could not be read back.
    QTest::newRow("code page 1250 becomes UTF-8 when the text does not fit")
        << QByteArray("; ra\xE8un\n[Putanja]\nPutanja=/x\n") << "Putanja" << QString::fromUtf8("/Курс/Kurs.db")
        << QByteArray("; ra\xC4\x8Dun\n[Putanja]\nPutanja=/\xD0\x9A\xD1\x83\xD1\x80\xD1\x81/Kurs.db\n");
}

void TestSettings::writeChangesOnlyItsOwnLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    writeBytes(path, before);
    Settings settings(path);
    if (key == QLatin1String("Putanja"))
        settings.setDatabasePath(value);
    else
        settings.setDecimalPlaces(value);
    QCOMPARE(readBytes(path), after);
    // The object that wrote must return the new value as well, not one it remembered from before
    // the write.
    QCOMPARE(key == QLatin1String("Putanja") ? settings.databasePath() : settings.decimalPlaces(), value);
}

// Written as it is, this text would open a second [DecMesta] above the real one. Since the first
// occurrence wins, the number of decimals would then read 9 instead of 2, so the setter throws and
// leaves the file alone.
void TestSettings::lineBreakInAValueIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    const QByteArray before = readBytes(path);
    QVERIFY_THROWS_EXCEPTION(KursError, settings.setDatabasePath(QStringLiteral("/a\n[DecMesta]\nDecMesta=9")));
    QCOMPARE(readBytes(path), before);
    QCOMPARE(settings.decimalPlaces(), QStringLiteral("2"));
}

void TestSettings::failedWriteChangesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    const QString aside = dir.filePath(QStringLiteral("kurs.ini.sa-strane"));
    Settings settings(path);
    settings.setDecimalPlaces(QStringLiteral("4"));

    // While a folder stands where the file was, every write fails, even as root.
    QVERIFY(QFile::rename(path, aside));
    QVERIFY(QDir().mkdir(path));
    QVERIFY_THROWS_EXCEPTION(KursError, settings.setDecimalPlaces(QStringLiteral("7")));
    // rmdir removes only an empty folder, so this also shows that the failed write left no file
    // inside it.
    QVERIFY(QDir().rmdir(path));
    QVERIFY(QFile::rename(aside, path));
    const QByteArray before = readBytes(path);

    // The refused 7 must not survive in the object either: the getter has to give the 4 that is in
    // the file.
    QCOMPARE(settings.decimalPlaces(), QStringLiteral("4"));
    QCOMPARE(readBytes(path), before);
    // A later write of another key does not bring the refused value along.
    settings.setDatabasePath(QStringLiteral("/novo/Kurs.db"));
    QCOMPARE(Settings(path).decimalPlaces(), QStringLiteral("4"));
}

// Each row: which setting, the line written under [Mreza] (empty: no key),
// the value read in the setting's own unit, and whether a warning names it.
void TestSettings::wholeNumberSettingsAreBounded_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("warns");

    // Timeout is written in seconds and read in milliseconds, with 1 to 3600 allowed. A value
    // outside is not cut to the nearest limit: 3601 gives the default 30000, not 3600000.
    const QString timeout = QStringLiteral("Timeout");
    QTest::newRow("timeout missing") << timeout << QByteArray() << qint64(30000) << false;
    QTest::newRow("timeout in range") << timeout << QByteArray("Timeout=45") << qint64(45000) << false;
    QTest::newRow("timeout lowest, any case") << timeout << QByteArray("timeout = 1") << qint64(1000) << false;
    QTest::newRow("timeout highest") << timeout << QByteArray("Timeout=3600") << qint64(3600000) << false;
    QTest::newRow("timeout above the highest") << timeout << QByteArray("Timeout=3601") << qint64(30000) << true;
    // 3000000 seconds are 3000000000 ms, more than the 2147483647 an int can hold. The range has
    // to be checked before multiplying, or the product would already be wrong.
    QTest::newRow("timeout would overflow") << timeout << QByteArray("Timeout=3000000") << qint64(30000) << true;
    // 2147484 * 1000 = 2147484000, only 353 above the largest int, so this row sits just past the
    // edge.
    QTest::newRow("timeout milliseconds just past int") << timeout << QByteArray("Timeout=2147484") << qint64(30000) << true;
    // This number does not fit an int even in seconds, so the conversion from text has to reject
    // it.
    QTest::newRow("timeout beyond int") << timeout << QByteArray("Timeout=99999999999") << qint64(30000) << true;
    QTest::newRow("timeout zero") << timeout << QByteArray("Timeout=0") << qint64(30000) << true;
    QTest::newRow("timeout negative") << timeout << QByteArray("Timeout=-5") << qint64(30000) << true;
    QTest::newRow("timeout fraction") << timeout << QByteArray("Timeout=2.5") << qint64(30000) << true;
    QTest::newRow("timeout text") << timeout << QByteArray("Timeout=pola minuta") << qint64(30000) << true;
    // A key without a value is present but unusable, so it warns, unlike a missing key, which
    // quietly gives the default.
    QTest::newRow("timeout empty") << timeout << QByteArray("Timeout=") << qint64(30000) << true;

    const QString feed = QStringLiteral("MaksVelicinaVestiMB");
    // The type matters: the products such as 16 * mb (16777216 bytes) become qint64, which the
    // "expected" column demands exactly. A plain int would not match the column.
    const qint64 mb = 1024 * 1024;
    QTest::newRow("feed cap missing") << feed << QByteArray() << 16 * mb << false;
    QTest::newRow("feed cap in range") << feed << QByteArray("MaksVelicinaVestiMB=64") << 64 * mb << false;
    QTest::newRow("feed cap lowest, any case") << feed << QByteArray("maksvelicinavestimb = 1") << 1 * mb << false;
    QTest::newRow("feed cap highest") << feed << QByteArray("MaksVelicinaVestiMB=1024") << 1024 * mb << false;
    QTest::newRow("feed cap above the highest") << feed << QByteArray("MaksVelicinaVestiMB=1025") << 16 * mb << true;
    QTest::newRow("feed cap zero") << feed << QByteArray("MaksVelicinaVestiMB=0") << 16 * mb << true;
    QTest::newRow("feed cap negative") << feed << QByteArray("MaksVelicinaVestiMB=-4") << 16 * mb << true;
    // The value must be a number and nothing more; the 7 in front of the unit is not picked out.
    QTest::newRow("feed cap with a unit") << feed << QByteArray("MaksVelicinaVestiMB=7 MB") << 16 * mb << true;
    QTest::newRow("feed cap empty") << feed << QByteArray("MaksVelicinaVestiMB=") << 16 * mb << true;
}

void TestSettings::wholeNumberSettingsAreBounded()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, line);
    QFETCH(qint64, expected);
    QFETCH(bool, warns);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    // For rows without a key this leaves an empty line under [Mreza], so the section exists and
    // only the key is missing.
    writeBytes(path, "[Putanja]\nPutanja=/a/Kurs.db\n[Mreza]\n" + line + '\n');
    Settings settings(path);
    if (warns) {
        // Takes the text after the equals sign without blanks, so "Timeout=-5" gives "-5", the
        // value the warning is expected to quote.
        const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1).trimmed());
        // An expected message that never comes fails the test, so this both silences and demands
        // the warning. It is set after the constructor has run, so the getter must raise it.
        // Escaping keeps the dot in "2.5" from matching any character.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Mreza/%1.*„%2“")
                                                                  .arg(key, QRegularExpression::escape(value))));
    } else {
        // The pattern matches any warning with at least one character, so a usable or missing
        // value must be read in silence.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    // The int result is widened so that both branches and the expected value share the type
    // qint64. A key other than Timeout reads the feed cap.
    QCOMPARE(key == QLatin1String("Timeout") ? qint64(settings.transferTimeoutMs()) : settings.newsFeedMaxBytes(),
             expected);
}

// The setting is text limited to 0 to 15, and empty is allowed: it comes back empty without a
// warning. Other text falls back to "2", so 16 gives "2" and not "15".
void TestSettings::decimalPlacesAreBounded_data()
{
    QTest::addColumn<QByteArray>("line"); // empty: no DecMesta key
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warns");

    QTest::newRow("missing") << QByteArray() << "2" << false;
    QTest::newRow("zero") << QByteArray("DecMesta=0") << "0" << false;
    QTest::newRow("fifteen, the most") << QByteArray("DecMesta=15") << "15" << false;
    QTest::newRow("empty: no decimals") << QByteArray("DecMesta=") << "" << false;
    QTest::newRow("sixteen") << QByteArray("DecMesta=16") << "2" << true;
    QTest::newRow("222") << QByteArray("DecMesta=222") << "2" << true;
    QTest::newRow("negative") << QByteArray("DecMesta=-1") << "2" << true;
    QTest::newRow("text") << QByteArray("DecMesta=dva") << "2" << true;
}

void TestSettings::decimalPlacesAreBounded()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QFETCH(bool, warns);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    writeBytes(path, "[Putanja]\nPutanja=/a/Kurs.db\n[DecMesta]\n" + line + '\n');
    Settings settings(path);
    if (warns) {
        const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1).trimmed());
        // The warning has to quote the refused value and also state the allowed range, so the user
        // can correct the file from the message alone.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DecMesta.*„%1“.*od 0 do 15")
                                                                  .arg(QRegularExpression::escape(value))));
    } else {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    QCOMPARE(settings.decimalPlaces(), expected);
}

void TestSettings::folderIsNoSettingsFile()
{
    QTemporaryDir dir;
    try {
        Settings settings(dir.path());
        QFAIL("a folder was taken for a settings file");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(dir.path()) && error.message().contains(QStringLiteral("direktorijum")),
                 qPrintable(error.message()));
    }
    // The refusal has to come without side effects: no settings, lock or temporary file may remain
    // in the folder.
    QVERIFY(QDir(dir.path()).isEmpty());
}

// Two programs, each changing its own key many times at once: at the end the
// file holds each program's last value. Without the lock between reading and
// replacing the file one program's change is lost in most runs.
void TestSettings::twoProgramsWritingLoseNoChange()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    writeBytes(path, "; podesavanja\n[Putanja]\nPutanja=/a/Kurs.db\n[DecMesta]\nDecMesta=2\n");
    const int changes = 200;
    for (int round = 1; round <= 3; ++round) {
        // The round number becomes part of the written values, so a result left from an earlier
        // round cannot pass for this one's.
        const QString tag = QString::number(round);
        QProcess path1;
        QProcess places;
        const QString self = QCoreApplication::applicationFilePath();
        // With the program name these five arguments make argc 6, which main() checks for. Both
        // processes are started before either is waited for, so their writes overlap.
        path1.start(self, {QStringLiteral("--write-settings"), path, QStringLiteral("putanja"), tag,
                           QString::number(changes)});
        places.start(self, {QStringLiteral("--write-settings"), path, QStringLiteral("decmesta"), tag,
                            QString::number(changes)});
        for (QProcess *writer : {&path1, &places}) {
            QVERIFY(writer->waitForFinished(120000));
            // The writer prints the message of a KursError to its error output, and that text is
            // shown here when it ends with a failure.
            QVERIFY2(writer->exitStatus() == QProcess::NormalExit && writer->exitCode() == 0,
                     writer->readAllStandardError().constData());
        }
        // Read through IniFile because the values are not real settings: in round 1 DecMesta ends
        // as "1-200", which decimalPlaces() would refuse and replace by "2". The path ends as
        // "/baza/1-200.db".
        const IniFile file(path);
        QCOMPARE(file.value(QStringLiteral("Putanja"), QStringLiteral("Putanja")),
                 QStringLiteral("/baza/%1-%2.db").arg(tag).arg(changes));
        QCOMPARE(file.value(QStringLiteral("DecMesta"), QStringLiteral("DecMesta")),
                 QStringLiteral("%1-%2").arg(tag).arg(changes));
    }
    QVERIFY(readBytes(path).startsWith("; podesavanja\n"));
    // The lock file may exist only during a write. After both programs have ended it must be gone.
    QVERIFY(!QFileInfo::exists(IniFile(path).lockFilePath()));
}

namespace {

// One of the two programs of twoProgramsWritingLoseNoChange.
int writeSettingsManyTimes(const QString &path, const QString &key, const QString &tag, int count)
{
    try {
        // One object serves the whole loop, while the other program keeps changing the file. A
        // setter that wrote back what was read here would undo those changes.
        Settings settings(path);
        for (int i = 1; i <= count; ++i) {
            // A name other than "putanja" writes the decimals. Texts such as "1-200" are accepted
            // because the range is applied on reading, not on writing.
            if (key == QLatin1String("putanja"))
                settings.setDatabasePath(QStringLiteral("/baza/%1-%2.db").arg(tag).arg(i));
            else
                settings.setDecimalPlaces(QStringLiteral("%1-%2").arg(tag).arg(i));
        }
    } catch (const KursError &error) {
        // An exit code of 1 and this text are all the parent process learns about a failure.
        fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before the tests run: applicationFilePath(), used to start the two writers, needs
    // an application object.
    QCoreApplication app(argc, argv);
    // Checked before qExec, which would refuse --write-settings as an unknown option. The order is
    // path, key, tag and count, as the test passes them.
    if (argc == 6 && qstrcmp(argv[1], "--write-settings") == 0)
        return writeSettingsManyTimes(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                      QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]).toInt());
    TestSettings test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// CeoTekst takes da or ne in any case, and CeoTekstNajvise a whole number. Without them the
// answers are on and 50.
void TestSettings::articleSettings_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("warning"); // the key a warning names, if any

    QTest::newRow("missing: on, 50") << QByteArray() << true << 50 << QString();
    QTest::newRow("off") << QByteArray("CeoTekst=ne") << false << 50 << QString();
    QTest::newRow("on, any case") << QByteArray("ceotekst = DA") << true << 50 << QString();
    // An unknown word keeps the default, on, and warns; it does not count as off.
    QTest::newRow("neither da nor ne") << QByteArray("CeoTekst=nikad") << true << 50 << QStringLiteral("Vesti/CeoTekst");
    QTest::newRow("limit set") << QByteArray("CeoTekstNajvise=5") << true << 5 << QString();
    // Zero is a valid limit and is returned as it is, without falling back to 50.
    QTest::newRow("limit zero") << QByteArray("CeoTekstNajvise=0") << true << 0 << QString();
    // A number that is too high gives the default 50 rather than the highest allowed one.
    QTest::newRow("limit too high") << QByteArray("CeoTekstNajvise=1001") << true << 50
                                    << QStringLiteral("Vesti/CeoTekstNajvise");
}

void TestSettings::articleSettings()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, saved);
    QFETCH(int, limit);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    writeBytes(path, "[Putanja]\nPutanja=/a/Kurs.db\n[Vesti]\n" + lines + '\n');
    Settings settings(path);
    // Both getters are read in each row, so a row that sets one key also checks that the other
    // keeps its default without a warning.
    if (warning.isEmpty())
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    QCOMPARE(settings.newsArticlesSaved(), saved);
    QCOMPARE(settings.newsArticleLimit(), limit);
}

#include "tst_settings.moc"
