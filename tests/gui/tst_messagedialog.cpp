/*
 * Tests a message dialog through two routes. Tests of keys, clicks and closing go through
 * runDialog, which opens the dialog modally and acts on it from inside the modal loop, then
 * compares the integer answer. Tests of layout, titles, text and fonts build the dialog with
 * buildDialog and read its geometry without showing it. Children are found by object name, such as
 * "Message", "Image" or "Yes", so those names are part of what is tested. The hook, help handler,
 * layout direction, display name and message font are application-wide, so each change has to be
 * undone before the next test.
 */
#include "DialogHook.h"
#include "MessageDialog.h"
#include "MessageDialogLayout.h"
#include "ModalGuard.h"
#include "YUMessageDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// The real dialog, shown offscreen and driven with keys and clicks.
class TestMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, except for these two: initTestCase() runs once
    // before them, and cleanup() runs after every test function and after every row of a
    // data-driven one.
    void initTestCase();
    void cleanup();

    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // per row. Renaming one of the pair without the other breaks the link.
    void hookAnswersWithoutShowing_data();
    void hookAnswersWithoutShowing();
    void keys_data();
    void keys();
    void closeFromTitleBarGivesCancel_data();
    void closeFromTitleBarGivesCancel();
    void clickGivesResult_data();
    void clickGivesResult();
    void buttonsInBitOrder();
    void readingDirection_data();
    void readingDirection();
    void helpKeepsDialogOpen();
    void kindTitleAndIcon_data();
    void kindTitleAndIcon();
    void customTitleWithoutApplicationTitle_data();
    void customTitleWithoutApplicationTitle();
    void lineBreaks_data();
    void lineBreaks();
    void ampersandMarksAccessKey();
    void longTextWrapsAtHalfScreen();
    void fixedSizeCentredOnScreen();
    void followsMessageFont();
};

