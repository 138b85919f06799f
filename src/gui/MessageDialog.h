#pragma once

#include "MessageDialogLayout.h"
#include "YUMessageDlg.h"

#include <QDialog>

#include <functional>

class QPushButton;

// The modal message dialog: an icon for the kind, the word-wrapped message
// and a row of buttons, all placed by MessageDialogLayout from the message
// font. Enter presses the default button, Escape the cancel button, and
// closing from the title bar ends it with 2.
class MessageDialog : public QDialog
{
    Q_OBJECT
public:
    MessageDialog(const QString &text, DialogKind kind, DialogButtons buttons, QWidget *parent = nullptr);

    int helpContext() const { return m_helpContext; }
    void setHelpContext(int helpContext) { m_helpContext = helpContext; }

    const MessageDialogGeometry &layoutGeometry() const { return m_geometry; }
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

    MessageDialogGeometry m_geometry;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    int m_helpContext = 0;
};
