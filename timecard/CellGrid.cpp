/*
 * Keeps the grid's texts in one row-major vector that grows as rows are written past its end,
 * while the row count given at construction stays the count shown. Reads never fail, writes check
 * the row and column, and NewValuesSheet builds the values sheet's heading row through them.
 */
#include "CellGrid.h"

#include "timecalc/Error.h"

namespace quorrin {

namespace {
// Any read outside the stored cells returns a reference to this one empty string, so the grid
// never grows on a read.
const std::string kEmpty;
// Far more rows than any command writes; a bound keeps a wild row number from
// taking all memory.
constexpr int kMaxRows = 1 << 16;
} // namespace

CellGrid::CellGrid(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
{
}

const std::string& CellGrid::cell(int row, int column) const
{
    const std::size_t index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    // A row at or past the stored rows reads as empty, like a cell never written.
    if (row < 0 || column < 0 || column >= columns_ || index >= cells_.size())
        return kEmpty;
    return cells_[index];
}

void CellGrid::setCell(int row, int column, std::string text)
{
    // Columns must lie within the width given at construction, but rows may run past the shown
    // count up to kMaxRows. The message names the row when the row is out of range, otherwise the
    // column.
    if (row < 0 || row >= kMaxRows || column < 0 || column >= columns_)
        throw Error("List index out of bounds (" + std::to_string(row < 0 || row >= kMaxRows ? row : column) + ")");
    const std::size_t index =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    // Growth comes in whole rows: writing row 20 of a 5-column grid resizes it to 21 * 5 = 105
    // cells.
    if (index >= cells_.size())
        cells_.resize((static_cast<std::size_t>(row) + 1) * static_cast<std::size_t>(columns_));
    cells_[index] = std::move(text);
}

CellGrid NewValuesSheet()
{
    // The headings fill row 0 from column 1 on, so column 0 of the heading row stays blank.
    CellGrid values(15, 5);
    for (int c = 0; c < static_cast<int>(kValuesHeadings.size()); ++c)
        values.setCell(0, c + 1, kValuesHeadings[static_cast<std::size_t>(c)]);
    return values;
}

} // namespace quorrin
