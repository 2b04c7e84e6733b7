/*
 * Lays command-line options over the card's page and treatment settings. The kPageOptions table
 * maps eight options to FolhaFields string members through member pointers, and each given value
 * replaces the whole field. A given ISO --competencia is rewritten into the page's text. --salario
 * sets the card's salary. Four treatment options are parsed and written as texts. An absent
 * option, or a treatment value that fails to parse, leaves the workbook's value in place.
 */
#include "PageOptions.h"

#include "apuracao/TreatmentSettings.h"
#include "timecard/Calendar.h"

#include <array>
#include <string_view>
#include <utility>

namespace quorrin::cli {

namespace {

// Value and field pairs copied as given, with no checks here; the pointer to member lets one loop
// set each field.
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

    TreatmentSettingTexts& treatment = card.folha.treatment;
    // One problem string is shared by the four parses and is never read here; a failed parse just
    // skips its assignment.
    std::string problem;
    if (const std::optional<std::string> text = line.value("--tolerancia"))
        if (const std::optional<std::pair<int, int>> minutes = ParseTolerances(*text, problem)) {
            treatment.tolerancePerMarking = std::to_string(minutes->first);
            treatment.toleranceDaily = std::to_string(minutes->second);
        }
    if (const std::optional<std::string> text = line.value("--tolerancia-intervalo"))
        if (const std::optional<int> minutes = ParseToleranceMinutes(*text, problem))
            treatment.breakTolerance = std::to_string(*minutes);
    if (const std::optional<std::string> text = line.value("--prorrogacao"))
        if (const std::optional<bool> extend = ParseYesNo(*text, problem))
            treatment.nightExtension = YesNoText(*extend);
    if (const std::optional<std::string> text = line.value("--horario"))
        if (std::optional<std::array<std::string, 7>> days = ScheduleCells(*text, problem))
            treatment.schedule = std::move(*days);
}

} // namespace quorrin::cli
