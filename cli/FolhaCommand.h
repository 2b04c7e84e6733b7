#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorrin::cli {

// `folha ARQUIVO [--salario S] [--divisor D] [--competencia MM/AAAA] [--feriados D,D,…]
// [--adicional P] [--tolerancia M,D] [--prorrogacao sim|nao] [--horario "SEG;…;DOM"]`:
// the card file and the values that replace those of its sheet "Folha".
struct FolhaArguments {
    std::string path;
    std::optional<std::string> salario;
    std::optional<std::string> divisor;
    std::optional<std::string> competencia;
    std::optional<std::string> feriados;
    std::optional<std::string> adicional;
    std::optional<std::pair<int, int>> tolerancia; // minutes per marking, then a day
    std::optional<bool> prorrogacao;
    std::optional<std::array<std::string, 7>> horario; // Seg to Dom
};

// The arguments after "folha" ("--salario 2500,00" or "--salario=2500,00"); nullopt
// with the problem in `problem` when they are not the command's, or an apuração's
// setting cannot be used (the problem names the option).
std::optional<FolhaArguments> ParseFolhaArguments(const std::vector<std::string>& args, std::string& problem);

// Imports the card as the window does, lays the options over its page "Folha", and
// writes "Descrição;Referência;Proventos;Descontos", the ten payroll lines and the
// three totals in the same four columns. A value that cannot be known prints as "—"
// and its reason goes to `err`. Returns 1, with the message on `err`, when the import
// fails or no value can be given.
int RunFolha(const FolhaArguments& arguments, std::ostream& out, std::ostream& err);

} // namespace quorrin::cli
