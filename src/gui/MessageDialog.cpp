/*
 * Builds the whole dialog in its constructor: the message is measured in the dialog's font,
 * MessageDialogLayout::compute turns the measurements into rectangles, and the icon, label and
 * buttons are created at those places. Texts, object names and results of the buttons come from
 * one table indexed by bit number. A click ends the dialog through buttonClicked and done, Escape
 * clicks the cancel button, and the title bar goes through reject. The help handler and the button
 * width cache are shared by all dialogs. The position is worked out once without the window frame
 * and again at each show.
 */
#include "MessageDialog.h"

#include "Application.h"
#include "MessageDialogLayout.h"
#include "YUMessageDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <iterator>
#include <utility>

namespace {

// The replaceable texts: looked up through the translator each time a dialog
// is built. Object names and results are fixed.
constexpr const char *TextContext = "MessageDialog";

// Indexed by the number of the DialogKind, Warning 0 to Confirmation 3. Custom is 4, past the end,
// so kindTitle gives it the application's title. The macro only marks the texts for translation;
// the lookup happens in kindTitle.
const char *const KindTitles[] = {
    QT_TRANSLATE_NOOP("MessageDialog", "Upozorenje"),
    QT_TRANSLATE_NOOP("MessageDialog", "Greška"),
    QT_TRANSLATE_NOOP("MessageDialog", "Obaveštenje"),
    QT_TRANSLATE_NOOP("MessageDialog", "Pitanje"),
};

struct ButtonText
{
    const char *name;
    const char *caption;
    // Passed to done() on a click; 0 ends nothing.
    int result;
};

// Row n belongs to the flag 1 << n: row 3, "Cancel", to 1 << 3 = 8. The rows must stay in the
// order of the DialogButton bits, or buttons get the caption and result of another.
const ButtonText ButtonTexts[MessageDialogButtonCount] = {
    {"Yes", QT_TRANSLATE_NOOP("MessageDialog", "&Da"), MessageDialog::ResultYes},
    {"No", QT_TRANSLATE_NOOP("MessageDialog", "&Ne"), MessageDialog::ResultNo},
    {"OK", QT_TRANSLATE_NOOP("MessageDialog", "&U redu"), MessageDialog::ResultOK},
    {"Cancel", QT_TRANSLATE_NOOP("MessageDialog", "&Odustani"), MessageDialog::ResultCancel},
    {"Abort", QT_TRANSLATE_NOOP("MessageDialog", "Pre&kini"), MessageDialog::ResultAbort},
    {"Retry", QT_TRANSLATE_NOOP("MessageDialog", "Pono&vi"), MessageDialog::ResultRetry},
    {"Ignore", QT_TRANSLATE_NOOP("MessageDialog", "&Ignoriši"), MessageDialog::ResultIgnore},
    {"All", QT_TRANSLATE_NOOP("MessageDialog", "Uve&k"), MessageDialog::ResultAll},
    {"NoToAll", QT_TRANSLATE_NOOP("MessageDialog", "Uvek N&e"), MessageDialog::ResultNoToAll},
    {"YesToAll", QT_TRANSLATE_NOOP("MessageDialog", "Uvek D&a"), MessageDialog::ResultYesToAll},
    {"Help", QT_TRANSLATE_NOOP("MessageDialog", "&Pomoć"), 0}, // 0: the dialog stays open
};

// The handler is made at the first call, so it can be set before any dialog exists. It is returned
// by reference because setHelpHandler assigns through it.
MessageDialog::HelpHandler &helpHandler()
{
    static MessageDialog::HelpHandler handler;
    return handler;
}

// Text drawing of the message: word wrapping, tabs expanded, "&" marking an
// access key (not drawn, the next letter underlined). The label draws itself
// with the same flags it was measured with, so the text fills its rectangle.
constexpr int MessageTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;

class MessageText : public QLabel
{
public:
    MessageText(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        // Markup in a message, such as "<b>", is to be taken as plain characters, which is also
        // how paintEvent draws it.
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Both mnemonic flags leave the "&" out, and they differ only in the underline, so the
        // text is as wide as measured whichever the style asks for.
        int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
        flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                                : Qt::TextHideMnemonic;
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(), foregroundRole());
    }
};

