#pragma once

#include "Readers.h"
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

// Reads the first sheet of an .xlsx/.xlsm, .ods or .xls file, told apart by their
// content, and the other sheets `limits` names, no further than `limits`. Throws
// OpenError.
Workbook OpenWorkbook(const std::string& path, ReadLimits limits = {});

} // namespace quorrin::spreadsheet
