#include "WindowKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowKeyFilter::WindowKeyFilter(QWidget *window, std::function<void()> enter, std::function<void()> escape)
    : m_window(window)
    , m_enter(std::move(enter))
    , m_escape(std::move(escape))
{
    qApp->installEventFilter(this);
}

WindowKeyFilter::~WindowKeyFilter()
{
    qApp->removeEventFilter(this);
}

bool WindowKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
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
