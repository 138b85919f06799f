#pragma once

#include <QFlags>
#include <QSize>
#include <QString>

class MessageDialog;
class QFontMetrics;

enum class DialogKind : quint8 { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

enum DialogButton : quint16 {
    Yes = 1 << 0,
    No = 1 << 1,
    OK = 1 << 2,
    Cancel = 1 << 3,
    Abort = 1 << 4,
    Retry = 1 << 5,
    Ignore = 1 << 6,
    All = 1 << 7,
    NoToAll = 1 << 8,
    YesToAll = 1 << 9,
    Help = 1 << 10,
};
Q_DECLARE_FLAGS(DialogButtons, DialogButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogButtons)

// Dialog results: the pressed button's result, or 2 when the dialog is closed
// from its title bar.
enum DialogResult : int {
    ResultOK = 1, ResultCancel = 2, ResultAbort = 3, ResultRetry = 4, ResultIgnore = 5,
    ResultYes = 6, ResultNo = 7, ResultAll = 8, ResultNoToAll = 9, ResultYesToAll = 10,
};

// The program's own modal message dialog with Serbian titles and captions.
// Shows it centred on the screen and returns the pressed button's result.
int YUMessageDlg(const QString &text, DialogKind kind, DialogButtons buttons, int helpContext);

// Builds the dialog without showing it; the caller owns it.
MessageDialog *YUCreateMessageDialog(const QString &text, DialogKind kind, DialogButtons buttons);

// Average character width (of the letters A-Z and a-z, truncated) and the
// character height of a font.
QSize DialogCharSize(const QFontMetrics &metrics);
