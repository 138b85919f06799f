#include "FixedTextFit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace FixedTextFit {
namespace {

// Free pixels kept between a text and the control beside it: the forms
// themselves set some labels this close.
constexpr int Gap = 1;
constexpr int Unbounded = std::numeric_limits<int>::max();

bool isPlacedByLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(widget)) >= 0;
}

bool isFixedLabel(const QLabel *label)
{
    return !isPlacedByLayout(label) && !label->wordWrap() && label->textFormat() != Qt::RichText
           && !Qt::mightBeRichText(label->text());
}

QString drawnText(const QString &text)
{
    QString drawn = text;
    drawn.remove(QLatin1Char('&')); // the accelerator's mark is not drawn
    return drawn;
}

bool inPixels(const QFont &font)
{
    return font.pointSizeF() <= 0;
}

qreal sizeOf(const QFont &font)
{
    return inPixels(font) ? font.pixelSize() : font.pointSizeF();
}

QFont withSize(QFont font, qreal size)
{
    if (inPixels(font))
        font.setPixelSize(qRound(size));
    else
        font.setPointSizeF(size);
    return font;
}

qreal step(const QFont &font)
{
    return inPixels(font) ? 1 : 0.5;
}

// A caption of several lines is as wide as its longest line.
int labelWidth(const QLabel *label, const QFont &font)
{
    const QFontMetrics metrics(font);
    int text = 0;
    for (const QString &line : drawnText(label->text()).split(QLatin1Char('\n')))
        text = qMax(text, metrics.horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    return text + margins.left() + margins.right() + 2 * label->margin() + qMax(label->indent(), 0);
}

// The margin counts from the button's outer edge: the style's frame lies
// inside it and takes half of it.
int buttonWidth(const QPushButton *button, const QFont &font)
{
    return QFontMetrics(font).horizontalAdvance(drawnText(button->text())) + 2 * ButtonTextMargin;
}

bool overlapsRow(const QRect &a, const QRect &b)
{
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

// The width of the form `parent` stands in. A page's panels get their size
// from their layouts only when shown; until then the nearest widget with a
// size of its own (the page as designed, the window) gives it.
int formWidth(const QWidget *parent)
{
    for (const QWidget *widget = parent; widget; widget = widget->parentWidget()) {
        if (widget->testAttribute(Qt::WA_Resized) || widget->isVisible())
            return widget->width() - (widget == parent ? 0 : parent->mapTo(widget, QPoint()).x());
        if (widget->isWindow())
            break;
    }
    return Unbounded;
}

QList<QWidget *> siblings(const QWidget *widget)
{
    QList<QWidget *> found;
    const auto children = widget->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child != widget && !child->isHidden() && !child->isWindow())
            found << child;
    }
    return found;
}

// The left edge of the nearest control right of `box` in its row, less the
// gap; `ignored` are left out (the other buttons of a row).
int rightLimit(const QWidget *widget, const QRect &box, const QList<QWidget *> &ignored = {})
{
    int limit = formWidth(widget->parentWidget()) - Gap;
    for (const QWidget *other : siblings(widget)) {
        const QRect rect = other->geometry();
        if (ignored.contains(other) || rect.left() <= box.left() || !overlapsRow(rect, box))
            continue;
        limit = qMin(limit, rect.left() - Gap);
    }
    return limit;
}

// The free pixels between `widget` and the nearest control left of it.
int roomOnTheLeft(const QWidget *widget)
{
    const QRect box = widget->geometry();
    int left = 0;
    for (const QWidget *other : siblings(widget)) {
        const QRect rect = other->geometry();
        if (rect.right() >= box.left() || !overlapsRow(rect, box))
            continue;
        left = qMax(left, rect.right() + 1 + Gap);
    }
    return qMax(0, box.left() - left);
}

// The largest size from the form's own down to the smallest share at which
// `fits` holds; the smallest share when none does.
template<typename Fits>
qreal largestFittingSize(const QFont &font, Fits fits)
{
    const qreal original = sizeOf(font);
    const qreal smallest = std::ceil(original * SmallestShare / step(font)) * step(font);
    qreal size = original;
    while (size - step(font) >= smallest && !fits(withSize(font, size)))
        size -= step(font);
    return size;
}

// The nearest control right of `widget` in its row.
QWidget *nearestRight(const QWidget *widget, const QList<QWidget *> &ignored)
{
    const QRect box = widget->geometry();
    QWidget *nearest = nullptr;
    for (QWidget *other : siblings(widget)) {
        const QRect rect = other->geometry();
        if (!ignored.contains(other) && rect.left() > box.left() && overlapsRow(rect, box)
            && (!nearest || rect.left() < nearest->x()))
            nearest = other;
    }
    return nearest;
}

