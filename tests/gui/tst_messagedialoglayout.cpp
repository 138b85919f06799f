/*
 * Checks the layout of a message dialog by calling MessageDialogLayout::compute with hand-made
 * metrics and comparing the returned rectangles with worked numbers. The tests start from one
 * example input, change what they are about, and pass a function that supplies caption widths, so
 * no font or window is needed. Tests with many cases take their rows from a matching _data slot.
 * Each test creates its own ButtonWidthCache, because compute stores button widths there and a
 * shared cache would carry widths from one case into the next.
 */
#include "MessageDialogLayout.h"

#include <QMap>
#include <QTest>

// The message dialog's placement rules, computed without a screen.
class TestMessageDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it
    // runs first and fills the table, then the slot with the matching name runs once per row.
    void scaledUnits_data();
    void scaledUnits();
    void mulDivRounding_data();
    void mulDivRounding();
    void oneLineTextWithIcon();
    void buttonRow_data();
    void buttonRow();
    void noIconPutsTextAtMargin();
    void tallTextRaisesBlock();
    void directions_data();
    void directions();
    void centredOnScreen_data();
    void centredOnScreen();
    void captionWidthMeasuredOnce();
};

using CaptionWidths = QMap<int, int>; // button index -> caption width

namespace {

// Gives the base case from which the literal numbers in the tests are derived, so changing a value
// here shifts nearly all of them. With 6 by 13 characters the margins are 12 and 13, the spacings
// 15 and 16, and a button is at least 75 by 23. Fields not set here, such as rightToLeft and
// frameSize, keep the defaults of the struct.
MessageDialogLayoutInput exampleInput(MessageDialog::DialogButtons buttons)
{
    MessageDialogLayoutInput input;
    input.charWidth = 6;
    input.charHeight = 13;
    // One line of text, exactly as high as a character. That is less than the icon's 32, so with
    // an icon the icon sets the block height.
    input.textSize = QSize(200, 13);
    input.screenSize = QSize(1024, 768);
    input.buttons = buttons;
    input.hasIcon = true;
    return input;
}

// Captions 40 pixels wide, except where a row names a wider one.
std::function<int(int)> captionWidths(const CaptionWidths &wider = {})
{
    // The map is captured by copy, so the returned function stays valid after the argument, often
    // a temporary, is gone. An index missing from the map yields 40, which stays under the minimum
    // width of 75 even with the 8 pixels of padding.
    return [wider](int index) { return wider.value(index, 40); };
}

// Keeps the order of g.buttons, so a comparison with an expected list checks the order of the
// buttons as well as which ones are present.
QList<int> buttonIndexes(const MessageDialogGeometry &g)
{
    QList<int> indexes;
    for (const MessageDialogButtonPlace &place : g.buttons)
        indexes.append(place.index);
    return indexes;
}

} // namespace

void TestMessageDialogLayout::scaledUnits_data()
{
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    // The first row fits these factors: 8 * 6 / 4 = 12 and 8 * 13 / 8 = 13 for the margins, 10 * 6
    // / 4 = 15 and 10 * 13 / 8 = 16.25 for the spacings, 50 * 6 / 4 = 75 for the width, 14 * 13 /
    // 8 = 22.75 for the height and 4 * 6 / 4 = 6 for the gap, each rounded to nearest.
    QTest::addColumn<QList<int>>("expected"); // margins h/v, spacings h/v, min width, height, gap

    QTest::newRow("cx 6, cy 13") << 6 << 13 << QList<int>{12, 13, 15, 16, 75, 23, 6};
    // 17.5 and 87.5 round up, 15 and 21 are exact.
    QTest::newRow("halves round up") << 7 << 12 << QList<int>{14, 12, 18, 15, 88, 21, 7};
    // Horizontally 10 * 9 / 4 = 22.5 and 50 * 9 / 4 = 112.5 round up to 23 and 113, while the
    // vertical values come out exact.
    QTest::newRow("large font") << 9 << 20 << QList<int>{18, 20, 23, 25, 113, 35, 9};
}

void TestMessageDialogLayout::scaledUnits()
{
    QFETCH(int, cx);
    QFETCH(int, cy);
    QFETCH(QList<int>, expected);

    // A single OK button with a 40 pixel caption needs 48 pixels, less than the minimum in every
    // row, so buttonWidth shows the scaled minimum itself.
    MessageDialogLayoutInput input = exampleInput(MessageDialog::OK);
    input.charWidth = cx;
    input.charHeight = cy;
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(input, cache, captionWidths());

    // The order of the values must match the "expected" column. Comparing whole lists lets one
    // check cover all seven, and a failure names the first index that differs.
    const QList<int> actual{g.horizontalMargin, g.verticalMargin, g.horizontalSpacing, g.verticalSpacing,
                            g.buttonWidth, g.buttonHeight, g.buttonGap};
    QCOMPARE(actual, expected);
}

