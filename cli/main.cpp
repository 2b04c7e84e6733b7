// quorrin-cli: the commands of the command table, over standard input and output.
#include "Command.h"
#include "StandardOutput.h"

#include "spreadsheet/SystemReason.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quorrin::cli;
    // A reader that closes the pipe early is a failed write like a full disk: told and
    // ended with kExitFailed, not a silent death by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    StandardOutput output;
    std::ostream out(&output);
    const int code = RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin, out, std::cerr);
    out.flush();
    if (output.error() != 0) {
        std::cerr << "Não foi possível escrever na saída padrão: " << quorrin::spreadsheet::SystemReason(output.error())
                  << ".\n";
        return kExitFailed;
    }
    return code;
}
