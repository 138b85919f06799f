/*
 * Checks that the program's help, manual page, parser and bash completion agree on the commands
 * and their options, and that wrong calls and unreadable files get the expected message.
 * everyCommand() is the reference: the tests cut the usage lines out of a text, collect the option
 * names with optionsIn() and compare them, sorted, with the table. init() gives each test and each
 * row a new folder with settings of its own, and run() calls kurs-cli on them; plain help is asked
 * for through CliRunner directly. The last test decodes HTML entities without running the program.
 */
#include "CliRunner.h"
#include "HtmlEntities.h"
#include "TestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Every command with the options it takes; --help is taken by all.
struct Command
{
    const char *name;
    // Without --help, which the tests add where they expect it. The order is free, because both
    // sides are sorted before they are compared.
    QStringList options;
};

// A new option has to be entered here as well, or the tests of the help and the manual page fail
// on the difference. The list is built on the first call and lives to the end of the program, so
// the reference stays valid.
const QList<Command> &everyCommand()
{
    static const QList<Command> commands{
        {"db check", {}},
        {"rates fetch", {"--date", "--from", "--to", "--jobs", "--refresh", "--all-days"}},
        {"rates import", {}},
        {"rates dates", {}},
        {"rates show", {"--date", "--exact", "--json", "--pdf"}},
        {"rates status", {"--json"}},
        {"rates history", {"--from", "--exact", "--to", "--json", "--csv", "--pdf", "--png", "--svg", "--width", "--height"}},
        {"convert", {"--date", "--exact", "--decimals", "--dinars", "--at", "--to", "--json"}},
        {"news fetch", {"--url", "--full"}},
        {"news import", {}},
        {"news list", {"--limit", "--unread", "--json"}},
        {"news article", {}},
        {"news search", {"--json", "--bez-kvacica"}},
        {"imenik parse", {"--json"}},
        {"imenik search-web",
         {"--mg", "--telefon", "--ime", "--prezime", "--ulica", "--broj", "--bez-kvacica", "--json"}},
        {"imenik search", {"--telefon", "--ime", "--prezime", "--ulica", "--broj", "--bez-kvacica", "--json"}},
    };
    return commands;
}

QStringList words(const char *name)
{
    return QString::fromLatin1(name).split(QLatin1Char(' '));
}

// The lines of a help text from the one starting with `heading` to the
// next empty line.
QStringList section(const QString &help, const QString &heading)
{
    // The heading line itself is kept, because usage text stands on it. Without such a line the
    // result is empty.
    QStringList lines;
    bool inside = false;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(heading))
            inside = true;
        else if (inside && line.isEmpty())
            break;
        if (inside)
            lines << line;
    }
    return lines;
}

QStringList optionsIn(const QString &text)
{
    // Two hyphens and a small letter begin a name, so "[--from GGGG-MM-DD]" gives --from and
    // nothing of the date, and --bez-kvacica is found whole. An option named twice counts once.
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("--[a-z][a-z-]*")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.removeDuplicates();
    found.sort();
    return found;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestCliCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void commandHelp_data();
    void commandHelp();
    void groupHelp_data();
    void groupHelp();
    void globalHelpNamesEveryCommandAndOption();
    void manualPageNamesEveryCommandAndOption();
    void optionMistakes_data();
    void optionMistakes();
    void bashCompletion_data();
    void bashCompletion();
    void fileReason_data();
    void fileReason();
    void htmlEntities_data();
    void htmlEntities();

private:
    // Runs kurs-cli on a database and settings of its own, whose servers
    // refuse every connection: no call reaches the outside.
    CliResult run(const QStringList &args);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config;
};

void TestCliCommands::init()
{
    // Qt Test calls init() before each test function and each row of its data, so nothing a row
    // stores is seen by the next. The old folder is deleted when the new one takes its place.
    m_dir = std::make_unique<QTemporaryDir>();
    m_config = m_dir->filePath(QStringLiteral("kurs.ini"));
    // The object writes the file when it goes out of scope at the end of init(), in time for the
    // first run of kurs-cli.
    QSettings settings(m_config, QSettings::IniFormat);
    // A connection to the computer's own port 1, where ordinarily nothing listens, is refused at
    // once, so a command that wants its server fails quickly.
    const QString closed = QStringLiteral("http://127.0.0.1:1");
    settings.setValue(QStringLiteral("Serveri/NBS"), closed);
    settings.setValue(QStringLiteral("Serveri/B92"), closed + QStringLiteral("/info/rss/vesti.xml"));
    settings.setValue(QStringLiteral("Serveri/Imenik"), closed + QStringLiteral("/WhitePages/"));
    settings.setValue(QStringLiteral("Mreza/Timeout"), QStringLiteral("2"));
}

