#include "DatabaseFileDialog.h"

#include "FileListProxy.h"
#include "storage/DatabaseConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

DatabaseFileDialog::DatabaseFileDialog(const QString &currentDatabase, const QString &fallbackFolder, QWidget *parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("OpenDialog1"));
    // The desktop's dialog speaks the desktop's language; ours the window's.
    setOption(QFileDialog::DontUseNativeDialog);
    setLocale(QLocale());
    setProxyModel(new FileListProxy(this));
    setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist yet may make a new database.
    setFileMode(QFileDialog::AnyFile);
    // Files of other names (Kurs.sqlite, a copy without a suffix) stay reachable.
    setNameFilters({tr("Baza podataka (*.db)"), tr("Sve datoteke (*)")});
    setViewMode(QFileDialog::Detail);

    setDirectory(startFolder(currentDatabase, fallbackFolder));
    if (!DatabaseConnection::isPostgresUrl(currentDatabase) && QFileInfo(currentDatabase).isFile())
        selectFile(QFileInfo(currentDatabase).fileName());
    resize(760, 440);
}

QString DatabaseFileDialog::startFolder(const QString &currentDatabase, const QString &fallbackFolder)
{
    if (!currentDatabase.isEmpty() && !DatabaseConnection::isPostgresUrl(currentDatabase)) {
        // The database's folder, or the nearest one above it that is there
        // (a share not mounted, a folder since removed).
        QString folder = QFileInfo(currentDatabase).absolutePath();
        while (!QFileInfo(folder).isDir()) {
            const QString above = QFileInfo(folder).path();
            if (above == folder)
                break;
            folder = above;
        }
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (QFileInfo(fallbackFolder).isDir())
        return fallbackFolder;
    return QDir::homePath();
}

void DatabaseFileDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    fitColumns();
}

void DatabaseFileDialog::fitColumns()
{
    auto *details = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    // The name takes what the other three leave; each of those is as wide as
    // its widest text, whose length barely varies (sizes, kinds, dates).
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(40);
    header->setSectionResizeMode(FileListProxy::Name, QHeaderView::Stretch);
    for (int column : {FileListProxy::Size, FileListProxy::Kind, FileListProxy::Modified})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
