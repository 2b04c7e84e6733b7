/*
 * Finds the quorrin-espelho program beside the running executable and replaces this process with
 * it through execv. The command name comes first, then the invocation's words unchanged.
 * HandOverToEspelho validates the file count first, so a usage error is still reported by this
 * process. Standard output is flushed before the exec. On success nothing returns. If the program
 * is missing or execv fails, an Error is thrown instead.
 */
#include "EspelhoArguments.h"

#include "spreadsheet/SystemReason.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace quorrin::cli {

namespace {

// Where quorrin-espelho lies: beside quorrin-cli in the build tree, in the libexec
// folder of the installed package.
std::filesystem::path EspelhoProgram()
{
    std::error_code error;
    // Reads the running binary's path through the Linux /proc link; on failure the empty path
    // makes HandOverToDrawing report the program as not installed.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = self.parent_path();
    // The build-tree sibling is tried before the path relative to bin given by
    // QUORRIN_ESPELHO_FROM_BIN; the first executable candidate wins.
    for (const std::filesystem::path& candidate : {folder / "quorrin-espelho", folder / QUORRIN_ESPELHO_FROM_BIN})
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return {};
}

} // namespace

int HandOverToEspelho(const Invocation& call)
{
    // The result is discarded; the call is made only so that a wrong file count throws UsageError
    // here.
    EspelhoFilesOf(call.line);
    return HandOverToDrawing("espelho", call);
}

int HandOverToDrawing(std::string_view command, const Invocation& call)
{
    const std::filesystem::path program = EspelhoProgram();
    if (program.empty())
        throw Error("O espelho de ponto não está instalado com este quorrin-cli (falta o programa quorrin-espelho).");
    // The same words, after the command's name.
    std::vector<std::string> words = {program.string(), std::string(command)};
    // argv becomes program, command, then every word of the invocation, so quorrin-espelho sees
    // the same options.
    words.insert(words.end(), call.words.begin(), call.words.end());
    std::vector<char*> argv;
    // The pointers point into `words`, which stays alive until execv, so each argument stays valid
    // for the call.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // Buffered output would vanish when execv replaces the process image.
    call.out.flush();
    ::execv(words[0].c_str(), argv.data());
    // Reached only when execv returned, and errno then holds its reason.
    throw Error("Não foi possível desenhar o espelho de ponto: " + spreadsheet::SystemReason(errno) + ".");
}

} // namespace quorrin::cli