CliResult TestCliCommands::run(const QStringList &args)
{
    return CliRunner::run(QStringList{QStringLiteral("--config"), m_config, QStringLiteral("--db"),
                                      m_dir->filePath(QStringLiteral("Kurs.db"))}
                          + args);
}

void TestCliCommands::commandHelp_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QStringList>("options");
    for (const Command &command : everyCommand())
        QTest::newRow(command.name) << words(command.name) << command.options;
}

// A command's --help names exactly the options it takes, each of them in
// its usage lines, and the parser takes every one: none is "unknown".
void TestCliCommands::commandHelp()
{
    QFETCH(QStringList, command);
    QFETCH(QStringList, options);

    for (const QString &ask : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const CliResult help = CliRunner::run(command + QStringList{ask});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QString());
        QVERIFY2(help.out.startsWith(QStringLiteral("Upotreba: kurs-cli ") + command.join(QLatin1Char(' '))),
                 qPrintable(help.out));
        // The option list names --help as well, while the usage lines below leave it out; hence
        // the two different expectations.
        const QStringList listed = optionsIn(section(help.out, QStringLiteral("Opcije:")).join(QLatin1Char('\n')));
        QCOMPARE(listed, sorted(options + QStringList{QStringLiteral("--help")}));
        const QStringList inUsage = optionsIn(section(help.out, QStringLiteral("Upotreba:")).join(QLatin1Char('\n')));
        QCOMPARE(inUsage, sorted(options));
        // The limit is a terminal of 80 columns; size() counts characters and not bytes, so Đ or š
        // takes one.
        for (const QString &line : help.out.split(QLatin1Char('\n')))
            QVERIFY2(line.size() <= 80, qPrintable(line));
    }

    const CliResult help = CliRunner::run(command + QStringList{QStringLiteral("--help")});
    for (const QString &option : std::as_const(options)) {
        // A value that no option accepts: the command stops at it, or at
        // what else is missing, but never at the option's name.
        const bool takesValue = help.out.contains(QRegularExpression(QStringLiteral("\n  %1 \\S").arg(option)));
        QStringList args = command + QStringList{option};
        if (takesValue)
            args << QStringLiteral("?");
        const CliResult result = run(args);
        // The exit code is left open, as it depends on what else the command lacks; what counts is
        // that the option's name is known.
        QVERIFY2(!result.err.contains(QStringLiteral("Nepoznata opcija")), qPrintable(option + ": " + result.err));
        QVERIFY2(!result.err.contains(QStringLiteral("Greška u programu")), qPrintable(option + ": " + result.err));
        if (!takesValue) {
            // Here the value is joined to the flag, as in --json=1, so it cannot be taken for the
            // next argument; the call has to end with 2.
            const CliResult withValue = run(command + QStringList{option + QStringLiteral("=1")});
            QCOMPARE(withValue.exitCode, 2);
            QVERIFY2(withValue.err.contains(QStringLiteral("Opcija %1 ne prima vrednost.").arg(option)),
                     qPrintable(withValue.err));
        }
    }

    // An option of no command, and one of another command, stay unknown.
    for (const QString &foreign : {QStringLiteral("--nepostojeca"), QStringLiteral("--mg")}) {
        // --mg belongs to imenik search-web, so it is passed over for that command and has to be
        // unknown to the others.
        if (options.contains(foreign))
            continue;
        const CliResult result = run(command + QStringList{foreign, QStringLiteral("x")});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith(QStringLiteral("Nepoznata opcija %1.\n").arg(foreign)), qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("\"kurs-cli %1 --help\"").arg(command.join(QLatin1Char(' ')))),
                 qPrintable(result.err));
    }
}

void TestCliCommands::groupHelp_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("subcommands");
    QTest::newRow("db") << "db" << QStringList{"check"};
    QTest::newRow("rates") << "rates" << QStringList{"fetch", "import", "dates", "show", "status", "history"};
    QTest::newRow("news") << "news" << QStringList{"fetch", "import", "list"};
    QTest::newRow("imenik") << "imenik" << QStringList{"parse", "search-web", "search"};
}

