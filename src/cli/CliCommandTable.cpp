/*
 * Holds one table that describes the kurs-cli commands, and derives from it the help texts, the
 * usage lines and a bash completion script. buildCommands fills the table once, on first use, and
 * lookups hand out pointers into it. Help is made by turning a command's forms into words, looking
 * up each option they name, and wrapping the words to the terminal width. The completion script is
 * written from the same entries, so a command or option added to the table appears in all of these
 * without further changes.
 */
#include "CliCommandTable.h"

#include <QTextStream>

namespace {

// Help lines are laid out for a terminal of this width.
const int LineWidth = 80;
// Options whose name and value are wider than this get their text on the
// next line.
const int OptionColumn = 24;

// The other builders go through this one. Fields it does not set keep the defaults of CliOption,
// so a plain flag has no value, no choices and no file mark. The texts contain letters such as č
// and š, hence fromUtf8.
CliOption flag(const char *name, const char *text)
{
    CliOption option;
    option.name = QString::fromUtf8(name);
    option.text = QString::fromUtf8(text);
    return option;
}

CliOption valued(const char *name, const char *value, const char *text)
{
    CliOption option = flag(name, text);
    option.value = QString::fromUtf8(value);
    return option;
}

// The mark matters to the completion script, which offers file names after such an option. Help
// shows it like any other option with a value.
CliOption fileValued(const char *name, const char *value, const char *text)
{
    CliOption option = valued(name, value, text);
    option.fileValue = true;
    return option;
}

// The value is first left empty and then built from the choices, so help cannot disagree with
// them: three choices show as kupovni|srednji|prodajni. The list itself is kept for completion.
CliOption chosen(const char *name, const QStringList &choices, const char *text)
{
    CliOption option = valued(name, "", text);
    option.value = choices.join(QLatin1Char('|'));
    option.choices = choices;
    return option;
}

// Shared by several entries, which copy it. Like HelpOption it is initialised at program start, so
// the table must not be asked for from another file's static initialiser, where it might still be
// unset.
const CliOption Json = flag("--json", "ispis u obliku JSON");

// The five boxes of the directory's search, as both searches take them.
QList<CliOption> searchBoxes()
{
    // The order here is the order in help. Besides the boxes the list carries --bez-kvacica and
    // --json, so both searches show these too.
    return {valued("--telefon", "T", "broj telefona"),
            valued("--ime", "I", "ime"),
            valued("--prezime", "P", "prezime"),
            valued("--ulica", "U", "ulica"),
            valued("--broj", "B", "kućni broj"),
            flag("--bez-kvacica", "č, ć, š, ž i đ su isti kao c, s, z i dj (u lokalnoj pretrazi)"),
            Json};
}

// An entry gives, in this order: name, text, forms, options, details, and whether its plain
// arguments are files. A form is one way to call the command; brackets round a word make it
// optional and | separates alternatives. An option named in a form must also stand in the options.
// Texts start in lower case and have no final period, because commandHelp supplies both.
QList<CliCommand> buildCommands()
{
    QList<CliCommand> commands;

    // {{}} is one form without words, so help still prints a line with the bare name. An empty
    // list of forms would print no line.
    commands.append({QStringLiteral("db check"), QStringLiteral("otvara bazu (i pravi joj tabele) i ispisuje broj redova tabela"),
                     {{}}, {}, {}, false});

    // Two forms, since a single day and a period are asked for differently: --date may be left
    // out, while --from and --to stand without brackets and belong together.
    commands.append({QStringLiteral("rates fetch"),
                     QStringLiteral("preuzima kursnu listu NBS za dan, ili za svaki radni dan perioda"),
                     {{QStringLiteral("[--date]")},
                      {QStringLiteral("--from"), QStringLiteral("--to"), QStringLiteral("[--jobs]"),
                       QStringLiteral("[--refresh]"), QStringLiteral("[--all-days]")}},
                     {valued("--date", "GGGG-MM-DD", "dan liste, najkasnije današnji (podrazumevano današnji)"),
                      valued("--from", "GGGG-MM-DD", "prvi dan perioda"),
                      valued("--to", "GGGG-MM-DD", "poslednji dan perioda, najkasnije današnji"),
                      valued("--jobs", "N", "zahteva odjednom, od 1 do 8 (podrazumevano 4)"),
                      flag("--refresh", "preuzima i dane koji su već u bazi"),
                      flag("--all-days", "i subote, nedelje i praznike, ne samo radne dane")},
                     QStringLiteral("Svaki dan perioda se upisuje ceo ili nimalo; neuspeli dani se navode sa razlogom."),
                     false});

    // The line break in the details starts a new paragraph, which keeps the sample row on a line
    // of its own. The final true makes completion offer file names for the arguments.
    commands.append({QStringLiteral("rates import"),
                     QStringLiteral("uvozi sačuvane odgovore NBS (CSV), svaki ceo ili nimalo"),
                     {{QStringLiteral("DATOTEKA...")}},
                     {},
                     QStringLiteral(
                         "Datoteka je odgovor NBS kako ga server šalje, u kodnoj strani Windows-1250: prvi red je "
                         "zaglavlje i ne čita se, svaki sledeći je jedan kurs sa osam polja odvojenih zarezom, bez "
                         "navodnika: broj kursne liste, datum (DD.MM.GGGG), šifra valute (broj), naziv zemlje, "
                         "oznaka valute, važi za (broj jedinica), kupovni kurs, prodajni kurs (decimalna tačka). "
                         "Deveto polje, ako postoji, je prazno. Prazan red nije dozvoljen.\n"
                         "Primer reda: 215,21.11.2005,978,EMU,EUR,1,84.8237,86.5367,"),
                     true});

    commands.append({QStringLiteral("rates dates"), QStringLiteral("sačuvani datumi, od najstarijeg"), {{}}, {}, {}, false});

    // --json and --pdf stand in separate forms to show that they are alternatives, while --date
    // and --exact are repeated because they go with either.
    commands.append({QStringLiteral("rates show"), QStringLiteral("kursevi jednog dana"),
                     {{QStringLiteral("[--date]"), QStringLiteral("[--exact]"), QStringLiteral("[--json]")},
                      {QStringLiteral("[--date]"), QStringLiteral("[--exact]"), QStringLiteral("--pdf")}},
                     {valued("--date", "GGGG-MM-DD", "dan (podrazumevano najnoviji sačuvani); za vikend i praznik važi "
                             "poslednja lista pre njega"),
                      flag("--exact", "samo lista tog istog dana"), Json,
                      fileValued("--pdf", "DATOTEKA", "kursna lista dana u PDF datoteci, kao što je štampa strana Kurs")},
                     {}, false});

    commands.append({QStringLiteral("rates status"),
                     QStringLiteral("najnovija sačuvana lista i da li je ažurna (izlaz 0 ili 1)"),
                     {{QStringLiteral("[--json]")}}, {Json}, {}, false});

    // One form for each kind of output: text, JSON or CSV; a PDF; an image. "--png|--svg" has no
    // brackets, so one of the two is shown as required, and only that form lists --width and
    // --height.
    commands.append({QStringLiteral("rates history"),
                     QStringLiteral("istorija kursa jedne valute, po jedinici, od najstarijeg dana"),
                     {{QStringLiteral("OZNAKA"), QStringLiteral("[--from]"), QStringLiteral("[--exact]"),
                       QStringLiteral("[--to]"), QStringLiteral("[--json|--csv]")},
                      {QStringLiteral("OZNAKA"), QStringLiteral("[--from]"), QStringLiteral("[--exact]"),
                       QStringLiteral("[--to]"), QStringLiteral("--pdf")},
                      {QStringLiteral("OZNAKA"), QStringLiteral("[--from]"), QStringLiteral("[--exact]"),
                       QStringLiteral("[--to]"), QStringLiteral("--png|--svg"), QStringLiteral("[--width]"),
                       QStringLiteral("[--height]")}},
                     {valued("--from", "GGGG-MM-DD", "prvi dan (podrazumevano najstariji sačuvani)"),
                      flag("--exact", "istorija od prvog sopstvenog dana, bez liste koja tada važi"),
                      valued("--to", "GGGG-MM-DD", "poslednji dan (podrazumevano najnoviji sačuvani)"), Json,
                      flag("--csv", "ispis kao datoteka „Izvezi CSV“ (; između polja, decimalni zarez)"),
                      fileValued("--pdf", "DATOTEKA", "grafikon i tabela u PDF datoteci"),
                      fileValued("--png", "DATOTEKA", "grafikon kao PNG slika"),
                      fileValued("--svg", "DATOTEKA", "grafikon kao SVG crtež"),
                      valued("--width", "W", "širina slike u pikselima, od 100 do 10000 (podrazumevano 1200)"),
                      valued("--height", "H", "visina slike u pikselima, od 100 do 10000 (podrazumevano 800)")},
                     {}, false});

    // The forms are the three directions: currency to dinars, dinars back to a currency, and one
    // currency to another. Here --to names a currency, whereas in the rates commands it is a date;
    // options belong to their command, so the two do not clash.
    commands.append({QStringLiteral("convert"),
                     QStringLiteral("preračunava iznos valute u dinare, sumu u dinarima nazad u valutu, ili iznos jedne "
                                    "valute u drugu preko dinara po srednjem kursu"),
                     {{QStringLiteral("IZNOS"), QStringLiteral("OZNAKA"), QStringLiteral("[--date]"),
                       QStringLiteral("[--exact]"), QStringLiteral("[--decimals]"), QStringLiteral("[--json]")},
                      {QStringLiteral("--dinars"), QStringLiteral("--at"), QStringLiteral("OZNAKA"),
                       QStringLiteral("[--date]"), QStringLiteral("[--exact]"), QStringLiteral("[--decimals]"),
                       QStringLiteral("[--json]")},
                      {QStringLiteral("IZNOS"), QStringLiteral("OZNAKA"), QStringLiteral("--to"),
                       QStringLiteral("[--date]"), QStringLiteral("[--exact]"), QStringLiteral("[--decimals]"),
                       QStringLiteral("[--json]")}},
                     {valued("--date", "GGGG-MM-DD", "dan (podrazumevano najnoviji sačuvani); za vikend i praznik "
                             "važi poslednja lista pre njega"),
                      flag("--exact", "samo lista tog istog dana"),
                      valued("--decimals", "N", "decimalna mesta rezultata, od 0 do 15 (podrazumevano iz podešavanja)"),
                      valued("--dinars", "SUMA", "suma u dinarima koja se preračunava nazad u valutu"),
                      chosen("--at", {QStringLiteral("kupovni"), QStringLiteral("srednji"), QStringLiteral("prodajni")},
                             "kurs po kome se preračunava suma u dinarima"),
                      valued("--to", "OZNAKA", "valuta u koju se iznos preračunava (RSD ili DIN je dinar)"), Json},
                     QStringLiteral("Izračunat srednji kurs (kada lista nema srednji) je označen sa \"(izračunat)\"."),
                     false});

    commands.append({QStringLiteral("news fetch"), QStringLiteral("preuzima vesti B92 u bazu"),
                     {{QStringLiteral("[--url]"), QStringLiteral("[--full]")}},
                     {valued("--url", "URL", "adresa feed-a umesto one iz podešavanja"),
                      flag("--full", "i ceo tekst sačuvanih vesti koje ga nemaju")},
                     QStringLiteral("Novim vestima se čuva i ceo tekst članka (podešavanje [Vesti] CeoTekst), najviše "
                                    "[Vesti] CeoTekstNajvise po preuzimanju."),
                     false});

    commands.append({QStringLiteral("news import"),
                     QStringLiteral("upisuje sačuvan feed vesti B92 (RSS) u bazu kao preuzimanje, bez mreže"),
                     {{QStringLiteral("DATOTEKA")}}, {}, {}, true});

    commands.append({QStringLiteral("news list"), QStringLiteral("sačuvane vesti, od najnovije"),
                     {{QStringLiteral("[--limit]"), QStringLiteral("[--unread]"), QStringLiteral("[--json]")}},
                     {valued("--limit", "N", "najviše N vesti"), flag("--unread", "samo vesti koje još nisu pročitane"),
                      Json},
                     {}, false});

    commands.append({QStringLiteral("news search"),
                     QStringLiteral("sačuvane vesti sa svim rečima teksta (naslov, opis, ceo tekst), od najnovije"),
                     {{QStringLiteral("TEKST"), QStringLiteral("[--json]"), QStringLiteral("[--bez-kvacica]")}},
                     {Json, flag("--bez-kvacica", "č, ć, š, ž i đ su isti kao c, s, z i dj")},
                     QStringLiteral("Reči se traže u oba pisma; znaci % i _ su obična slova."), false});

    commands.append({QStringLiteral("news article"), QStringLiteral("preuzima, čuva i ispisuje ceo tekst jedne vesti"),
                     {{QStringLiteral("ID")}}, {}, {}, false});

    commands.append({QStringLiteral("imenik parse"), QStringLiteral("rasčlanjuje sačuvanu stranu rezultata imenika"),
                     {{QStringLiteral("DATOTEKA"), QStringLiteral("[--json]")}}, {Json}, {}, true});

    // --mg goes in front because only the web search takes it; the rest is the list shared with
    // the local search.
    QList<CliOption> webSearch{valued("--mg", "GRUPA", "mrežna grupa: naziv sa liste ili pozivni broj (npr. 021)")};
    webSearch += searchBoxes();
    QStringList webForm{QStringLiteral("[--mg]")};
    QStringList localForm;
    // The forms are built from the same list as the options, so each name in them is found again
    // by formWords. A box added to searchBoxes appears in both searches without a change here.
    for (const CliOption &option : searchBoxes()) {
        webForm << QLatin1Char('[') + option.name + QLatin1Char(']');
        localForm << QLatin1Char('[') + option.name + QLatin1Char(']');
    }
    commands.append({QStringLiteral("imenik search-web"),
                     QStringLiteral("pretražuje imenik na mreži, prolazi sve strane rezultata i čuva nove unose"),
                     {webForm}, webSearch, {}, false});
    commands.append({QStringLiteral("imenik search"),
                     QStringLiteral("pretražuje sačuvane unose; velika i mala slova su ista, ćirilica se čita kao "
                                    "latinica"),
                     {localForm}, searchBoxes(), {}, false});
    return commands;
}

// Not stored in the options of any command. option(), optionNames() and commandHelp() add it
// themselves, so an entry in the table should not list it again.
const CliOption HelpOption = flag("--help", "ovo uputstvo");

// `text` broken into lines of at most LineWidth columns: the first after
// `first`, the others after `indent` spaces. Words longer than a line stay
// whole.
QString wrapped(const QString &first, const QStringList &words, int indent)
{
    QString result;
    QString line = first;
    // Tells a line that holds only its lead or indent from one that already has a word. Without it
    // a word longer than the line would be pushed down again and leave an empty line behind.
    bool lineHasWord = false;
    const QString restIndent(indent, QLatin1Char(' '));
    for (const QString &word : words) {
        // The 1 is the space before the word. A line of 70 characters takes a word of 9, which
        // makes exactly 80; a word of 10 would make 81 and goes to the next line.
        if (lineHasWord && line.size() + 1 + word.size() > LineWidth) {
            result += line + QLatin1Char('\n');
            line = restIndent;
            lineHasWord = false;
        }
        // A lead such as "  rates fetch" needs a space before its first word; an empty line or one
        // ending in spaces, like the indent, does not.
        if (lineHasWord || (!line.isEmpty() && !line.endsWith(QLatin1Char(' '))))
            line += QLatin1Char(' ');
        line += word;
        lineHasWord = true;
    }
    // With no words this is just the lead and a line break, which is how a form without arguments
    // is printed.
    return result + line + QLatin1Char('\n');
}

// Each line break in the text starts a paragraph that is wrapped by itself. Only the first follows
// the lead; later ones begin at the indent. Runs of spaces shrink to one, so the text cannot be
// aligned with spaces. The result ends with a line break.
QString wrappedText(const QString &first, const QString &text, int indent)
{
    QString result;
    QString lead = first;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        result += wrapped(lead, paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts), indent);
        lead = QString(indent, QLatin1Char(' '));
    }
    return result;
}

