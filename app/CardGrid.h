#pragma once

#include "timecard/CellGrid.h"

#include <QList>
#include <QTableView>

class CardHeaderView;
class CardModel;
class QMenu;

// A string grid over a cell store: a fixed heading row and label column, day rows
// below, whole-row selection, no editing, vertical scrolling. Rows and columns are
// numbered as in the store: row 0 is the heading row, column 0 the label column.
//
// The current row (1 at start) moves only when the operator selects a day row: a left
// click on a day cell, or a row key while the grid has the focus. A right click, a
// click on the heading row, the label column or the empty area leave it, and so does
// a click that did not bring the focus to the grid.
class CardGrid : public QTableView {
    Q_OBJECT

public:
    // Every row is 15 pixels high; grid lines are one pixel wide.
    static constexpr int kRowHeight = 15;
    static constexpr int kGridLine = 1;

    explicit CardGrid(QWidget* parent = nullptr);

    // Shows `cells`, which must outlive the grid.
    void setCells(const quorrin::CellGrid& cells);
    // The width of each column's cells, the label column first (grid lines not included).
    void setColumnWidths(const QList<int>& widths);
    int cellWidth(int column) const;
    void setPopupMenu(QMenu* menu);

    int currentRow() const { return currentRow_; }
    // The store was written: show it afresh.
    void refresh();

    // Where a day cell (column and row 1 or more) is drawn, in viewport coordinates.
    QRect cellRect(int column, int row) const;

signals:
    // A double click anywhere on the grid, fixed cells and empty area included.
    void gridDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void selectRowAt(const QPoint& position);
    void setCurrentRow(int row);
    void alignTopRow();
    int lastRow() const;
    int rowsPerPage() const;

    CardModel* model_ = nullptr;
    CardHeaderView* headingRow_;
    CardHeaderView* labelColumn_;
    QWidget* corner_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    int currentRow_ = 1;
};