// "kurs-cli rates --help" lists the sub-commands, not the whole program.
void TestCliCommands::groupHelp()
{
    QFETCH(QString, group);
    QFETCH(QStringList, subcommands);
    const CliResult result = CliRunner::run({group, QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(QStringLiteral("Upotreba: kurs-cli %1 PODNAREDBA").arg(group)), qPrintable(result.out));
    for (const QString &subcommand : std::as_const(subcommands))
        QVERIFY2(result.out.contains(QStringLiteral("\n  %1 %2").arg(group, subcommand)), qPrintable(subcommand));
    // convert belongs to no group, so finding it would mean that the whole program's help was
    // printed.
    QVERIFY(!result.out.contains(QStringLiteral("convert")));
}

void TestCliCommands::globalHelpNamesEveryCommandAndOption()
{
    const CliResult result = CliRunner::run({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'));
    for (const Command &command : everyCommand()) {
        // The command's usage lines: its forms and their continuations,
        // indented deeper than its text.
        const QString start = QStringLiteral("  ") + QLatin1String(command.name);
        QString usage;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QString &line = lines.at(k);
            // The name has to fill the line or be followed by a space, so the lines of "imenik
            // search-web" are not taken for "imenik search". After the first match, seven spaces
            // mark a continuation and any other line ends the search, so the forms of one command
            // have to stand together.
            if (line == start || line.startsWith(start + QLatin1Char(' ')))
                usage += line + QLatin1Char('\n');
            else if (!usage.isEmpty() && line.startsWith(QString(7, QLatin1Char(' '))))
                usage += line + QLatin1Char('\n');
            else if (!usage.isEmpty())
                break;
        }
        QVERIFY2(!usage.isEmpty(), command.name);
        QCOMPARE(optionsIn(usage), sorted(command.options));
    }
    for (const QString &line : result.out.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

// The manual page's usage lines (the tags of its command list) name the
// same options as the program's table, each command's on lines of its own.
void TestCliCommands::manualPageNamesEveryCommandAndOption()
{
    QFile page(QStringLiteral(KURS_TEST_DATA_DIR "/../../doc/kurs-cli.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'));
    QMap<QString, QString> tags; // command -> its usage lines, plain
    QString command;
    // A tag is the line after .TP or .TQ, so the loop starts at the second line. .TP opens a new
    // entry; .TQ adds another tag to the same one and so keeps the command found before.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const bool tag = lines.at(k - 1) == QLatin1String(".TP") || lines.at(k - 1) == QLatin1String(".TQ");
        if (!tag)
            continue;
        QString plain = lines.at(k);
        // Takes the roff marks out, so that the line reads as on the page: "\fBrates show\fR
        // [\fB\-\-json\fR]" becomes "rates show [--json]".
        plain.remove(QRegularExpression(QStringLiteral("\\\\f[BIR]")));
        plain.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\~"), QLatin1String(" "));
        plain.remove(QLatin1String("\\ "));
        if (lines.at(k - 1) == QLatin1String(".TP")) {
            // A tag that begins with no known command, such as one in another list of the page,
            // leaves the name empty and its lines are skipped. Of several names that fit, the
            // longest wins.
            command.clear();
            for (const Command &known : everyCommand()) {
                const QString name = QLatin1String(known.name);
                if ((plain == name || plain.startsWith(name + QLatin1Char(' '))) && name.size() > command.size())
                    command = name;
            }
        }
        if (!command.isEmpty())
            tags[command] += plain + QLatin1Char('\n');
    }
    for (const Command &known : everyCommand()) {
        const QString name = QLatin1String(known.name);
        // A command without options, such as db check, would pass the comparison even if the page
        // left it out, so its presence is checked first.
        QVERIFY2(tags.contains(name), known.name);
        QCOMPARE(optionsIn(tags.value(name)), sorted(known.options));
    }
}

void TestCliCommands::optionMistakes_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("err");
    // Before a command is named, the hint can only lead to the general help; the next row, with
    // the same option after "rates dates", is sent to that command's help.
    QTest::newRow("unknown before the command") << QStringList{"--brzo", "rates", "dates"}
                                                << "Nepoznata opcija --brzo.\nPokrenite \"kurs-cli --help\" za uputstvo.\n";
    QTest::newRow("unknown after it") << QStringList{"rates", "dates", "--brzo"}
                                      << "Nepoznata opcija --brzo.\nPokrenite \"kurs-cli rates dates --help\" za uputstvo.\n";
    QTest::newRow("a flag given a value") << QStringList{"rates", "show", "--json=da"}
                                          << "Opcija --json ne prima vrednost.\n"
                                             "Pokrenite \"kurs-cli rates show --help\" za uputstvo.\n";
    // --refresh belongs to the form with --from and --to, so the answer shows the usage of that
    // form.
    QTest::newRow("a period option without the period")
        << QStringList{"rates", "fetch", "--refresh"}
        << "Upotreba: kurs-cli rates fetch --from GGGG-MM-DD --to GGGG-MM-DD [--jobs N] [--refresh] [--all-days]\n"
           "Pokrenite \"kurs-cli rates fetch --help\" za uputstvo.\n";
    QTest::newRow("unknown sub-command") << QStringList{"news", "brisi"}
                                         << "Upotreba: kurs-cli news fetch [--url URL] [--full] | news import DATOTEKA"
                                            " | news list [--limit N] [--unread] [--json] | news article ID"
                                            " | news search TEKST [--json] [--bez-kvacica]\nPokrenite \"kurs-cli news --help\" za uputstvo.\n";
}

// A mistake in the call exits with 2 before anything is opened, and points
// to the help of the command it was made in.
void TestCliCommands::optionMistakes()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    // Without --db the database would be made at its default place, beside the settings file,
    // which is where the last line looks for it.
    const CliResult result = CliRunner::run(QStringList{QStringLiteral("--config"), m_config} + args);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, QString());
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Kurs.db"))));
}

void TestCliCommands::bashCompletion_data()
{
    QTest::addColumn<QStringList>("line"); // the words typed, the last one being completed
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("commands") << QStringList{"kurs-cli", ""}
                              << QStringList{"--config", "--db", "--help", "--version", "db", "rates", "convert", "news",
                                             "imenik"};
    QTest::newRow("a command begun") << QStringList{"kurs-cli", "con"} << QStringList{"convert"};
    // The value of --config is skipped, so a.ini is not taken for the command and "ra" is
    // completed as one.
    QTest::newRow("after --config and its value") << QStringList{"kurs-cli", "--config", "a.ini", "ra"}
                                                  << QStringList{"rates"};
    QTest::newRow("sub-commands") << QStringList{"kurs-cli", "news", ""}
                                  << QStringList{"fetch", "import", "list", "article", "search", "--help"};
    QTest::newRow("options of rates fetch")
        << QStringList{"kurs-cli", "rates", "fetch", "--"}
        << QStringList{"--date", "--from", "--to", "--jobs", "--refresh", "--all-days", "--help"};
    QTest::newRow("options after others")
        << QStringList{"kurs-cli", "rates", "history", "EUR", "--from", "2025-01-01", "--j"} << QStringList{"--json"};
    QTest::newRow("choices of --at") << QStringList{"kurs-cli", "convert", "--dinars", "100", "--at", ""}
                                     << QStringList{"kupovni", "srednji", "prodajni"};
    QTest::newRow("no options for a value") << QStringList{"kurs-cli", "rates", "show", "--date", ""} << QStringList{};
    QTest::newRow("file names") << QStringList{"kurs-cli", "news", "import", "b92"} << QStringList{"b92-vesti.xml"};
}

// The installed script completes from the same table the parser uses.
void TestCliCommands::bashCompletion()
{
    QFETCH(QStringList, line);
    QFETCH(QStringList, offered);
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        QSKIP("bash is not installed");
    QDir files(m_dir->path());
    QFile feed(files.filePath(QStringLiteral("b92-vesti.xml")));
    QVERIFY(feed.open(QIODevice::WriteOnly));
    feed.close();

    QStringList quoted;
    // In single quotes each word reaches bash unchanged and stays one word; a word with such a
    // quote of its own would break the script.
    for (const QString &word : std::as_const(line))
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    // Sets the variables that bash fills in when Tab is pressed, calls the completion function and
    // prints its answer a line each. For "kurs-cli con" the words are ('kurs-cli' 'con') and
    // COMP_CWORD is 1, the index of the word being completed. A script that does not load ends
    // with 3, which the exit code check below catches.
    const QString script = QStringLiteral("source '%1' || exit 3\n"
                                          "COMP_WORDS=(%2)\n"
                                          "COMP_CWORD=%3\n"
                                          "_kurs_cli\n"
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                               .arg(QStringLiteral(KURS_CLI_COMPLETION), quoted.join(QLatin1Char(' ')))
                               .arg(line.size() - 1);
    QProcess bash;
    // File names are completed from the working folder, where b92-vesti.xml was made.
    bash.setWorkingDirectory(m_dir->path());
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script});
    QVERIFY(bash.waitForFinished(10000));
    QCOMPARE(bash.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(bash.readAllStandardError()), QString());
    // With nothing to offer, printf still prints one empty line; skipping empty parts turns it
    // into an empty list.
    QStringList got = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(sorted(got), sorted(offered));
}

void TestCliCommands::fileReason_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("file"); // in the test's folder
    QTest::addColumn<QString>("reason");
    const QList<QStringList> readers{{"rates", "import"}, {"news", "import"}, {"imenik", "parse"}};
    for (const QStringList &reader : readers) {
        const QString name = reader.join(QLatin1Char(' '));
        QTest::addRow("%s, missing", qPrintable(name)) << reader << "nema.csv" << "datoteka ne postoji";
        QTest::addRow("%s, a folder", qPrintable(name)) << reader << "fascikla" << "to je fascikla, a ne datoteka";
        QTest::addRow("%s, not readable", qPrintable(name)) << reader << "zakljucana.csv" << "pristup nije dozvoljen";
    }
}

