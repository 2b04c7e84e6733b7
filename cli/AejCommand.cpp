#include "AejCommand.h"

#include "CertificateOptions.h"
#include "quorrin_version.h"

#include "aej/AejBuilder.h"
#include "aej/AejWriter.h"
#include "assinatura/Signature.h"
#include "exchange/CardImport.h"
#include "fechamento/Close.h"
#include "registry/Period.h"
#include "registry/RegistryReader.h"
#include "spreadsheet/ReplacingFile.h"
#include "timecard/Calendar.h"
#include "timecard/TaxId.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace quorrin::cli {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

using fechamento::kCardsFolder;

struct FoundCard {
    std::string shown; // "cartoes/1 Maria da Silva.xlsx"
    std::string stem; // "1 Maria da Silva"
    MonthCard card;
};

// The cards of the folder, in the order of their names. Throws quorrin::Error naming
// the folder or the first card that cannot be read.
std::vector<FoundCard> ReadCards(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw Error("A pasta \"" + folder.string() + "\" não existe: o AEJ é feito dos cartões do fechamento do mês.");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".xlsx" &&
            !entry.path().filename().string().starts_with("."))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<FoundCard> cards;
    for (const fs::path& file : files) {
        FoundCard found{std::string(kCardsFolder) + "/" + file.filename().string(), file.stem().string(), {}};
        const ImportResult result = ImportCard(file.string(), found.card);
        if (result.refused)
            throw Error(found.shown + ": " + result.message());
        cards.push_back(std::move(found));
    }
    return cards;
}

std::string Digits(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// The vínculo a card is: the one whose matrícula (or identifier) begins the file's
// name, as the close names the cards; else the only one with the card's CPF.
const registry::Worker* WorkerOf(const registry::Registry& registry, const FoundCard& found)
{
    const std::string first = found.stem.substr(0, found.stem.find(' '));
    for (const registry::Worker& worker : registry.workers)
        if (!worker.matricula.empty() && worker.matricula == first)
            return &worker;
    for (const registry::Worker& worker : registry.workers)
        if (worker.matricula.empty() && worker.identifier == first)
            return &worker;
    const std::string cpf = Digits(found.card.folha.workerId);
    const registry::Worker* only = nullptr;
    for (const registry::Worker& worker : registry.workers)
        if (!cpf.empty() && (worker.cpf == cpf || worker.identifier == cpf)) {
            if (only != nullptr)
                return nullptr;
            only = &worker;
        }
    return only;
}

} // namespace

int RunAej(const Invocation& call)
{
    const std::optional<std::string> registryPath = call.line.value("--cadastro");
    const std::optional<std::string> folder = call.line.value("--pasta");
    const std::optional<std::string> monthText = call.line.value("--mes");
    const std::optional<std::string> certificate = CertificateOf(call.line);
    if (!registryPath || !folder || !monthText || !call.line.files.empty())
        throw UsageError("\"aej\" pede o cadastro, a pasta do fechamento e o mês: "
                         "aej --cadastro EMPRESA.xlsx --pasta PASTA --mes AAAA-MM.");
    const std::optional<year_month> month = ParseIsoMonth(*monthText);
    if (!month)
        throw UsageError("--mes: \"" + *monthText + "\" não é um mês: escreva AAAA-MM, como 2026-11.");

    const registry::RegistryResult read = registry::OpenRegistry(*registryPath);
    if (read.refused()) {
        call.err << *registryPath << ":\n" << read.message() << '\n';
        return kExitFailed;
    }
    const registry::Registry& registry = *read.registry;
    const std::vector<FoundCard> found = ReadCards(fs::path(*folder) / kCardsFolder);

    std::vector<aej::BondCard> cards;
    for (const FoundCard& one : found) {
        const registry::Worker* worker = WorkerOf(registry, one);
        if (worker == nullptr) {
            call.err << one.shown << ": nenhum vínculo do cadastro tem esta matrícula ou este CPF; o cartão fica "
                     << "fora do AEJ.\n";
            continue;
        }
        if (std::any_of(cards.begin(), cards.end(), [&](const aej::BondCard& c) { return c.worker == worker; }))
            throw Error(one.shown + ": o vínculo de " + worker->name + " já tem outro cartão na pasta.");
        cards.push_back({worker, &one.card});
    }
    // A vínculo of the period without its card is not in the file: said, so that an AEJ
    // handed to the inspector is not taken for the company's whole period unknowingly.
    const MonthCalendar period = registry::PeriodCalendar(registry.company, *month);
    for (const registry::Worker& worker : registry.workers)
        if (worker.employedBetween(period.start(), period.end()) &&
            std::none_of(cards.begin(), cards.end(), [&](const aej::BondCard& c) { return c.worker == &worker; }))
            call.err << worker.name << (worker.matricula.empty() ? "" : " (matrícula " + worker.matricula + ")")
                     << ": sem cartão na pasta; fica fora do AEJ.\n";
    const aej::AejBuild build = aej::BuildAej(registry, cards, *month, aej::LocalNow(), QUORRIN_VERSION);
    for (const std::string& problem : build.problems)
        call.err << problem << '\n';
    if (!build.problems.empty())
        return kExitFailed;
    if (!build.oddDays.empty()) {
        call.err << "O AEJ não foi gravado: trate estes dias, que têm uma entrada sem a saída.\n";
        for (const aej::OddDay& odd : build.oddDays)
            call.err << odd.text() << '\n';
        return kExitReview;
    }

    const std::string path = (fs::path(*folder) / aej::AejFileName(build.aej->header)).string();
    spreadsheet::SaveFile(path, aej::AejText(*build.aej));
    call.out << path << '\n';
    if (!certificate)
        return kExitOk;
    const assinatura::Password password = PasswordOf(call.line, *certificate);
    const assinatura::SignResult signature = assinatura::SignFile(path, *certificate, password);
    if (signature.refused()) {
        call.err << assinatura::UnsignedAejMessage(*certificate, signature.refusal) << '\n';
        return kExitFailed;
    }
    call.out << assinatura::SignaturePath(path) << '\n';
    return kExitOk;
}

} // namespace quorrin::cli
