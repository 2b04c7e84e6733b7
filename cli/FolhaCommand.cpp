#include "FolhaCommand.h"

#include "CommandLine.h"

#include "exchange/CardImport.h"

#include "timecard/Calendar.h"
#include "timecard/Payroll.h"

#include <array>
#include <ostream>
#include <string_view>

namespace quorrin::cli {

namespace {

struct Option {
    std::string_view name;
    std::optional<std::string> FolhaArguments::*value;
};
constexpr std::array<Option, 5> kOptions = {{
    {"--salario", &FolhaArguments::salario},
    {"--divisor", &FolhaArguments::divisor},
    {"--competencia", &FolhaArguments::competencia},
    {"--feriados", &FolhaArguments::feriados},
    {"--adicional", &FolhaArguments::adicional},
}};

void PrintLine(std::ostream& out, std::string_view a, std::string_view b, std::string_view c, std::string_view d)
{
    out << a << ';' << b << ';' << c << ';' << d << '\n';
}

} // namespace

std::optional<FolhaArguments> ParseFolhaArguments(const std::vector<std::string>& args, std::string& problem)
{
    std::array<OptionSpec, kOptions.size()> known;
    for (std::size_t i = 0; i < kOptions.size(); ++i)
        known[i] = {kOptions[i].name};
    const std::optional<CommandLine> line = ReadCommandLine("folha", args, known, problem);
    if (!line)
        return std::nullopt;
    if (line->files.empty()) {
        problem = "\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …";
        return std::nullopt;
    }
    if (line->files.size() > 1) {
        problem = "\"folha\" pede um só arquivo; sobrou \"" + line->files[1] + "\".";
        return std::nullopt;
    }
    FolhaArguments arguments;
    arguments.path = line->files[0];
    for (const Option& option : kOptions)
        arguments.*option.value = line->value(option.name);
    return arguments;
}

int RunFolha(const FolhaArguments& arguments, std::ostream& out, std::ostream& err)
{
    MonthCard card;
    try {
        const ImportResult result = ImportCard(arguments.path, card);
        if (result.refused) {
            err << result.message() << '\n';
            return 1;
        }
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
    if (arguments.salario)
        card.salary = *arguments.salario;
    if (arguments.divisor)
        card.folha.divisor = *arguments.divisor;
    if (arguments.adicional)
        card.folha.nightPremium = *arguments.adicional;
    if (arguments.feriados)
        card.folha.holidays = *arguments.feriados;
    if (arguments.competencia) {
        // The command line's own month form, "2026-03", is taken too.
        const std::optional<std::chrono::year_month> iso = ParseIsoMonth(*arguments.competencia);
        card.folha.competencia = iso ? CompetenciaText(*iso) : *arguments.competencia;
    }

    const PayrollTexts texts = PayrollTextsOf(card);
    if (!texts.available()) {
        err << texts.reason << '\n';
        return 1;
    }
    PrintLine(out, "Descrição", "Referência", "Proventos", "Descontos");
    for (const PayrollTextLine& line : texts.lines)
        PrintLine(out, line.descricao, line.referencia, line.proventos, line.descontos);
    PrintLine(out, kTotalProventos, "", texts.totalProventos, "");
    PrintLine(out, kTotalDescontos, "", "", texts.totalDescontos);
    PrintLine(out, kLiquido, "", texts.liquido, "");
    if (!texts.reason.empty())
        err << texts.reason << '\n';
    return 0;
}

} // namespace quorrin::cli