namespace {

// Set as the display name in initTestCase() and expected as the title of Custom dialogs, so a test
// that changes the display name must put this value back.
const QString AppTitle = QStringLiteral("Probni program");

using DialogAction = std::function<void(MessageDialog &)>;

// Runs YUMessageDlg and calls `act` once the dialog is up and active. A dialog
// the action leaves open is ended with -1, so a fault fails the test instead
// of hanging it.
int runDialog(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons, const DialogAction &act,
              int helpContext = 0)
{
    // The guard has to exist before YUMessageDlg is called, because that call blocks until the
    // dialog ends. Capturing act by reference works since the guard dies with this function.
    ModalGuard guard(
        [&act](QDialog *shown) {
            // A failed QVERIFY returns only from this lambda, not from runDialog or the test. The
            // failure is still recorded.
            auto *dialog = qobject_cast<MessageDialog *>(shown);
            QVERIFY(dialog);
            // If the window never becomes active, act is skipped and the dialog is still open. The
            // answer is then -1, which matches none of the expected results, as these run from 1
            // to 10.
            if (QTest::qWaitForWindowActive(dialog))
                act(*dialog);
        },
        -1, 10000);
    // Returns only after the dialog has ended, so variables that act fills by reference are ready
    // when runDialog returns.
    return YUMessageDlg(text, kind, buttons, helpContext);
}

// The caller owns the dialog. Labels, buttons and the layoutGeometry() reference taken from it are
// valid only while the returned pointer lives. As the dialog is not shown here, widgets must
// already be placed when YUCreateMessageDialog returns.
std::unique_ptr<MessageDialog> buildDialog(const QString &text, MessageDialog::DialogKind kind, MessageDialog::DialogButtons buttons)
{
    return std::unique_ptr<MessageDialog>(YUCreateMessageDialog(text, kind, buttons));
}

// Sorts by x on screen and not by reading order, so in a right-to-left dialog the first reading
// button comes last and the caller has to reverse the list.
QList<QPushButton *> buttonsLeftToRight(const QWidget &dialog)
{
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    std::sort(buttons.begin(), buttons.end(),
              [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    return buttons;
}

// All eleven buttons together give the widest row, which the layout tests need to make the row
// wider than the icon and text.
const MessageDialog::DialogButtons AllButtons =
    MessageDialog::Yes | MessageDialog::No | MessageDialog::OK | MessageDialog::Cancel | MessageDialog::Abort | MessageDialog::Retry | MessageDialog::Ignore | MessageDialog::All | MessageDialog::NoToAll | MessageDialog::YesToAll | MessageDialog::Help;

} // namespace

void TestMessageDialog::initTestCase()
{
    QApplication::setApplicationDisplayName(AppTitle);
}

// Runs even when a check has failed and left the test early, so tests can change this state
// without restoring it themselves. The display name and the message font are not reset here.
void TestMessageDialog::cleanup()
{
    DialogHook::uninstall();
    DialogHook::clearShown();
    MessageDialog::setHelpHandler(nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestMessageDialog::hookAnswersWithoutShowing_data()
{
    QTest::addColumn<MessageDialog::DialogKind>("kind");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("title");

    QTest::newRow("Warning") << MessageDialog::DialogKind::Warning << "Warning" << "Upozorenje";
    QTest::newRow("Error") << MessageDialog::DialogKind::Error << "Error" << "Greška";
    QTest::newRow("Information") << MessageDialog::DialogKind::Information << "Information" << "Obaveštenje";
    QTest::newRow("Confirmation") << MessageDialog::DialogKind::Confirmation << "Confirmation" << "Pitanje";
    QTest::newRow("Custom") << MessageDialog::DialogKind::Custom << "Custom" << AppTitle;
}

void TestMessageDialog::hookAnswersWithoutShowing()
{
    QFETCH(MessageDialog::DialogKind, kind);
    QFETCH(QString, kindName);
    QFETCH(QString, title);

    // The hook's return value becomes the answer of YUMessageDlg. ResultNo shows that the answer
    // comes from the hook, since Enter on the same Yes/No pair would give Yes.
    DialogHook::install([](const ShownDialog &) { return int(MessageDialog::ResultNo); });
    // The hook must record the caller's text unchanged, with its carriage return. Only the label
    // of a real dialog gets the line feed form, which lineBreaks() checks.
    const QString text = QStringLiteral("Prvi red\rDrugi red");
    QCOMPARE(YUMessageDlg(text, kind, MessageDialog::Yes | MessageDialog::No, 0), int(MessageDialog::ResultNo));
    QVERIFY(!QApplication::activeModalWidget());

    const QList<ShownDialog> shown = DialogHook::shown();
    // Exactly one entry is expected, which relies on cleanup() having emptied the list after the
    // previous row.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, kindName);
    QCOMPARE(shown.first().title, title);
    QCOMPARE(shown.first().text, text);
    QCOMPARE(shown.first().buttons, int(MessageDialog::Yes | MessageDialog::No));
}

void TestMessageDialog::keys_data()
{
    QTest::addColumn<MessageDialog::DialogButtons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<int>("result"); // after closing from the title bar when it stays open

    const int none = Qt::NoModifier;
    // Results are written as plain numbers, so a change in the values of the enum fails here and
    // does not pass unnoticed. The same numbers appear by button name in clickGivesResult_data().
    QTest::newRow("OK: Enter") << MessageDialog::DialogButtons(MessageDialog::OK) << int(Qt::Key_Return) << none << false << 1;
    QTest::newRow("OK: keypad Enter") << MessageDialog::DialogButtons(MessageDialog::OK) << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                      << false << 1;
    QTest::newRow("OK: Escape") << MessageDialog::DialogButtons(MessageDialog::OK) << int(Qt::Key_Escape) << none << false << 1;
    QTest::newRow("Yes/No: Enter") << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << int(Qt::Key_Return) << none << false << 6;
    // Escape picks No here and Cancel when there is one, unlike the title bar, which gives Cancel
    // (2) for the same Yes/No dialog.
    QTest::newRow("Yes/No: Escape") << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << int(Qt::Key_Escape) << none << false << 7;
    QTest::newRow("Yes/No/Cancel: Escape") << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No | MessageDialog::Cancel) << int(Qt::Key_Escape) << none
                                           << false << 2;
    QTest::newRow("OK/Cancel: Enter") << MessageDialog::DialogButtons(MessageDialog::OK | MessageDialog::Cancel) << int(Qt::Key_Return) << none << false << 1;
    QTest::newRow("Abort/Retry/Ignore: Enter") << MessageDialog::DialogButtons(MessageDialog::Abort | MessageDialog::Retry | MessageDialog::Ignore) << int(Qt::Key_Return)
                                               << none << false << 4;
    // With neither Cancel, No nor OK in the row, Escape has no button to press. The 2 in this row
    // comes from the close() that the test makes afterwards.
    QTest::newRow("Abort/Retry/Ignore: Escape does nothing")
        << MessageDialog::DialogButtons(MessageDialog::Abort | MessageDialog::Retry | MessageDialog::Ignore) << int(Qt::Key_Escape) << none << true << 2;
    QTest::newRow("no buttons: Escape does nothing") << MessageDialog::DialogButtons() << int(Qt::Key_Escape) << none << true << 2;
    QTest::newRow("no buttons: Enter does nothing") << MessageDialog::DialogButtons() << int(Qt::Key_Return) << none << true << 2;
    // The letter comes from the caption "&Ne", so changing the caption changes the key this row
    // must send.
    QTest::newRow("Alt+N presses No") << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << int(Qt::Key_N) << int(Qt::AltModifier)
                                      << false << 7;
    // "&Ne" and "Uvek N&e" stand in the same dialog, so they use different letters: N would press
    // No (7), E presses NoToAll (9).
    QTest::newRow("Alt+E presses Uvek Ne") << MessageDialog::DialogButtons(MessageDialog::No | MessageDialog::NoToAll | MessageDialog::YesToAll) << int(Qt::Key_E)
                                           << int(Qt::AltModifier) << false << 9;
}

void TestMessageDialog::keys()
{
    QFETCH(MessageDialog::DialogButtons, buttons);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, staysOpen);
    QFETCH(int, result);

    bool openAfterKey = false;
    const int answer = runDialog(QStringLiteral("Da li želite da nastavite?"), MessageDialog::DialogKind::Confirmation, buttons,
                                 [&](MessageDialog &dialog) {
                                     // The key goes to the window and not to a chosen button, so
                                     // the dialog's own focus, default button and access keys
                                     // decide what it does.
                                     QTest::keyClick(dialog.windowHandle(), Qt::Key(key),
                                                     Qt::KeyboardModifiers(modifiers));
                                     // An access key clicks its button after a short flash.
                                     openAfterKey = !QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 500);
                                     // A dialog still open after the wait is closed here, which
                                     // gives Cancel and not the guard's -1. For example, Escape on
                                     // Abort/Retry/Ignore leaves openAfterKey true and the answer
                                     // 2.
                                     if (openAfterKey)
                                         dialog.close();
                                 });
    // Both checks are needed: if Escape on Yes/No/Cancel did nothing, the close() above would
    // still give the expected 2, and only openAfterKey would show the difference.
    QCOMPARE(openAfterKey, staysOpen);
    QCOMPARE(answer, result);
}

void TestMessageDialog::closeFromTitleBarGivesCancel_data()
{
    QTest::addColumn<MessageDialog::DialogButtons>("buttons");
    QTest::newRow("OK") << MessageDialog::DialogButtons(MessageDialog::OK);
    QTest::newRow("Yes/No") << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No);
    QTest::newRow("Abort/Retry/Ignore") << MessageDialog::DialogButtons(MessageDialog::Abort | MessageDialog::Retry | MessageDialog::Ignore);
    QTest::newRow("no buttons") << MessageDialog::DialogButtons();
}

