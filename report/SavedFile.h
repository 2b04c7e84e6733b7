#pragma once

#include <string>
#include <string_view>

namespace quorrin::report {

// Writes `bytes` as the file `path`: into a temporary file beside it, flushed to the
// disk, then renamed over it with the permissions of the file it replaces. On failure
// the temporary file is removed and `path` is as it was. Throws quorrin::Error
// "Não foi possível gravar "path": reason."
void SaveFile(const std::string& path, std::string_view bytes);

} // namespace quorrin::report
