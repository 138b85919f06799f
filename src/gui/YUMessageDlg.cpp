#include "YUMessageDlg.h"

#include "DialogHook.h"
#include "MessageDialog.h"

#include <QFontMetrics>

#include <memory>

namespace {

QString kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return QStringLiteral("Warning");
    case DialogKind::Error:
        return QStringLiteral("Error");
    case DialogKind::Information:
        return QStringLiteral("Information");
    case DialogKind::Confirmation:
        return QStringLiteral("Confirmation");
    case DialogKind::Custom:
        break;
    }
    return QStringLiteral("Custom");
}

} // namespace

int YUMessageDlg(const QString &text, DialogKind kind, DialogButtons buttons, int helpContext)
{
    if (DialogHook::installed())
        return DialogHook::answer({kindName(kind), MessageDialog::kindTitle(kind), text, int(buttons)});
    // Destroyed on every way out, an error escaping the modal loop included.
    const std::unique_ptr<MessageDialog> dialog(YUCreateMessageDialog(text, kind, buttons));
    dialog->setHelpContext(helpContext);
    return dialog->exec();
}

MessageDialog *YUCreateMessageDialog(const QString &text, DialogKind kind, DialogButtons buttons)
{
    return new MessageDialog(text, kind, buttons);
}

QSize DialogCharSize(const QFontMetrics &metrics)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QSize size = metrics.size(Qt::TextSingleLine, letters);
    return QSize(size.width() / int(letters.size()), size.height());
}
