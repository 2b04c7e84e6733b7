#pragma once

#include "CommandLine.h"

#include "timecalc/Error.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin::cli {

// How quorrin-cli ends.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1; // refused or failed; the message is on standard error
inline constexpr int kExitUsage = 2; // a command line the tool does not take
inline constexpr int kExitReview = 3; // done, but days are left for a person to review (the monthly close)

// A command line the tool does not take; what() says why, in the operator's words.
class UsageError : public Error {
public:
    using Error::Error;
};

// What a command runs with: its words read against its options, the words as given
// (after the command's name), and the three standard streams.
struct Invocation {
    const CommandLine& line;
    std::span<const std::string> words;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// One command of quorrin-cli. Its help, "quorrin-cli COMANDO --help", is made of these
// texts; its options are read before it runs, and a value one of them refuses ends the
// command line with kExitUsage. The run function returns the exit code; a UsageError it
// throws is told as the other usage errors, and a quorrin::Error on standard error
// with kExitFailed.
struct Command {
    std::string_view name;
    std::string_view arguments; // what follows the name; one form a line
    std::string_view summary; // one line, for "quorrin-cli --help"
    std::string_view description; // lines of at most 78 characters
    std::span<const OptionDefinition> options;
    int (*run)(const Invocation&);
};

// Every command, in the order the help lists them (CommandTable.cpp).
std::span<const Command> Commands();
const Command* FindCommand(std::string_view name);

// The words after the command's name, read against its options; throws UsageError.
CommandLine ParseArguments(const Command& command, const std::vector<std::string>& words);

// "quorrin-cli --help" and "quorrin-cli COMANDO --help".
void PrintHelp(std::ostream& out);
void PrintHelp(const Command& command, std::ostream& out);

// What quorrin-cli does with the words after its own name: the help, the version or
// one command, with every usage error and failure told on `err`. Returns the exit code.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The one path every command takes: its words read against its options, then `run`
// (the command's own, or the drawing of quorrin-espelho), with the usage errors and
// failures told on `err`. Returns the exit code.
int RunCommand(const Command& command, const std::vector<std::string>& words, int (*run)(const Invocation&),
               std::istream& in, std::ostream& out, std::ostream& err);

} // namespace quorrin::cli
