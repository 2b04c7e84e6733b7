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

} // namespace quorrin::spreadsheet
