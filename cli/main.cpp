// quorrin-cli: the commands of the command table, over standard input and output.
#include "Command.h"
#include "StandardOutput.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quorrin::cli;
    const std::vector<std::string> args(argv + 1, argv + argc);
    return WithCheckedStandardOutput([&](std::ostream& out) { return RunCommandLine(args, std::cin, out, std::cerr); });
}
