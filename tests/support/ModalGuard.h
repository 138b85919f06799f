#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Drives the next modal dialog: once one is up, `act` runs on it, once.
// Whatever `act` leaves open is closed when it returns, also when a check
// inside it failed (a failed QVERIFY only returns from `act`), so the code
// that opened the dialog goes on and the test ends with its failure instead
// of waiting for the time-out. A modal dialog still up after `limitMs`
// without `act` having finished fails the test and is closed.
//
//     ModalGuard guard([&](QDialog *dialog) { ... });
//     QTest::mouseClick(button, Qt::LeftButton); // opens the dialog
//     QVERIFY(guard.acted());
class ModalGuard
{
public:
    using Action = std::function<void(QDialog *)>;

    // What exec() returns for a dialog the guard had to close after `limitMs`.
    static constexpr int Expired = -2;

    explicit ModalGuard(Action act, int leftOpenResult = QDialog::Rejected, int limitMs = 30000);
    ~ModalGuard();
    ModalGuard(const ModalGuard &) = delete;
    ModalGuard &operator=(const ModalGuard &) = delete;

    // Whether `act` has run on a dialog.
    bool acted() const { return m_acted; }

private:
    void poll();
    void expire();

    Action m_act;
    int m_leftOpenResult;
    int m_limitMs;
    bool m_acted = false;
    QTimer m_poll;
    QTimer m_limit;
};
