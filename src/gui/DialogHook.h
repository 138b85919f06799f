#pragma once

#include <QList>
#include <QString>
#include <functional>

// What a message box or dialog would have shown.
struct ShownDialog
{
    QString kind;  // "Warning", "Error", "Information", "Confirmation", "Custom", "Plain", "Critical"
    QString title;
    QString text;
    int buttons = 0;
};

// Test seam for modal boxes. With an answer installed, every message box and
// YUMessageDlg records what it would show and returns the answer without
// showing anything; the file dialog takes its next name from here too.
namespace DialogHook {

using Answer = std::function<int(const ShownDialog &)>;

void install(const Answer &answer);
void uninstall();
bool installed();
// Records the dialog and returns the installed answer.
int answer(const ShownDialog &dialog);
QList<ShownDialog> shown();
void clearShown();

void setNextOpenFileName(const QString &fileName); // an empty name stands for Cancel
bool hasNextOpenFileName();
QString takeNextOpenFileName();
void setNextSaveFileName(const QString &fileName); // an empty name stands for Cancel
bool hasNextSaveFileName();
QString takeNextSaveFileName();
// The next print dialog is not shown: the printer writes a PDF file of this
// name, as printing to a file does; an empty name stands for Cancel.
void setNextPrintFile(const QString &fileName);
bool hasNextPrintFile();
QString takeNextPrintFile();

} // namespace DialogHook