// Closing must give Cancel even when the dialog has no Cancel button, so callers have to handle
// ResultCancel for every set of buttons.
void TestMessageDialog::closeFromTitleBarGivesCancel()
{
    QFETCH(MessageDialog::DialogButtons, buttons);
    // Closes the native window and not the widget, which follows the path of a close request from
    // the window system.
    const int answer = runDialog(QStringLiteral("Poruka"), MessageDialog::DialogKind::Warning, buttons,
                                 [](MessageDialog &dialog) { dialog.windowHandle()->close(); });
    QCOMPARE(answer, int(MessageDialog::ResultCancel));
}

// Help has no row because it does not end the dialog; helpKeepsDialogOpen() covers it.
void TestMessageDialog::clickGivesResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << "Yes" << 6;
    QTest::newRow("No") << "No" << 7;
    QTest::newRow("OK") << "OK" << 1;
    QTest::newRow("Cancel") << "Cancel" << 2;
    QTest::newRow("Abort") << "Abort" << 3;
    QTest::newRow("Retry") << "Retry" << 4;
    QTest::newRow("Ignore") << "Ignore" << 5;
    QTest::newRow("All") << "All" << 8;
    QTest::newRow("NoToAll") << "NoToAll" << 9;
    QTest::newRow("YesToAll") << "YesToAll" << 10;
}

