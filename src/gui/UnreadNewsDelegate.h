#pragma once

#include "CurrentCellDelegate.h"

#include <functional>

// Draws the headlines of items the user has not been shown yet in bold; the
// current cell framed as in every grid.
class UnreadNewsDelegate : public CurrentCellDelegate
{
    Q_OBJECT
public:
    UnreadNewsDelegate(std::function<bool(const QModelIndex &)> isUnread, QObject *parent = nullptr);

    // Public, so that what a row looks like can be asked without painting it.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool(const QModelIndex &)> m_isUnread;
};