void TestMessageDialogLayout::mulDivRounding_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");

    QTest::newRow("exact") << 8 << 6 << 4 << 12;
    // 130 / 8 = 16.25 goes down to 16; the next row, 182 / 8 = 22.75, goes up to 23.
    QTest::newRow("below half") << 10 << 13 << 8 << 16;
    QTest::newRow("above half") << 14 << 13 << 8 << 23;
    QTest::newRow("half up") << 10 << 5 << 4 << 13;
    // -50 / 4 = -12.5 becomes -13, not -12: a half moves away from zero on both sides. The next
    // row gets the same result with the sign in the denominator.
    QTest::newRow("half away from zero") << -10 << 5 << 4 << -13;
    QTest::newRow("negative denominator") << 10 << 5 << -4 << -13;
    // The product 10,000,000,000 does not fit in 32 bits although the result does, so the
    // multiplication has to be done in a wider type.
    QTest::newRow("64-bit product") << 100000 << 100000 << 100000 << 100000;
    // Division by zero is reported as -1, a value that an ordinary division can also give.
    QTest::newRow("zero denominator") << 1 << 1 << 0 << -1;
}

void TestMessageDialogLayout::mulDivRounding()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MessageDialogLayout::mulDiv(number, numerator, denominator), expected);
}

// One line of text beside the icon: the block is as high as the icon and the
// buttons sit below it; the row is centred.
void TestMessageDialogLayout::oneLineTextWithIcon()
{
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(exampleInput(MessageDialog::OK), cache, captionWidths());

    // The icon is 32 by 32 and starts at the two margins. The text follows after the icon and the
    // 15 pixel spacing, at x = 59, and shares the icon's top instead of being centred against it.
    QCOMPARE(g.iconRect, QRect(12, 13, 32, 32));
    QCOMPARE(g.blockSize, QSize(200 + 32 + 15, 32));
    QCOMPARE(g.textRect, QRect(12 + 32 + 15, 13, 200, 13));
    // The width is the block plus two margins, 271. The height is block, button, spacing and two
    // margins: 32 + 23 + 16 + 26 = 97.
    QCOMPARE(g.clientSize, QSize(247 + 2 * 12, 32 + 23 + 16 + 2 * 13));
    // A failed QCOMPARE returns from the test, so this check also keeps first() below from running
    // on an empty list.
    QCOMPARE(g.buttons.size(), 1);
    // (271 - 75) / 2 = 98, and the top is the block height plus margin plus spacing, 61.
    QCOMPARE(g.buttons.first().rect, QRect((271 - 75) / 2, 32 + 13 + 16, 75, 23));
    // The space below the buttons equals the vertical margin.
    QCOMPARE(g.clientSize.height() - g.buttons.first().rect.bottom() - 1, g.verticalMargin);
}

