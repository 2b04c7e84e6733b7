/*
 * Draws and sizes the fixed heading row and label column of a string grid, as a header view that
 * cannot be clicked, resized or focused. setThickness() and sizeHint() hold the header's free
 * dimension at one pixel count, and paintSection() reads the model's header text and hands it to
 * the static paintFixedCell().
 */
#include "CardHeaderView.h"

#include <QPainter>

namespace {
constexpr int kTextInset = 2;
}

CardHeaderView::CardHeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // A section may be one pixel narrow, so narrow grid columns are not widened by the header.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void CardHeaderView::setThickness(int pixels)
{
    // Fixes the size and feeds sizeHint() alike, so layouts and the header agree.
    thickness_ = pixels;
    if (orientation() == Qt::Horizontal)
        setFixedHeight(pixels);
    else
        setFixedWidth(pixels);
    updateGeometry();
}

QSize CardHeaderView::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    if (orientation() == Qt::Horizontal)
        size.setHeight(thickness_);
    else
        size.setWidth(thickness_);
    return size;
}

void CardHeaderView::paintFixedCell(QPainter* painter, const QRect& section, const QString& text, const QWidget* widget)
{
    const QPalette& palette = widget->palette();
    // For a 40 by 15 section at the origin, the cell covers x 0 to 38 and y 0 to 13; the last
    // column and row of pixels (x 39, y 14) are kept for the grid line drawn below.
    const QRect cell = section.adjusted(0, 0, -1, -1);
    painter->save();
    painter->fillRect(cell, palette.button());
    // Raised edge: light on the top and left, shadow on the bottom and right.
    painter->setPen(palette.color(QPalette::Light));
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.topLeft(), cell.bottomLeft());
    painter->setPen(palette.color(QPalette::Dark));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    // Grid line between fixed cells.
    painter->setPen(palette.color(QPalette::WindowText));
    painter->drawLine(section.topRight(), section.bottomRight());
    painter->drawLine(section.bottomLeft(), section.bottomRight());
    // Long text stops at the cell's edge instead of painting over the grid line or the next cell.
    painter->setClipRect(cell);
    painter->setFont(widget->font());
    painter->setPen(palette.color(QPalette::ButtonText));
    painter->drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
    painter->restore();
}

void CardHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // With no model, the cell is drawn without text.
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    paintFixedCell(painter, rect, text, this);
}
