#include "CommandLine.h"
#include "EspelhoArguments.h"

#include "timecard/Calendar.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorrin::cli {

namespace {

using FolhaText = std::string FolhaFields::*;

constexpr std::array<std::pair<std::string_view, FolhaText>, 8> kOptions = {{
    {"--empresa", &FolhaFields::company},
    {"--cnpj", &FolhaFields::cnpj},
    {"--trabalhador", &FolhaFields::worker},
    {"--cpf", &FolhaFields::workerId},
    {"--competencia", &FolhaFields::competencia},
    {"--feriados", &FolhaFields::holidays},
    {"--divisor", &FolhaFields::divisor},
    {"--adicional", &FolhaFields::nightPremium},
}};
constexpr std::string_view kSalario = "--salario";

} // namespace

std::optional<EspelhoRequest> ParseEspelhoArguments(const std::vector<std::string>& args, std::string& problem)
{
    std::array<OptionSpec, kOptions.size() + 1> known;
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        known[i] = {kOptions[i].first};
    known.back() = {kSalario};
    const std::optional<CommandLine> line = ReadCommandLine("espelho", args, known, problem);
    if (!line)
        return std::nullopt;
    if (line->files.size() != 2) {
        problem = "\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf.";
        return std::nullopt;
    }
    EspelhoRequest request;
    request.card = line->files[0];
    request.output = line->files[1];
    for (const auto& [name, field] : kOptions) {
        if (std::optional<std::string> value = line->value(name)) {
            request.folha.*field = std::move(*value);
            request.given.push_back(field);
        }
    }
    request.salary = line->value(kSalario);
    // The command line writes months as AAAA-MM; the page, as the window does.
    if (const auto month = ParseIsoMonth(request.folha.competencia))
        request.folha.competencia = CompetenciaText(*month);
    return request;
}

void EspelhoRequest::applyTo(MonthCard& read) const
{
    for (const FolhaText field : given)
        read.folha.*field = folha.*field;
    if (salary)
        read.salary = *salary;
}

} // namespace quorrin::cli
