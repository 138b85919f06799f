/*
 * Gives typed access to one settings file whose path is fixed at construction. The constructor
 * refuses a folder and writes a starter file when none exists; afterwards getters read through
 * m_file on each call and setters write through it. A missing key gives a built-in default, or no
 * value where the caller has to tell the difference. Numbers and fixed words are checked on
 * reading, not on writing: a bad one is logged as a warning and replaced, so it does not stop the
 * program.
 */
#include "base/Settings.h"

#include "base/FileProblem.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

const char *const Settings::DefaultDecimalPlaces = "2";
const char *const Settings::DefaultNbsServer = "https://www.nbs.rs";
const char *const Settings::DefaultB92FeedUrl = "https://www.b92.net/info/rss/vesti.xml";
const char *const Settings::DefaultWhitePagesBase = "https://www.telekom.rs/WhitePages/";
const char *const Settings::DefaultAuthorWebSite = "https://karvelin.example";
const char *const Settings::DefaultAuthorEmail = "tevrik@karvelin.example";
// Must spell the same section and key as NewsFeedMaxSize below, joined by a slash.
const char *const Settings::NewsFeedMaxSizeKey = "Mreza/MaksVelicinaVestiMB";
// The order is section, key, unit for the warning text, lowest, highest, default; boundedInteger()
// accepts both limits themselves.
const Settings::BoundedInteger Settings::TransferTimeout{"Mreza", "Timeout", "sekundi", 1, 3600, 30};
const Settings::BoundedInteger Settings::NewsFeedMaxSize{"Mreza", "MaksVelicinaVestiMB", "megabajta",
                                                         MinNewsFeedMaxMB, MaxNewsFeedMaxMB, DefaultNewsFeedMaxMB};
const Settings::BoundedInteger Settings::NewsArticleLimit{"Vesti", "CeoTekstNajvise", "članaka", 0, 1000, 50};

namespace {

// The answer can change once the application object exists, so paths that depend on it should be
// asked for after that.
QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}
} // namespace

// m_file is built from m_filePath, so the class must keep m_filePath declared before it.
Settings::Settings(const QString &filePath)
    : m_filePath(filePath.isEmpty() ? defaultFilePath() : QFileInfo(filePath).absoluteFilePath())
    , m_explicitFile(!filePath.isEmpty())
    , m_file(m_filePath)
{
    // A folder would read as a file without keys and have a database made
    // beside it.
    if (QFileInfo(m_filePath).isDir())
        throw KursError(folderMessage(m_filePath));
    // An existing file is left untouched, even when it lacks the starter keys; the getters supply
    // those defaults.
    if (QFileInfo::exists(m_filePath))
        return;
    // A lambda, so that the reason is looked up only after an attempt has failed.
    const auto cannotCreate = [this] {
        return KursError(QCoreApplication::translate("Settings", "Ne mogu da napravim datoteku podešavanja %1: %2.")
                             .arg(m_filePath, FileProblem::reason(QFile(m_filePath), FileProblem::Access::Write)));
    };
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        throw cannotCreate();
    // The database path is written out here, so databasePath() then reads this entry, and
    // defaultDatabasePath() matters again only if the key disappears.
    try {
        // Another program starting at the same moment may make the file
        // first; its file and whatever it has written since stay.
        m_file.createIfMissing(
            {{QStringLiteral("Putanja"), QStringLiteral("Putanja"), defaultDatabasePath()},
             {QStringLiteral("DecMesta"), QStringLiteral("DecMesta"), QString::fromLatin1(DefaultDecimalPlaces)}});
    } catch (const KursError &) {
        throw cannotCreate();
    }
}

QString Settings::folderMessage(const QString &path)
{
    return QCoreApplication::translate("Settings",
                                       "Putanja %1 je direktorijum, a ne datoteka podešavanja; zadajte datoteku.")
        .arg(QDir::toNativeSeparators(path));
}

