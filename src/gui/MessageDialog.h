#pragma once

#include <QDialog>
#include <QFlags>

#include <functional>
#include <memory>

class QPushButton;
struct MessageDialogGeometry;

// The modal message dialog: an icon for the kind, the word-wrapped message
// and a row of buttons, all placed by MessageDialogLayout from the message
// font. Enter presses the default button, Escape the cancel button, and
// closing from the title bar ends it with 2.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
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

    // Dialog results: the pressed button's result, or 2 when the dialog is
    // closed from its title bar.
    enum DialogResult : int {
        ResultOK = 1, ResultCancel = 2, ResultAbort = 3, ResultRetry = 4, ResultIgnore = 5,
        ResultYes = 6, ResultNo = 7, ResultAll = 8, ResultNoToAll = 9, ResultYesToAll = 10,
    };

    MessageDialog(const QString &text, DialogKind kind, DialogButtons buttons, QWidget *parent = nullptr);
    ~MessageDialog() override;

    int helpContext() const { return m_helpContext; }
    void setHelpContext(int helpContext) { m_helpContext = helpContext; }

    const MessageDialogGeometry &layoutGeometry() const { return *m_geometry; }
    QPushButton *defaultButton() const { return m_defaultButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    // The font of the platform's own message boxes, else the application font.
    static QFont messageFont();

    // Texts looked up each time a dialog is built, so a translator installed
    // later replaces them.
    static QString kindTitle(DialogKind kind);
    static QString buttonCaption(int index);
    // Fixed object names and results of the buttons, by bit number.
    static QString buttonName(int index);
    static int buttonResult(int index);

    // What the Help button does with the dialog's help context; nothing by default.
    using HelpHandler = std::function<void(int helpContext)>;
    static void setHelpHandler(const HelpHandler &handler);

public slots:
    // Closing from the title bar (or any other reject) ends the dialog with 2.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buttonClicked(int result);
    void centreOnScreen();

    std::unique_ptr<MessageDialogGeometry> m_geometry;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_helpContext = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageDialog::DialogButtons)
