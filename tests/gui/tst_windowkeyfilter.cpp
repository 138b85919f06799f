/*
 * Checks which keys a WindowKeyFilter takes from the window it is given, and which of its
 * callbacks each key runs. Every test shows a small window with two text boxes, puts a filter on
 * it with callbacks that move the focus or record the call, and then sends a key to a text box.
 * The callbacks capture local variables by reference, so the filter is declared after them and
 * goes first.
 */
#include "WindowKeyFilter.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

// Enter moves the focus on as Tab does, and shows the focus ring as Tab
// would; Escape runs the window's own rule; other windows are left alone.
class TestWindowKeyFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterMovesFocusAndShowsTheRing();
    void escapeRunsTheWindowsRule();
    void otherWindowsKeepTheirKeys();
    void pageKeysTurnThePage_data();
    void pageKeysTurnThePage();
};

namespace {

struct Window
{
    // Declared before the text boxes because it is their parent: it must exist when they are made,
    // and it deletes them.
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    QLineEdit *second = new QLineEdit(&window);

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        // Focus given for a mouse reason leaves WA_KeyboardFocusChange unset, which the ring test
        // needs as its starting point.
        first->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

void TestWindowKeyFilter::enterMovesFocusAndShowsTheRing()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(!w.window.testAttribute(Qt::WA_KeyboardFocusChange));
    // OtherFocusReason does not set the attribute by itself, so finding it set afterwards shows
    // that the filter did it.
    WindowKeyFilter keys(&w.window, [&] { w.second->setFocus(Qt::OtherFocusReason); }, [] {});
    QTest::keyClick(w.first, Qt::Key_Return);
    QTRY_VERIFY(w.second->hasFocus());
    QVERIFY(w.window.testAttribute(Qt::WA_KeyboardFocusChange));
}

void TestWindowKeyFilter::escapeRunsTheWindowsRule()
{
    Window w;
    int escapes = 0;
    WindowKeyFilter keys(&w.window, [] {}, [&] { ++escapes; });
    QTest::keyClick(w.first, Qt::Key_Escape);
    QCOMPARE(escapes, 1);
}

void TestWindowKeyFilter::otherWindowsKeepTheirKeys()
{
    Window ours;
    Window other;
    int enters = 0;
    WindowKeyFilter keys(&ours.window, [&] { ++enters; }, [] {});
    QTest::keyClick(other.first, Qt::Key_Return);
    QCOMPARE(enters, 0);
}

void TestWindowKeyFilter::pageKeysTurnThePage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // 1 is a page forward, -1 a page back, and 0 means the page callback must not run at all.
    QTest::addColumn<int>("step");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift, so both forms have a row.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << ctrlShift << -1;
    QTest::newRow("Ctrl+Shift+Tab as Tab with Shift") << int(Qt::Key_Tab) << ctrlShift << -1;
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << -1;
    QTest::newRow("Tab alone moves the focus") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 0;
    QTest::newRow("PgDn alone scrolls") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Alt+Tab is the desktop's") << int(Qt::Key_Tab) << int(ctrl | Qt::AltModifier) << 0;
    QTest::newRow("Ctrl+Shift+PgDn selects") << int(Qt::Key_PageDown) << ctrlShift << 0;
}

// From a text box, which would take Ctrl+PgDn itself.
void TestWindowKeyFilter::pageKeysTurnThePage()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    Window w;
    QList<int> steps;
    WindowKeyFilter keys(&w.window, [] {}, [] {}, [&](int turned) { steps << turned; });
    w.first->setText(QStringLiteral("tekst"));
    QTest::keyClick(w.first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Comparing the whole list also catches a page turned twice: a step of 1 expects {1}, and a
    // step of 0 expects an empty list rather than {0}.
    QCOMPARE(steps, step ? QList<int>{step} : QList<int>{});
    QCOMPARE(w.first->text(), QStringLiteral("tekst"));
}

QTEST_MAIN(TestWindowKeyFilter)
#include "tst_windowkeyfilter.moc"
