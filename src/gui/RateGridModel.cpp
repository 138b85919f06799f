/*
 * Turns a query of exchange rates into what a grid shows. Source columns not named in the Columns
 * table are filtered out; the rest keep the query's order and get their titles, alignment and
 * number format from the table. shownColumnOf() links the two numberings through a cache, which
 * has to be dropped whenever the source's columns may have changed. While the source is closed,
 * the table alone supplies the column count and titles. A middle rate that had to be computed
 * appears in display, font and tooltip, while the edit role keeps the stored value.
 */
#include "RateGridModel.h"

#include "base/NumberFormat.h"
#include "rates/RateLookup.h"

#include <QCoreApplication>
#include <QFont>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

struct GridColumn
{
    // Must equal the query's field name exactly, including case. The title may differ from it, as
    // in "Vazi za" and "Važi za".
    const char *field;
    const char *title;
    // The value -1 stands for no width given; columnWidth() returns the same for a column outside
    // the table.
    int width;
    bool grouped; // shown as "###,###,##0.00"
};

// The titles are translated under the context "Column" in headerData().
const GridColumn Columns[] = {
    {"Valuta", QT_TRANSLATE_NOOP("Column", "Valuta"), -1, false},
    {"Naziv zemlje", QT_TRANSLATE_NOOP("Column", "Naziv zemlje"), 132, false},
    {"Oznaka", QT_TRANSLATE_NOOP("Column", "Oznaka"), 92, false},
    {"Vazi za", QT_TRANSLATE_NOOP("Column", "Važi za"), 100, true},
    {"Kupovni", QT_TRANSLATE_NOOP("Column", "Kupovni"), 100, true},
    {"Srednji", QT_TRANSLATE_NOOP("Column", "Srednji"), 100, true},
    {"Prodajni", QT_TRANSLATE_NOOP("Column", "Prodajni"), 100, true},
};
// Follows the table, so a new entry needs no change here.
constexpr int ColumnCount = int(sizeof(Columns) / sizeof(Columns[0]));

int columnIndexOf(const QString &field)
{
    for (int index = 0; index < ColumnCount; ++index) {
        if (field == QLatin1StringView(Columns[index].field))
            return index;
    }
    return -1;
}

const GridColumn *columnOf(const QString &field)
{
    const int index = columnIndexOf(field);
    return index >= 0 ? &Columns[index] : nullptr;
}

} // namespace

RateGridModel::RateGridModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Changes in the source's data do not make the proxy sort or filter again by itself.
    setDynamicSortFilter(false);
}

int RateGridModel::columnWidth(int column)
{
    // Counts by position in Columns, not by position among the columns a query happens to bring.
    return (column >= 0 && column < ColumnCount) ? Columns[column].width : -1;
}

bool RateGridModel::sourceIsClosed() const
{
    return !sourceModel() || sourceModel()->columnCount() == 0;
}

int RateGridModel::columnCount(const QModelIndex &parent) const
{
    // A closed view (no database open) keeps the grid's titles: the user
    // sees which grid stands empty, not a grey box.
    if (!parent.isValid() && sourceIsClosed())
        return ColumnCount;
    return QSortFilterProxyModel::columnCount(parent);
}

QString RateGridModel::fieldName(int column) const
{
    if (sourceIsClosed())
        return (column >= 0 && column < ColumnCount) ? QString::fromUtf8(Columns[column].field) : QString();
    // Counted over the source columns, so it holds for an empty view too.
    int shown = -1;
    // The counter advances only on accepted columns. With the fields "Id", "Valuta" and "Oznaka",
    // shown column 1 skips "Id", passes "Valuta" as 0 and ends at "Oznaka".
    for (int source = 0; source < sourceModel()->columnCount(); ++source) {
        if (filterAcceptsColumn(source, QModelIndex()) && ++shown == column)
            return sourceFieldName(source);
    }
    return QString();
}

QString RateGridModel::sourceFieldName(int sourceColumn) const
{
    // A query model's header can carry a title set later, so the name is taken from the record.
    // Other models have only their header to go by.
    const auto *sql = qobject_cast<const QSqlQueryModel *>(sourceModel());
    if (sql)
        return sql->record().fieldName(sourceColumn);
    return sourceModel() ? sourceModel()->headerData(sourceColumn, Qt::Horizontal).toString() : QString();
}

