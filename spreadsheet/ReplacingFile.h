#pragma once

#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// A file that is written whole or not at all: the writing goes to a temporary file in
// the target's folder, which commit() flushes to the disk and puts in the target's
// place with the permissions of the file it replaces. Until then the target is as it
// was; a ReplacingFile that is not committed leaves nothing behind. Where the file
// system allows, the temporary file has no name until commit(), so that a run killed
// half-way leaves nothing either; elsewhere it is ".NAME.quorrin-temporario-" and twelve
// random letters and digits, and those a killed run left in the folder are removed on
// the next write there.
//
// A target that is a symbolic link is written where the link leads; one that exists
// and is not a regular file (a device, a FIFO, a folder) is refused. Failures throw
// quorrin::Error "Não foi possível gravar "<target>": <reason>."
class ReplacingFile {
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write, by name or through the descriptor, until commit().
    const std::string& temporaryPath() const { return temporary_; }
    int descriptor() const { return fd_; }
    void commit();

    [[noreturn]] void fail(std::string_view reason) const;

private:
    void makeNamedTemporary(const std::string& folder, const std::string& name);

    std::string target_; // as the caller named it
    std::string destination_; // the file replaced: the target, or where its links lead
    std::string temporary_;
    int fd_ = -1;
    bool unnamed_ = false;
};

// Why `output` may not be written: it is `input` itself, however either is named
// (another path, a link), "Não foi possível gravar "X": é o próprio arquivo lido, "Y"."
// Empty for an output that is another file, or none yet.
std::string OutputOverInput(const std::string& output, const std::string& input);

// Throws quorrin::Error with OutputOverInput's words for an output that is the input.
void RefuseOutputOverInput(const std::string& output, const std::string& input);

// Writes `bytes` as the file `path` through a ReplacingFile.
void SaveFile(const std::string& path, std::string_view bytes);

// Removes from `folder` the temporary files of ReplacingFile, named with its marker, that
// are this user's, that no writing holds any more and that are a minute old or more;
// nothing else, whatever its name looks like.
void RemoveStaleTemporaries(const std::string& folder);

} // namespace quorrin::spreadsheet
