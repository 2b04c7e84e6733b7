#pragma once

#include <string>

namespace quorrin::spreadsheet {

// The system's reason for a failed file operation, in Portuguese.
std::string SystemReason(int error);

} // namespace quorrin::spreadsheet
