#pragma once

#include "timecard/FolhaFields.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace quorrin::cli {

// `espelho ARQUIVO SAIDA.pdf [--empresa T] [--cnpj T] [--trabalhador T] [--cpf T]
// [--competencia AAAA-MM|MM/AAAA] [--feriados D,D…]`: the card of a workbook and the
// identification the page prints.
struct EspelhoRequest {
    std::string card;
    std::string output;
    FolhaFields folha;
};

// Reads the arguments that follow "espelho"; nullopt, with `problem` saying why, when
// they are not two files and known options each with its value ("--cpf T" or "--cpf=T").
std::optional<EspelhoRequest> ParseEspelhoArguments(const std::vector<std::string>& args, std::string& problem);

// Imports the card as the window does and writes its espelho de ponto as the PDF file
// `request.output`. Draws without a display: when no Qt platform is chosen, the
// offscreen one is used. Returns the exit code; a refused import, a file that does not
// open or a PDF that cannot be written goes to `err` with code 1.
int RunEspelho(const EspelhoRequest& request, std::ostream& err);

} // namespace quorrin::cli