// The constructor creates a missing file itself, so a caller that wants this error must check for
// the file before constructing Settings.
QString Settings::missingFileMessage(const QString &path)
{
    return QCoreApplication::translate("Settings",
                                       "Datoteka podešavanja %1 ne postoji; napravite je ili izostavite --config.")
        .arg(QDir::toNativeSeparators(path));
}

Settings::~Settings() = default;

QString Settings::defaultFilePath()
{
    return defaultFilePath(executableFolder());
}

QString Settings::defaultFilePath(const QString &executableFolder)
{
    const QString beside = QDir(executableFolder).filePath(QStringLiteral("kurs.ini"));
    // isFile() and not exists(), so a folder named kurs.ini is passed over.
    if (QFileInfo(beside).isFile())
        return beside;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("kurs/kurs.ini"));
}

QString Settings::defaultDatabasePath() const
{
    const QString settingsFolder = QFileInfo(m_filePath).absolutePath();
    // Comparing QFileInfo objects compares locations rather than the spelling of the two paths.
    const bool portable = QFileInfo(settingsFolder) == QFileInfo(executableFolder());
    // The database stays beside a settings file that was named explicitly or lies in the program's
    // folder: /tmp/a.ini gives /tmp/Kurs.db. Otherwise it goes to the user's data folder, apart
    // from the configuration.
    if (portable || m_explicitFile)
        return QDir(settingsFolder).filePath(QStringLiteral("Kurs.db"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kurs/Kurs.db"));
}

// The default replaces only an absent value; text that is present is passed on unchecked.
QString Settings::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    return m_file.value(section, key).value_or(defaultValue);
}

QString Settings::databasePath() const
{
    return read(QStringLiteral("Putanja"), QStringLiteral("Putanja"), defaultDatabasePath());
}

void Settings::setDatabasePath(const QString &path)
{
    m_file.setValue(QStringLiteral("Putanja"), QStringLiteral("Putanja"), path);
}

QString Settings::decimalPlaces() const
{
    const QString defaultPlaces = QString::fromLatin1(DefaultDecimalPlaces);
    const std::optional<QString> text = m_file.value(QStringLiteral("DecMesta"), QStringLiteral("DecMesta"));
    if (!text)
        return defaultPlaces;
    // The stored text itself is returned, not the parsed number: "02" stays "02", and an empty
    // text passes because it counts as 0 decimals. "16" is above MaxDecimals and gives "2" with a
    // warning.
    if (NumberFormat::resultDecimals(*text))
        return *text;
    qWarning().noquote() << QStringLiteral("Podešavanje DecMesta/DecMesta u datoteci %1 ima vrednost „%2“, a mora biti "
                                           "ceo broj od 0 do %3; koristim %4.")
                                .arg(m_filePath, *text)
                                .arg(NumberFormat::MaxDecimals)
                                .arg(defaultPlaces);
    return defaultPlaces;
}

// Stores the text as given; its range is checked when decimalPlaces() reads it back.
void Settings::setDecimalPlaces(const QString &places)
{
    m_file.setValue(QStringLiteral("DecMesta"), QStringLiteral("DecMesta"), places);
}

std::optional<QString> Settings::windowValue(const QString &key) const
{
    return m_file.value(QStringLiteral("Prozor"), key);
}

// Collects the pairs first so that m_file gets them in a single call instead of one call for each
// key.
void Settings::setWindowValues(const QList<std::pair<QString, QString>> &values)
{
    QList<IniFile::Entry> changes;
    for (const auto &[key, value] : values)
        changes.append({QStringLiteral("Prozor"), key, value});
    m_file.setValues(changes);
}

QString Settings::nbsServer() const
{
    return read(QStringLiteral("Serveri"), QStringLiteral("NBS"), QString::fromLatin1(DefaultNbsServer));
}

QString Settings::b92FeedUrl() const
{
    return read(QStringLiteral("Serveri"), QStringLiteral("B92"), QString::fromLatin1(DefaultB92FeedUrl));
}

QString Settings::whitePagesBase() const
{
    return read(QStringLiteral("Serveri"), QStringLiteral("Imenik"), QString::fromLatin1(DefaultWhitePagesBase));
}

QString Settings::authorWebSite() const
{
    return read(QStringLiteral("Autor"), QStringLiteral("Web"), QString::fromLatin1(DefaultAuthorWebSite));
}

// Has no key of its own: changing Autor/Web moves the forum address too.
QString Settings::authorForum() const
{
    return authorWebSite() + QStringLiteral("/forum/index.php");
}

QString Settings::authorEmail() const
{
    return read(QStringLiteral("Autor"), QStringLiteral("Email"), QString::fromLatin1(DefaultAuthorEmail));
}

int Settings::boundedInteger(const BoundedInteger &setting) const
{
    const std::optional<QString> text = m_file.value(QLatin1String(setting.section), QLatin1String(setting.key));
    if (!text)
        return setting.defaultValue;
    bool ok = false;
    const int value = text->toInt(&ok);
    // A value outside the limits is not clamped to the nearer one: a Timeout of 5000 gives the
    // default 30, not 3600. Text that is not a number, or overflows int, also ends in the default.
    if (ok && value >= setting.lowest && value <= setting.highest)
        return value;
    qWarning().noquote() << QStringLiteral("Podešavanje %1/%2 u datoteci %3 ima vrednost „%4“, a mora biti "
                                           "ceo broj %5 od %6 do %7; koristim %8.")
                                .arg(QLatin1String(setting.section), QLatin1String(setting.key), m_filePath, *text,
                                     QLatin1String(setting.unit))
                                .arg(setting.lowest)
                                .arg(setting.highest)
                                .arg(setting.defaultValue);
    return setting.defaultValue;
}

bool Settings::newsArticlesSaved() const
{
    const std::optional<QString> text = m_file.value(QStringLiteral("Vesti"), QStringLiteral("CeoTekst"));
    if (!text)
        return true;
    // Spaces around the word and its case do not matter, so " NE " turns saving off; an unknown
    // word leaves it on.
    const QString value = text->trimmed().toLower();
    if (value == QLatin1String("da"))
        return true;
    if (value == QLatin1String("ne"))
        return false;
    qWarning().noquote() << QStringLiteral("Podešavanje Vesti/CeoTekst u datoteci %1 ima vrednost „%2“, a mora biti "
                                           "„da“ ili „ne“; koristim „da“.")
                                .arg(m_filePath, *text);
    return true;
}

int Settings::transferTimeoutMs() const
{
    // The upper limit of 3600 seconds gives 3,600,000, well within int.
    return boundedInteger(TransferTimeout) * 1000;
}

qint64 Settings::newsFeedMaxBytes() const
{
    // Widened before multiplying, because 2048 megabytes is already 2^31 bytes, one more than a
    // 32-bit int holds.
    return qint64(boundedInteger(NewsFeedMaxSize)) * 1024 * 1024;
}

// No value means the key is absent, which a caller can tell apart from a key that is present.
std::optional<QString> Settings::proxy() const
{
    return m_file.value(QStringLiteral("Mreza"), QStringLiteral("Proksi"));
}

// Here an absent key and an empty value look the same to the caller.
QString Settings::extraCertificates() const
{
    return m_file.value(QStringLiteral("Mreza"), QStringLiteral("Sertifikati")).value_or(QString());
}

// No value lets SerbianScript::choose() decide from the locale. A misspelled value does not: it
// comes back as Latin, which overrides even a Cyrillic locale such as sr_RS.
std::optional<SerbianScript::Script> Settings::script() const
{
    const std::optional<QString> text = m_file.value(QStringLiteral("Jezik"), QStringLiteral("Pismo"));
    if (!text)
        return std::nullopt;
    bool known = false;
    const SerbianScript::Script script = SerbianScript::fromSettingValue(*text, &known);
    if (!known)
        qWarning().noquote() << QStringLiteral("Podešavanje Jezik/Pismo u datoteci %1 ima vrednost „%2“, a mora biti "
                                               "latinica ili cirilica; koristim latinicu.")
                                    .arg(m_filePath, *text);
    return script;
}
