#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One close of a folder at a time: two closes of the same folder at once would leave
// the cards of one beside the resumo of the other. The close and `aej` hold the
// folder's lock from their first reading to their last writing.
namespace quorrin::fechamento {

// The lock's file in the close's folder: which process holds it and since when, for
// the refusal of another close to name.
inline constexpr std::string_view kLockFile = ".fechamento.lock";

class FolderLock {
public:
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    // Removes the lock's file, and the folders the lock made when nothing was written
    // in them.
    ~FolderLock();

private:
    friend std::optional<FolderLock> TakeFolderLock(const std::string& folder, std::string& refusal, bool make);
    FolderLock(int fd, std::string path, std::vector<std::string> made);

    int fd_ = -1;
    std::string path_;
    std::vector<std::string> made_; // deepest first
};

// Takes the folder's lock, making the folder first when `make` and it does not exist.
// nullopt, with the refusal in the operator's words, when another close holds it ("A
// pasta "junho" já está sendo fechada pelo processo 1234, iniciado em 12/06/2026 às
// 10:32:05; espere ele terminar."), or when the folder or the lock's file cannot be
// made. A lock left by a close that was killed holds nothing and is taken over; so is
// one whose process number now belongs to another program.
std::optional<FolderLock> TakeFolderLock(const std::string& folder, std::string& refusal, bool make = true);

} // namespace quorrin::fechamento