void TestMessageDialogLayout::buttonRow_data()
{
    QTest::addColumn<MessageDialog::DialogButtons>("buttons");
    QTest::addColumn<CaptionWidths>("widerCaptions");
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<MessageDialog::DialogButtons>("defaultButton");
    QTest::addColumn<MessageDialog::DialogButtons>("cancelButton");

    // Block 247 wide, margins 12: the client is 271 wide unless the row is wider.
    QTest::newRow("OK alone: default and cancel")
        << MessageDialog::DialogButtons(MessageDialog::OK) << CaptionWidths() << 75 << QList<int>{2} << QList<int>{98} << 271
        << MessageDialog::DialogButtons(MessageDialog::OK) << MessageDialog::DialogButtons(MessageDialog::OK);
    // The flags are given as No | Yes, yet the buttons come out in bit order. The row is 2 * 75 +
    // 6 = 156 wide, so it starts at (271 - 156) / 2 = 57 with the half dropped, and the second
    // button follows 81 further on.
    QTest::newRow("Yes and No")
        << MessageDialog::DialogButtons(MessageDialog::No | MessageDialog::Yes) << CaptionWidths() << 75 << QList<int>{0, 1} << QList<int>{57, 138} << 271
        << MessageDialog::DialogButtons(MessageDialog::Yes) << MessageDialog::DialogButtons(MessageDialog::No);
    // Three buttons make a row of 3 * 75 + 2 * 6 = 237, which starts at (271 - 237) / 2 = 17. With
    // none of OK, No or Cancel present, the cancel button stays empty.
    QTest::newRow("Abort, Retry, Ignore: no cancel button")
        << MessageDialog::DialogButtons(MessageDialog::Ignore | MessageDialog::Retry | MessageDialog::Abort) << CaptionWidths() << 75 << QList<int>{4, 5, 6}
        << QList<int>{17, 98, 179} << 271 << MessageDialog::DialogButtons(MessageDialog::Retry) << MessageDialog::DialogButtons();
    QTest::newRow("Yes, No, Cancel")
        << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::Cancel) << CaptionWidths() << 75 << QList<int>{0, 1, 3}
        << QList<int>{17, 98, 179} << 271 << MessageDialog::DialogButtons(MessageDialog::Yes) << MessageDialog::DialogButtons(MessageDialog::Cancel);
    // A lone OK serves as both default and cancel button, but a lone Cancel is not promoted to
    // default.
    QTest::newRow("Cancel alone: not default")
        << MessageDialog::DialogButtons(MessageDialog::Cancel) << CaptionWidths() << 75 << QList<int>{3} << QList<int>{98} << 271
        << MessageDialog::DialogButtons() << MessageDialog::DialogButtons(MessageDialog::Cancel);
    // An empty set of flags gives an empty row and neither role, while the button width still
    // holds the minimum of 75.
    QTest::newRow("no buttons")
        << MessageDialog::DialogButtons() << CaptionWidths() << 75 << QList<int>() << QList<int>() << 271
        << MessageDialog::DialogButtons() << MessageDialog::DialogButtons();
    // 90 + 8 is wider than 75: every button of the dialog takes it, and the
    // row, wider than the block, sets the client width.
    QTest::newRow("wide caption widens all")
        << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::YesToAll) << CaptionWidths{{9, 90}} << 98 << QList<int>{0, 1, 9}
        << QList<int>{12, 116, 220} << 3 * 98 + 2 * 6 + 2 * 12 << MessageDialog::DialogButtons(MessageDialog::Yes) << MessageDialog::DialogButtons(MessageDialog::No);
    // 66 + 8 = 74 is one less than the minimum, so the width stays 75.
    QTest::newRow("caption plus 8 just below minimum")
        << MessageDialog::DialogButtons(MessageDialog::OK | MessageDialog::Cancel) << CaptionWidths{{3, 66}} << 75 << QList<int>{2, 3}
        << QList<int>{57, 138} << 271 << MessageDialog::DialogButtons(MessageDialog::OK) << MessageDialog::DialogButtons(MessageDialog::Cancel);
    // Bits without a button are skipped and leave no hole in the row. OK still counts as the only
    // button, so it keeps the cancel role as well.
    QTest::newRow("bits 11 to 15 have no button")
        << MessageDialog::DialogButtons(MessageDialog::OK | MessageDialog::DialogButton(1 << 11) | MessageDialog::DialogButton(1 << 15)) << CaptionWidths() << 75
        << QList<int>{2} << QList<int>{98} << 271 << MessageDialog::DialogButtons(MessageDialog::OK) << MessageDialog::DialogButtons(MessageDialog::OK);
}

void TestMessageDialogLayout::buttonRow()
{
    QFETCH(MessageDialog::DialogButtons, buttons);
    // The CaptionWidths alias is needed here: the comma in QMap<int, int> would split the macro's
    // arguments. Name and type must match the column added in buttonRow_data.
    QFETCH(CaptionWidths, widerCaptions);
    QFETCH(int, buttonWidth);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, lefts);
    QFETCH(int, clientWidth);
    QFETCH(MessageDialog::DialogButtons, defaultButton);
    QFETCH(MessageDialog::DialogButtons, cancelButton);

    ButtonWidthCache cache;
    const MessageDialogGeometry g =
        MessageDialogLayout::compute(exampleInput(buttons), cache, captionWidths(widerCaptions));

    QCOMPARE(g.buttonWidth, buttonWidth);
    QCOMPARE(buttonIndexes(g), indexes);
    QCOMPARE(g.clientSize.width(), clientWidth);
    QCOMPARE(g.clientSize.height(), 97); // the button height counts even without buttons
    // Gaps stand only between buttons, so n buttons have n - 1 of them. Zero buttons need their
    // own case, since the formula would give -6.
    QCOMPARE(g.rowWidth, indexes.isEmpty() ? 0 : int(indexes.size()) * buttonWidth + int(indexes.size() - 1) * 6);
    QList<int> actualLefts;
    for (const MessageDialogButtonPlace &place : g.buttons) {
        actualLefts.append(place.rect.left());
        QCOMPARE(place.rect.top(), 61);
        QCOMPARE(place.rect.size(), QSize(buttonWidth, 23));
        // The index is the bit number of the flag, which ties the caption lookup, the cache
        // entries and the button order together.
        QCOMPARE(place.button, MessageDialog::DialogButton(1 << place.index));
    }
    QCOMPARE(actualLefts, lefts);
    QCOMPARE(int(g.defaultButton), int(defaultButton));
    QCOMPARE(int(g.cancelButton), int(cancelButton));
}

