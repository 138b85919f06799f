#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Enter and Escape as the program's windows take them: the window sees every
// key press before the focused control does. Enter never reaches the
// control (nor presses a button): it runs `enter`, which moves the focus on
// as Tab does. Escape runs `escape`. Every other key goes on as usual.
// Watches the whole application for as long as it lives.
class WindowKeyFilter : public QObject
{
    Q_OBJECT
public:
    WindowKeyFilter(QWidget *window, std::function<void()> enter, std::function<void()> escape);
    ~WindowKeyFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_enter;
    std::function<void()> m_escape;
};
