#include "EspelhoArguments.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace quorrin::cli {

namespace {

// Where quorrin-espelho lies: beside quorrin-cli in the build tree, in the libexec
// folder of the installed package.
std::filesystem::path EspelhoProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path& candidate : {folder / "quorrin-espelho", folder / QUORRIN_ESPELHO_FROM_BIN})
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return {};
}

} // namespace

int HandOverToEspelho(char** argv)
{
    const std::filesystem::path program = EspelhoProgram();
    if (program.empty()) {
        std::cerr << "O espelho de ponto não está instalado com este quorrin-cli (falta o programa "
                     "quorrin-espelho).\n";
        return 1;
    }
    std::string name = program.string();
    argv[0] = name.data();
    ::execv(name.c_str(), argv);
    std::cerr << "Não foi possível desenhar o espelho de ponto: " << std::strerror(errno) << ".\n";
    return 1;
}

} // namespace quorrin::cli
