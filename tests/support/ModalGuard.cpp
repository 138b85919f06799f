/*
 * Two timers run inside the event loop that a dialog's exec() spins, so the guard must exist
 * before the dialog opens. One polls until a visible dialog is up and hands it to the callback.
 * The other limits the whole wait, closing the open modal widgets and failing the test.
 */
#include "ModalGuard.h"

#include <QApplication>
#include <QtTest>

ModalGuard::ModalGuard(Action act, int leftOpenResult, int limitMs)
    : m_act(std::move(act))
    , m_leftOpenResult(leftOpenResult)
    , m_limitMs(limitMs)
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { poll(); });
    m_poll.start();
    m_limit.setSingleShot(true);
    QObject::connect(&m_limit, &QTimer::timeout, &m_limit, [this] { expire(); });
    m_limit.start(m_limitMs);
}

ModalGuard::~ModalGuard() = default;

void ModalGuard::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    // Once: `act` may wait in event loops of its own.
    m_poll.stop();
    // `act` may close and delete the dialog, so afterwards it is reached only through this
    // pointer.
    QPointer<QDialog> alive(dialog);
    m_act(dialog);
    m_acted = true;
    // Stopped only now, so the limit also covers an `act` stuck in a nested event loop.
    m_limit.stop();
    if (alive && alive->isVisible())
        alive->done(m_leftOpenResult);
}

void ModalGuard::expire()
{
    m_poll.stop();
    bool closed = false;
    while (auto *widget = QApplication::activeModalWidget()) {
        closed = true;
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->done(Expired);
        else
            widget->close();
        if (QApplication::activeModalWidget() == widget)
            break; // it would not close; the modal loop's own time-out is left
    }
    if (closed) {
        QTest::qFail(qPrintable(QStringLiteral("a modal dialog was still open after %1 ms").arg(m_limitMs)), __FILE__,
                     __LINE__);
    }
}
