#include "CommandLine.h"
#include "EspelhoArguments.h"

#include "timecard/Calendar.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorrin::cli {

namespace {

using FolhaText = std::string FolhaFields::*;

constexpr std::array<std::pair<std::string_view, FolhaText>, 6> kOptions = {{
    {"--empresa", &FolhaFields::empresa},
    {"--cnpj", &FolhaFields::cnpj},
    {"--trabalhador", &FolhaFields::trabalhador},
    {"--cpf", &FolhaFields::cpf},
    {"--competencia", &FolhaFields::competencia},
    {"--feriados", &FolhaFields::feriados},
}};

} // namespace

std::optional<EspelhoRequest> ParseEspelhoArguments(const std::vector<std::string>& args, std::string& problem)
{
    std::array<OptionSpec, kOptions.size()> known;
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        known[i] = {kOptions[i].first};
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
    for (const auto& [name, field] : kOptions)
        if (std::optional<std::string> value = line->value(name))
            request.folha.*field = std::move(*value);
    // The command line writes months as AAAA-MM; the page, as the window does.
    if (const auto month = ParseIsoMonth(request.folha.competencia))
        request.folha.competencia = CompetenciaText(*month);
    return request;
}

} // namespace quorrin::cli
