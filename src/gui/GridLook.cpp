#include "GridLook.h"

#include "CurrentCellDelegate.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace {

const char *const TabExitProperty = "kursGridTabExit";

// The shown row or column at the start or the end of a header.
int shownEdge(const QHeaderView *header, bool last)
{
    const int count = header->count();
    for (int i = 0; i < count; ++i) {
        const int logical = header->logicalIndex(last ? count - 1 - i : i);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

// Tab moves through a grid's cells; from its last cell it goes on to the
// next control, and Shift+Tab from the first cell to the one before, as
// from any other control. Qt's grid turns round to its first cell instead,
// and the keyboard could never leave it.
class GridTabExit : public QObject
{
public:
    explicit GridTabExit(QTableView *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_passing || watched != m_grid || event->type() != QEvent::KeyPress || !m_grid->tabKeyNavigation())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool back = key->key() == Qt::Key_Backtab
                          || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() != Qt::Key_Tab && !back)
            return false;
        const QModelIndex current = m_grid->currentIndex();
        if (!current.isValid() || current.row() != shownEdge(m_grid->verticalHeader(), !back)
            || current.column() != shownEdge(m_grid->horizontalHeader(), !back))
            return false;
        // The grid takes the key as any control does: the focus moves on.
        m_passing = true;
        m_grid->setTabKeyNavigation(false);
        QCoreApplication::sendEvent(m_grid, event);
        m_grid->setTabKeyNavigation(true);
        m_passing = false;
        return true;
    }

private:
    QTableView *m_grid;
    bool m_passing = false;
};

} // namespace

namespace GridLook {

void fitToFont(QTableView *grid)
{
    const int rowHeight = QFontMetrics(grid->font()).height() + 6;
    QHeaderView *rows = grid->verticalHeader();
    rows->setMinimumSectionSize(qMin(rows->minimumSectionSize(), rowHeight));
    rows->setDefaultSectionSize(rowHeight);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    // A grid that draws its cells its own way keeps its delegate.
    if (grid->itemDelegate() && grid->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        grid->setItemDelegate(new CurrentCellDelegate(grid));
    // Once per grid, however often its font changes.
    if (!grid->property(TabExitProperty).toBool()) {
        grid->setProperty(TabExitProperty, true);
        new GridTabExit(grid);
    }
}

} // namespace GridLook
