#pragma once

#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// A name (a worker's, a company's) as a piece of a file name that any file system
// takes and that stays in its folder: no "/" or "\", no control character, no leading
// "." or blank, at most 80 bytes of whole characters.
std::string SafeFileName(std::string_view name);

} // namespace quorrin::spreadsheet
