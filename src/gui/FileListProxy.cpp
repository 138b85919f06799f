/*
 * Rewrites only the shown text of the size, kind and date columns and the column titles;
 * everything else passes through from the source model. The cell texts are built from the file's
 * own details rather than from the source's wording, so the source must be a QFileSystemModel.
 * With another source the cells keep their original text.
 */
#include "FileListProxy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// Qt's own words for the list, translated by the Qt translation files the
// window loads for its script (the same words Qt's dialog uses elsewhere).
QString qtText(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}
const char *const DialogContext = "QFileDialog";
const char *const ModelContext = "QFileSystemModel";
const char *const FolderText = "Folder";
const char *const FileText = "File";
const char *const SuffixFileText = "%1 File";
// Indexed by column number, so the order must match the Column enum.
const char *const ColumnTexts[] = {"Name", "Size", "Type", "Date Modified"};
} // namespace

QString FileListProxy::modifiedText(const QDateTime &time)
{
    // The default locale is the interface's: Serbian in its script.
    return QLocale().toString(time.toLocalTime(), QStringLiteral("d. MMM yyyy. HH:mm"));
}

QString FileListProxy::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    // 12582912 bytes start as 12288 KB and one more division gives "12.0 MB". The bound on unit
    // keeps the index inside the table: 2048 TB stays "2048.0 TB".
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    // Numbers in the window are written with "." whatever the locale.
    return QStringLiteral("%1 %2").arg(QString::number(value, 'f', 1), QLatin1String(units[unit]));
}

QVariant FileListProxy::data(const QModelIndex &index, int role) const
{
    // Icons, alignment and other roles, and the file name itself, stay as the source gives them.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return QIdentityProxyModel::data(index, role);
    // The index belongs to this proxy; the source model can look up a file only by its own index.
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : sizeText(info.size());
    case Kind:
        if (info.isDir())
            return qtText(DialogContext, FolderText);
        // The suffix is what follows the last dot: "a.tar.gz" gives "gz File" before translation.
        return info.suffix().isEmpty() ? qtText(DialogContext, FileText)
                                       : qtText(DialogContext, SuffixFileText).arg(info.suffix());
    case Modified:
        return modifiedText(info.lastModified());
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QVariant FileListProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    if (section >= Name && section <= Modified)
        return qtText(ModelContext, ColumnTexts[section]);
    return QIdentityProxyModel::headerData(section, orientation, role);
}
