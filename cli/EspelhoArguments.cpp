#include "EspelhoCommand.h"

#include "timecard/Calendar.h"

#include <algorithm>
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
    EspelhoRequest request;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            files.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const auto option =
            std::find_if(kOptions.begin(), kOptions.end(), [&](const auto& known) { return known.first == name; });
        if (option == kOptions.end()) {
            problem = "\"espelho\" não conhece a opção " + std::string(name) + ".";
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            request.folha.*option->second = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            request.folha.*option->second = args[++i];
        } else {
            problem = "falta o valor da opção " + std::string(name) + ".";
            return std::nullopt;
        }
    }
    if (files.size() != 2) {
        problem = "\"espelho\" pede dois arquivos: espelho ARQUIVO SAIDA.pdf.";
        return std::nullopt;
    }
    request.card = files[0];
    request.output = files[1];
    // The command line writes months as AAAA-MM; the page, as the window does.
    if (const auto month = ParseIsoMonth(request.folha.competencia))
        request.folha.competencia = CompetenciaText(*month);
    return request;
}

} // namespace quorrin::cli
