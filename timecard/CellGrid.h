#pragma once

#include <array>
#include <string>
#include <vector>

namespace quorrin {

// The cell store of a string grid: a text per column and row, empty until written.
// Rows beyond the shown ones are kept and read back; they are never shown.
class CellGrid {
public:
    CellGrid(int columns, int rows);

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; } // rows shown, the heading row included

    // Never fails for a row of 0 or more; an unwritten cell reads as empty text.
    const std::string& cell(int column, int row) const;
    // Empty text clears the cell. A negative row fails with "List index out of bounds (%d)".
    void setCell(int column, int row, std::string text);

    bool operator==(const CellGrid&) const = default;

private:
    int columns_;
    int rows_;
    std::vector<std::string> cells_; // row-major, grows with the rows written
};

// Columns of the time card: the day label, then the eleven clock texts of a day
// in the order "Gravar" records them.
enum CardColumn : int {
    kLabel = 0,
    kEntrada1,
    kSaida1,
    kEntrada2,
    kSaida2,
    kDireta,
    kNoturna,
    kDiurna,
    kTotal,
    kExtra50,
    kExtra100,
    kAusente,
    kCardColumns
};

inline constexpr int kFirstDay = 1;
inline constexpr int kLastDay = 31;

inline constexpr std::array<const char*, 11> kCardHeadings = {
    "Entrada", "Saída", "Entrada", "Saída", "Direta", "Noturna", "Diurna", "Total", "Extra50", "Extra100", "Ausente"};

inline constexpr std::array<const char*, 4> kValuesHeadings = {"Descrição", "Referência", "Proventos", "Descontos"};

// The empty card: headings in row 0, day labels 1 to 31 in column 0.
CellGrid NewTimeCard();
// The values sheet with its headings and no salary lines.
CellGrid NewValuesSheet();

} // namespace quorrin
