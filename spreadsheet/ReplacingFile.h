#pragma once

#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// A file that is written whole or not at all: the writing goes to a temporary file
// beside the target, which commit() flushes to the disk and renames over the target
// with the permissions of the file it replaces. Until then the target is as it was;
// a ReplacingFile that is not committed removes its temporary file. Failures throw
// quorrin::Error "Não foi possível gravar "<target>": <reason>."
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write, until commit().
    const std::string& temporaryPath() const { return temporary_; }
    void commit();

    [[noreturn]] void fail(std::string_view reason) const;

private:
    std::string target_;
    std::string temporary_;
};

// Writes `bytes` as the file `path` through a ReplacingFile.
void SaveFile(const std::string& path, std::string_view bytes);

} // namespace quorrin::spreadsheet
