#include "PageOptions.h"

#include "timecard/Calendar.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorrin::cli {

namespace {

constexpr std::array<std::pair<std::string_view, std::string FolhaFields::*>, 8> kPageOptions = {{
    {"--empresa", &FolhaFields::company},
    {"--cnpj", &FolhaFields::cnpj},
    {"--trabalhador", &FolhaFields::worker},
    {"--cpf", &FolhaFields::workerId},
    {"--competencia", &FolhaFields::competencia},
    {"--feriados", &FolhaFields::holidays},
    {"--divisor", &FolhaFields::divisor},
    {"--adicional", &FolhaFields::nightPremium},
}};

} // namespace

void LayPageOptions(const CommandLine& line, MonthCard& card)
{
    for (const auto& [name, field] : kPageOptions)
        if (std::optional<std::string> value = line.value(name))
            card.folha.*field = std::move(*value);
    // The command line writes months as AAAA-MM; the page, as the window does.
    if (const auto month = ParseIsoMonth(card.folha.competencia); month && line.has("--competencia"))
        card.folha.competencia = CompetenciaText(*month);
    if (std::optional<std::string> salary = line.value("--salario"))
        card.salary = std::move(*salary);
}

} // namespace quorrin::cli