void TestMessageDialogLayout::noIconPutsTextAtMargin()
{
    MessageDialogLayoutInput input = exampleInput(MessageDialog::OK);
    input.hasIcon = false;
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(input, cache, captionWidths());

    QVERIFY(g.iconRect.isNull());
    // Without an icon neither its width nor the spacing is added to the block: 200 instead of 247.
    QCOMPARE(g.blockSize, QSize(200, 13)); // not raised to the icon's height
    QCOMPARE(g.textRect, QRect(12, 13, 200, 13));
    QCOMPARE(g.clientSize, QSize(224, 13 + 23 + 16 + 26));
    QCOMPARE(g.buttons.first().rect.topLeft(), QPoint((224 - 75) / 2, 13 + 13 + 16));
}

void TestMessageDialogLayout::tallTextRaisesBlock()
{
    MessageDialogLayoutInput input = exampleInput(MessageDialog::Yes | MessageDialog::No);
    // Five lines are 65 high, more than the icon's 32, so here the text sets the block height and
    // pushes the buttons down to 94. The block is 300 + 32 + 15 = 347 wide.
    input.textSize = QSize(300, 5 * 13);
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(input, cache, captionWidths());

    QCOMPARE(g.blockSize, QSize(347, 65));
    QCOMPARE(g.buttons.first().rect.top(), 65 + 13 + 16);
    QCOMPARE(g.clientSize, QSize(347 + 24, 65 + 23 + 16 + 26));
}

void TestMessageDialogLayout::directions_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<MessageDialog::DialogButtons>("buttons");
    QTest::addColumn<CaptionWidths>("widerCaptions");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QRect>("iconRect");
    QTest::addColumn<QRect>("textRect");
    QTest::addColumn<QList<int>>("lefts"); // the buttons' left edges in bit order

    // Block 247 wide (text 200, icon 32, spacing 15), margins 12 and 13.
    QTest::newRow("left to right, block wider than the row")
        << false << true << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << CaptionWidths() << 271 << QRect(12, 13, 32, 32)
        << QRect(59, 13, 200, 13) << QList<int>{57, 138};
    // Right to left mirrors each rectangle in the client: new left = client width - old left -
    // width. The buttons move from 57 and 138 to 271 - 57 - 75 = 139 and 271 - 138 - 75 = 58, so
    // the centring remainder changes sides too.
    QTest::newRow("right to left, block wider than the row")
        << true << true << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << CaptionWidths() << 271 << QRect(227, 13, 32, 32)
        << QRect(12, 13, 200, 13) << QList<int>{139, 58};
    // Row 3 * 98 + 2 * 6 = 306 is wider than the block: icon and text stay
    // together at the right edge, the free room is on the left.
    QTest::newRow("left to right, row wider than the block")
        << false << true << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::YesToAll) << CaptionWidths{{9, 90}} << 330
        << QRect(12, 13, 32, 32) << QRect(59, 13, 200, 13) << QList<int>{12, 116, 220};
    // The icon ends at the right margin, 330 - 12 - 32 = 286, and the text lies one spacing before
    // it, 286 - 15 - 200 = 71.
    QTest::newRow("right to left, row wider than the block")
        << true << true << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::YesToAll) << CaptionWidths{{9, 90}} << 330
        << QRect(286, 13, 32, 32) << QRect(71, 13, 200, 13) << QList<int>{220, 116, 12};
    // The button would start at (224 - 75) / 2 = 74 from left to right; mirrored it is at 224 - 74
    // - 75 = 75. The text fills the space between the margins, so mirroring leaves it in place.
    QTest::newRow("right to left without an icon")
        << true << false << MessageDialog::DialogButtons(MessageDialog::OK) << CaptionWidths() << 224 << QRect() << QRect(12, 13, 200, 13)
        << QList<int>{75};
    // With no icon, the text itself moves to the right margin: 330 - 12 - 200 = 118.
    QTest::newRow("right to left without an icon, row wider")
        << true << false << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::YesToAll) << CaptionWidths{{9, 90}} << 330 << QRect()
        << QRect(118, 13, 200, 13) << QList<int>{220, 116, 12};
}

