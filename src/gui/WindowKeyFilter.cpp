/*
 * Watches the application's key presses, picks those sent to widgets of one window and turns them
 * into calls of the functions given at construction. Page keys are tried first, then Enter, then
 * Escape. A key taken here returns true and goes no further.
 */
#include "WindowKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowKeyFilter::WindowKeyFilter(QWidget *window, std::function<void()> enter, std::function<void()> escape,
                                 std::function<void(int)> turnPage)
    : m_window(window)
    , m_enter(std::move(enter))
    , m_escape(std::move(escape))
    , m_turnPage(std::move(turnPage))
{
    qApp->installEventFilter(this);
}

WindowKeyFilter::~WindowKeyFilter()
{
    qApp->removeEventFilter(this);
}

int WindowKeyFilter::pageStep(int key, Qt::KeyboardModifiers modifiers)
{
    // Alt or Meta held with Ctrl makes another shortcut, which is left to the control.
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Tab:
        return shift ? -1 : 1;
    case Qt::Key_Backtab: // Shift+Tab arrives as its own key
        return -1;
    case Qt::Key_PageDown:
        return shift ? 0 : 1;
    case Qt::Key_PageUp:
        return shift ? 0 : -1;
    default:
        return 0;
    }
}

bool WindowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The same press also passes here on its way to the QWindow, which is no widget; the cast
    // below needs one.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A dialog is a window of its own, so its keys pass untouched.
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (m_turnPage) {
        if (const int step = pageStep(key->key(), key->modifiers())) {
            m_window->setAttribute(Qt::WA_KeyboardFocusChange);
            m_turnPage(step);
            return true;
        }
    }
    // Key_Enter is the keypad's key. Modifiers are not looked at, so Shift+Enter moves on too.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The keyboard moves the focus, as Tab does: the style then draws
        // the focus ring, which Qt shows only after keyboard navigation.
        m_window->setAttribute(Qt::WA_KeyboardFocusChange);
        m_enter();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        m_escape();
        return true;
    }
    return false;
}