// Gives "--date GGGG-MM-DD" for an option with a value and just "--json" for a flag.
QString optionWithValue(const CliOption &option)
{
    return option.takesValue() ? option.name + QLatin1Char(' ') + option.value : option.name;
}

// A form's words as help shows them: each option with its value, an
// optional one in brackets. A form naming an option the command lacks is a
// fault of the table: it shows as "??" so the help suites catch it.
QStringList formWords(const CliCommand &command, const QStringList &form)
{
    // Each entry of the result is one unit for wrapped(), even with spaces inside, so "[--date
    // GGGG-MM-DD]" is not split between two lines.
    QStringList words;
    for (const QString &token : form) {
        const bool optional = token.startsWith(QLatin1Char('[')) && token.endsWith(QLatin1Char(']'));
        const QString inner = optional ? token.mid(1, token.size() - 2) : token;
        // Words such as OZNAKA or DATOTEKA... are arguments, not options. They are kept as
        // written, brackets included.
        if (!inner.startsWith(QLatin1String("--"))) {
            words << token;
            continue;
        }
        // Each alternative gets its own value: "--png|--svg" becomes "--png DATOTEKA | --svg
        // DATOTEKA", and "[--json|--csv]" becomes "[--json | --csv]".
        QStringList alternatives;
        for (const QString &name : inner.split(QLatin1Char('|'))) {
            const CliOption *option = command.option(name);
            alternatives << (option ? optionWithValue(*option) : name + QStringLiteral("??"));
        }
        const QString word = alternatives.join(QStringLiteral(" | "));
        words << (optional ? QLatin1Char('[') + word + QLatin1Char(']') : word);
    }
    return words;
}

