#pragma once

#include <array>
#include <string>
#include <vector>

namespace quorrin {

// Columns of the time card: the day label, then the eleven clock texts of a day
// in the order "Gravar" records them.
enum class CardColumn : int {
    Label = 0,
    Entrada1,
    Saida1,
    Entrada2,
    Saida2,
    Direta,
    Noturna,
    Diurna,
    Total,
    Extra50,
    Extra100,
    Ausente,
};
inline constexpr int kCardColumnCount = 12;

constexpr int Index(CardColumn column) { return static_cast<int>(column); }

// The eleven clock texts of a day, from "Entrada" to "Ausente".
inline constexpr std::array<CardColumn, 11> kDayColumns = {
    CardColumn::Entrada1, CardColumn::Saida1,   CardColumn::Entrada2, CardColumn::Saida2,
    CardColumn::Direta,   CardColumn::Noturna,  CardColumn::Diurna,   CardColumn::Total,
    CardColumn::Extra50,  CardColumn::Extra100, CardColumn::Ausente};

inline constexpr int kFirstDay = 1;
inline constexpr int kLastDay = 31;

// The cell store of a string grid (the values sheet): a text per row and column, empty
// until written. Rows beyond the shown ones are kept and read back; they are never shown.
class CellGrid {
public:
    CellGrid(int rows, int columns);

    int rowCount() const { return rows_; } // rows shown, the heading row included
    int columnCount() const { return columns_; }

    // Never fails for a row of 0 or more; an unwritten cell reads as empty text.
    const std::string& cell(int row, int column) const;
    const std::string& cell(int row, CardColumn column) const { return cell(row, Index(column)); }
    // Empty text clears the cell. A negative row fails with "List index out of bounds (%d)".
    void setCell(int row, int column, std::string text);
    void setCell(int row, CardColumn column, std::string text) { setCell(row, Index(column), std::move(text)); }

    bool operator==(const CellGrid&) const = default;

private:
    int rows_;
    int columns_;
    std::vector<std::string> cells_; // row-major, grows with the rows written
};

inline constexpr std::array<const char*, 4> kValuesHeadings = {"Descrição", "Referência", "Proventos", "Descontos"};

// The values sheet with its headings and no salary lines.
CellGrid NewValuesSheet();

} // namespace quorrin