// The labels right of `label` in its row and in their column (same left
// edge, placed by no layout) move right by `overflow` when every one of them
// has that much free room on its right; returns how far they moved.
int moveNeighbourColumnRight(const QLabel *label, int overflow)
{
    const QWidget *neighbour = nearestRight(label, {});
    if (!qobject_cast<const QLabel *>(neighbour) || isPlacedByLayout(neighbour))
        return 0;
    QList<QWidget *> column;
    for (QWidget *other : siblings(label)) {
        if (other->x() != neighbour->x())
            continue;
        if (!qobject_cast<QLabel *>(other) || isPlacedByLayout(other))
            return 0;
        if (rightLimit(other, other->geometry()) - (other->geometry().right() + 1) < overflow)
            return 0;
        column << other;
    }
    for (QWidget *other : std::as_const(column))
        other->move(other->x() + overflow, other->y());
    return overflow;
}

// `label` and the labels of its column (same left edge) move left by what
// they all have room for, up to `overflow`; returns how far they moved. A
// column that lines up with a box or a button stays where it is.
int moveColumnLeft(const QLabel *label, const QList<QLabel *> &labels, int overflow)
{
    for (const QWidget *other : siblings(label)) {
        if (other->x() == label->x() && !qobject_cast<const QLabel *>(other))
            return 0;
    }
    QList<QLabel *> column;
    int room = overflow;
    for (QLabel *other : labels) {
        if (other->parentWidget() == label->parentWidget() && other->x() == label->x()) {
            column << other;
            room = qMin(room, roomOnTheLeft(other));
        }
    }
    for (QLabel *other : std::as_const(column))
        other->move(other->x() - room, other->y());
    return room;
}

void fitLabels(const QList<QLabel *> &labels)
{
    // Labels of one kind on a page: the same form font under the same page.
    QHash<QString, qreal> kindSize;
    const auto kindOf = [](const QLabel *label) {
        const QWidget *page = label;
        while (page->parentWidget() && !qobject_cast<const QTabWidget *>(page->parentWidget()->parentWidget()))
            page = page->parentWidget();
        return QString::number(quintptr(page)) + label->font().key();
    };

    for (QLabel *label : labels) {
        // A value label, empty until a value comes, takes its kind's size below.
        if (label->text().isEmpty())
            continue;
        const int right = rightLimit(label, label->geometry());
        const int needed = labelWidth(label, label->font());
        if (label->x() + needed <= right)
            continue;
        int overflow = label->x() + needed - right;
        // 1. The labels to its right (a column of values) move on, where
        //    each of them has the room.
        overflow -= moveNeighbourColumnRight(label, overflow);
        if (overflow <= 0)
            continue;
        // 2. Its own column moves left, all of it or none.
        overflow -= moveColumnLeft(label, labels, overflow);
        if (overflow <= 0)
            continue;
        // 3. The last resort: a smaller font for it and its kind.
        const int width = right - label->x();
        const qreal size =
            largestFittingSize(label->font(), [&](const QFont &font) { return labelWidth(label, font) <= width; });
        const QString kind = kindOf(label);
        kindSize.insert(kind, qMin(kindSize.value(kind, size), size));
    }
    for (QLabel *label : labels) {
        const auto shared = kindSize.constFind(kindOf(label));
        if (shared != kindSize.cend() && *shared < sizeOf(label->font()))
            label->setFont(withSize(label->font(), *shared));
        if (!label->text().isEmpty())
            label->resize(labelWidth(label, label->font()), label->height());
    }
}

// Moves a one-line label right by up to `wanted`, as far as its own text
// leaves room before the control or form edge beyond it; its right edge
// stays. Returns how far it moved.
int pushLabelRight(QWidget *widget, int wanted)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (!label || isPlacedByLayout(label) || label->wordWrap())
        return 0;
    const int limit = qMin(rightLimit(label, label->geometry()), label->geometry().right() + 1);
    const int text = label->text().isEmpty() ? 0 : labelWidth(label, label->font());
    const int moved = qBound(0, limit - (label->x() + text), wanted);
    label->setGeometry(label->x() + moved, label->y(), label->width() - moved, label->height());
    return moved;
}

