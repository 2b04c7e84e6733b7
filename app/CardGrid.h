#pragma once

#include "timecard/CardDays.h"
#include "timecard/CellGrid.h"
#include "timecard/ReviewDay.h"

#include <QList>
#include <QTableView>

#include <vector>

class CardHeaderView;
class CardModel;
class QMenu;

// A string grid over a cell store: a fixed heading row and label column, day rows
// below, whole-row selection, no editing, vertical scrolling. Rows and columns are
// numbered as in the store: row 0 is the heading row, column 0 the label column.
//
// The current row (1 at start) moves only when the operator selects a day row: a left
// click on a day cell, or a row key while the grid has the focus; and, on a grid whose
// pop-up menu acts on its rows, a right click on a day cell, before the menu opens. A
// click on the heading row, the label column or the empty area leaves it, and so does
// a click that did not bring the focus to the grid (a right one then opens no menu).
class CardGrid : public QTableView {
    Q_OBJECT

public:
    // Every row is 15 pixels high; grid lines are one pixel wide.
    static constexpr int kRowHeight = 15;
    static constexpr int kGridLine = 1;

    explicit CardGrid(QWidget* parent = nullptr);

    // Shows `cells` (a values sheet, or the card's days), which must outlive the grid.
    void setCells(const quorrin::CellGrid& cells);
    void setCells(const quorrin::CardDays& days);
    // Marks the rows of the days to review, which must outlive the grid.
    void setReviewDays(const std::vector<quorrin::ReviewDay>& days);
    // A tip per store row, shown over the row's cells (the payroll lines' memória).
    void setRowTips(const std::vector<QString>& tips);
    // The width of each column's cells, the label column first (grid lines not included).
    void setColumnWidths(const QList<int>& widths);
    int cellWidth(int column) const;
    // `actsOnRows`: the menu's commands act on this grid's current row, so a right
    // click on a day makes it current first, as spreadsheet programs do.
    void setPopupMenu(QMenu* menu, bool actsOnRows = false);

    int currentRow() const { return currentRow_; }
    // Opens the pop-up menu on day `row`, scrolled into sight, as the keyboard's Menu
    // key opens it on the current row.
    void openPopupAt(int row);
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
    bool menuActsOnRows_ = false;
    // A right click that a masked field kept from reaching the grid opens no menu.
    bool menuRefused_ = false;
    int currentRow_ = 1;
};
