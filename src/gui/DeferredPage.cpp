#include "DeferredPage.h"

#include "FixedTextFit.h"

#include <QVBoxLayout>

DeferredPage::DeferredPage(const QString &name, Builder build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget *DeferredPage::contents()
{
    if (m_contents)
        return m_contents;
    m_contents = m_build(this);
    // One name for one page: the tab's page carries it, and a second widget
    // of that name would leave a lookup by name to the order of the search.
    m_contents->setObjectName(QString());
    layout()->addWidget(m_contents);
    // Texts that do not fit their places are fitted once the contents have
    // their size, when they first show.
    FixedTextFit::fitWhenShown(m_contents);
    m_build = nullptr;
    Q_EMIT made(m_contents);
    return m_contents;
}

void DeferredPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_contents)
        return;
    contents();
    // This page is visible already, so its new child does not show by
    // itself, and the layout passes over it while it is hidden: it takes
    // the page's room first, then shows in it.
    m_contents->setGeometry(contentsRect());
    m_contents->show();
}
