/*
 * Keeps the program's settings in one INI file and hands out each value, using a built-in default
 * when its key is absent. The constructor settles the path and, when the file does not exist yet,
 * creates it with the database path and the decimal places. The other keys are only read here, so
 * they take effect once somebody adds them to the file. Getters go through read and setters
 * through write, and both sync with the disk on each call, so a change made by another program is
 * seen without a restart.
 */
#include "Settings.h"

#include "KursError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

const char *const Settings::DefaultDecimalPlaces = "2";
const char *const Settings::DefaultNbsServer = "https://www.nbs.rs";
const char *const Settings::DefaultB92FeedUrl = "https://www.b92.net/info/rss/vesti.xml";
const char *const Settings::DefaultWhitePagesBase = "https://www.telekom.rs/WhitePages/";
const char *const Settings::DefaultAuthorWebSite = "https://karvelin.example";
const char *const Settings::DefaultAuthorEmail = "tevrik@karvelin.example";

namespace {
const QString KeyPutanja = QStringLiteral("Putanja/Putanja");
const QString KeyDecMesta = QStringLiteral("DecMesta/DecMesta");

QString executableFolder()
{
    // applicationDirPath needs a living application object; without one the current folder stands
    // in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
} // namespace

Settings::Settings(const QString &filePath)
    : m_filePath(filePath.isEmpty() ? defaultFilePath() : QFileInfo(filePath).absoluteFilePath())
    , m_explicitFile(!filePath.isEmpty())
{
    // Taken before QSettings is opened and synced, because the sync below creates the file and a
    // first run could no longer be told from a later one.
    const bool existed = QFileInfo::exists(m_filePath);
    if (!existed && !QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        throw KursError(QStringLiteral("Ne mogu da napravim datoteku podešavanja %1.").arg(m_filePath));
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    if (!existed) {
        m_settings->setValue(KeyPutanja, defaultDatabasePath());
        m_settings->setValue(KeyDecMesta, QString::fromLatin1(DefaultDecimalPlaces));
        m_settings->sync();
        // The status alone is not relied on: the file must also be on disk after the sync, or
        // construction fails.
        if (m_settings->status() != QSettings::NoError || !QFileInfo::exists(m_filePath))
            throw KursError(QStringLiteral("Ne mogu da napravim datoteku podešavanja %1.").arg(m_filePath));
    }
}

Settings::~Settings() = default;

QString Settings::defaultFilePath()
{
    const QString folder = executableFolder();
    // A writable program folder keeps the settings beside the executable; otherwise they go to the
    // user's configuration folder.
    if (QFileInfo(folder).isWritable())
        return QDir(folder).filePath(QStringLiteral("kurs.ini"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kurs/kurs.ini"));
}

QString Settings::defaultDatabasePath() const
{
    const QString settingsFolder = QFileInfo(m_filePath).absolutePath();
    // The database default follows the settings file when that file lies beside the executable or
    // was named by the caller. With an explicit /tmp/a/my.ini it is /tmp/a/Kurs.db.
    const bool portable = QFileInfo(settingsFolder) == QFileInfo(executableFolder());
    if (portable || m_explicitFile)
        return QDir(settingsFolder).filePath(QStringLiteral("Kurs.db"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kurs/Kurs.db"));
}

QString Settings::read(const QString &key, const QString &defaultValue) const
{
    m_settings->sync(); // pick up what another program wrote
    const QVariant value = m_settings->value(key);
    // Only an absent key gives the default; a key stored with an empty value comes back as an
    // empty string.
    if (!value.isValid())
        return defaultValue;
    return value.toString();
}

void Settings::write(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError || !QFileInfo(m_filePath).isWritable())
        throw KursError(QStringLiteral("Ne mogu da upišem podešavanja u datoteku %1.").arg(m_filePath));
}

QString Settings::databasePath() const
{
    return read(KeyPutanja, defaultDatabasePath());
}

void Settings::setDatabasePath(const QString &path)
{
    write(KeyPutanja, path);
}

QString Settings::decimalPlaces() const
{
    return read(KeyDecMesta, QString::fromLatin1(DefaultDecimalPlaces));
}

void Settings::setDecimalPlaces(const QString &places)
{
    write(KeyDecMesta, places);
}

QString Settings::nbsServer() const
{
    return read(QStringLiteral("Serveri/NBS"), QString::fromLatin1(DefaultNbsServer));
}

QString Settings::b92FeedUrl() const
{
    return read(QStringLiteral("Serveri/B92"), QString::fromLatin1(DefaultB92FeedUrl));
}

QString Settings::whitePagesBase() const
{
    return read(QStringLiteral("Serveri/Imenik"), QString::fromLatin1(DefaultWhitePagesBase));
}

QString Settings::authorWebSite() const
{
    return read(QStringLiteral("Autor/Web"), QString::fromLatin1(DefaultAuthorWebSite));
}

QString Settings::authorForum() const
{
    return authorWebSite() + QStringLiteral("/forum/index.php");
}

QString Settings::authorEmail() const
{
    return read(QStringLiteral("Autor/Email"), QString::fromLatin1(DefaultAuthorEmail));
}

int Settings::transferTimeoutMs() const
{
    bool ok = false;
    const int seconds = read(QStringLiteral("Mreza/Timeout"), QStringLiteral("30")).toInt(&ok);
    // Text that is not a number, zero and negative values fall back to 30 seconds: "12" gives
    // 12000, while "0" and "abc" give 30000.
    return (ok && seconds > 0) ? seconds * 1000 : 30000;
}
