#pragma once

// Feeds arbitrary bytes to one workbook reader, then the sheet it gives to the
// card's import. Whatever the bytes, the outcome must be a workbook, an open
// failure or a refusal: never a crash, a hang or unbounded memory.
#include "spreadsheet/CardImport.h"
#include "spreadsheet/ReadFailure.h"
#include "spreadsheet/Readers.h"

#include <cstddef>
#include <cstdint>

namespace quorrin::fuzz {

using Reader = spreadsheet::Workbook (*)(std::string_view, spreadsheet::ReadLimits);

inline int FuzzReader(Reader read, const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook book = read(bytes, kCardReadLimits);
        FormState form;
        ImportCard(book.firstSheet(), form);
    } catch (const spreadsheet::ReadFailure&) {
    } catch (const Error&) {
    }
    return 0;
}

} // namespace quorrin::fuzz
