#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace quorrin::fechamento {

// The close's folder and the names written in it: whatever the registry or the folder's
// links hold, nothing the close or `aej` writes (or removes) lies outside it. Every
// writer of the close takes its paths from here.
class CloseFolder {
public:
    explicit CloseFolder(std::string folder) : folder_(std::move(folder)) {}

    const std::string& folder() const { return folder_; }
    // "PASTA/cartoes/1 Maria da Silva.xlsx" for "cartoes/1 Maria da Silva.xlsx".
    std::string path(std::string_view name) const;
    // Why `name` may not be written: it leaves the folder by its own words (an absolute
    // name, "..") or by where the folder's links lead; empty when it may. The folder
    // itself may be reached through a link.
    std::string refusal(std::string_view name) const;
    // path(name) once refusal(name) is empty; throws quorrin::Error with it otherwise.
    std::string checked(std::string_view name) const;

private:
    std::string folder_;
};

} // namespace quorrin::fechamento
