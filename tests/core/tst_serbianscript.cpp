/*
 * Checks how a Serbian interface text gets its script: which script is chosen, how Latin text
 * becomes Cyrillic, and what has to stay Latin inside it. Table-driven tests come in pairs, where
 * a _data function fills rows and the slot of the same name runs once per row, fetching columns by
 * name. A stored setting passes through Settings as an optional script, the same kind of value
 * that choose() weighs against a locale name. The remaining tests tie toCyrillic(), latinWords()
 * and SerbianText::toLatin() together, so a change to one letter mapping can break several of
 * them.
 */
#include "LogCapture.h"
#include "base/SerbianScript.h"
#include "base/SerbianText.h"
#include "base/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using SerbianScript::Script;

// Columns are stored and fetched by meta type, so the optional has to be known to Qt before it can
// serve as a column. The macro must stand at global scope, outside the class.
Q_DECLARE_METATYPE(std::optional<Script>)

class TestSerbianScript : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs these slots by name: choice_data() runs first and fills the table that
    // choice() reads. Renaming one of a pair without the other leaves QFETCH without its data.
    void choice_data();
    void choice();
    void settingValue_data();
    void settingValue();
    void toCyrillic_data();
    void toCyrillic();
    void cyrillicTextStaysAsItIs();
    void everyLetterGoesBackToLatin();
    void latinWordsNamesWhatIsLeft_data();
    void latinWordsNamesWhatIsLeft();
};

// Crosses 3 settings with 12 locales into 36 rows, which shows that a stored setting wins over
// each of the locales and that the locale counts only when the setting is absent.
void TestSerbianScript::choice_data()
{
    QTest::addColumn<std::optional<Script>>("setting");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Script>("script");

    const struct
    {
        const char *name;
        std::optional<Script> value;
    } settings[] = {{"absent", std::nullopt}, {"latinica", Script::Latin}, {"cirilica", Script::Cyrillic}};
    // The script expected when no setting is stored. Serbian of Serbia means Cyrillic unless the
    // name asks for Latin, either as a modifier (sr_RS@latin) or as a script part (sr_Latn_RS).
    // Montenegro, other languages and an empty name give Latin.
    const struct
    {
        const char *name;
        Script byLocale;
    } locales[] = {
        {"C", Script::Latin},
        {"C.UTF-8", Script::Latin},
        {"en_US.UTF-8", Script::Latin},
        {"sr_RS", Script::Cyrillic},
        {"sr_RS.UTF-8", Script::Cyrillic},
        {"sr_RS@latin", Script::Latin},
        {"sr_RS.UTF-8@latin", Script::Latin},
        {"sr_Latn_RS", Script::Latin},
        {"sr_Cyrl_RS", Script::Cyrillic},
        {"sr_ME", Script::Latin},
        {"hr_HR", Script::Latin},
        {"", Script::Latin},
    };
    for (const auto &setting : settings) {
        for (const auto &locale : locales) {
            // With "absent" the value is empty, so value_or() takes the locale's script: "absent,
            // sr_RS" expects Cyrillic, while "latinica, sr_RS" expects Latin.
            QTest::addRow("%s, %s", setting.name, locale.name)
                << setting.value << QString::fromLatin1(locale.name) << setting.value.value_or(locale.byLocale);
        }
    }
}

void TestSerbianScript::choice()
{
    QFETCH(std::optional<Script>, setting);
    QFETCH(QString, locale);
    QFETCH(Script, script);
    QCOMPARE(SerbianScript::choose(locale, setting), script);
}

// The setting as the file holds it, read through Settings.
void TestSerbianScript::settingValue_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<std::optional<Script>>("script");
    QTest::addColumn<bool>("warned");
    // No key gives an empty optional and no warning, which leaves the decision to the locale. That
    // differs from a key with a bad value, below.
    QTest::newRow("absent") << QByteArray() << std::optional<Script>() << false;
    QTest::newRow("section without the key") << QByteArray("[Jezik]\n") << std::optional<Script>() << false;
    QTest::newRow("latinica") << QByteArray("[Jezik]\nPismo=latinica\n") << std::optional(Script::Latin) << false;
    QTest::newRow("cirilica") << QByteArray("[Jezik]\nPismo=cirilica\n") << std::optional(Script::Cyrillic) << false;
    // Section, key and value all differ in case from the rows above, and there are spaces around
    // the equals sign.
    QTest::newRow("names without regard to case")
        << QByteArray("[jezik]\npismo = Cirilica\n") << std::optional(Script::Cyrillic) << false;
    // An unknown or empty value yields Latin rather than an empty optional, so the locale is not
    // consulted, and it is reported once.
    QTest::newRow("unknown value") << QByteArray("[Jezik]\nPismo=glagoljica\n") << std::optional(Script::Latin) << true;
    QTest::newRow("empty value") << QByteArray("[Jezik]\nPismo=\n") << std::optional(Script::Latin) << true;
}

