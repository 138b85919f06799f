/*
 * Turns a failed file operation into a Serbian sentence: cannotRead() and cannotWrite() put the
 * path in front of the clause that reason() picks. reason() looks at the path on disk first and
 * turns to the device's error code only when the path explains nothing.
 */
#include "base/FileProblem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace {

// The nearest folder of `path` that exists.
QFileInfo existingFolderOf(const QString &path)
{
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot()) {
        const QString parent = folder.absolutePath();
        // A path that is its own parent cannot be climbed further; stopping here keeps the loop
        // finite even when nothing on the path exists.
        if (parent == folder.absoluteFilePath())
            break;
        folder = QFileInfo(parent);
    }
    return folder;
}

} // namespace

namespace FileProblem {

QString reason(const QFileDevice &file, Access access)
{
    const QFileInfo info(file.fileName());
    // Tested first for both kinds of access: a folder exists and may well be readable, so the
    // tests below would let it through.
    if (info.isDir())
        return QCoreApplication::translate("FileProblem", "to je fascikla, a ne datoteka");
    if (access == Access::Read) {
        if (!info.exists())
            return QCoreApplication::translate("FileProblem", "datoteka ne postoji");
        if (!info.isReadable())
            return QCoreApplication::translate("FileProblem", "pristup nije dozvoljen");
    } else {
        const QFileInfo folder(info.absolutePath());
        // For a/b/c.txt without a/b the climb ends at a. When a is a folder, the message names a/b
        // as missing; when a is a file, it says that a part of the path is no folder.
        if (!folder.exists()) {
            // A file in the way of the path is not a folder.
            return existingFolderOf(file.fileName()).isDir() ? QCoreApplication::translate("FileProblem", "fascikla %1 ne postoji")
                                                                   .arg(QDir::toNativeSeparators(folder.absoluteFilePath()))
                                                             : QCoreApplication::translate("FileProblem", "deo putanje nije fascikla");
        }
        if (!folder.isDir())
            return QCoreApplication::translate("FileProblem", "deo putanje nije fascikla");
        // An existing file is judged by its own write permission, a new one by that of the folder
        // it would be created in.
        if (info.exists() ? !info.isWritable() : !folder.isWritable())
            return QCoreApplication::translate("FileProblem", "pristup nije dozvoljen");
    }
    // Reached when the path looks usable. A permission error can still turn up here, since the
    // system may refuse an access that QFileInfo reported as possible.
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QCoreApplication::translate("FileProblem", "nema dovoljno mesta na disku ili drugih sredstava sistema");
    case QFileDevice::PermissionsError:
        return QCoreApplication::translate("FileProblem", "pristup nije dozvoljen");
    case QFileDevice::ReadError:
        return QCoreApplication::translate("FileProblem", "greška pri čitanju sa diska");
    case QFileDevice::WriteError:
        return QCoreApplication::translate("FileProblem", "greška pri upisu na disk");
    case QFileDevice::TimeOutError:
        return QCoreApplication::translate("FileProblem", "isteklo je vreme čekanja");
    default:
        break;
    }
    // Nothing above fits: the system's own words, named as such (a device
    // that has seen no failure has none, only Qt's English default).
    const QString system = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    return system.isEmpty() ? QCoreApplication::translate("FileProblem", "nepoznat razlog") : QCoreApplication::translate("FileProblem", "greška sistema (%1)").arg(system);
}

QString cannotRead(const QFileDevice &file)
{
    return QCoreApplication::translate("FileProblem", "Ne mogu da pročitam datoteku %1: %2.")
        .arg(QDir::toNativeSeparators(file.fileName()), reason(file, Access::Read));
}

QString cannotWrite(const QFileDevice &file)
{
    return QCoreApplication::translate("FileProblem", "Ne mogu da upišem datoteku %1: %2.")
        .arg(QDir::toNativeSeparators(file.fileName()), reason(file, Access::Write));
}

} // namespace FileProblem
