#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One option of a command: its name, the word standing for its value (none
// for a flag) and what it does.
struct CliOption
{
    QString name;  // "--date"
    QString value; // "GGGG-MM-DD"; empty for a flag
    QString text;
    // What a shell completes the value with: file names, or these words.
    bool fileValue = false;
    QStringList choices;

    bool takesValue() const { return !value.isEmpty(); }
};

// One command ("rates fetch", "convert") as the parser and every help text
// see it. A form is one way to call it: the words after the command name,
// where "--x" stands for a required option with its value, "[--x]" for an
// optional one, "[--x|--y]" for one of two, and any other word for an
// argument ("OZNAKA", "DATOTEKA...").
struct CliCommand
{
    QString name;
    QString text;
    QList<QStringList> forms;
    QList<CliOption> options;
    // More lines for the command's own help (what a file must hold, ...).
    QString details;
    // Arguments that are file names, for the shell's completion.
    bool fileArguments = false;

    const CliOption *option(const QString &optionName) const;
    QStringList optionNames() const;
};

// The one table of kurs-cli's commands and options: the parser checks the
// command line against it before a command runs, and the global help, each
// command's --help and the shell completion are written from it. Adding an
// option is adding its row here and taking it in the command's function.
namespace CliCommandTable {

// Options before the command: --config, --db, --help, --version.
const QList<CliOption> &globalOptions();
const QList<CliCommand> &commands();
// The command of that name ("rates fetch"); nullptr when there is none.
const CliCommand *find(const QString &name);
// The commands of a group ("rates"), in table order.
QList<const CliCommand *> group(const QString &groupName);
bool isGroup(const QString &word);

QString globalHelp();
QString commandHelp(const CliCommand &command);
QString groupHelp(const QString &groupName);
// The usage lines of a command, "Upotreba: kurs-cli ..." and the same
// indent for every further form.
QString usage(const CliCommand &command);

// A bash completion script for kurs-cli.
QString bashCompletion();

} // namespace CliCommandTable