// A file that cannot be read is named with the system's reason, and
// nothing is stored.
void TestCliCommands::fileReason()
{
    QFETCH(QStringList, command);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QDir folder(m_dir->path());
    // The folder and the locked file are made for every row, and the row's file name picks the one
    // to read; nema.csv is not made at all.
    QVERIFY(folder.mkdir(QStringLiteral("fascikla")));
    QFile locked(folder.filePath(QStringLiteral("zakljucana.csv")));
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write(TestData::read(QStringLiteral("rates/kursna-lista-2005-11-21.csv")));
    locked.close();
    // Only writing is allowed, so opening for reading fails for an ordinary user. Root passes over
    // file permissions, hence the skip below.
    QVERIFY(locked.setPermissions(QFileDevice::WriteOwner));
    if (file == QLatin1String("zakljucana.csv") && geteuid() == 0)
        QSKIP("root reads a file without read permission");

    const QString path = folder.filePath(file);
    const CliResult result = run(command + QStringList{path});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("Ne mogu da pročitam datoteku %1: %2.\n").arg(path, reason));
    QCOMPARE(result.out, QString());
}

void TestCliCommands::htmlEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("markup") << "A&amp;B &lt;x&gt; &quot;q&quot; &apos;" << "A&B <x> \"q\" '";
    // Decimal and hexadecimal, with either x: 268 is 10C in hexadecimal, Č; 10D is č and 110 is Đ.
    QTest::newRow("numeric") << "&#268;A&#x10d;&#X110;" << "ČAčĐ";
    QTest::newRow("no-break space") << "a&nbsp;b" << QStringLiteral("a\u00A0b");
    QTest::newRow("a link") << "ResultPage.asp?strana=2&amp;upit=4471" << "ResultPage.asp?strana=2&upit=4471";
    // What names no character stays as the page wrote it.
    QTest::newRow("lone ampersand") << "AT&T & co" << "AT&T & co";
    QTest::newRow("no semicolon") << "&amp &#65" << "&amp &#65";
    QTest::newRow("upper-cased by the scraper") << "PERIĆ &AMP; SIN&NBSP;" << QStringLiteral("PERIĆ & SIN\u00A0");
    QTest::newRow("unknown name") << "&bogus;" << "&bogus;";
    // Zero, a surrogate half (D800), a number above 10FFFF, the end of Unicode, and two without
    // digits: none names a character, so each stays as written.
    QTest::newRow("no character") << "&#0;&#xD800;&#x110000;&#;&#x;" << "&#0;&#xD800;&#x110000;&#;&#x;";
    // 65 alone would be the letter A; with a sign in front it is no reference.
    QTest::newRow("signed number") << "&#+65;&#-65;" << "&#+65;&#-65;";
    // Decoded once only: the & that comes out is not read again with the "amp;" after it, or the
    // result would be a bare &.
    QTest::newRow("twice encoded") << "&amp;amp;" << "&amp;";
}

void TestCliCommands::htmlEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(HtmlEntities::decode(text), decoded);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
