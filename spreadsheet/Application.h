#pragma once

#include "Workbook.h"

#include "timecalc/Error.h"

#include <string>

namespace quorrin::spreadsheet {

// A file that cannot be read as a workbook: missing, unreadable, not a spreadsheet,
// damaged, or of a kind this program does not read. The message names the file.
class OpenError : public Error {
public:
    using Error::Error;
};

// How much of the first sheet to read; cells beyond are skipped unread where the
// file's layout allows it.
struct ReadLimits {
    int lastRow = kMaxRows;
    int lastColumn = kMaxColumns;
};

// Largest file, and largest part of a packed file once unpacked, that is read.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

// Makes new workbooks and opens workbook files.
class Application {
public:
    Workbook add() const { return {}; }

    // Reads the first sheet of an .xlsx/.xlsm, .ods or .xls file, told apart by
    // their content. Throws OpenError.
    Workbook open(const std::string& path, ReadLimits limits = {}) const;
};

} // namespace quorrin::spreadsheet