void TestSerbianScript::settingValue()
{
    QFETCH(QByteArray, lines);
    QFETCH(std::optional<Script>, script);
    QFETCH(bool, warned);
    // Removes the directory and the file in it when the row ends, so rows can't see each other's
    // settings.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Another section always comes first, so the "absent" row tests a filled file that lacks the
    // section, not an empty one. Its closing newline lets the row's lines start a section of their
    // own.
    file.write("[DecMesta]\nDecMesta=2\n" + lines);
    // Writes are buffered, so the file has to be closed before Settings reads it.
    file.close();

    const Settings settings(path);
    // Has to exist before script() is called, because the warning is expected from that call.
    const LogCapture log;
    QCOMPARE(settings.script(), script);
    const QStringList messages = log.messages();
    QCOMPARE(messages.size(), warned ? 1 : 0);
    // The warning must name both the key and the file, so that a user knows what to correct and
    // where.
    if (warned) {
        QVERIFY2(messages.constFirst().contains(QStringLiteral("Jezik/Pismo")), qPrintable(messages.constFirst()));
        QVERIFY2(messages.constFirst().contains(path), qPrintable(messages.constFirst()));
    }
}

void TestSerbianScript::toCyrillic_data()
{
    QTest::addColumn<QString>("latin");
    QTest::addColumn<QString>("cyrillic");

    QTest::newRow("sentence") << QStringLiteral("Ne mogu da ostvarim konekciju ka bazi.")
                              << QStringLiteral("Не могу да остварим конекцију ка бази.");
    QTest::newRow("letters with diacritics") << QStringLiteral("čćšžđ ČĆŠŽĐ") << QStringLiteral("чћшжђ ЧЋШЖЂ");
    // Two Latin letters become one Cyrillic letter, so the text gets shorter: "njiva" has five
    // characters and "њива" four.
    QTest::newRow("digraphs") << QStringLiteral("ljubav njiva džep") << QStringLiteral("љубав њива џеп");
    // "Lj" here and "LJ" in the next row both give the single capital Љ.
    QTest::newRow("capital digraphs") << QStringLiteral("Ljubav Njiva Džep") << QStringLiteral("Љубав Њива Џеп");
    QTest::newRow("words in capitals") << QStringLiteral("LJUBAV NJIVA DŽEP") << QStringLiteral("ЉУБАВ ЊИВА ЏЕП");
    QTest::newRow("digraph inside a word")
        << QStringLiteral("Zrenjanin, Gnjilane, odjava") << QStringLiteral("Зрењанин, Гњилане, одјава");
    // Here d+ž and n+j meet where a prefix ends (nad-živeti, pod-žanr, in-jekcija) and are
    // separate letters. Replacing digraphs blindly would give "наџивети".
    QTest::newRow("seams that are two letters")
        << QStringLiteral("nadživeti, podžanr, injekcija") << QStringLiteral("надживети, поджанр, инјекција");
    QTest::newRow("placeholders") << QStringLiteral("Period od %1 do %2, %L3 i %n")
                                  << QStringLiteral("Период од %1 до %2, %L3 и %n");
    // These are the placeholders of a progress bar's format. The letter after the percent sign
    // must survive, or the bar would show the text instead of a number.
    QTest::newRow("progress placeholders")
        << QStringLiteral("dan %v od %m (%p%)") << QStringLiteral("дан %v од %m (%p%)");
    // Only "%1" is kept; the letters right after it are still converted.
    QTest::newRow("placeholder glued to a word") << QStringLiteral("%1din") << QStringLiteral("%1дин");
    QTest::newRow("accelerator at the start") << QStringLiteral("&Otvori") << QStringLiteral("&Отвори");
    // The ampersand marks the shortcut letter and stays in front of the same letter, which is
    // itself converted.
    QTest::newRow("accelerator inside a word") << QStringLiteral("Ise&ci") << QStringLiteral("Исе&ци");
    QTest::newRow("literal ampersand") << QStringLiteral("Kupovni && prodajni")
                                       << QStringLiteral("Куповни && продајни");
    // Tags, attribute values and entities stay, while the text between them is converted. An
    // ampersand can therefore start an entity as well as mark a shortcut.
    QTest::newRow("html") << QStringLiteral("<b>Kurs</b> <a href=\"https://www.nbs.rs\">NBS</a>&nbsp;&amp; dan")
                          << QStringLiteral("<b>Курс</b> <a href=\"https://www.nbs.rs\">НБС</a>&nbsp;&amp; дан");
    QTest::newRow("url") << QStringLiteral("Server https://www.nbs.rs/kurs?lang=sr ne odgovara")
                         << QStringLiteral("Сервер https://www.nbs.rs/kurs?lang=sr не одговара");
    // The address is kept whole, and the full stop that ends the sentence stays after it.
    QTest::newRow("e-mail address") << QStringLiteral("Pišite na tevrik@karvelin.example.")
                                    << QStringLiteral("Пишите на tevrik@karvelin.example.");
    // The lone "u" between two file names is a Serbian word and is converted, though its
    // neighbours are not.
    QTest::newRow("file names and filters") << QStringLiteral("Baza Kurs.db u kurs.ini (*.db) ili (*)")
                                            << QStringLiteral("База Kurs.db у kurs.ini (*.db) или (*)");
    QTest::newRow("date and time patterns")
        << QStringLiteral("Datum dd.MM.yyyy. u HH:mm:ss") << QStringLiteral("Датум dd.MM.yyyy. у HH:mm:ss");
    QTest::newRow("kept abbreviations") << QStringLiteral("RSS, CSV, URL, HTTP, SQLite, PostgreSQL, Qt, RSD, EUR")
                                        << QStringLiteral("RSS, CSV, URL, HTTP, SQLite, PostgreSQL, Qt, RSD, EUR");
    // A hyphen ends a word, so "SQLite" is kept and "baza" is converted. NBS is not a kept
    // abbreviation and changes in both parts.
    QTest::newRow("kept word in a hyphenated one")
        << QStringLiteral("SQLite-baza, NBS-a") << QStringLiteral("SQLite-база, НБС-а");
    QTest::newRow("Serbian abbreviations and B92")
        << QStringLiteral("Vesti B92 i kurs NBS") << QStringLiteral("Вести Б92 и курс НБС");
    // Matching a kept word by its beginning would leave "Qt" in "Qtip" and "RSS" in "RSSa".
    QTest::newRow("kept word only as a whole word") << QStringLiteral("Qtip, RSSa") << QStringLiteral("Ктип, РССа");
    // Without this case the U of the code point notation would turn into У.
    QTest::newRow("code point") << QStringLiteral("znak (U+%2)") << QStringLiteral("знак (U+%2)");
    QTest::newRow("foreign letters") << QStringLiteral("web") << QStringLiteral("веб");
    QTest::newRow("quotes and line breaks") << QStringLiteral("„Kurs“\nNovi red") << QStringLiteral("„Курс“\nНови ред");
    QTest::newRow("empty") << QString() << QString();
}

