#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Enter and Escape as the program's windows take them: the window sees every
// key press before the focused control does. Enter never reaches the
// control (nor presses a button): it runs `enter`, which moves the focus on
// as Tab does. Escape runs `escape`. Ctrl+Tab and Ctrl+PgDn run `turnPage`
// with 1, Ctrl+Shift+Tab and Ctrl+PgUp with -1, from every control, also
// from those that would take the keys themselves (a grid, a text box).
// Every other key goes on as usual. Watches the whole application for as
// long as it lives.
class WindowKeyFilter : public QObject
{
    Q_OBJECT
public:
    WindowKeyFilter(QWidget *window, std::function<void()> enter, std::function<void()> escape,
                    std::function<void(int)> turnPage = {});

    // 1, -1, or 0 for a key that turns no page.
    static int pageStep(int key, Qt::KeyboardModifiers modifiers);
    ~WindowKeyFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_enter;
    std::function<void()> m_escape;
    std::function<void(int)> m_turnPage;
};
