/*
 * Lays its items out left to right in rows, starting a new row when the next item's preferred size
 * would pass the right edge. One routine, LayOut, does the work both for placing items
 * (setGeometry) and for measuring the height a given width needs (heightForWidth). Items keep
 * their insertion order and are owned by the layout, which deletes them when it is destroyed.
 */
#include "controls/FlowLayout.h"

#include <QWidget>

TFlowLayout::TFlowLayout(QWidget* parent, int spacing) : QLayout(parent)
{
    setSpacing(spacing);
}

TFlowLayout::~TFlowLayout()
{
    // takeAt returns null once the list is empty, which ends the loop; each item is deleted
    // because the layout owns it.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int TFlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* TFlowLayout::itemAt(int index) const
{
    // value() returns null for an index out of range.
    return m_items.value(index);
}

QLayoutItem* TFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations TFlowLayout::expandingDirections() const
{
    // No expanding direction is claimed, so items keep their preferred sizes.
    return {};
}

bool TFlowLayout::hasHeightForWidth() const
{
    return true;
}

int TFlowLayout::heightForWidth(int width) const
{
    return LayOut(QRect(0, 0, width, 0), false);
}

// The narrowest the layout can be is its widest item: the rest wrap below.
QSize TFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// One row holding every item.
QSize TFlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: hints 30 and 40 wide with a spacing of 6 give 76.
        width += hint.width() + (width > 0 ? spacing() : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    LayOut(rect, true);
}

int TFlowLayout::LayOut(const QRect& rect, bool place) const
{
    // Items are kept inside the rectangle minus the contents margins.
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : m_items) {
        // Hidden items take neither room nor spacing.
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // An item wraps only when it is not the first in its row, so an item wider than the area
        // still gets a row of its own. With an area from x 0 to 99, x at 70 and a hint 40 wide,
        // 110 > 100 and the item wraps.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        // x ends one spacing past the item, so the wrap test above already counts the gap before
        // the next item.
        x += hint.width() + spacing();
        rowHeight = qMax(rowHeight, hint.height());
    }
    const QMargins margins = contentsMargins();
    // Returns the height used: the bottom of the last row measured from the rect's top, which
    // already includes the top margin, plus the bottom margin. An empty layout gives just the two
    // margins.
    return y + rowHeight - rect.y() + margins.bottom();
}
