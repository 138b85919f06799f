#include "YUMessageDlg.h"

#include "DialogHook.h"

#include <QMessageBox>

// Placeholder until the dialog of its own lands: a plain message box.
int YUMessageDlg(const QString &text, DialogKind kind, DialogButtons buttons, int)
{
    static const char *const kinds[] = {"Warning", "Error", "Information", "Confirmation", "Custom"};
    if (DialogHook::installed())
        return DialogHook::answer({QString::fromLatin1(kinds[int(kind)]), QString(), text, int(buttons)});
    QMessageBox box;
    box.setText(text);
    if (buttons & Yes)
        box.addButton(QMessageBox::Yes);
    if (buttons & No)
        box.addButton(QMessageBox::No);
    if (buttons & OK)
        box.addButton(QMessageBox::Ok);
    const int result = box.exec();
    if (result == QMessageBox::Yes)
        return ResultYes;
    if (result == QMessageBox::No)
        return ResultNo;
    return ResultOK;
}
