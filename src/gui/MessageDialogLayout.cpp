/*
 * Turns character sizes, the measured text and the chosen buttons into the rectangles of a dialog.
 * compute first scales its fixed distances by the character size, then settles the common button
 * width, and from these derives the text block, the button row and the client size, before it
 * places anything. Later steps read the fields filled by earlier ones, so their order matters. The
 * width cache is the only state that outlives a call.
 */
#include "MessageDialogLayout.h"

#include <algorithm>
#include <limits>

ButtonWidthCache &ButtonWidthCache::shared()
{
    static ButtonWidthCache cache;
    return cache;
}

int ButtonWidthCache::entry(int index) const
{
    // at() throws for an index outside 0 to 10; a negative one becomes a huge unsigned number and
    // throws too.
    return m_entries.at(std::size_t(index));
}

int ButtonWidthCache::width(int index, const std::function<int(int index)> &captionWidth)
{
    // A reference, so the assignment below fills the cache. A caption 24 wide is stored as 32; the
    // added 8 keeps even an empty caption from looking unmeasured.
    int &entry = m_entries.at(std::size_t(index));
    if (entry == 0)
        entry = captionWidth(index) + 8;
    return entry;
}

namespace MessageDialogLayout {

namespace {

bool isChosen(MessageDialog::DialogButtons buttons, int index)
{
    return buttons.testFlag(MessageDialog::DialogButton(1 << index));
}

// The first of `rule` when chosen; a rule that ends on a button not chosen marks none.
MessageDialog::DialogButtons firstChosen(MessageDialog::DialogButtons chosen, std::initializer_list<MessageDialog::DialogButton> rule)
{
    // The rule must not be empty. For OK, Yes, Retry, the choice Yes and No gives Yes, while Abort
    // and Ignore gives none.
    const MessageDialog::DialogButton *last = rule.end() - 1;
    for (const MessageDialog::DialogButton *button = rule.begin(); button != last; ++button) {
        if (chosen.testFlag(*button))
            return *button;
    }
    return chosen.testFlag(*last) ? MessageDialog::DialogButtons(*last) : MessageDialog::DialogButtons();
}

} // namespace

int mulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const qint64 absProduct = product < 0 ? -product : product;
    const qint64 absDenominator = denominator < 0 ? -qint64(denominator) : qint64(denominator);
    // Adding half the denominator to the absolute values rounds both signs alike: 10 * 7 / 4 gives
    // (70 + 2) / 4 = 18, and -10 gives -18.
    const qint64 quotient = (absProduct + absDenominator / 2) / absDenominator;
    if (quotient > std::numeric_limits<int>::max())
        return -1;
    return negative ? -int(quotient) : int(quotient);
}

QPoint formPosition(const QSize &screenSize, const QSize &outerSize)
{
    // A form larger than the screen gets negative coordinates, so it sticks out equally on both
    // sides.
    return QPoint(screenSize.width() / 2 - outerSize.width() / 2,
                  screenSize.height() / 2 - outerSize.height() / 2);
}

MessageDialog::DialogButtons defaultButton(MessageDialog::DialogButtons chosen)
{
    return firstChosen(chosen, {MessageDialog::OK, MessageDialog::Yes, MessageDialog::Retry});
}

MessageDialog::DialogButtons cancelButton(MessageDialog::DialogButtons chosen)
{
    return firstChosen(chosen, {MessageDialog::Cancel, MessageDialog::No, MessageDialog::OK});
}

MessageDialogGeometry compute(const MessageDialogLayoutInput &input, ButtonWidthCache &cache,
                              const std::function<int(int index)> &captionWidth)
{
    MessageDialogGeometry g;
    const int cx = input.charWidth;
    const int cy = input.charHeight;
    // Widths scale by a quarter of the character width, heights by an eighth of its height.
    // Characters of 6 by 13 give margins 12 and 13, spacings 15 and 16, buttons of 75 by 23 and a
    // gap of 6.
    g.horizontalMargin = mulDiv(8, cx, 4);
    g.verticalMargin = mulDiv(8, cy, 8);
    g.horizontalSpacing = mulDiv(10, cx, 4);
    g.verticalSpacing = mulDiv(10, cy, 8);
    g.buttonWidth = mulDiv(50, cx, 4);
    g.buttonHeight = mulDiv(14, cy, 8);
    g.buttonGap = mulDiv(4, cx, 4);

    int count = 0;
    for (int index = 0; index < MessageDialogButtonCount; ++index) {
        if (!isChosen(input.buttons, index))
            continue;
        ++count;
        // The widest chosen caption sets the width of all buttons; the scaled width is the
        // minimum.
        g.buttonWidth = std::max(g.buttonWidth, cache.width(index, captionWidth));
    }

    g.blockSize = input.textSize;
    if (input.hasIcon) {
        // With those characters, a text of 200 by 13 beside an icon makes a block of 247 by 32.
        g.blockSize.rwidth() += IconSize + g.horizontalSpacing;
        g.blockSize.setHeight(std::max(g.blockSize.height(), IconSize));
    }
    // Without the test, no buttons would give a negative width of one gap. Two buttons of 75 take
    // 156.
    g.rowWidth = count == 0 ? 0 : count * g.buttonWidth + (count - 1) * g.buttonGap;
    // The example becomes 271 wide and 32 + 23 + 16 + 26 = 97 high. Room for the button row is
    // kept even when no button is chosen.
    g.clientSize = QSize(std::max(g.blockSize.width(), g.rowWidth) + 2 * g.horizontalMargin,
                         g.blockSize.height() + g.buttonHeight + g.verticalSpacing + 2 * g.verticalMargin);
    g.formPosition = formPosition(input.screenSize, g.clientSize + input.frameSize);

    // Placed left to right first; a right-to-left dialog then shows the
    // mirror image of every place, so the icon stands at the right edge with
    // the text to its left, and the buttons run from right to left.
    const auto visual = [&](const QRect &rect) {
        if (!input.rightToLeft || rect.isNull())
            return rect;
        // In a client area 271 wide, an icon at 12 moves to 271 - 12 - 32 = 227. The width is
        // subtracted because QRect::right() is one less than left plus width.
        return QRect(g.clientSize.width() - rect.left() - rect.width(), rect.top(), rect.width(), rect.height());
    };

    if (input.hasIcon)
        g.iconRect = visual(QRect(g.horizontalMargin, g.verticalMargin, IconSize, IconSize));

    // Only the margin remains without an icon; with one, the example gives 247 - 200 + 12 = 59.
    const int textLeft = g.blockSize.width() - input.textSize.width() + g.horizontalMargin;
    g.textRect = visual(QRect(QPoint(textLeft, g.verticalMargin), input.textSize));

    g.defaultButton = defaultButton(input.buttons);
    g.cancelButton = cancelButton(input.buttons);

    // Centres the row, here at (271 - 156) / 2 = 57. A row wider than the block starts at the
    // margin.
    int x = (g.clientSize.width() - g.rowWidth) / 2;
    const int y = g.blockSize.height() + g.verticalMargin + g.verticalSpacing;
    for (int index = 0; index < MessageDialogButtonCount; ++index) {
        if (!isChosen(input.buttons, index))
            continue;
        g.buttons.append({index, MessageDialog::DialogButton(1 << index), visual(QRect(x, y, g.buttonWidth, g.buttonHeight))});
        x += g.buttonWidth + g.buttonGap;
    }
    return g;
}

} // namespace MessageDialogLayout
