// The settings file: the input is parsed as a settings file's bytes, one key
// is changed as the program changes it, and the result must read back that
// value with every other key as it was. Then Settings opens the input as a
// real file and every key is read.

#include "FuzzSupport.h"

#include "base/IniFile.h"
#include "base/Settings.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Removed when the run ends normally; a crash leaves it in the temp folder.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void checkEdit(const QByteArray &input)
{
    const IniFile::Contents before = IniFile::parse(input);
    const QString section = QStringLiteral("Putanja");
    const QString key = QStringLiteral("Putanja");
    const QString value = QStringLiteral("/mnt/deljeno/Kurs; stara,nova.db");
    const IniFile::Contents after = IniFile::parse(IniFile::edited(input, {{section, key, value}}));
    if (after.value(section, key) != value)
        FuzzSupport::fail("the written value does not read back");
    for (const IniFile::Entry &entry : before.entries) {
        if (entry.section.compare(section, Qt::CaseInsensitive) == 0 && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        if (after.value(entry.section, entry.key) != before.value(entry.section, entry.key))
            FuzzSupport::fail("a write changed another key");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    if (!folder().isValid())
        FuzzSupport::fail("no temporary folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::bytes(data, size);
    checkEdit(input);

    const QString path = folder().filePath(QStringLiteral("kurs.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            FuzzSupport::fail("cannot write the settings file");
    }
    const Settings settings(path);
    settings.databasePath();
    settings.decimalPlaces();
    settings.nbsServer();
    settings.b92FeedUrl();
    settings.whitePagesBase();
    settings.authorWebSite();
    settings.authorForum();
    settings.authorEmail();
    const int timeoutMs = settings.transferTimeoutMs();
    if (timeoutMs < 1000 || timeoutMs > 3600 * 1000)
        FuzzSupport::fail("a time-out outside 1 to 3600 s");
    return 0;
}
