/*
 * A table view laid out as the card. Rows and columns count from 1, with the fixed heading row and
 * label column as 0, and a single current row takes the place of Qt's selection. Keys, mouse
 * presses and the popup menu move that row or act on it. setCells builds a new CardModel that
 * reads the given cells on demand, so they must outlive it; review days and row tips go to that
 * model. Scrolling is realigned so the top row always shows whole.
 */
#include "CardGrid.h"

#include "CardCellDelegate.h"
#include "CardHeaderView.h"
#include "CardModel.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {
// One row step, a row plus the grid line under it; it sets the header thickness, the row height
// and the page length.
constexpr int kPitch = CardGrid::kRowHeight + CardGrid::kGridLine;
}

CardGrid::CardGrid(QWidget* parent)
    : QTableView(parent),
      headingRow_(new CardHeaderView(Qt::Horizontal, this)),
      labelColumn_(new CardHeaderView(Qt::Vertical, this))
{
    setHorizontalHeader(headingRow_);
    setVerticalHeader(labelColumn_);
    headingRow_->setThickness(kPitch);
    labelColumn_->setDefaultSectionSize(kPitch);
    setItemDelegate(new CardCellDelegate(this));

    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Double clicks on the fixed cells count as double clicks on the grid.
    headingRow_->viewport()->installEventFilter(this);
    labelColumn_->viewport()->installEventFilter(this);
    // The corner button is looked up among direct children so it can be painted as a fixed cell
    // and pass on double clicks; when none is found, no filter is installed.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner_ = corner;
        corner_->installEventFilter(this);
    }
}

void CardGrid::setCells(const quorrin::CellGrid& cells)
{
    // The lambda keeps a reference to `cells`, so that grid must stay alive as long as this model
    // is shown.
    model_ = new CardModel([&cells](int row, int column) { return cells.cell(row, column); }, cells.rowCount(),
                           cells.columnCount(), this);
    setModel(model_);
    labelColumn_->setDefaultSectionSize(kPitch);
}

void CardGrid::setCells(const quorrin::CardDays& days)
{
    model_ = new CardModel([&days](int row, int column) { return days.cell(row, column); }, days.rowCount(),
                           days.columnCount(), this);
    model_->setCardDays(&days);
    setModel(model_);
    labelColumn_->setDefaultSectionSize(kPitch);
}

void CardGrid::setReviewDays(const std::vector<quorrin::ReviewDay>& days)
{
    if (model_)
        model_->setReviewDays(&days);
}

void CardGrid::setRowTips(const std::vector<QString>& tips)
{
    if (model_)
        model_->setRowTips(&tips);
}

void CardGrid::setColumnWidths(const QList<int>& widths)
{
    if (widths.isEmpty())
        return;
    // The first width belongs to the label column and the rest to data columns 0, 1 and so on.
    // Each one gets kGridLine added for its line, and cellWidth subtracts it again.
    labelColumn_->setThickness(widths.front() + kGridLine);
    for (int column = 1; column < widths.size(); ++column)
        setColumnWidth(column - 1, widths[column] + kGridLine);
}

int CardGrid::cellWidth(int column) const
{
    if (column == 0)
        return labelColumn_->width() - kGridLine;
    return columnWidth(column - 1) - kGridLine;
}

void CardGrid::setPopupMenu(QMenu* menu, bool actsOnRows)
{
    popupMenu_ = menu;
    menuActsOnRows_ = actsOnRows;
}

void CardGrid::refresh()
{
    if (model_)
        model_->refresh();
    viewport()->update();
    headingRow_->viewport()->update();
    labelColumn_->viewport()->update();
}

QRect CardGrid::cellRect(int column, int row) const
{
    // Column or row 0 are the fixed cells, so they give an empty rect, as does a grid without a
    // model.
    if (!model_ || column < 1 || row < 1)
        return {};
    return visualRect(model_->index(row - 1, column - 1)).adjusted(0, 0, -kGridLine, -kGridLine);
}

void CardGrid::mousePressEvent(QMouseEvent* event)
{
    // The press has already offered the focus to the grid; a masked field that refused
    // to be left took it back, and then the press selects nothing.
    if (event->button() == Qt::LeftButton && hasFocus())
        selectRowAt(event->position().toPoint());
    // Records whether the focus was refused, so that the contextMenuEvent following this press
    // does not open the menu over a row it never selected.
    if (event->button() == Qt::RightButton && menuActsOnRows_) {
        menuRefused_ = !hasFocus();
        if (!menuRefused_)
            selectRowAt(event->position().toPoint());
    }
    // Presses are accepted here and never reach the base class, which keeps Qt's own selection and
    // editing out of the grid.
    event->accept();
}

