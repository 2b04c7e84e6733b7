#pragma once

#include "spreadsheet/Cell.h"

#include <string>

namespace quorrin {

// What a refused cell holds, as an import refusal names it: "\"abc\"", "1,5",
// "VERDADEIRO", "#DIV/0!", "vazia".
std::string DescribeCell(const spreadsheet::Cell& cell);

} // namespace quorrin
