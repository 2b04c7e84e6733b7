#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorrin::cli {

// An option a command knows: "--name value" (or "--name=value"), or a switch given as
// "--name" alone.
struct OptionSpec {
    std::string_view name;
    bool takesValue = true;
};

// The words a command was given after its name: its files, in order, and its options,
// in the order given (a switch with an empty value).
struct CommandLine {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;

    bool has(std::string_view name) const;
    // The value given last for the option, or nullopt.
    std::optional<std::string> value(std::string_view name) const;
};

// Reads the words after the command's name. Option values are texts and must be valid
// UTF-8; files are the system's bytes and are taken as they are. nullopt, with the
// problem in the operator's words, for an option the command does not know, a value
// missing, or a value that is not UTF-8.
std::optional<CommandLine> ReadCommandLine(std::string_view command, const std::vector<std::string>& words,
                                           std::span<const OptionSpec> known, std::string& problem);

// An output that would replace one of the command's inputs, however either is named
// (another path, a link): "Não foi possível gravar "X": é o próprio arquivo lido, "Y"."
// nullopt when the output is another file or none yet.
std::optional<std::string> OutputOverInput(const std::string& output, const std::string& input);

} // namespace quorrin::cli