void RateGridModel::setSourceModel(QAbstractItemModel *source)
{
    // A former source that lives on must not keep clearing the cache of the new one.
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    // Before the base call, during which the attached views may already ask for the new source's
    // columns.
    m_shownColumnsKnown = false;
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // A new query brings its own columns (a closed view has none).
    const auto forget = [this] { m_shownColumnsKnown = false; };
    // Both ends of a reset are connected, since a question asked in between could fill the cache
    // with columns about to vanish.
    m_sourceConnections = {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget),
        connect(source, &QAbstractItemModel::modelReset, this, forget),
        connect(source, &QAbstractItemModel::columnsInserted, this, forget),
        connect(source, &QAbstractItemModel::columnsRemoved, this, forget),
        connect(source, &QAbstractItemModel::headerDataChanged, this, forget),
    };
}

int RateGridModel::shownColumnOf(int sourceColumn) const
{
    // Filled on first use, because the filter and every cell ask here. The fields "Id", "Valuta"
    // and "Kupovni" give -1, 0 and 4.
    if (!m_shownColumnsKnown) {
        m_shownColumns.clear();
        const int count = sourceModel() ? sourceModel()->columnCount() : 0;
        for (int source = 0; source < count; ++source)
            m_shownColumns.append(columnIndexOf(sourceFieldName(source)));
        m_shownColumnsKnown = true;
    }
    return sourceColumn >= 0 && sourceColumn < m_shownColumns.size() ? m_shownColumns.at(sourceColumn) : -1;
}

bool RateGridModel::filterAcceptsColumn(int sourceColumn, const QModelIndex &) const
{
    return shownColumnOf(sourceColumn) >= 0;
}

QVariant RateGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // The cache and the middle rate both count in source rows and columns, so the index is mapped
    // first.
    const QModelIndex source = mapToSource(index);
    const int shown = shownColumnOf(source.column());
    const GridColumn *column = shown >= 0 ? &Columns[shown] : nullptr;
    // "Valuta" is a number too, right-aligned, but written without grouping.
    const bool number = column && (column->grouped || qstrcmp(column->field, "Valuta") == 0);
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(number ? Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)
                                          : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }
    // Roles that need no special treatment leave here, before a middle rate is worked out for
    // them.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::FontRole && role != Qt::ToolTipRole)
        return QSortFilterProxyModel::data(index, role);
    // The middle column shows the middle rate as computed where 0 is stored.
    std::optional<MiddleRate::Shown> middle;
    if (role != Qt::EditRole && column && qstrcmp(column->field, "Srednji") == 0)
        middle = shownMiddle(source.row());
    const bool computed = middle && middle->computed;
    switch (role) {
    case Qt::DisplayRole: {
        if (computed)
            return NumberFormat::toGridText(middle->value);
        const QVariant value = QSortFilterProxyModel::data(index, Qt::DisplayRole);
        // A null would turn into 0 in the conversions below; the cell stays empty instead.
        if (value.isNull())
            return QString();
        // Has to be tested before the plain number, as grouped columns count as numbers too. Only
        // "Valuta" gets past it to the whole-number format.
        if (column && column->grouped)
            return NumberFormat::toGridText(value.toDouble());
        if (number)
            return QString::number(value.toLongLong());
        return value.toString();
    }
    case Qt::EditRole:
        return QSortFilterProxyModel::data(index, Qt::DisplayRole); // as stored
    case Qt::FontRole:
        if (computed) {
            // Only the slant is set: the rest comes from the grid's own font.
            QFont slanted;
            slanted.setItalic(true);
            return slanted;
        }
        return QSortFilterProxyModel::data(index, role);
    case Qt::ToolTipRole:
        if (computed)
            return MiddleRate::computedHint();
        return QSortFilterProxyModel::data(index, role);
    default:
        return QSortFilterProxyModel::data(index, role);
    }
}

QVariant RateGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QString(); // the row indicator carries no numbers
    // Goes by field name, so titles are right whatever columns the query brings, and also while
    // the source is closed.
    const GridColumn *column = columnOf(fieldName(section));
    return column ? QCoreApplication::translate("Column", column->title) : QVariant();
}

std::optional<MiddleRate::Shown> RateGridModel::shownMiddle(int sourceRow) const
{
    const auto *sql = qobject_cast<const QSqlQueryModel *>(sourceModel());
    // Without a query model there is no record to compute from, and the cell shows its stored
    // value.
    if (!sql)
        return std::nullopt;
    return RateLookup::shownMiddle(RateLookup::fromRecord(sql->record(sourceRow)));
}

Qt::ItemFlags RateGridModel::flags(const QModelIndex &index) const
{
    // Removed even where the source would allow editing, so no view can write through this model's
    // cells.
    return QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
}
