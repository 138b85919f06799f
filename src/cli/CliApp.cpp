#include "CliApp.h"

#include "CliCommandTable.h"
#include "CliContext.h"
#include "storage/DatabaseConnection.h"
#include "DirectoryCli.h"
#include "base/KursError.h"
#include "NewsCli.h"
#include "RatesCli.h"
#include "storage/TableRowCounts.h"

namespace {

int runDbCommand(CliContext &context, QStringList args)
{
    CliArgs::rejectUnknownOptions(args);
    if (args.size() != 1 || args.first() != QLatin1String("check"))
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli db check"));
    DatabaseConnection &connection = context.database();
    context.out << "Baza: " << connection.backendName() << " (" << connection.displayLocation() << ")\n";
    for (const TableRowCount &count : TableRowCounts::read(connection.database()))
        context.out << count.table << ": " << count.rows << "\n";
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
    return 2;
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    // The command the line names, once known: its help is the one a
    // mistake points to.
    QString helpCommand;
    try {
        if (args.isEmpty()) {
            err << CliCommandTable::globalHelp();
            return 2;
        }
        QString configFile;
        QString databaseOverride;
        // Global options stand before the command.
        while (!args.isEmpty() && args.first().startsWith(QLatin1Char('-'))) {
            const QString option = args.first();
            if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
                out << CliCommandTable::globalHelp();
                return 0;
            }
            if (option == QLatin1String("--version")) {
                out << "kurs-cli " << KURS_VERSION << "\n";
                return 0;
            }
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
        const QString command = args.takeFirst();
        const bool isGroup = CliCommandTable::isGroup(command);
        if (!isGroup && !CliCommandTable::find(command))
            throw CliUsageError(QStringLiteral("Nepoznata naredba \"%1\".").arg(command));

        // The command's own row: its options are the only ones taken.
        const CliCommand *row = isGroup
            ? (args.isEmpty() ? nullptr : CliCommandTable::find(command + QLatin1Char(' ') + args.constFirst()))
            : CliCommandTable::find(command);
        if (row) {
            helpCommand = row->name;
            if (CliArgs::checkOptions(*row, isGroup ? args.mid(1) : args) == CliArgs::Check::HelpAsked) {
                out << CliCommandTable::commandHelp(*row);
                return 0;
            }
        } else if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
            out << CliCommandTable::groupHelp(command);
            return 0;
        } else {
            helpCommand = command;
        }
        CliContext context(configFile, databaseOverride, out, err);
        const CliArgs::CommandScope scope(row);
        const int status = dispatch(context, command, args);
        out.flush();
        return status;
    } catch (const CliUsageError &e) {
        err << e.message() << "\n"
            << QStringLiteral("Pokrenite \"kurs-cli %1--help\" za uputstvo.\n")
                   .arg(helpCommand.isEmpty() ? QString() : helpCommand + QLatin1Char(' '));
        err.flush();
        return 2;
    } catch (const KursError &e) {
        out.flush();
        err << e.message() << "\n";
        err.flush();
        return 1;
    }
}
