/*
 * Shows a message in a modal dialog and returns its result, or takes the answer from the dialog
 * hook when one is installed. The kind and the buttons are then handed over as plain values, and
 * no window appears.
 */
#include "YUMessageDlg.h"

#include "DialogHook.h"
#include "MessageDialog.h"

#include <QFontMetrics>

#include <memory>

namespace {

QString kindName(MessageDialog::DialogKind kind)
{
    switch (kind) {
    case MessageDialog::DialogKind::Warning:
        return QStringLiteral("Warning");
    case MessageDialog::DialogKind::Error:
        return QStringLiteral("Error");
    case MessageDialog::DialogKind::Information:
        return QStringLiteral("Information");
    case MessageDialog::DialogKind::Confirmation:
        return QStringLiteral("Confirmation");
    // Goes to the return below, which also serves a value outside the enumeration. Without a
    // default label the compiler can warn about a kind added later.
    case MessageDialog::DialogKind::Custom:
        break;
    }
    return QStringLiteral("Custom");
}

} // namespace

int YUMessageDlg(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons, int helpContext)
{
    // Asked before the dialog is built, so a hooked call creates no widget.
    if (DialogHook::installed())
        return DialogHook::answer({kindName(kind), MessageDialog::kindTitle(kind), text, int(buttons)});
    // Destroyed on every way out, an error escaping the modal loop included.
    const std::unique_ptr<MessageDialog> dialog(YUCreateMessageDialog(text, kind, buttons));
    dialog->setHelpContext(helpContext);
    return dialog->exec();
}

MessageDialog *YUCreateMessageDialog(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons)
{
    return new MessageDialog(text, kind, buttons);
}

// The width of all 52 letters together is divided by 52 and the fraction dropped: 370 pixels give
// 7.
QSize DialogCharSize(const QFontMetrics &metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QSize size = metrics.size(Qt::TextSingleLine, letters);
    return QSize(size.width() / int(letters.size()), size.height());
}
