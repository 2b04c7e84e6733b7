#pragma once

#include <QStyledItemDelegate>

class CardGrid;

// Draws a day cell of a string grid: the window colour (or the row's own, for a day to
// review), or the selection colours on the grid's current row whether or not the grid
// has the focus; a light grid line on the right and bottom; the text 2 pixels in from
// the left and top, clipped to the cell.
class CardCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CardCellDelegate(CardGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CardGrid* grid_;
};
