#pragma once

#include <QObject>

#include <functional>

// While it lives, the application drops the user's input (keys, mouse,
// wheel, touch) and window close requests instead of queueing them. A
// synchronous action that lets the window repaint meanwhile uses it, so a
// click made during the wait is not replayed as a second action afterwards.
// Input for which `passes` (watched object, event) says yes gets through,
// as a click on the Cancel button of the running action.
class UserInputBlocker : public QObject
{
public:
    using Passage = std::function<bool(QObject *watched, QEvent *event)>;

    explicit UserInputBlocker(Passage passes = {});
    ~UserInputBlocker() override;

    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Passage m_passes;
};