void TestMessageDialog::clickGivesResult()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    const int answer = runDialog(QStringLiteral("Izaberite"), MessageDialog::DialogKind::Confirmation, AllButtons,
                                 [&button](MessageDialog &dialog) {
                                     // Looks up the object name, which is not translated, so the
                                     // caption can change without touching this test.
                                     auto *pushButton = dialog.findChild<QPushButton *>(button);
                                     QVERIFY(pushButton);
                                     QTest::mouseClick(pushButton, Qt::LeftButton);
                                 });
    QCOMPARE(answer, result);
}

void TestMessageDialog::buttonsInBitOrder()
{
    // The flags are given out of order on purpose of the check: Help is named first but must stand
    // last, since position follows the bit and not the order in the expression.
    const auto dialog = buildDialog(QStringLiteral("Izaberite"), MessageDialog::DialogKind::Confirmation, MessageDialog::Help | MessageDialog::No | MessageDialog::Yes | MessageDialog::All);
    const QList<QPushButton *> row = buttonsLeftToRight(*dialog);
    QStringList names;
    QStringList captions;
    for (const QPushButton *button : row) {
        names.append(button->objectName());
        captions.append(button->text());
        // Every button has the size of the first one, although the captions differ in length.
        QCOMPARE(button->size(), row.first()->size());
        QCOMPARE(button->y(), row.first()->y());
    }
    QCOMPARE(names, (QStringList{"Yes", "No", "All", "Help"}));
    QCOMPARE(captions, (QStringList{"&Da", "&Ne", "Uve&k", "&Pomoć"}));

    const auto full = buildDialog(QStringLiteral("Izaberite"), MessageDialog::DialogKind::Confirmation, AllButtons);
    QStringList allCaptions;
    for (const QPushButton *button : buttonsLeftToRight(*full))
        allCaptions.append(button->text());
    // The full row fixes the order and the access letter of each caption. The ampersand stands
    // before the letter that works with Alt.
    QCOMPARE(allCaptions, (QStringList{"&Da", "&Ne", "&U redu", "&Odustani", "Pre&kini", "Pono&vi", "&Ignoriši",
                                       "Uve&k", "Uvek N&e", "Uvek D&a", "&Pomoć"}));
    // Below the icon and the text, inside the client area.
    const QWidget *message = full->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message);
    const QPushButton *first = buttonsLeftToRight(*full).first();
    // QRect::bottom() is the last row inside the rectangle, y + height - 1. A label at y 10 with
    // height 20 has bottom 29, so a button at y 30 passes and one at 29 overlaps.
    QVERIFY(first->y() > message->geometry().bottom());
    QVERIFY(buttonsLeftToRight(*full).last()->geometry().right() < full->width());
}

