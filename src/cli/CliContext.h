#pragma once

#include <QStringList>
#include <QTextStream>
#include <memory>
#include <stdexcept>

class DatabaseConnection;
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

// What one run of kurs-cli shares between its commands.
class CliContext
{
public:
    CliContext(Settings &settings, const QString &databaseOverride, QTextStream &out, QTextStream &err);
    ~CliContext();

    Settings &settings() { return m_settings; }
    // The database of --db, else of the Putanja setting; opened on first use.
    // A missing file is made only for --db or the default location: a stored
    // path that has gone missing is an error.
    DatabaseConnection &database();
    QString databaseLocation() const;

    QTextStream &out;
    QTextStream &err;

private:
    Settings &m_settings;
    QString m_databaseOverride;
    std::unique_ptr<DatabaseConnection> m_database;
};

// Taking options out of an argument list; what is left are the positionals.
namespace CliArgs {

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