QString optionLines(const QList<CliOption> &options)
{
    QString result;
    for (const CliOption &option : options) {
        const QString head = QStringLiteral("  ") + optionWithValue(option);
        // The head includes its two leading spaces, so name and value may take 22 characters.
        // "--date GGGG-MM-DD" makes a head of 19, which is padded to 26 and followed by its text.
        // "--at kupovni|srednji|prodajni" makes 31, so its text starts on the next line, also at
        // column 26.
        if (head.size() + 2 > OptionColumn + 2) {
            result += head + QLatin1Char('\n');
            result += wrappedText(QString(OptionColumn + 2, QLatin1Char(' ')), option.text, OptionColumn + 2);
        } else {
            result += wrappedText(head.leftJustified(OptionColumn + 2), option.text, OptionColumn + 2);
        }
    }
    return result;
}

// The forms of a command, each on a line of its own (broken between
// words), then its text indented below them.
QString commandEntry(const CliCommand &command)
{
    QString result;
    // The indent is the two leading spaces, the name and one space, so a broken form continues
    // under its first word: 14 for "rates fetch".
    for (const QStringList &form : command.forms)
        result += wrapped(QStringLiteral("  ") + command.name, formWords(command, form), command.name.size() + 3);
    result += wrappedText(QStringLiteral("      "), command.text, 6);
    return result;
}

