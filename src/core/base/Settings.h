#pragma once

#include "base/IniFile.h"
#include "base/SerbianScript.h"

#include <QString>

// The settings file (INI, see IniFile). Every read goes to the file and every
// write rewrites it at once, so two programs on one file see each other's
// changes; a write that fails changes nothing.
//
// Sections and keys:
//   [Putanja]  Putanja   database: a file path (SQLite) or a postgresql:// URL
//   [DecMesta] DecMesta  decimal places of the converter results
//   [Serveri]  NBS, B92, Imenik   server addresses
//   [Autor]    Web, Email         the author's links on the "O programu" page
//   [Mreza]    Timeout            transfer time-out in seconds
//              MaksVelicinaVestiMB  largest news feed accepted, in MB
//              Proksi             proxy address, or "bez" for none (see NetworkOptions)
//              Sertifikati        PEM file of extra trusted certificate authorities
//   [Jezik]    Pismo     the window's script: latinica or cirilica
//   [Prozor]   what the window keeps between runs (see windowValue)
//   [Vesti]    CeoTekst  da|ne: whether a fetch saves the new items' articles
//              CeoTekstNajvise  most articles downloaded by one fetch
class Settings
{
public:
    // Opens the settings file at filePath, or at defaultFilePath() when empty.
    // A missing file is created with Putanja and DecMesta; when that fails, or
    // filePath is a folder, a KursError is thrown.
    explicit Settings(const QString &filePath = QString());
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    // Beside the executable when a kurs.ini is already there (a portable
    // copy), else ~/.config/kurs/kurs.ini: an installed copy never writes
    // beside its executable, even into a folder it may write to.
    static QString defaultFilePath();
    static QString defaultFilePath(const QString &executableFolder);

    QString filePath() const { return m_filePath; }

    // Kurs.db in the settings file's folder for a portable copy or an explicit
    // settings file, else ~/.local/share/kurs/Kurs.db.
    QString defaultDatabasePath() const;

    QString databasePath() const;
    // Both setters throw KursError when the file cannot be written or the
    // value holds a line break; the file then stays as it was.
    void setDatabasePath(const QString &path);

    // A present empty key reads as the empty text (no decimals). A value that
    // is not a whole number from 0 to NumberFormat::MaxDecimals gives the
    // default and a warning naming the key.
    QString decimalPlaces() const;
    void setDecimalPlaces(const QString &places);

    QString nbsServer() const;      // scheme://host[:port] of the National Bank
    QString b92FeedUrl() const;     // the full feed address
    QString whitePagesBase() const; // base address ending in "/WhitePages/"
    QString authorWebSite() const;
    QString authorForum() const;    // the web site followed by "/forum/index.php"
    QString authorEmail() const;
    int transferTimeoutMs() const; // TransferTimeout, in milliseconds
    qint64 newsFeedMaxBytes() const; // NewsFeedMaxSize, in bytes
    // [Mreza] Proksi as written; nothing when the key is absent.
    std::optional<QString> proxy() const;
    // [Mreza] Sertifikati as written; empty when absent.
    QString extraCertificates() const;
    // The script set in [Jezik] Pismo; nothing when the key is absent (the
    // system locale then decides). Any other value gives Latin and a warning
    // naming the key.
    std::optional<SerbianScript::Script> script() const;

    // [Prozor]: what the window keeps from one run to the next, each key
    // named by the part of the window that owns it. Nothing when absent.
    std::optional<QString> windowValue(const QString &key) const;
    // Writes several [Prozor] keys in one rewrite of the file; throws
    // KursError as the other setters do.
    void setWindowValues(const QList<std::pair<QString, QString>> &values);

    static constexpr int DefaultNewsFeedMaxMB = 16;
    static constexpr int MinNewsFeedMaxMB = 1;
    static constexpr int MaxNewsFeedMaxMB = 1024;
    // Section and key as an error message names them.
    static const char *const NewsFeedMaxSizeKey;

    // What a user is told when --config names a folder, or a file that does
    // not exist.
    static QString folderMessage(const QString &path);
    static QString missingFileMessage(const QString &path);

    // A whole-number setting with its bounds: a missing key gives the
    // default; a value that is no whole number or lies outside lowest to
    // highest gives the default and a warning naming the key, the value,
    // the bounds and the unit.
    struct BoundedInteger
    {
        const char *section;
        const char *key;
        const char *unit; // as the warning says it: "sekundi"
        int lowest;
        int highest;
        int defaultValue;
    };
    // [Mreza] Timeout: the transfer time-out, 1 to 3600 seconds, else 30.
    static const BoundedInteger TransferTimeout;
    // [Mreza] MaksVelicinaVestiMB: the largest news feed accepted, in MB.
    static const BoundedInteger NewsFeedMaxSize;
    int boundedInteger(const BoundedInteger &setting) const;

    // [Vesti] CeoTekst: "da" (the default) or "ne"; any other value gives
    // the default and a warning naming the key.
    bool newsArticlesSaved() const;
    // [Vesti] CeoTekstNajvise: 0 to 1000 articles, else 50.
    static const BoundedInteger NewsArticleLimit;
    int newsArticleLimit() const { return boundedInteger(NewsArticleLimit); }

    static const char *const DefaultDecimalPlaces;
    static const char *const DefaultNbsServer;
    static const char *const DefaultB92FeedUrl;
    static const char *const DefaultWhitePagesBase;
    static const char *const DefaultAuthorWebSite;
    static const char *const DefaultAuthorEmail;

private:
    QString read(const QString &section, const QString &key, const QString &defaultValue) const;

    QString m_filePath;
    bool m_explicitFile = false;
    IniFile m_file;
};
