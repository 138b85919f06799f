#pragma once

#include <QFileDialog>

// The dialog of "Promeni putanju ka bazi": Qt's own file dialog, never the
// desktop's, so every text, kind and date in it is in the window's Serbian
// script; it opens in the folder of the database in use with that file
// chosen, and its columns are wide enough for what they show.
class DatabaseFileDialog : public QFileDialog
{
    Q_OBJECT
public:
    // `currentDatabase` is the setting as stored (a file path or a server's
    // URL); `fallbackFolder` is where a server's user starts.
    DatabaseFileDialog(const QString &currentDatabase, const QString &fallbackFolder, QWidget *parent = nullptr);

    // The folder the dialog opens in for this setting.
    static QString startFolder(const QString &currentDatabase, const QString &fallbackFolder);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitColumns();
};
