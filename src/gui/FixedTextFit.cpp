#include "FixedTextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <limits>

namespace {

// Never below this share of the form's own size, so a text stays readable.
constexpr double SmallestShare = 0.75;
// Free pixels kept between a label and the control to its right.
constexpr int Gap = 4;

bool isPlacedByLayout(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget *>(widget)) >= 0;
}

// The width the text needs in `font`, with the room the control itself takes.
int neededWidth(const QWidget *widget, const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.fontMetrics = metrics;
        // The frame and its margins around the text, as the style draws them.
        const int frame = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button)
                          + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        return textWidth + frame;
    }
    const auto *label = static_cast<const QLabel *>(widget);
    const QMargins margins = label->contentsMargins();
    return textWidth + margins.left() + margins.right() + 2 * label->margin() + qMax(label->indent(), 0);
}

// The room a control may take: a button its own width; a label, which sizes
// itself to its text, the room up to the next control to its right.
int room(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget))
        return widget->width();
    const QWidget *parent = widget->parentWidget();
    if (!parent)
        return widget->width();
    const QRect box = widget->geometry();
    // The parent's own width is not settled before the window is shown.
    int right = std::numeric_limits<int>::max();
    const auto siblings = parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *sibling : siblings) {
        const QRect other = sibling->geometry();
        if (sibling == widget || sibling->isHidden() || other.left() <= box.left() || other.top() > box.bottom()
            || other.bottom() < box.top())
            continue;
        right = qMin(right, other.left() - Gap);
    }
    return right == std::numeric_limits<int>::max() ? right : right - box.left();
}

// The free pixels between a label and the nearest control to its left.
int roomOnTheLeft(const QWidget *widget)
{
    const QRect box = widget->geometry();
    int left = 0;
    const auto siblings = widget->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *sibling : siblings) {
        const QRect other = sibling->geometry();
        if (sibling == widget || sibling->isHidden() || other.right() >= box.left() || other.top() > box.bottom()
            || other.bottom() < box.top())
            continue;
        left = qMax(left, other.right() + 1 + Gap);
    }
    return qMax(0, box.left() - left);
}

void setSize(QFont &font, qreal size, bool inPixels)
{
    if (inPixels)
        font.setPixelSize(qRound(size));
    else
        font.setPointSizeF(size);
}

void fit(QWidget *widget, const QString &shownText)
{
    QString text = shownText;
    text.remove(QLatin1Char('&')); // the accelerator's mark is not drawn
    if (text.isEmpty() || widget->width() <= 0)
        return;
    QFont font = widget->font();
    const bool inPixels = font.pointSizeF() <= 0;
    const qreal original = inPixels ? font.pixelSize() : font.pointSizeF();
    const qreal step = inPixels ? 1 : 0.5;
    if (original <= 0)
        return;
    const int available = room(widget);
    qreal size = original;
    while (neededWidth(widget, text, font) > available && size - step >= original * SmallestShare) {
        size -= step;
        setSize(font, size, inPixels);
    }
    if (size == original)
        return;
    widget->setFont(font);
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const int width = label->sizeHint().width();
        label->resize(width, label->height());
        // Still too long at the smallest size: the free room on its left
        // takes the rest, so the text is never cut.
        const int overflow = width - available;
        if (overflow > 0)
            label->move(label->x() - qMin(overflow, roomOnTheLeft(label)), label->y());
    }
}

} // namespace

void FixedTextFit::shrinkToFit(QWidget *root)
{
    const auto labels = root->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (isPlacedByLayout(label) || label->wordWrap() || label->textFormat() == Qt::RichText
            || Qt::mightBeRichText(label->text()))
            continue;
        fit(label, label->text());
    }
    const auto buttons = root->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!isPlacedByLayout(button))
            fit(button, button->text());
    }
}