void TestMessageDialogLayout::directions()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, hasIcon);
    QFETCH(MessageDialog::DialogButtons, buttons);
    QFETCH(CaptionWidths, widerCaptions);
    QFETCH(int, clientWidth);
    QFETCH(QRect, iconRect);
    QFETCH(QRect, textRect);
    QFETCH(QList<int>, lefts);

    MessageDialogLayoutInput input = exampleInput(buttons);
    input.rightToLeft = rightToLeft;
    input.hasIcon = hasIcon;
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(input, cache, captionWidths(widerCaptions));

    QCOMPARE(g.clientSize.width(), clientWidth);
    QCOMPARE(g.iconRect, iconRect);
    QCOMPARE(g.textRect, textRect);
    QList<int> actualLefts;
    for (const MessageDialogButtonPlace &place : g.buttons)
        actualLefts.append(place.rect.left());
    QCOMPARE(actualLefts, lefts);

    // Icon and text never overlap: the spacing stands between them, on the
    // side the reading direction puts the text.
    if (hasIcon) {
        QVERIFY(!g.iconRect.intersects(g.textRect));
        if (rightToLeft) {
            // QRect::right() is left + width - 1, hence the + 1 to get the first pixel after the
            // rectangle.
            QCOMPARE(g.textRect.right() + 1 + g.horizontalSpacing, g.iconRect.left());
            QCOMPARE(g.iconRect.right() + 1 + g.horizontalMargin, g.clientSize.width());
        } else {
            QCOMPARE(g.iconRect.right() + 1 + g.horizontalSpacing, g.textRect.left());
        }
    }
}

void TestMessageDialogLayout::centredOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("position");

    // Each half is truncated on its own: 512 - 135, not (1024 - 271) / 2.
    QTest::newRow("no frame") << QSize(1024, 768) << QSize(0, 0) << QPoint(512 - 135, 384 - 48);
    // The frame is added to the client before halving: (271 + 8) / 2 = 139 and (97 + 31) / 2 = 64.
    QTest::newRow("with frame") << QSize(1024, 768) << QSize(8, 31) << QPoint(512 - 139, 384 - 64);
    // Halving 801 and 601 drops the remainder, giving a centre of 400 and 300.
    QTest::newRow("odd screen") << QSize(801, 601) << QSize(0, 0) << QPoint(400 - 135, 300 - 48);
}

void TestMessageDialogLayout::centredOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    QFETCH(QPoint, position);

    MessageDialogLayoutInput input = exampleInput(MessageDialog::OK);
    input.screenSize = screen;
    input.frameSize = frame;
    ButtonWidthCache cache;
    const MessageDialogGeometry g = MessageDialogLayout::compute(input, cache, captionWidths());
    // Pins the size that the expected positions are built on, so a change in size is reported as
    // such and not as a wrong position.
    QCOMPARE(g.clientSize, QSize(271, 97));
    QCOMPARE(g.formPosition, position);
}

// A button keeps the width measured for its first dialog, even when a later
// dialog would measure its caption narrower.
void TestMessageDialogLayout::captionWidthMeasuredOnce()
{
    ButtonWidthCache cache;
    QList<int> measured;
    // Records each index it is asked for, so the test can see which captions were measured and
    // which came from the cache.
    const auto firstFont = [&measured](int index) {
        measured.append(index);
        return index == 2 ? 100 : 40;
    };
    const MessageDialogGeometry first = MessageDialogLayout::compute(exampleInput(MessageDialog::OK | MessageDialog::Cancel), cache, firstFont);
    QCOMPARE(first.buttonWidth, 108);
    // The extra parentheses keep the macro from splitting at the comma inside the braces.
    QCOMPARE(measured, (QList<int>{2, 3}));

    // The list is emptied but the cache is kept, so what follows shows just the second dialog's
    // measurements.
    measured.clear();
    const auto secondFont = [&measured](int index) {
        measured.append(index);
        return 10;
    };
    const MessageDialogGeometry second = MessageDialogLayout::compute(exampleInput(MessageDialog::Yes | MessageDialog::OK), cache, secondFont);
    QCOMPARE(measured, QList<int>{0}); // only the button not seen before
    // OK still has its cached 100 + 8 = 108, and the widest button sets the width for the whole
    // dialog.
    QCOMPARE(second.buttonWidth, 108);
    // The cache holds the caption plus 8 without the minimum applied: 10 + 8 = 18, not 75.
    QCOMPARE(cache.entry(0), 18);
    QCOMPARE(cache.entry(2), 108);
}

// Creates a main() without an application object, which is enough because the layout is plain
// arithmetic. The .moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestMessageDialogLayout)
#include "tst_messagedialoglayout.moc"
