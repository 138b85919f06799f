#pragma once

#include <QWidget>

#include <functional>

// A page of the main window whose controls are made when it is first shown,
// or first asked for: the window appears without building pages the user
// may never open. The page itself carries the tab's objectName, so the tab,
// the saved window state and a lookup by name find it from the start; its
// contents fill it once they are made.
class DeferredPage : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent)>;

    DeferredPage(const QString &name, Builder build, QWidget *parent = nullptr);

    // The contents, made now if they are not yet.
    QWidget *contents();
    bool isBuilt() const { return m_contents != nullptr; }

Q_SIGNALS:
    // The contents have just been made, not yet shown.
    void made(QWidget *contents);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Builder m_build;
    QWidget *m_contents = nullptr;
};