// Buttons side by side: same parent, top and height.
QList<QList<QPushButton *>> buttonRows(const QList<QPushButton *> &buttons)
{
    QList<QList<QPushButton *>> rows;
    for (QPushButton *button : buttons) {
        auto row = std::find_if(rows.begin(), rows.end(), [button](const QList<QPushButton *> &candidate) {
            const QPushButton *first = candidate.constFirst();
            return first->parentWidget() == button->parentWidget() && first->y() == button->y()
                   && first->height() == button->height();
        });
        if (row == rows.end())
            rows.append({button});
        else
            row->append(button);
    }
    for (QList<QPushButton *> &row : rows)
        std::sort(row.begin(), row.end(), [](const QPushButton *a, const QPushButton *b) { return a->x() < b->x(); });
    return rows;
}

void fitButtonRow(const QList<QPushButton *> &row)
{
    QList<int> widths;
    int growth = 0;
    for (const QPushButton *button : row) {
        widths << qMax(button->width(), buttonWidth(button, button->font()));
        growth += widths.constLast() - button->width();
    }
    if (growth == 0)
        return;
    // The room at the row's end, right of its last button.
    const QList<QWidget *> members(row.cbegin(), row.cend());
    const QPushButton *last = row.constLast();
    int limit = rightLimit(last, last->geometry(), members);
    int spare = limit == Unbounded ? growth : qMax(0, limit - (last->geometry().right() + 1));
    if (spare < growth) {
        // A line of text at the row's end makes room where its own text
        // leaves some.
        spare += pushLabelRight(nearestRight(last, members), growth - spare);
    }
    // The gaps between the buttons as the form has them.
    QList<int> gaps{0};
    for (int i = 1; i < row.size(); ++i)
        gaps << row.at(i)->x() - (row.at(i - 1)->geometry().right() + 1);
    // Each button in turn takes what it lacks from what the row has left;
    // the ones after it move on by as much.
    int x = row.constFirst()->x();
    for (int i = 0; i < row.size(); ++i) {
        QPushButton *button = row.at(i);
        const int lacking = widths.at(i) - button->width();
        const int taken = qMin(lacking, spare);
        spare -= taken;
        x += gaps.at(i);
        const int width = button->width() + taken;
        button->setGeometry(x, button->y(), width, button->height());
        x += width;
    }
}

// A button alone in its row that still lacks room widens to the left, with
// the buttons of its column (same left edge and width) so they stay aligned,
// where all of them have the room.
void widenColumnLeft(QPushButton *button, const QList<QPushButton *> &alone)
{
    const int lacking = buttonWidth(button, button->font()) - button->width();
    if (lacking <= 0)
        return;
    QList<QPushButton *> column;
    int room = Unbounded;
    for (QPushButton *other : alone) {
        if (other->parentWidget() == button->parentWidget() && other->x() == button->x()
            && other->width() == button->width()) {
            column << other;
            room = qMin(room, roomOnTheLeft(other));
        }
    }
    const int taken = qMin(lacking, room);
    for (QPushButton *other : std::as_const(column))
        other->setGeometry(other->x() - taken, other->y(), other->width() + taken, other->height());
}

// The last resort: a smaller font, down to the smallest share.
void shrinkButton(QPushButton *button)
{
    if (buttonWidth(button, button->font()) <= button->width())
        return;
    const int width = button->width();
    const qreal size =
        largestFittingSize(button->font(), [&](const QFont &font) { return buttonWidth(button, font) <= width; });
    button->setFont(withSize(button->font(), size));
}

// Fits a page the first time it shows, once its layouts have given every
// panel its size.
class FitOnFirstShow : public QObject
{
public:
    explicit FitOnFirstShow(QWidget *page)
        : QObject(page)
        , m_page(page)
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_page && event->type() == QEvent::Show) {
            m_page->removeEventFilter(this);
            fit(m_page);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_page;
};

} // namespace

void fitWhenShown(QWidget *page)
{
    new FitOnFirstShow(page);
}

void fit(QWidget *root)
{
    QList<QLabel *> labels;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (isFixedLabel(label))
            labels << label;
    }
    fitLabels(labels);

    QList<QPushButton *> placed;
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            continue;
        if (isPlacedByLayout(button))
            button->setMinimumWidth(qMax(button->minimumWidth(), buttonWidth(button, button->font())));
        else
            placed << button;
    }
    const QList<QList<QPushButton *>> rows = buttonRows(placed);
    QList<QPushButton *> alone;
    for (const QList<QPushButton *> &row : rows) {
        fitButtonRow(row);
        if (row.size() == 1)
            alone << row.constFirst();
    }
    for (QPushButton *button : std::as_const(alone))
        widenColumnLeft(button, alone);
    for (QPushButton *button : std::as_const(placed))
        shrinkButton(button);
}

} // namespace FixedTextFit