// A carriage return breaks the line, alone or before a line feed.
QString withLineBreaks(const QString &text)
{
    QString result = text;
    // Pairs go first: replacing single carriage returns before them would turn "\r\n" into two
    // line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QRect screenGeometry()
{
    // Without a screen the rectangle is empty, and the sizes computed from it start from 0.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QStyle::StandardPixmap kindIcon(MessageDialog::DialogKind kind)
{
    switch (kind) {
    case MessageDialog::DialogKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MessageDialog::DialogKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case MessageDialog::DialogKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageDialog::DialogKind::Confirmation:
    case MessageDialog::DialogKind::Custom:
        // Custom is listed to complete the switch. The constructor asks for an icon only when
        // hasIcon agrees, which it does not for Custom.
        break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

bool hasIcon(MessageDialog::DialogKind kind)
{
    return kind == MessageDialog::DialogKind::Warning || kind == MessageDialog::DialogKind::Error || kind == MessageDialog::DialogKind::Information
        || kind == MessageDialog::DialogKind::Confirmation;
}

} // namespace

MessageDialog::MessageDialog(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_geometry(std::make_unique<MessageDialogGeometry>())
{
    // Set before anything is measured, since the character size, the message and the captions are
    // all measured with this font.
    setFont(messageFont());
    const QFontMetrics metrics(font());
    const QSize charSize = DialogCharSize(metrics);
    const QRect screen = screenGeometry();
    const QString message = withLineBreaks(text);
    // The message wraps at half the screen, at 960 on a screen 1920 wide. The height of 0 is no
    // limit; the result grows with the number of lines.
    const QRect measured = metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), MessageTextFlags, message);

    // The frame size stays zero here because the frame is not known before the window is shown;
    // centreOnScreen adds it later.
    MessageDialogLayoutInput input;
    input.charWidth = charSize.width();
    input.charHeight = charSize.height();
    input.textSize = measured.size();
    input.screenSize = screen.size();
    input.buttons = buttons;
    input.hasIcon = hasIcon(kind);
    input.rightToLeft = layoutDirection() == Qt::RightToLeft;
    *m_geometry = MessageDialogLayout::compute(input, ButtonWidthCache::shared(), [&metrics](int index) {
        // Measures "&Da" as "Da". It is asked only for buttons the shared cache does not hold yet.
        return metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, buttonCaption(index)).width();
    });

    setWindowTitle(kindTitle(kind));
    setFixedSize(m_geometry->clientSize);
    move(screen.topLeft() + m_geometry->formPosition);

    if (input.hasIcon) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        const QIcon icon = style()->standardIcon(kindIcon(kind), nullptr, this);
        const int size = MessageDialogLayout::IconSize;
        // With a device pixel ratio of 2 this asks for 64 by 64 real pixels, which keeps the icon
        // sharp in its 32 by 32 place.
        image->setPixmap(icon.pixmap(QSize(size, size), devicePixelRatio()));
        image->setGeometry(m_geometry->iconRect);
    }

    auto *label = new MessageText(message, this);
    label->setObjectName(QStringLiteral("Message"));
    label->setGeometry(m_geometry->textRect);

    for (const MessageDialogButtonPlace &place : std::as_const(m_geometry->buttons)) {
        auto *button = new QPushButton(buttonCaption(place.index), this);
        button->setObjectName(buttonName(place.index));
        button->setGeometry(place.rect);
        // An empty flag set equals no button, so the pointer stays null when no default was found.
        // With OK alone, the same button is both default and cancel button.
        if (m_geometry->defaultButton == place.button) {
            button->setDefault(true);
            m_defaultButton = button;
        }
        if (m_geometry->cancelButton == place.button)
            m_cancelButton = button;
        const int result = buttonResult(place.index);
        if (place.button == Help) {
            // Handler and help context are read at the click, so values set after the dialog was
            // built count.
            connect(button, &QPushButton::clicked, this, [this] {
                if (helpHandler())
                    helpHandler()(m_helpContext);
            });
        } else {
            connect(button, &QPushButton::clicked, this, [this, result] { buttonClicked(result); });
        }
    }
    // Enter goes to the focused button, so the default button starts with the focus.
    if (m_defaultButton)
        m_defaultButton->setFocus();
}

QFont MessageDialog::messageFont()
{
    // Holds the platform theme's message-box font when there is one.
    return QApplication::font("QMessageBox");
}

MessageDialog::~MessageDialog() = default;

QString MessageDialog::kindTitle(MessageDialog::DialogKind kind)
{
    const int index = int(kind);
    if (index >= 0 && index < int(std::size(KindTitles)))
        return QCoreApplication::translate(TextContext, KindTitles[index]);
    // Without a display name of its own Qt answers the executable's name.
    const QString title = QGuiApplication::applicationDisplayName();
    // A display name equal to the application name counts as not set, even if it was set on
    // purpose.
    if (title.isEmpty() || title == QCoreApplication::applicationName())
        return Application::title();
    return title;
}

QString MessageDialog::buttonCaption(int index)
{
    // The index is not checked here or in the two methods below; it must be from 0 to 10.
    return QCoreApplication::translate(TextContext, ButtonTexts[index].caption);
}

QString MessageDialog::buttonName(int index)
{
    return QString::fromLatin1(ButtonTexts[index].name);
}

int MessageDialog::buttonResult(int index)
{
    return ButtonTexts[index].result;
}

void MessageDialog::setHelpHandler(const HelpHandler &handler)
{
    helpHandler() = handler;
}

void MessageDialog::reject()
{
    // QDialog's own reject would end with 0. A dialog with Yes and No closed from the title bar
    // thus gives 2, not the 7 of No.
    done(MessageDialog::ResultCancel);
}

void MessageDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the cancel button; without one it does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        // A click takes the same path as the mouse, so Escape in a dialog with Yes and No ends it
        // with 7.
        if (m_cancelButton)
            m_cancelButton->click();
        // The key must not reach QDialog, which would call reject and close even a dialog that has
        // no cancel button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Comes after the base class has handled the event, so this position is the one that stays.
    centreOnScreen();
}

void MessageDialog::buttonClicked(int result)
{
    if (result != 0)
        done(result);
}

// Centres the outer rectangle, frame included as far as the platform knows it.
void MessageDialog::centreOnScreen()
{
    const QRect screen = screenGeometry();
    // Zero as long as the platform reports no frame. With a client width of 300 and a frame of 16
    // on a screen 1920 wide, x becomes 960 - 158 = 802.
    const QSize frame = frameGeometry().size() - size();
    const QPoint position = screen.topLeft() + MessageDialogLayout::formPosition(screen.size(), size() + frame);
    if (position != pos())
        move(position);
}
