#pragma once

#include "Workbook.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The readers behind OpenWorkbook, one per file format, each over the file's bytes,
// and the limits that keep a hostile file from taking the machine. They throw
// ReadFailure.
namespace quorrin::spreadsheet {

// Largest file, and largest part of a packed file once unpacked, that is read.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

// What to read of a workbook: the first sheet, and the sheets named in `otherSheets`
// when the file has them (names matched exactly; a name the file lacks is skipped),
// each no further than `lastRow` (the other sheets: `otherSheetsLastRow`, when given,
// or their own row in `longerSheets`) and `lastColumn`. Cells beyond are skipped, and
// a sheet is read to its end, since a file may keep a later row before an earlier one;
// only an .ods, whose rows stand in their order, is left once past its last row.
struct ReadLimits {
    int lastRow = kMaxRows;
    int lastColumn = kMaxColumns;
    std::vector<std::string> otherSheets = {};
    int otherSheetsLastRow = 0; // 0: `lastRow`
    // Other sheets that run further down than the rest: a name and its last row.
    std::vector<std::pair<std::string, int>> longerSheets = {};
    // The most bytes one part of a zip package may unpack to: a small packed file can
    // unpack to gigabytes.
    std::size_t maxPartBytes = kMaxFileBytes;

    // The limits one sheet is read within: the first, or one of the others by its name.
    ReadLimits forSheet(bool first, std::string_view name) const
    {
        ReadLimits limits = *this;
        if (first)
            return limits;
        if (otherSheetsLastRow > 0)
            limits.lastRow = otherSheetsLastRow;
        for (const auto& [longer, longerLastRow] : longerSheets)
            if (longer == name)
                limits.lastRow = longerLastRow;
        return limits;
    }
};

Workbook ReadXlsx(std::string_view bytes, ReadLimits limits);
Workbook ReadOds(std::string_view bytes, ReadLimits limits);
Workbook ReadXls(std::string_view bytes, ReadLimits limits);

class ZipArchive;
// A zip package with the OpenDocument spreadsheet's media type.
bool IsOdsPackage(const ZipArchive& zip);

// Chooses the reader by the bytes themselves, whatever the file's name says.
Workbook ReadWorkbook(std::string_view bytes, ReadLimits limits);

// The longest text kept of one cell: one character more than a cell holds
// (kMaxCellCharacters), at four bytes the widest, so that a longer text still reads
// as longer than a cell allows once cut.
inline constexpr std::size_t kMaxCellTextBytes = 4 * (kMaxCellCharacters + 1);

// The most cells a sheet read keeps; a time card has a few hundred.
inline constexpr std::size_t kMaxStoredCells = 100000;

// Appends UTF-8 to a text until it reaches `limit` bytes, cutting only between
// characters (so a few bytes past the limit) so that the text stays valid UTF-8.
void AppendBounded(std::string& text, std::string_view more, std::size_t limit = kMaxCellTextBytes);

} // namespace quorrin::spreadsheet
