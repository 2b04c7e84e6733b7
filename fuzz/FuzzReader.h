#pragma once

// Feeds arbitrary bytes to one workbook reader and looks at every cell it gives.
// Whatever the bytes, the outcome must be a workbook or a read failure: never a
// crash, a hang or unbounded memory; and what comes out keeps the readers' promises.
#include "spreadsheet/ReadFailure.h"
#include "spreadsheet/Readers.h"

#include "timecalc/Error.h"
#include "timecalc/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorrin::fuzz {

using Reader = spreadsheet::Workbook (*)(std::string_view, spreadsheet::ReadLimits);

// The area a time card takes, rows 1 to 33 and columns A to L, as the card's import
// asks for it, and the payroll sheet read beside it.
inline const spreadsheet::ReadLimits kCardArea{33, 12, {"Folha"}};

inline int FuzzReader(Reader read, const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook book = read(bytes, kCardArea);
        if (book.sheets().size() > 1 + kCardArea.otherSheets.size())
            __builtin_trap();
        for (const spreadsheet::Sheet& sheet : book.sheets()) {
            if (sheet.cells().size() > spreadsheet::kMaxStoredCells || !utf8::IsValid(sheet.name()))
                __builtin_trap();
            for (const auto& [address, cell] : sheet.cells()) {
                if (address.row > kCardArea.lastRow || address.column > kCardArea.lastColumn)
                    __builtin_trap();
                if (cell.text.size() > spreadsheet::kMaxCellTextBytes + 3 || !utf8::IsValid(cell.text) ||
                    !utf8::IsValid(cell.numberFormat))
                    __builtin_trap();
            }
        }
    } catch (const spreadsheet::ReadFailure&) {
    } catch (const Error&) {
    }
    return 0;
}

} // namespace quorrin::fuzz