void TestMessageDialog::readingDirection_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<MessageDialog::DialogButtons>("buttons");
    QTest::addColumn<QString>("text");

    const QString shortText = QStringLiteral("Poruka");
    const QString twoLines = QStringLiteral("Detektovao sam da vam je baza kursne liste prazna.\r"
                                            "Da li želite da je ažurirate sada?");
    QTest::newRow("left to right") << Qt::LeftToRight << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << twoLines;
    QTest::newRow("right to left") << Qt::RightToLeft << MessageDialog::DialogButtons(MessageDialog::Yes | MessageDialog::No) << twoLines;
    // The row is wider than icon and text: they keep to the right edge together.
    QTest::newRow("left to right, wide row") << Qt::LeftToRight << AllButtons << shortText;
    QTest::newRow("right to left, wide row") << Qt::RightToLeft << AllButtons << shortText;
}

// As "kurs -reverse" starts it: the whole dialog mirrored, the message beside
// the icon and never over it.
void TestMessageDialog::readingDirection()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(MessageDialog::DialogButtons, buttons);
    QFETCH(QString, text);

    // Must be set before the dialog is built, because the positions are worked out then. cleanup()
    // sets it back to left to right.
    QApplication::setLayoutDirection(direction);
    const auto dialog = buildDialog(text, MessageDialog::DialogKind::Information, buttons);
    QCOMPARE(dialog->layoutDirection(), direction);
    const MessageDialogGeometry &g = dialog->layoutGeometry();
    const QLabel *image = dialog->findChild<QLabel *>(QStringLiteral("Image"));
    const QLabel *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(image);
    QVERIFY(message);

    QVERIFY2(!image->geometry().intersects(message->geometry()), "the message is drawn over the icon");
    QCOMPARE(image->size(), QSize(32, 32));
    QCOMPARE(image->y(), g.verticalMargin);
    QCOMPARE(message->y(), g.verticalMargin);
    QVERIFY(message->x() >= g.horizontalMargin);
    // right() is the last column inside the label, so "less than" lets the label touch the margin
    // but not enter it.
    QVERIFY(message->geometry().right() < dialog->width() - g.horizontalMargin);
    if (direction == Qt::RightToLeft) {
        // right() + 1 is the outer edge. In a dialog 300 wide with margin 12, a 32 pixel icon
        // starts at 256, right() is 287, and 288 equals 300 - 12.
        QCOMPARE(image->geometry().right() + 1, dialog->width() - g.horizontalMargin);
        QCOMPARE(message->geometry().right() + 1 + g.horizontalSpacing, image->x());
    } else {
        QCOMPARE(image->x(), g.horizontalMargin);
        // The message starts after margin, icon and gap: with margin 12 and spacing 15 that is 12
        // + 32 + 15 = 59.
        QCOMPARE(message->x(), g.horizontalMargin + 32 + g.horizontalSpacing);
    }

    // The buttons run in bit order with the reading direction, on one line
    // below icon and text, inside the client area.
    QList<QPushButton *> row = buttonsLeftToRight(*dialog);
    // Turns the right-to-left row back into reading order, so one expected list serves both
    // directions.
    if (direction == Qt::RightToLeft)
        std::reverse(row.begin(), row.end());
    QStringList names;
    for (const QPushButton *button : std::as_const(row)) {
        names.append(button->objectName());
        // The row lies below the top margin, the block of icon and text, and one gap. With margin
        // 12, block height 32 and spacing 16 each button has y 60.
        QCOMPARE(button->y(), g.blockSize.height() + g.verticalMargin + g.verticalSpacing);
        QVERIFY(button->x() >= 0);
        QVERIFY(button->geometry().right() < dialog->width());
    }
    QStringList expected;
    // Builds the expected names from the flags themselves, lowest bit first, so the same check
    // serves the two-button row and the full one.
    for (int index = 0; index < MessageDialogButtonCount; ++index) {
        if (buttons.testFlag(MessageDialog::DialogButton(1 << index)))
            expected.append(MessageDialog::buttonName(index));
    }
    QCOMPARE(names, expected);
}

