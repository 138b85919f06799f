#include "CliContext.h"

#include "DatabaseConnection.h"
#include "Settings.h"

#include <QFileInfo>

CliContext::CliContext(Settings &settings, const QString &databaseOverride, QTextStream &outStream,
                       QTextStream &errStream)
    : out(outStream)
    , err(errStream)
    , m_settings(settings)
    , m_databaseOverride(databaseOverride)
{
}

CliContext::~CliContext() = default;

QString CliContext::databaseLocation() const
{
    return m_databaseOverride.isEmpty() ? m_settings.databasePath() : m_databaseOverride;
}

DatabaseConnection &CliContext::database()
{
    if (!m_database) {
        const QString location = databaseLocation();
        const bool mayCreate = !m_databaseOverride.isEmpty()
            || QFileInfo(location).absoluteFilePath() == QFileInfo(m_settings.defaultDatabasePath()).absoluteFilePath();
        m_database = std::make_unique<DatabaseConnection>(
            location, mayCreate ? DatabaseConnection::OpenMode::CreateIfMissing : DatabaseConnection::OpenMode::ExistingOnly);
    }
    return *m_database;
}

namespace CliArgs {

bool takeOption(QStringList &args, const QString &name, QString *value)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == name) {
            if (i + 1 >= args.size())
                throw CliUsageError(QStringLiteral("Opciji %1 nedostaje vrednost.").arg(name));
            *value = args.at(i + 1);
            args.remove(i, 2);
            return true;
        }
        if (arg.startsWith(name + QLatin1Char('='))) {
            *value = arg.mid(name.size() + 1);
            args.removeAt(i);
            return true;
        }
    }
    return false;
}

bool takeFlag(QStringList &args, const QString &name)
{
    return args.removeAll(name) > 0;
}

void rejectUnknownOptions(const QStringList &args)
{
    for (const QString &arg : args) {
        if (arg.startsWith(QLatin1String("--")))
            throw CliUsageError(QStringLiteral("Nepoznata opcija %1.").arg(arg));
    }
}

int toInt(const QString &name, const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok)
        throw CliUsageError(QStringLiteral("Vrednost opcije %1 mora biti ceo broj, a ne \"%2\".").arg(name, value));
    return number;
}

} // namespace CliArgs
