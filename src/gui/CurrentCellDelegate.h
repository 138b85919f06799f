#pragma once

#include <QStyledItemDelegate>

// Draws the grid's cells as usual and a clear frame round the current cell
// while the grid has the focus. The style's own focus mark is a dotted line
// in the selection's colour, which whole-row selection hides: a keyboard
// user could not see which cell Tab had reached.
class CurrentCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int FrameWidth = 2;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