void TestMessageDialog::helpKeepsDialogOpen()
{
    QList<int> helpRequests;
    // The handler refers to a local list, so it must not be called after this test returns.
    // cleanup() then removes it.
    MessageDialog::setHelpHandler([&helpRequests](int context) { helpRequests.append(context); });

    bool openAfterHelp = false;
    const int answer = runDialog(
        QStringLiteral("Treba li vam pomoć?"), MessageDialog::DialogKind::Information, MessageDialog::OK | MessageDialog::Help,
        [&openAfterHelp](MessageDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Help")), Qt::LeftButton);
            // Read between the two clicks: this is the only moment that shows whether Help left
            // the dialog open, as the OK click ends it.
            openAfterHelp = dialog.isVisible();
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
        },
        17);
    QVERIFY(openAfterHelp);
    // One entry shows that the handler ran once, and 17 shows that the help context given to
    // runDialog reached it unchanged.
    QCOMPARE(helpRequests, QList<int>{17});
    QCOMPARE(answer, int(MessageDialog::ResultOK));
}

void TestMessageDialog::kindTitleAndIcon_data()
{
    // The icon column is an int and not a StandardPixmap, so that -1 can stand for a kind without
    // an icon.
    QTest::addColumn<MessageDialog::DialogKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon"); // -1: none

    QTest::newRow("Warning") << MessageDialog::DialogKind::Warning << "Upozorenje" << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("Error") << MessageDialog::DialogKind::Error << "Greška" << int(QStyle::SP_MessageBoxCritical);
    QTest::newRow("Information") << MessageDialog::DialogKind::Information << "Obaveštenje"
                                 << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("Confirmation") << MessageDialog::DialogKind::Confirmation << "Pitanje" << int(QStyle::SP_MessageBoxQuestion);
    QTest::newRow("Custom") << MessageDialog::DialogKind::Custom << AppTitle << -1;
}

void TestMessageDialog::kindTitleAndIcon()
{
    QFETCH(MessageDialog::DialogKind, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);

    const auto dialog = buildDialog(QStringLiteral("Poruka"), kind, MessageDialog::OK);
    QCOMPARE(dialog->windowTitle(), title);

    const int margin = dialog->layoutGeometry().horizontalMargin;
    const QLabel *image = dialog->findChild<QLabel *>(QStringLiteral("Image"));
    const QLabel *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message);
    // Without an icon there must be no "Image" label at all, and the message moves to the left
    // margin where the icon would be. The checks below need the label, hence the early return.
    if (icon < 0) {
        QVERIFY(!image);
        QCOMPARE(message->x(), margin);
        return;
    }
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(margin, dialog->layoutGeometry().verticalMargin, 32, 32));
    // Asks the dialog's own style for the icon at the same size, so the pixels match under
    // whatever style the tests run with.
    const QImage expected =
        dialog->style()->standardIcon(QStyle::StandardPixmap(icon), nullptr, dialog.get()).pixmap(32, 32).toImage();
    QCOMPARE(image->pixmap().toImage(), expected);
    QCOMPARE(message->x(), margin + 32 + dialog->layoutGeometry().horizontalSpacing);
}

