/*
 * Reads a command's words into files and options and answers questions about them. ReadCommandLine
 * walks the words once. It matches each option by its text before '=' against the known
 * definitions, takes a value from after '=' or from the next word, and checks that value for UTF-8
 * and with the definition's check; the first problem ends the read. Options keep the order given,
 * so repeats are all kept.
 */
#include "CommandLine.h"

#include "timecalc/Error.h"
#include "timecalc/Utf8.h"

#include <algorithm>

namespace quorrin::cli {

bool CommandLine::has(std::string_view name) const
{
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> CommandLine::value(std::string_view name) const
{
    // Scanning from the end makes "--mes A --mes B" give B.
    for (auto option = options.rbegin(); option != options.rend(); ++option)
        if (option->first == name)
            return option->second;
    return std::nullopt;
}

std::vector<std::string> CommandLine::values(std::string_view name) const
{
    std::vector<std::string> given;
    for (const auto& [option, value] : options)
        if (option == name)
            given.push_back(value);
    return given;
}

std::optional<CommandLine> ReadCommandLine(std::string_view command, const std::vector<std::string>& words,
                                           std::span<const OptionDefinition> known, std::string& problem)
{
    CommandLine line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A single-dash word such as "-h" or "-" is taken as a file.
        if (!word.starts_with("--")) {
            line.files.push_back(word);
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto option =
            std::find_if(known.begin(), known.end(), [&](const OptionDefinition& one) { return one.name == name; });
        if (option == known.end() || !utf8::IsValid(name)) {
            problem = utf8::IsValid(name) ? "opção desconhecida de \"" + std::string(command) + "\": " + name + "."
                                          : "opção desconhecida de \"" + std::string(command) + "\".";
            return std::nullopt;
        }
        std::string value;
        if (!option->takesValue()) {
            if (equals != std::string::npos) {
                problem = name + " não leva valor.";
                return std::nullopt;
            }
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < words.size()) {
            value = words[++i];
        } else {
            problem = "falta o valor de " + name + ".";
            return std::nullopt;
        }
        if (!utf8::IsValid(value)) {
            problem = "o valor de " + name + " não é texto UTF-8 válido.";
            return std::nullopt;
        }
        if (option->check != nullptr) {
            problem = option->check(name, value);
            if (!problem.empty())
                return std::nullopt;
        }
        // A switch is stored with an empty value, which has() still finds.
        line.options.emplace_back(name, std::move(value));
    }
    return line;
}

} // namespace quorrin::cli