void CardGrid::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && hasFocus())
        selectRowAt(event->position().toPoint());
    event->accept();
}

void CardGrid::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CardGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit gridDoubleClicked();
}

void CardGrid::keyPressEvent(QKeyEvent* event)
{
    // Rows are 1-based and the result is clamped. With 10 rows per page, Page Down on row 28 of 31
    // lands on 31.
    int row = currentRow_;
    switch (event->key()) {
    case Qt::Key_Up: row -= 1; break;
    case Qt::Key_Down: row += 1; break;
    case Qt::Key_PageUp: row -= rowsPerPage(); break;
    case Qt::Key_PageDown: row += rowsPerPage(); break;
    case Qt::Key_Home: row = 1; break;
    case Qt::Key_End: row = lastRow(); break;
    default:
        // Tab, Ctrl+Tab and the rest belong to the window and the page control.
        event->ignore();
        return;
    }
    setCurrentRow(std::clamp(row, 1, lastRow()));
    event->accept();
}

void CardGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu opens without a modal loop; its commands act when chosen. From the
    // keyboard's Menu key it opens at the current row, which its commands act on.
    const bool refused = std::exchange(menuRefused_, false);
    if (event->reason() == QContextMenuEvent::Keyboard)
        openPopupAt(currentRow_);
    else if (popupMenu_ && !refused)
        popupMenu_->popup(event->globalPos());
    event->accept();
}

void CardGrid::openPopupAt(int row)
{
    if (!popupMenu_)
        return;
    // The menu opens at the viewport's centre unless the row is valid; then the row is scrolled
    // into view first and the menu opens over its first data cell.
    QPoint at = viewport()->mapToGlobal(viewport()->rect().center());
    if (model_ && row >= 1 && row <= lastRow()) {
        scrollTo(model_->index(row - 1, 0));
        at = viewport()->mapToGlobal(cellRect(1, row).center());
    }
    popupMenu_->popup(at);
}

void CardGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // The focus rectangle drawn in paintEvent depends on focus, so the viewport must be repainted
    // when focus arrives and when it leaves.
    viewport()->update();
}

void CardGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void CardGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() || !model_ || model_->columnCount() == 0)
        return;
    // The focus rectangle around the current row.
    const QRect first = cellRect(1, currentRow_);
    const QRect last = cellRect(model_->columnCount(), currentRow_);
    if (!first.isValid())
        return;
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Active, QPalette::HighlightedText), 1, Qt::DotLine);
    painter.setPen(pen);
    // The rectangle spans from the row's first data cell to its last, shrunk by one pixel so the
    // dotted line stays inside.
    painter.drawRect(first.united(last).adjusted(0, 0, -1, -1));
}

bool CardGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter painter(corner_);
        CardHeaderView::paintFixedCell(&painter, corner_->rect(), QString(), this);
        return true;
    }
    // Double clicks on the watched header viewports and corner are swallowed even with another
    // button, so the headers never act on them.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit gridDoubleClicked();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void CardGrid::selectRowAt(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (index.isValid())
        setCurrentRow(index.row() + 1);
}

void CardGrid::setCurrentRow(int row)
{
    if (!model_ || row < 1 || row > lastRow())
        return;
    currentRow_ = row;
    scrollTo(model_->index(row - 1, 0));
    viewport()->update();
}

// Both a scroll and a relayout can leave the label column at Qt's bottom-aligned offset, so both
// realign it.
void CardGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    alignTopRow();
}

void CardGrid::updateGeometries()
{
    QTableView::updateGeometries();
    alignTopRow();
}

// Scrolled to the end, Qt lines the last row up with the bottom edge and cuts the top
// row; the card shows whole rows from the top instead, the scroll bar's row first.
void CardGrid::alignTopRow()
{
    const int before = labelColumn_->offset();
    labelColumn_->setOffsetToSectionPosition(verticalScrollBar()->value());
    if (labelColumn_->offset() != before)
        viewport()->update();
}

// Without a model the last row is 1, which keeps the clamp in keyPressEvent valid.
int CardGrid::lastRow() const { return model_ ? model_->rowCount() : 1; }

// At least one row, so Page Up and Page Down still move in a viewport shorter than a row.
int CardGrid::rowsPerPage() const { return std::max(1, viewport()->height() / kPitch); }