void TestMessageDialog::customTitleWithoutApplicationTitle_data()
{
    QTest::addColumn<QString>("displayName");
    QTest::newRow("empty") << QString();
    // Qt falls back to the application name when no display name has been set, so a display name
    // equal to it counts as no title.
    QTest::newRow("executable's name") << QCoreApplication::applicationName();
}

void TestMessageDialog::customTitleWithoutApplicationTitle()
{
    QFETCH(QString, displayName);
    QApplication::setApplicationDisplayName(displayName);
    const auto dialog = buildDialog(QStringLiteral("Poruka"), MessageDialog::DialogKind::Custom, MessageDialog::OK);
    // Restored before the check, because a failing QCOMPARE returns at once and later tests expect
    // AppTitle. The title is read when the dialog is built, so the change does not affect it.
    QApplication::setApplicationDisplayName(AppTitle);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Karvelin Tevrik - Kurs deviza"));
}

// All three forms must end as a single line feed. CR LF is the case to watch: replacing each
// character by itself would give an empty line between the two.
void TestMessageDialog::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("carriage return") << QStringLiteral("Detektovao sam da je baza prazna.\rDa li želite?");
    QTest::newRow("CR LF") << QStringLiteral("Detektovao sam da je baza prazna.\r\nDa li želite?");
    QTest::newRow("line feed") << QStringLiteral("Detektovao sam da je baza prazna.\nDa li želite?");
}

void TestMessageDialog::lineBreaks()
{
    QFETCH(QString, text);
    const auto dialog = buildDialog(text, MessageDialog::DialogKind::Information, MessageDialog::Yes | MessageDialog::No);
    const QLabel *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message);
    QVERIFY(message->wordWrap());
    QCOMPARE(message->text(), QStringLiteral("Detektovao sam da je baza prazna.\nDa li želite?"));

    const QFontMetrics metrics(dialog->font());
    const QString firstLine = QStringLiteral("Detektovao sam da je baza prazna.");
    // The label must be exactly as high as the wrapped text, with no spare space; the next check
    // makes sure that this height covers two lines.
    QCOMPARE(message->height(), metrics.boundingRect(QRect(0, 0, 400, 0), Qt::TextWordWrap, message->text()).height());
    QVERIFY(message->height() >= 2 * metrics.height());
    // The first line is the longer one, so it sets the width. The label shrinks to it and does not
    // take the full width allowed for wrapping.
    QCOMPARE(message->width(), metrics.size(Qt::TextSingleLine, firstLine).width());
}

// "&" in the text is not drawn: the label is as wide as the text without it.
void TestMessageDialog::ampersandMarksAccessKey()
{
    const auto dialog = buildDialog(QStringLiteral("Pita&nje"), MessageDialog::DialogKind::Custom, MessageDialog::OK);
    const QLabel *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message);
    const QFontMetrics metrics(dialog->font());
    QCOMPARE(message->width(), metrics.size(Qt::TextSingleLine, QStringLiteral("Pitanje")).width());
    // Without this check the test would prove little in a font where the ampersand took no width:
    // here the metrics count "&" as a character, so the two widths must differ.
    QVERIFY(message->width() < metrics.size(Qt::TextSingleLine, QStringLiteral("Pita&nje")).width());
}

// Half the screen width limits wrapped text, but it gives way for a word that cannot be split.
void TestMessageDialog::longTextWrapsAtHalfScreen()
{
    const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QFontMetrics metrics(MessageDialog::messageFont());

    const QString longText = QStringLiteral("Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije. ").repeated(6);
    const auto wrapped = buildDialog(longText, MessageDialog::DialogKind::Warning, MessageDialog::OK);
    const QLabel *message = wrapped->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(message->width() <= halfScreen);
    // The lower limit catches a label that wraps far too early, which the upper limit alone would
    // accept.
    QVERIFY(message->width() > halfScreen / 2);
    QVERIFY(message->height() >= 3 * metrics.height());

    // A single word wider than half the screen is not broken.
    const QString word = QStringLiteral("x").repeated(halfScreen / std::max(1, metrics.horizontalAdvance(u'x')) + 20);
    // The word is made to exceed the limit: with half a screen of 400 and an "x" 7 wide it has 57
    // + 20 = 77 letters, about 539 pixels. The max() in its length prevents a division by zero.
    const auto wide = buildDialog(word, MessageDialog::DialogKind::Warning, MessageDialog::OK);
    const QLabel *wideMessage = wide->findChild<QLabel *>(QStringLiteral("Message"));
    QVERIFY(wideMessage->width() > halfScreen);
    QCOMPARE(wideMessage->height(), metrics.height());
}

