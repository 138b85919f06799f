#include "PrintModuleLoader.h"

#include "base/KursError.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const char *const ModuleFile = "kurs-print.so";

// Beside the program (the build folder), then where an installed copy keeps
// it (PREFIX/LIBDIR/kurs beside PREFIX/bin). Found from the program's own
// file, since no application object exists yet.
QStringList candidates()
{
    const QDir programDir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absoluteDir();
    return {programDir.filePath(QLatin1String(ModuleFile)),
            QDir::cleanPath(programDir.filePath(QStringLiteral("../") + QStringLiteral(KURS_PRINT_MODULE_DIR) + '/'
                                                + QLatin1String(ModuleFile)))};
}

} // namespace

namespace PrintModuleLoader {

bool wanted(const QStringList &args)
{
    for (const QString &arg : args) {
        for (const char *option : {"--pdf", "--png", "--svg"}) {
            if (arg == QLatin1String(option) || arg.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

const PrintModuleApi *api(QString *error)
{
    static const PrintModuleApi *loaded = nullptr;
    static QString failure;
    if (loaded || !failure.isEmpty()) {
        if (!loaded && error)
            *error = failure;
        return loaded;
    }
    QString reason;
    // Kept loaded for the life of the process: the application object the
    // module makes lives as long. (QLibrary never unloads on destruction.)
    static QLibrary library;
    for (const QString &path : candidates()) {
        if (!QFileInfo::exists(path))
            continue;
        library.setFileName(path);
        const auto entry = reinterpret_cast<KursPrintModuleEntry>(library.resolve(KURS_PRINT_MODULE_ENTRY));
        if (!entry) {
            reason = library.errorString();
            continue;
        }
        const PrintModuleApi *table = entry();
        if (!table || table->version != PrintModuleApi::Version) {
            reason = QStringLiteral("%1 je iz drugog izdanja programa").arg(path);
            continue;
        }
        loaded = table;
        return loaded;
    }
    failure = QStringLiteral("Ne mogu da učitam modul za PDF i slike (%1): %2")
                  .arg(QLatin1String(ModuleFile),
                       reason.isEmpty() ? QStringLiteral("nema ga ni u %1").arg(candidates().join(QStringLiteral(" ni u ")))
                                        : reason);
    if (error)
        *error = failure;
    return nullptr;
}

const PrintModuleApi &required()
{
    QString error;
    const PrintModuleApi *table = api(&error);
    if (!table)
        throw KursError(error);
    return *table;
}

} // namespace PrintModuleLoader
