#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

struct CliCommand;
class DatabaseConnection;
class QSqlQuery;
class Settings;

// A mistake in how the command was called: exit status 2.
class CliUsageError : public std::runtime_error
{
public:
    explicit CliUsageError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// What one run of kurs-cli shares between its commands. Nothing is opened
// before a command asks for it: a command that needs neither the settings
// nor the database reads no settings file and creates none.
class CliContext
{
public:
    // `configFile` as --config gave it; empty for the default location.
    CliContext(const QString &configFile, const QString &databaseOverride, QTextStream &out, QTextStream &err);
    ~CliContext();

    // The settings file, opened (and made when missing) on first use. A
    // --config that names a folder, or a file that does not exist while no
    // --db is given, is a usage error.
    Settings &settings();
    // The database of --db, else of the Putanja setting; opened on first use,
    // after the settings.
    // A missing file is made only for --db or the default location: a stored
    // path that has gone missing is an error.
    DatabaseConnection &database();
    QString databaseLocation();

    QTextStream &out;
    QTextStream &err;

private:
    QString m_configFile;
    std::unique_ptr<Settings> m_settings;
    QString m_databaseOverride;
    std::unique_ptr<DatabaseConnection> m_database;
};

// Writes a JSON array element by element as the elements are read, laid out
// byte for byte as QJsonDocument::Indented lays out the whole array, so a
// caller reading the finished document cannot tell the difference. An array
// left unclosed (a failure while streaming) is not a valid document.
class JsonArrayStream
{
public:
    // `depth` is the nesting of the array: 0 for a document that is the array,
    // 1 for the value of a member of the document's object. `keys` name the
    // members of stringObject() elements, in the order their values come.
    JsonArrayStream(QTextStream &out, int depth, const QStringList &keys = {});

    // Writes "[" and the line break after it.
    void open();
    // One object of string members: values in the order of `keys`, written in
    // the order QJsonObject keeps its keys.
    void stringObject(const QStringList &values);
    // One object of any members.
    void object(const QJsonObject &object);
    // Writes the line break and "]" that end the array, nothing after it.
    void close();

    // Writes the document `members` with one more member, `key`, an array
    // that `fill` streams: the whole document as QJsonDocument::Indented
    // writes it, the other members before and after the array in their
    // place. When `fill` throws, the document is left open where it stopped.
    static void writeObject(QTextStream &out, QJsonObject members, const QString &key, const QStringList &elementKeys,
                            const std::function<void(JsonArrayStream &array)> &fill);

    // Writes `text` as a quoted JSON string, escaped as QJsonDocument escapes it.
    static void writeString(QTextStream &out, QStringView text);
    // Four spaces per level, as QJsonDocument::Indented indents.
    static QString indent(int depth);

private:
    void startElement();

    QTextStream &m_out;
    int m_depth;
    bool m_empty = true;
    QString m_elementIndent;
    // The members of a string object, in written order: the index of the
    // value and the text before it (indent, quoted key, ": ").
    QVector<QPair<int, QString>> m_members;
    QString m_closeObject;
};

// After the last row of a query read row by row: next() answers false at the
// end and on a failure alike, so a failure met between rows is thrown here
// as KursError.
void throwIfReadFailed(const QSqlQuery &query, const QString &what);

// Taking options out of an argument list; what is left are the positionals.
namespace CliArgs {

enum class Check { Run, HelpAsked };
// Checks the words after a command's name against its row of the command
// table: an option the row lacks, or a value given to a flag, is a usage
// error. Answers HelpAsked when --help or -h is among them.
Check checkOptions(const CliCommand &command, const QStringList &args);

// While it lives, takeOption and takeFlag accept only the options of
// `command` (none: any), so a command cannot take an option its help does
// not name.
class CommandScope
{
public:
    explicit CommandScope(const CliCommand *command);
    ~CommandScope();
    CommandScope(const CommandScope &) = delete;
    CommandScope &operator=(const CommandScope &) = delete;

private:
    const CliCommand *m_previous;
};

// Removes "--name VALUE" (or "--name=VALUE") and returns true with the value.
// A missing value is a usage error.
bool takeOption(QStringList &args, const QString &name, QString *value);
// Removes "--name" and returns whether it was there.
bool takeFlag(QStringList &args, const QString &name);
// A usage error when an option is left over.
void rejectUnknownOptions(const QStringList &args);
// Parses a whole number option value, a usage error when it is not one.
int toInt(const QString &name, const QString &value);

} // namespace CliArgs
