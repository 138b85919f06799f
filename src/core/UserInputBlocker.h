#pragma once

#include <QObject>

// While it lives, the application drops the user's input (keys, mouse,
// wheel, touch) and window close requests instead of queueing them. A
// synchronous action that lets the window repaint meanwhile uses it, so a
// click made during the wait is not replayed as a second action afterwards.
class UserInputBlocker : public QObject
{
public:
    UserInputBlocker();
    ~UserInputBlocker() override;

    static bool isUserInput(int eventType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
