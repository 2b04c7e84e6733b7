#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorrin::cli {

// Why an option's value cannot be used, as the whole sentence the operator reads
// ("\"--jornada\" pede um horário HH:MM:SS, não \"8:48\"."); empty when it can.
using ValueCheck = std::string (*)(std::string_view option, std::string_view value);

// An option a command knows: "--name value" (or "--name=value"), or a switch given as
// "--name" alone.
struct OptionDefinition {
    std::string_view name;
    // What the value is, as the help shows it ("HH:MM:SS"); empty for a switch.
    std::string_view value;
    std::string_view help; // one line or several, for "COMANDO --help"
    ValueCheck check = nullptr; // none: any UTF-8 text will do

    bool takesValue() const { return !value.empty(); }
};

// The words a command was given after its name: its files, in order, and its options,
// in the order given (a switch with an empty value).
struct CommandLine {
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> options;

    bool has(std::string_view name) const;
    // The value given last for the option, or nullopt.
    std::optional<std::string> value(std::string_view name) const;
    // Every value given for an option that may be repeated ("--afd A --afd B"), in order.
    std::vector<std::string> values(std::string_view name) const;
};

// Reads the words after the command's name. Option values are texts and must be valid
// UTF-8, and pass the option's check; files are the system's bytes and are taken as
// they are. nullopt, with the problem in the operator's words, for an option the
// command does not know, a value missing, or a value that cannot be used.
std::optional<CommandLine> ReadCommandLine(std::string_view command, const std::vector<std::string>& words,
                                           std::span<const OptionDefinition> known, std::string& problem);

} // namespace quorrin::cli
