#pragma once

// Feeds arbitrary bytes to one workbook reader and reads every cell it gives.
// Whatever the bytes, the outcome must be a workbook or a read failure: never a
// crash, a hang or unbounded memory.
#include "spreadsheet/ReadFailure.h"
#include "spreadsheet/Readers.h"

#include "timecalc/Error.h"

#include <cstddef>
#include <cstdint>

namespace quorrin::fuzz {

using Reader = spreadsheet::Workbook (*)(std::string_view, spreadsheet::ReadLimits);

// The area a time card takes, rows 1 to 33 and columns A to L, as the card's import
// asks for it.
inline const spreadsheet::ReadLimits kCardArea{33, 12};

inline int FuzzReader(Reader read, const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook book = read(bytes, kCardArea);
        std::size_t characters = 0;
        for (const spreadsheet::Sheet& sheet : book.sheets())
            for (const auto& [address, cell] : sheet.cells())
                characters += cell.text.size() + cell.numberFormat.size();
        if (characters > spreadsheet::kMaxStoredCells * spreadsheet::kMaxCellTextBytes)
            __builtin_trap();
    } catch (const spreadsheet::ReadFailure&) {
    } catch (const Error&) {
    }
    return 0;
}

} // namespace quorrin::fuzz