void TestMessageDialog::fixedSizeCentredOnScreen()
{
    // Filled while the dialog is up, because the frame and the position on screen have to be read
    // from a shown window, and the checks run after it has ended.
    QPoint position;
    QSize outer;
    QSize minimum;
    QSize maximum;
    Qt::WindowFlags flags;
    // The action does not close the dialog, so the guard ends it. The answer is of no interest
    // here and is ignored.
    runDialog(QStringLiteral("Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije."), MessageDialog::DialogKind::Warning,
              MessageDialog::OK, [&](MessageDialog &dialog) {
                  position = dialog.frameGeometry().topLeft();
                  outer = dialog.frameGeometry().size();
                  minimum = dialog.minimumSize();
                  maximum = dialog.maximumSize();
                  flags = dialog.windowFlags();
              });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Each half is rounded down on its own. For a screen 800 wide and a frame 301 wide this gives
    // 400 - 150 = 250, while (800 - 301) / 2 would give 249. The frame is centred, not the client
    // area.
    QCOMPARE(position, screen.topLeft() + QPoint(screen.width() / 2 - outer.width() / 2,
                                                  screen.height() / 2 - outer.height() / 2));
    // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
    QCOMPARE(minimum, maximum);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// The sizes follow the message font: a larger font gives larger margins and buttons.
void TestMessageDialog::followsMessageFont()
{
    const QFont previous = QApplication::font("QMessageBox");
    QFont large = previous;
    large.setPixelSize(30);
    // The large font is needed only while the dialog is built. It is put back before the first
    // check, since a failing check would otherwise leave it set for later tests.
    QApplication::setFont(large, "QMessageBox");
    const auto dialog = buildDialog(QStringLiteral("Poruka"), MessageDialog::DialogKind::Information, MessageDialog::Cancel);
    QApplication::setFont(previous, "QMessageBox");

    QCOMPARE(dialog->font().pixelSize(), 30);
    const QSize charSize = DialogCharSize(QFontMetrics(large));
    QVERIFY(charSize.height() >= 30);
    const MessageDialogGeometry &g = dialog->layoutGeometry();
    const QLabel *message = dialog->findChild<QLabel *>(QStringLiteral("Message"));
    // Vertical sizes are in eighths of the character height, horizontal ones in quarters of the
    // character width. With a character 16 by 36, the top margin is 8 * 36 / 8 = 36, the button
    // height 14 * 36 / 8 = 63 and the side margin 8 * 16 / 4 = 32.
    QCOMPARE(message->y(), MessageDialogLayout::mulDiv(8, charSize.height(), 8));
    const QPushButton *cancel = dialog->findChild<QPushButton *>(QStringLiteral("Cancel"));
    QVERIFY(cancel);
    QCOMPARE(cancel->height(), MessageDialogLayout::mulDiv(14, charSize.height(), 8));
    // Only a lower limit, 50 * 16 / 4 = 200 for a character 16 wide, so a wider button also
    // passes.
    QVERIFY(cancel->width() >= MessageDialogLayout::mulDiv(50, charSize.width(), 4));
    QCOMPARE(g.horizontalMargin, MessageDialogLayout::mulDiv(8, charSize.width(), 4));
    QCOMPARE(dialog->size(), g.clientSize);
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
