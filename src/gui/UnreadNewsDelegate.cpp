/*
 * Turns an item's font bold when the predicate given at construction says yes for its index.
 */
#include "UnreadNewsDelegate.h"

UnreadNewsDelegate::UnreadNewsDelegate(std::function<bool(const QModelIndex &)> isUnread, QObject *parent)
    : CurrentCellDelegate(parent)
    , m_isUnread(std::move(isUnread))
{
}

void UnreadNewsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Comes first: it can replace the font with the model's.
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_isUnread(index))
        option->font.setBold(true);
}
