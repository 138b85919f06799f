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
};

namespace {

struct Window
{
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
        first->setFocus(Qt::MouseFocusReason);
    }
};

} // namespace

void TestWindowKeyFilter::enterMovesFocusAndShowsTheRing()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(!w.window.testAttribute(Qt::WA_KeyboardFocusChange));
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

QTEST_MAIN(TestWindowKeyFilter)
#include "tst_windowkeyfilter.moc"
