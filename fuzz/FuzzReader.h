#pragma once

// Feeds arbitrary bytes to one workbook reader and looks at every cell it gives.
// Whatever the bytes, the outcome must be a workbook or a read failure: never a
// crash, a hang or unbounded memory; and what comes out keeps the readers' promises.
#include "spreadsheet/ReadFailure.h"
#include "spreadsheet/Readers.h"

#include "timecalc/Error.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorrin::fuzz {

using Reader = spreadsheet::Workbook (*)(std::string_view, spreadsheet::ReadLimits);

// The area a time card takes, rows 1 to 33 and columns A to L, as the card's import
// asks for it, and the payroll sheet read beside it.
inline const spreadsheet::ReadLimits kCardArea{33, 12, {"Folha"}};

// Strict UTF-8, as every text leaving a reader must be.
inline bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

inline int FuzzReader(Reader read, const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook book = read(bytes, kCardArea);
        if (book.sheets().size() > 1 + kCardArea.otherSheets.size())
            __builtin_trap();
        for (const spreadsheet::Sheet& sheet : book.sheets()) {
            if (sheet.cells().size() > spreadsheet::kMaxStoredCells || !IsValidUtf8(sheet.name()))
                __builtin_trap();
            for (const auto& [address, cell] : sheet.cells()) {
                if (address.row > kCardArea.lastRow || address.column > kCardArea.lastColumn)
                    __builtin_trap();
                if (cell.text.size() > spreadsheet::kMaxCellTextBytes + 3 || !IsValidUtf8(cell.text) ||
                    !IsValidUtf8(cell.numberFormat))
                    __builtin_trap();
            }
        }
    } catch (const spreadsheet::ReadFailure&) {
    } catch (const Error&) {
    }
    return 0;
}

} // namespace quorrin::fuzz
