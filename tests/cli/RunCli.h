#pragma once

#include "Command.h"

#include <sstream>
#include <string>
#include <vector>

namespace quorrin::testing {

// What quorrin-cli answered to a command line: its exit code and its two outputs.
struct CliOutcome {
    int code = 0;
    std::string out;
    std::string err;
};

// quorrin-cli run with these words after its name, `input` as its standard input.
inline CliOutcome RunCli(const std::vector<std::string>& args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = cli::RunCommandLine(args, in, out, err);
    return {code, out.str(), err.str()};
}

} // namespace quorrin::testing
