#pragma once

#include "Command.h"

#include <string>
#include <string_view>

namespace quorrin::cli {

// `espelho ARQUIVO SAIDA.pdf [OPÇÕES]`: the card's workbook and the PDF to write; the
// options lay what the page prints over what the workbook's sheet "Folha" holds
// (LayPageOptions).
struct EspelhoFiles {
    std::string card;
    std::string output;
};

// The two files of the command line; throws UsageError when it holds another number.
EspelhoFiles EspelhoFilesOf(const CommandLine& line);

// Hands `quorrin-cli espelho …` over to the program that draws the page, quorrin-espelho,
// which lives beside quorrin-cli in the build and in the package's libexec folder, so
// that the other commands never load the toolkit. Returns only when it cannot be
// started: kExitFailed, with the reason on standard error.
int HandOverToEspelho(const Invocation& call);

// Hands `command` with the same words over to quorrin-espelho, the program that draws
// (the espelho, and the monthly close that draws every worker's): returns only when it
// cannot be started.
int HandOverToDrawing(std::string_view command, const Invocation& call);

} // namespace quorrin::cli
