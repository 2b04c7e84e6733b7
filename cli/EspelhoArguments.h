#pragma once

#include "timecard/MonthCard.h"

#include <optional>
#include <string>
#include <vector>

namespace quorrin::cli {

// `espelho ARQUIVO SAIDA.pdf [--empresa T] [--cnpj T] [--trabalhador T] [--cpf T]
// [--competencia AAAA-MM|MM/AAAA] [--feriados D,D…] [--salario S] [--divisor D]
// [--adicional P]`: the card of a workbook, and what the page prints laid over what
// the workbook's sheet "Folha" holds.
struct EspelhoRequest {
    std::string card;
    std::string output;
    FolhaFields folha; // the values of the options given
    std::vector<std::string FolhaFields::*> given; // which of them were given
    std::optional<std::string> salary;

    // Lays the options over the card read from the workbook.
    void applyTo(MonthCard& read) const;
};

// Reads the arguments that follow "espelho"; nullopt, with `problem` saying why, when
// they are not two files and known options each with its value ("--cpf T" or "--cpf=T").
std::optional<EspelhoRequest> ParseEspelhoArguments(const std::vector<std::string>& args, std::string& problem);

// Hands `quorrin-cli espelho …` over to the program that draws the page, quorrin-espelho,
// which lives beside quorrin-cli in the build and in the package's libexec folder, so
// that the other commands never load the toolkit. Returns only when it cannot be
// started: 1, with the reason on standard error.
int HandOverToEspelho(char** argv);

} // namespace quorrin::cli