void TestSerbianScript::toCyrillic()
{
    QFETCH(QString, latin);
    QFETCH(QString, cyrillic);
    QCOMPARE(SerbianScript::toCyrillic(latin), cyrillic);
}

// Converting twice must be harmless: text that is already Cyrillic, with its kept parts, comes
// back unchanged.
void TestSerbianScript::cyrillicTextStaysAsItIs()
{
    const QString text = QStringLiteral("Љубав, Њива, Џеп, ђак: %1 <b>курс</b> https://www.nbs.rs Б92 RSS");
    QCOMPARE(SerbianScript::toCyrillic(text), text);
}

// The map and SerbianText::toLatin undo each other for every letter and
// digraph, in both cases.
void TestSerbianScript::everyLetterGoesBackToLatin()
{
    // All 30 letters in one run, with each digraph straight after its own first letter. "llj" must
    // therefore split as l + lj, giving "лљ", and not lose a letter.
    const QString letters = QStringLiteral("abcčćddžđefghijklljmnnjoprsštuvzž");
    // Upper-casing gives only "LJ", so the mixed form "Lj" needs a text of its own.
    for (const QString &text : {letters, letters.toUpper(), QStringLiteral("Lj Nj Dž Ljuba Njegoš Džon")}) {
        const QString cyrillic = SerbianScript::toCyrillic(text);
        // The round trip alone would miss a letter that was never converted, because toLatin()
        // leaves Latin letters as they are.
        QVERIFY2(SerbianScript::latinWords(cyrillic).isEmpty(), qPrintable(cyrillic));
        QCOMPARE(SerbianText::toLatin(cyrillic), text);
    }
}

void TestSerbianScript::latinWordsNamesWhatIsLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Addresses, placeholders and kept abbreviations don't count as leftovers.
    QTest::newRow("all Cyrillic") << QStringLiteral("Курс за %1, https://www.nbs.rs, RSS") << QStringList();
    QTest::newRow("one Latin word") << QStringLiteral("Курс Otkaži") << QStringList{QStringLiteral("Otkaži")};
    // The word is reported without its shortcut mark.
    QTest::newRow("accelerator") << QStringLiteral("&Otvori") << QStringList{QStringLiteral("Otvori")};
    // One Latin letter is enough for the whole word to be reported, Cyrillic part included.
    QTest::newRow("mixed word") << QStringLiteral("Курсevi") << QStringList{QStringLiteral("Курсevi")};
}

void TestSerbianScript::latinWordsNamesWhatIsLeft()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(SerbianScript::latinWords(text), words);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSerbianScript)
#include "tst_serbianscript.moc"
