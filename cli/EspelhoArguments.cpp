/*
 * Checks that the espelho command line names exactly two files and returns them, card first,
 * output second.
 */
#include "EspelhoArguments.h"

namespace quorrin::cli {

EspelhoFiles EspelhoFilesOf(const CommandLine& line)
{
    if (line.files.size() != 2)
        throw UsageError("\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf.");
    return {line.files[0], line.files[1]};
}

} // namespace quorrin::cli
