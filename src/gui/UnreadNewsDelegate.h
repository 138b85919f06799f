#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Draws the headlines of items the user has not been shown yet in bold.
class UnreadNewsDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    UnreadNewsDelegate(std::function<bool(const QModelIndex &)> isUnread, QObject *parent = nullptr);

    // Public, so that what a row looks like can be asked without painting it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool(const QModelIndex &)> m_isUnread;
};
