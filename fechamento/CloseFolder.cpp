#include "CloseFolder.h"

#include "spreadsheet/SystemReason.h"

#include "timecalc/Error.h"

#include <cerrno>
#include <filesystem>
#include <optional>

namespace quorrin::fechamento {

namespace {

namespace fs = std::filesystem;

// As the system follows them: a longer chain of links is a loop.
constexpr int kMostLinks = 40;

// Where a file is written: the path, its own links followed (a link that names nothing
// yet is written where it leads), and the links of its folders resolved. nullopt for a
// loop of links.
std::optional<fs::path> Destination(fs::path path)
{
    std::error_code error;
    for (int step = 0; fs::is_symlink(fs::symlink_status(path, error)); ++step) {
        if (step == kMostLinks)
            return std::nullopt;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    return resolved;
}

bool Inside(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

} // namespace

std::string CloseFolder::path(std::string_view name) const { return (fs::path(folder_) / name).string(); }

std::string CloseFolder::refusal(std::string_view name) const
{
    const std::string shown = path(name);
    const fs::path relative(name);
    bool leaves = relative.empty() || relative.is_absolute();
    for (const fs::path& part : relative)
        leaves = leaves || part == ".." || part == "." || part.empty();
    if (leaves)
        return "Não foi possível gravar \"" + shown + "\": o nome sai da pasta do fechamento.";
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(folder_, error);
    if (error)
        return {}; // the folder cannot be looked at: writing in it will say why
    const std::optional<fs::path> destination = Destination(shown);
    if (!destination)
        return "Não foi possível gravar \"" + shown + "\": " + spreadsheet::SystemReason(ELOOP) + ".";
    if (!Inside(*destination, folder))
        return "Não foi possível gravar \"" + shown + "\": leva para fora da pasta do fechamento (\"" +
            destination->string() + "\").";
    return {};
}

std::string CloseFolder::checked(std::string_view name) const
{
    if (std::string refused = refusal(name); !refused.empty())
        throw Error(std::move(refused));
    return path(name);
}

} // namespace quorrin::fechamento