// The group is the part before the first space: "rates" for "rates fetch". A one-word command such
// as "convert" has none and gives an empty string.
QString groupOf(const QString &commandName)
{
    const qsizetype space = commandName.indexOf(QLatin1Char(' '));
    return space < 0 ? QString() : commandName.left(space);
}

// Adds no quotation marks itself; the completion script has them around the place where the result
// goes. The shell splits the list at spaces, so a word must not contain one.
QString quoted(const QStringList &words)
{
    return words.join(QLatin1Char(' '));
}

} // namespace

// The name is compared whole, with its dashes. The pointer leads into this command's own list or
// to HelpOption, so it is valid only while the command exists and its options are unchanged. An
// unknown name gives nullptr, which callers have to check.
const CliOption *CliCommand::option(const QString &optionName) const
{
    for (const CliOption &candidate : options) {
        if (candidate.name == optionName)
            return &candidate;
    }
    if (optionName == HelpOption.name)
        return &HelpOption;
    return nullptr;
}

// Keeps the order of the table and puts --help last.
QStringList CliCommand::optionNames() const
{
    QStringList names;
    for (const CliOption &candidate : options)
        names << candidate.name;
    names << HelpOption.name;
    return names;
}

namespace CliCommandTable {

// These are the options that stand before a command. bashCompletion offers file names after each
// one that takes a value, so a new one whose value is not a file would need different handling
// there.
const QList<CliOption> &globalOptions()
{
    static const QList<CliOption> options{
        fileValued("--config", "DATOTEKA", "datoteka podešavanja umesto podrazumevane"),
        fileValued("--db", "PUTANJA_ILI_URL",
                   "baza za ovo pokretanje (SQLite datoteka ili postgresql:// adresa); podešavanje Putanja se ne menja"),
        HelpOption,
        flag("--version", "verzija programa"),
    };
    return options;
}

// Built on the first call and kept until the program ends, which is why find() and group() may
// return pointers into it.
const QList<CliCommand> &commands()
{
    static const QList<CliCommand> table = buildCommands();
    return table;
}

// Needs the full name: "rates fetch" is found, "rates" alone gives nullptr and has to be tried
// with isGroup().
const CliCommand *find(const QString &name)
{
    for (const CliCommand &command : commands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// An empty name collects the commands that have no group, such as "convert". A name that fits
// nothing gives an empty list.
QList<const CliCommand *> group(const QString &groupName)
{
    QList<const CliCommand *> members;
    for (const CliCommand &command : commands()) {
        if (groupOf(command.name) == groupName)
            members << &command;
    }
    return members;
}

// The test for an empty word is needed because group() would answer it with the ungrouped
// commands.
bool isGroup(const QString &word)
{
    return !word.isEmpty() && !group(word).isEmpty();
}

// Both leads have the same width, 19 characters, so the forms stand under each other. A broken
// line of "rates fetch" continues at 19 + 11 + 1 = 31, under the first word of the form.
QString usage(const CliCommand &command)
{
    QString result;
    QString lead = QStringLiteral("Upotreba: kurs-cli ");
    for (const QStringList &form : command.forms) {
        result += wrapped(lead + command.name, formWords(command, form), lead.size() + command.name.size() + 1);
        lead = QStringLiteral("          kurs-cli ");
    }
    // Drops the last line break, so the caller decides what follows; commandHelp adds a blank
    // line.
    result.chop(1);
    return result;
}

QString globalHelp()
{
    QString help = QStringLiteral("Upotreba: kurs-cli [--config DATOTEKA] [--db PUTANJA_ILI_URL] NAREDBA ...\n"
                                  "          kurs-cli NAREDBA --help\n\n"
                                  "Opšte opcije (pre naredbe):\n");
    help += optionLines(globalOptions());
    help += QStringLiteral("\nNaredbe:\n");
    for (const CliCommand &command : commands())
        help += commandEntry(command);
    help += QStringLiteral("\nUputstvo naredbe: kurs-cli NAREDBA --help, npr. kurs-cli rates fetch --help.\n"
                           "Izlazni status: 0 uspeh, 1 neuspela operacija, 2 pogrešan poziv.\n");
    return help;
}

// Changes a copy of the text: "kursevi jednog dana" becomes "Kursevi jednog dana." The text must
// not be empty, since its first character is accessed directly.
QString commandHelp(const CliCommand &command)
{
    QString help = usage(command) + QStringLiteral("\n\n");
    QString text = command.text;
    text[0] = text[0].toUpper();
    help += wrappedText(QString(), text + QLatin1Char('.'), 0);
    if (!command.details.isEmpty())
        help += QLatin1Char('\n') + wrappedText(QString(), command.details, 0);
    help += QStringLiteral("\nOpcije:\n");
    // Works on a copy so that --help can be added without touching the table. The list of options
    // is therefore never empty, even for "db check".
    QList<CliOption> options = command.options;
    options << HelpOption;
    help += optionLines(options);
    return help;
}

// Does not check the name: a word that is no group gives the headings with no entries between
// them.
QString groupHelp(const QString &groupName)
{
    QString help = QStringLiteral("Upotreba: kurs-cli %1 PODNAREDBA ...\n\nPodnaredbe:\n").arg(groupName);
    for (const CliCommand *command : group(groupName))
        help += commandEntry(*command);
    help += QStringLiteral("\nUputstvo jedne podnaredbe: kurs-cli %1 PODNAREDBA --help.\n").arg(groupName);
    return help;
}

// The script finds the command among the words before the cursor, then suggests what may follow
// it: commands at the start, subcommands after a group, and afterwards options, choices or file
// names. All names in it come from the table, so it has to be generated again when the table
// changes.
QString bashCompletion()
{
    QStringList topWords;
    QStringList globalValued;
    for (const CliOption &option : globalOptions()) {
        topWords << option.name;
        if (option.takesValue())
            globalValued << option.name;
    }
    QStringList groups;
    for (const CliCommand &command : commands()) {
        // The first word of each name, once: the rates commands together add a single "rates", and
        // "convert" adds itself.
        const QString first = command.name.section(QLatin1Char(' '), 0, 0);
        if (!topWords.contains(first))
            topWords << first;
        const QString owner = groupOf(command.name);
        if (!owner.isEmpty() && !groups.contains(owner))
            groups << owner;
    }

    QString script;
    QTextStream out(&script);
    // The loop skips a global option together with its value, but only until a command word is
    // found. For "--db x rates fetch --d" it passes over --db and x, takes "rates", goes on
    // because that is a group, makes "rates fetch" and stops. With no command yet, the script
    // offers file names after --config or --db, otherwise the top words.
    out << "# bash completion for kurs-cli, written from the program's table of commands.\n"
           "_kurs_cli()\n"
           "{\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
           "    local prev=\n"
           "    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    local command= word i=1\n"
           "    # The command's words, after the options that stand before it.\n"
           "    while (( i < COMP_CWORD )); do\n"
           "        word=${COMP_WORDS[i]}\n"
           "        case $word in\n"
           "            "
        << globalValued.join(QLatin1Char('|'))
        << ")\n"
           "                [[ -z $command ]] && (( i += 1 )) ;;\n"
           "            -*) ;;\n"
           "            *)\n"
           "                command=${command:+$command }$word\n"
           "                case $command in\n"
           "                    "
        << groups.join(QLatin1Char('|'))
        << ") ;;\n"
           "                    *) break ;;\n"
           "                esac ;;\n"
           "        esac\n"
           "        (( i += 1 ))\n"
           "    done\n"
           "    local options= files=\n"
           "    case $command in\n"
           "        \"\")\n"
           "            case $prev in\n"
           "                "
        << globalValued.join(QLatin1Char('|'))
        << ")\n"
           "                    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return ;;\n"
           "            esac\n"
           "            mapfile -t COMPREPLY < <(compgen -W \""
        << quoted(topWords)
        << "\" -- \"$cur\"); return ;;\n";
    // This case applies while only the group has been typed. The group's name is cut from each
    // member, so "rates fetch" is offered as "fetch".
    for (const QString &groupName : std::as_const(groups)) {
        QStringList members;
        for (const CliCommand *command : group(groupName))
            members << command->name.section(QLatin1Char(' '), 1);
        out << "        " << groupName << ")\n"
            << "            mapfile -t COMPREPLY < <(compgen -W \"" << quoted(members) << " --help\" -- \"$cur\"); return ;;\n";
    }
    for (const CliCommand &command : commands()) {
        out << "        \"" << command.name << "\")\n";
        QStringList plainValues;
        QStringList fileValues;
        for (const CliOption &option : command.options) {
            // The order of the tests matters: options with choices and options with files take a
            // value too, and would otherwise end among the plain ones and get no suggestions.
            if (!option.choices.isEmpty()) {
                out << "            [[ $prev == " << option.name << " ]] && { mapfile -t COMPREPLY < <(compgen -W \""
                    << quoted(option.choices) << "\" -- \"$cur\"); return; }\n";
            } else if (option.fileValue) {
                fileValues << option.name;
            } else if (option.takesValue()) {
                plainValues << option.name;
            }
        }
        // Written only when there are names, because a case pattern with nothing in it is a syntax
        // error in bash.
        if (!fileValues.isEmpty())
            out << "            case $prev in " << fileValues.join(QLatin1Char('|'))
                << ") mapfile -t COMPREPLY < <(compgen -f -- \"$cur\"); return ;; esac\n";
        // After an option whose value is a date, number or free text the script returns with no
        // suggestions, rather than offering option names where a value belongs.
        if (!plainValues.isEmpty())
            out << "            case $prev in " << plainValues.join(QLatin1Char('|')) << ") return ;; esac\n";
        out << "            options=\"" << quoted(command.optionNames()) << "\"";
        if (command.fileArguments)
            out << "; files=1";
        out << " ;;\n";
    }
    // Reached when no earlier branch returned. A word starting with a dash gets option names; so
    // does any word of a command without file arguments. Only commands marked with files=1, such
    // as "rates import", get file names. An unknown command leaves options empty and so gets no
    // suggestions.
    out << "    esac\n"
           "    if [[ $cur == -* || -z $files ]]; then\n"
           "        mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
           "    else\n"
           "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
           "    fi\n"
           "}\n"
           "complete -o filenames -F _kurs_cli kurs-cli\n";
    out.flush();
    return script;
}

} // namespace CliCommandTable
