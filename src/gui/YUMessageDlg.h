#pragma once

#include "MessageDialog.h"

#include <QSize>
#include <QString>

class QFontMetrics;

// The program's own modal message dialog with Serbian titles and captions.
// Shows it centred on the screen and returns the pressed button's result.
int YUMessageDlg(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons, int helpContext);

// Builds the dialog without showing it; the caller owns it.
MessageDialog *YUCreateMessageDialog(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons);

// Average character width (of the letters A-Z and a-z, truncated) and the
// character height of a font.
QSize DialogCharSize(const QFontMetrics &metrics);
