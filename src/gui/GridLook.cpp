#include "GridLook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace GridLook {

void fitToFont(QTableView *grid)
{
    const int rowHeight = QFontMetrics(grid->font()).height() + 6;
    QHeaderView *rows = grid->verticalHeader();
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
}

} // namespace GridLook
