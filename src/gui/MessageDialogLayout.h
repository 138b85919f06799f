#pragma once

#include "MessageDialog.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>

// Where everything of a message dialog goes, computed from the average
// character size of the dialog's font, the measured message, the screen and
// the chosen buttons. Plain arithmetic: no widgets, no fonts.

// Buttons have indexes 0 to 10, their bit numbers in MessageDialog::DialogButtons.
constexpr int MessageDialogButtonCount = 11;

// Width of each button's caption plus 8 pixels, measured the first time the
// button is laid out and kept for the rest of the run, so a button keeps the
// width it got with the font of its first dialog.
class ButtonWidthCache
{
public:
    // The one cache all dialogs of the program share.
    static ButtonWidthCache &shared();

    // 0 until the button has been measured.
    int entry(int index) const;
    // The entry; `captionWidth(index)` is asked only while the entry is 0.
    int width(int index, const std::function<int(int index)> &captionWidth);

private:
    std::array<int, MessageDialogButtonCount> m_entries{};
};

struct MessageDialogLayoutInput
{
    int charWidth = 0;  // average character width (cx)
    int charHeight = 0; // character height (cy)
    QSize textSize;     // the message measured with word wrapping at half the screen width
    QSize screenSize;
    MessageDialog::DialogButtons buttons;
    bool hasIcon = false;
    bool rightToLeft = false;
    QSize frameSize; // outer size minus client size; zero while unknown
};

struct MessageDialogButtonPlace
{
    int index = 0;
    MessageDialog::DialogButton button = MessageDialog::Yes;
    QRect rect;
};

struct MessageDialogGeometry
{
    int horizontalMargin = 0;
    int verticalMargin = 0;
    int horizontalSpacing = 0; // icon to text
    int verticalSpacing = 0;   // text to buttons
    int buttonWidth = 0;       // every button of the dialog has this width
    int buttonHeight = 0;
    int buttonGap = 0;

    QSize blockSize; // icon and text together
    int rowWidth = 0;
    QSize clientSize;
    QPoint formPosition; // outer top-left, relative to the screen's top-left

    // Places in the client area. A right-to-left dialog gets the mirror image
    // of the left-to-right places: icon at the right edge, text to its left,
    // buttons in bit order from right to left.
    QRect iconRect; // null without an icon
    QRect textRect;
    QList<MessageDialogButtonPlace> buttons; // in bit order

    MessageDialog::DialogButtons defaultButton; // one button or none
    MessageDialog::DialogButtons cancelButton;  // one button or none
};

namespace MessageDialogLayout {

constexpr int IconSize = 32;

// n * numerator / denominator with a 64-bit product, rounded to the nearest
// integer, halves away from zero; -1 when the denominator is 0 or the result
// does not fit.
int mulDiv(int number, int numerator, int denominator);

// Outer top-left that centres a form of `outerSize` on a screen of `screenSize`.
QPoint formPosition(const QSize &screenSize, const QSize &outerSize);

// The button pressed by Enter: OK, else Yes, else Retry, when chosen.
MessageDialog::DialogButtons defaultButton(MessageDialog::DialogButtons chosen);
// The button pressed by Escape: Cancel, else No, else OK, when chosen.
MessageDialog::DialogButtons cancelButton(MessageDialog::DialogButtons chosen);

// `captionWidth(index)` gives the width of a button's caption without its
// access-key marker; it is asked only for buttons the cache has not measured.
MessageDialogGeometry compute(const MessageDialogLayoutInput &input, ButtonWidthCache &cache,
                              const std::function<int(int index)> &captionWidth);

} // namespace MessageDialogLayout
