/*
 * Paints the body cells of a CardGrid itself rather than through the style, so the grid's own
 * current row decides the highlight, whatever the view's selection is.
 */
#include "CardCellDelegate.h"

#include "CardGrid.h"

#include <QPainter>

namespace {
constexpr int kTextInset = 2;
const QColor kDayGridLine(192, 192, 192);
} // namespace

CardCellDelegate::CardCellDelegate(CardGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void CardCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPalette& palette = grid_->palette();
    // The grid numbers rows from 1 and model indexes from 0, so index row 0 is grid row 1.
    const bool current = index.row() + 1 == grid_->currentRow();
    const QRect section = option.rect;
    // The filled cell is one pixel short on the right and bottom, where the grid lines are drawn
    // inside the section.
    const QRect cell = section.adjusted(0, 0, -1, -1);

    painter->save();
    // A day to review keeps its own background; only the current row's highlight is
    // stronger.
    const QVariant own = index.data(Qt::BackgroundRole);
    painter->fillRect(cell,
                      current             ? palette.brush(QPalette::Active, QPalette::Highlight)
                          : own.isValid() ? QBrush(own.value<QColor>())
                                          : palette.brush(QPalette::Base));
    painter->setPen(kDayGridLine);
    painter->drawLine(section.topRight(), section.bottomRight());
    painter->drawLine(section.bottomLeft(), section.bottomRight());
    // Clipping to the cell keeps long text off the grid lines and out of the next cell.
    painter->setClipRect(cell);
    painter->setFont(grid_->font());
    painter->setPen(current ? palette.color(QPalette::Active, QPalette::HighlightedText)
                            : palette.color(QPalette::Text));
    painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
}
