/*
 * Filters the events of the application object from construction to destruction, and so sees them
 * before the objects they are meant for. User input is swallowed there unless the passage lets it
 * through; painting, timers and other events go on.
 */
#include "UserInputBlocker.h"

#include <QCoreApplication>
#include <QEvent>

UserInputBlocker::UserInputBlocker(Passage passes)
    : m_passes(std::move(passes))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

UserInputBlocker::~UserInputBlocker()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool UserInputBlocker::isUserInput(int eventType)
{
    switch (eventType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool UserInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    // True ends the event's delivery. The passage is asked about input events only, and an empty
    // one lets none through.
    return isUserInput(event->type()) && !(m_passes && m_passes(watched, event));
}
