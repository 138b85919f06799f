/*
 * Runs one kurs-cli command: answers --help and --version, takes the global options off the front
 * of the arguments, checks the command's name and passes the remaining words to that command's
 * function. A CliContext made for the run carries the settings path, the database override and
 * both output streams. A command returns its status or throws, and runCli turns the exceptions
 * into messages and exit statuses.
 */
#include "CliApp.h"

#include "CliContext.h"
#include "storage/DatabaseConnection.h"
#include "DirectoryCli.h"
#include "base/KursError.h"
#include "NewsCli.h"
#include "RatesCli.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"

namespace {

// Written by hand and printed as it stands: to err with status 2 when there are no arguments, to
// out with status 0 for --help. A change to a command or its options has to be repeated here.
const char *const Usage =
    "Upotreba: kurs-cli [--config DATOTEKA] [--db PUTANJA_ILI_URL] NAREDBA ...\n"
    "\n"
    "Opšte opcije:\n"
    "  --config DATOTEKA     datoteka podešavanja umesto podrazumevane\n"
    "  --db PUTANJA_ILI_URL  baza za ovo pokretanje (SQLite datoteka ili postgresql:// adresa);\n"
    "                        podešavanje Putanja se ne menja\n"
    "  --help                ovo uputstvo\n"
    "  --version             verzija programa\n"
    "\n"
    "Naredbe:\n"
    "  db check                                  otvara bazu i ispisuje broj redova tabela\n"
    "  rates fetch [--date GGGG-MM-DD]           preuzima kursnu listu NBS za dan\n"
    "  rates fetch --from D --to D [--jobs N] [--refresh] [--all-days]\n"
    "                                            preuzima kursne liste za svaki radni dan perioda\n"
    "  rates history OZNAKA [--from D] [--to D] [--json | --csv]\n"
    "                                            istorija kursa jedne valute, po jedinici\n"
    "  rates import DATOTEKA...                  uvozi sačuvane odgovore NBS (CSV), svaki ceo ili nimalo\n"
    "  rates dates                               sačuvani datumi, od najstarijeg\n"
    "  rates show [--date GGGG-MM-DD] [--json]   kursevi jednog dana\n"
    "  rates status                              najnovija sačuvana lista i da li je ažurna (izlaz 0 ili 1)\n"
    "  convert IZNOS OZNAKA [--date D] [--decimals N]\n"
    "  convert --dinars SUMA --at kupovni|srednji|prodajni OZNAKA [--date D] [--decimals N]\n"
    "  convert IZNOS OZNAKA --to OZNAKA [--date D] [--decimals N]\n"
    "                                            iz jedne valute u drugu preko dinara, po srednjem kursu\n"
    "  news fetch [--url URL]                    preuzima vesti B92\n"
    "  news list [--limit N] [--json]            sačuvane vesti, od najnovije\n"
    "  news search TEKST [--json] [--bez-kvacica]\n"
    "                                            sačuvane vesti sa svim rečima teksta (naslov, opis, ceo tekst)\n"
    "  imenik parse DATOTEKA [--json]            rasčlanjuje sačuvanu stranu imenika\n"
    "  imenik search-web [--mg GRUPA] [--telefon T] [--ime I] [--prezime P] [--ulica U] [--broj B] [--json]\n"
    "  imenik search [--telefon T] [--ime I] [--prezime P] [--ulica U] [--broj B] [--json]\n"
    "\n"
    "Izlazni status: 0 uspeh, 1 neuspela operacija, 2 pogrešan poziv.\n";

// Takes its own copy of the arguments. Options are dealt with first, so what is left must be
// exactly the word check; a missing, different or extra word is a usage error and the database is
// not asked for.
int runDbCommand(CliContext &context, QStringList args)
{
    CliArgs::rejectUnknownOptions(args);
    if (args.size() != 1 || args.first() != QLatin1String("check"))
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli db check"));
    DatabaseConnection &connection = context.database();
    context.out << "Baza: " << connection.backendName() << " (" << connection.displayLocation() << ")\n";
    for (const QString &table : StoredQueries::countedTables()) {
        // Each table gets a statement of its own, which gives one row with one value. next() has
        // to step onto that row before value(0) is read, and toLongLong keeps counts that do not
        // fit in 32 bits.
        SqlStatement count(connection.database(), StoredQueries::tableRowCount(table));
        count.exec();
        count.next();
        context.out << table << ": " << count.value(0).toLongLong() << "\n";
    }
    return 0;
}

int dispatch(CliContext &context, const QString &command, const QStringList &rest)
{
    if (command == QLatin1String("db"))
        return runDbCommand(context, rest);
    if (command == QLatin1String("rates"))
        return runRatesCommand(context, rest);
    if (command == QLatin1String("convert"))
        return runConvertCommand(context, rest);
    if (command == QLatin1String("news"))
        return runNewsCommand(context, rest);
    if (command == QLatin1String("imenik"))
        return runDirectoryCommand(context, rest);
    // runCli has already refused names outside its own list, so this is reached only when a name
    // was added there without a branch here. The user would then get status 2 and no message.
    return 2;
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    try {
        if (args.isEmpty()) {
            err << Usage;
            return 2;
        }
        // Looked for among all the arguments before anything else is parsed, so "rates fetch
        // --help" prints this same general text, and neither the settings nor the database is
        // touched.
        if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
            out << Usage;
            return 0;
        }
        if (args.contains(QLatin1String("--version"))) {
            out << "kurs-cli " << KURS_VERSION << "\n";
            return 0;
        }
        QString configFile;
        QString databaseOverride;
        // Global options stand before the command.
        while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
            const QString option = args.first();
            // Both spellings are accepted, "--db X" and "--db=X". takeOption has to remove what it
            // reads from args, because the loop goes on for as long as the first argument starts
            // with "--".
            if (option == QLatin1String("--config") || option.startsWith(QLatin1String("--config="))) {
                CliArgs::takeOption(args, QStringLiteral("--config"), &configFile);
            } else if (option == QLatin1String("--db") || option.startsWith(QLatin1String("--db="))) {
                CliArgs::takeOption(args, QStringLiteral("--db"), &databaseOverride);
            } else {
                throw CliUsageError(QStringLiteral("Nepoznata opcija %1.").arg(option));
            }
        }
        if (args.isEmpty())
            throw CliUsageError(QStringLiteral("Nedostaje naredba."));
        // From here args holds only the words after the command, which is what each command
        // function expects.
        const QString command = args.takeFirst();
        static const QStringList commands{QStringLiteral("db"), QStringLiteral("rates"), QStringLiteral("convert"),
                                          QStringLiteral("news"), QStringLiteral("imenik")};
        if (!commands.contains(command))
            throw CliUsageError(QStringLiteral("Nepoznata naredba \"%1\".").arg(command));
        // Made only once the name is known to be valid, so a mistyped command fails before any
        // context exists.
        CliContext context(configFile, databaseOverride, out, err);
        const int status = dispatch(context, command, args);
        out.flush();
        return status;
    } catch (const CliUsageError &e) {
        err << e.message() << "\n" << "Pokrenite \"kurs-cli --help\" za uputstvo.\n";
        err.flush();
        return 2;
    } catch (const KursError &e) {
        // Results already written go out before the error text, so a command that fails halfway
        // shows its output first and the reason after it.
        out.flush();
        err << e.message() << "\n";
        err.flush();
        return 1;
    }
}
