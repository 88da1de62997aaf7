/*
 * Cuts a long cell text down to a prefix before the view draws it, so the eliding done when
 * drawing works on that prefix instead of the whole text.
 */
#include "manager/ElidingDelegate.h"

#include <QFontMetrics>

void TElidingDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const int width = option->rect.width();
    if (width <= 0)
        return;
    // A prefix wider than the cell elides to what the whole text would.
    const QFontMetrics metrics(option->font);
    const int narrowest = qMax(1, metrics.horizontalAdvance(QLatin1Char('.')));
    // With a 100-pixel cell and a 4-pixel '.', length is 100 / 4 + 2 = 27 characters.
    const qsizetype length = width / narrowest + 2;
    if (option->text.size() <= length)
        return;
    const QString prefix = option->text.left(length);
    if (metrics.horizontalAdvance(prefix) > width)
        option->text = prefix;
}
