#pragma once

#include <stdexcept>
#include <string>

namespace quorrin::spreadsheet {

// Why the bytes of a file do not make a workbook, in the operator's words; the
// application adds the file's name.
class ReadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void ThrowDamaged(const std::string& detail)
{
    throw ReadFailure("o arquivo está danificado (" + detail + ")");
}

// A sheet holding more values than the program reads (kMaxStoredCells): a whole file,
// only too big for it.
[[noreturn]] void ThrowTooManyCells(const std::string& sheet);

} // namespace quorrin::spreadsheet
