#pragma once

#include "spreadsheet/Cell.h"

#include <string>
#include <string_view>

namespace quorrin {

// What a refused cell holds, as an import refusal names it: "\"abc\"", "1,5",
// "VERDADEIRO", "#DIV/0!", "vazia".
std::string DescribeCell(const spreadsheet::Cell& cell);

// Why a cell that holds a formula without its result is refused: its value is unknown,
// not nothing.
inline constexpr std::string_view kUncalculatedFormula =
    "fórmula sem valor calculado (abra o arquivo numa planilha eletrônica e salve-o antes de importar)";

// Why a text longer than a cell holds is refused: a spreadsheet would have cut it.
inline constexpr std::string_view kTextTooLong = "texto com mais de 32767 caracteres";

// Whether the UTF-8 text has more characters than a spreadsheet cell holds.
bool LongerThanACell(std::string_view text);

} // namespace quorrin
