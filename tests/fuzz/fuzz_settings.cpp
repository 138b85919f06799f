// The settings file: the input is written to a file, Settings opens it and
// every key is read.

#include "FuzzSupport.h"

#include "Settings.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Removed when the run ends normally; a crash leaves it in the temp folder.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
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
    // A new name for every input: QSettings keeps parsed files in a cache
    // that trusts a file's size and time, which two inputs in one
    // millisecond can share.
    static quint64 counter = 0;
    const QString path = folder().filePath(QStringLiteral("kurs-%1.ini").arg(++counter));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            FuzzSupport::fail("cannot write the settings file");
    }
    {
        const Settings settings(path);
        settings.databasePath();
        settings.decimalPlaces();
        settings.nbsServer();
        settings.b92FeedUrl();
        settings.whitePagesBase();
        settings.authorWebSite();
        settings.authorForum();
        settings.authorEmail();
        if (settings.transferTimeoutMs() <= 0)
            FuzzSupport::fail("a time-out that is not positive");
    }
    QFile::remove(path);
    return 0;
}
