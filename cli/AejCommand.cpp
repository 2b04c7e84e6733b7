/*
 * Runs the "aej" command: checks its options, locks the close folder, reads the registry and the
 * folder's cards, builds the month's AEJ, writes it and, given a certificate, signs it. CardsOf
 * gives the folder's cards to the registry's vínculos and throws every refusal at once; a card
 * with no vínculo and a vínculo of the period without a card are only reported and turn the exit
 * into kExitReview. Build problems end in kExitFailed and unpaired entries in kExitReview, both
 * before anything is written; the certificate and password are checked before the AEJ is saved.
 */
#include "AejCommand.h"

#include "CertificateOptions.h"
#include "quorrin_version.h"

#include "aej/AejBuilder.h"
#include "aej/AejWriter.h"
#include "assinatura/Signature.h"
#include "fechamento/Close.h"
#include "fechamento/CloseFolder.h"
#include "fechamento/FolderCards.h"
#include "fechamento/FolderLock.h"
#include "registry/Period.h"
#include "registry/RegistryReader.h"
#include "spreadsheet/ReplacingFile.h"
#include "timecard/Calendar.h"
#include "timecard/TaxId.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <thread>

namespace quorrin::cli {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

using fechamento::kCardsFolder;

// The cards the AEJ is made of, given to their vínculos as the close gives them.
// Throws quorrin::Error naming a card that cannot be read, is of another period or of
// another worker, or a vínculo with two cards.
std::vector<aej::BondCard> CardsOf(const registry::Registry& registry, const MonthCalendar& period,
                                     const std::vector<fechamento::FolderCard>& found, std::ostream& err,
                                     bool& forReview)
{
    // Refusals from the assignment, unreadable cards and cards of another period are gathered
    // first and thrown together, one per line, so all of them appear in a single message.
    const fechamento::AssignedCards assigned = fechamento::AssignCards(registry, found);
    std::vector<std::string> refusals = assigned.refusals;
    for (const fechamento::FolderCard* card : assigned.unreadable)
        refusals.push_back(card->refusal);
    for (const auto& [worker, card] : assigned.byWorker)
        if (std::string other = fechamento::OtherPeriod(*card, period); !other.empty())
            refusals.push_back(other + ": o AEJ é feito dos cartões do período.");
    if (!refusals.empty()) {
        std::string message;
        for (const std::string& refusal : refusals)
            message += (message.empty() ? "" : "\n") + refusal;
        throw Error(message);
    }
    // A card that no vínculo claims is left out and only reported; it does not stop the AEJ.
    for (const fechamento::FolderCard* card : assigned.unassigned) {
        err << card->shown << ": nenhum vínculo do cadastro tem esta matrícula ou este CPF; o cartão fica "
            << "fora do AEJ.\n";
        forReview = true;
    }
    std::vector<aej::BondCard> cards;
    // Cards are listed in the registry's order of workers, not the folder's.
    for (const registry::Worker& worker : registry.workers)
        if (const auto his = assigned.byWorker.find(&worker); his != assigned.byWorker.end())
            cards.push_back({&worker, &his->second->card});
    return cards;
}

} // namespace

int RunAej(const Invocation& call)
{
    const std::optional<std::string> registryPath = call.line.value("--cadastro");
    const std::optional<std::string> folderPath = call.line.value("--pasta");
    const std::optional<std::string> monthText = call.line.value("--mes");
    const std::optional<std::string> certificate = CertificateOf(call.line);
    // Any file named without an option is a usage error too.
    if (!registryPath || !folderPath || !monthText || !call.line.files.empty())
        throw UsageError("\"aej\" pede o cadastro, a pasta do fechamento e o mês: "
                         "aej --cadastro EMPRESA.xlsx --pasta PASTA --mes AAAA-MM.");
    const std::optional<year_month> month = ParseIsoMonth(*monthText);
    if (!month)
        throw UsageError("--mes: \"" + *monthText + "\" não é um mês: escreva AAAA-MM, como 2026-11.");

    const fechamento::CloseFolder folder(*folderPath);
    std::error_code error;
    // The cards folder must exist before the lock is taken or the registry read.
    if (!fs::is_directory(folder.path(kCardsFolder), error))
        throw Error("A pasta \"" + folder.path(kCardsFolder) +
                    "\" não existe: o AEJ é feito dos cartões do fechamento do mês.");
    // No close of the folder may write its cards while they are read.
    std::string busy;
    const std::optional<fechamento::FolderLock> lock = fechamento::TakeFolderLock(*folderPath, busy, false);
    // The lock's refusal text is thrown as the error as it stands.
    if (!lock)
        throw Error(busy);

    const registry::RegistryResult read = registry::OpenRegistry(*registryPath);
    // A refused registry is printed under its path and ends in kExitFailed rather than a thrown
    // Error.
    if (read.refused()) {
        call.err << *registryPath << ":\n" << read.message() << '\n';
        return kExitFailed;
    }
    const registry::Registry& registry = *read.registry;
    const MonthCalendar period = registry::PeriodCalendar(registry.company, *month);
    const std::vector<fechamento::FolderCard> found =
        fechamento::ReadFolderCards(folder, std::max(1u, std::thread::hardware_concurrency()));
    bool forReview = false;
    const std::vector<aej::BondCard> cards = CardsOf(registry, period, found, call.err, forReview);
    // A vínculo of the period without its card is not in the file: said, so that an AEJ
    // handed to the inspector is not taken for the company's whole period unknowingly.
    for (const registry::Worker& worker : registry.workers)
        if (worker.employedBetween(period.start(), period.end()) &&
            std::none_of(cards.begin(), cards.end(), [&](const aej::BondCard& c) { return c.worker == &worker; })) {
            call.err << worker.name << (worker.matricula.empty() ? "" : " (matrícula " + worker.matricula + ")")
                     << ": sem cartão na pasta; fica fora do AEJ.\n";
            forReview = true;
        }
    const aej::AejBuild build = aej::BuildAej(registry, cards, *month, aej::LocalNow(), QUORRIN_VERSION);
    for (const std::string& problem : build.problems)
        call.err << problem << '\n';
    // Every build problem is printed before failing, not only the first.
    if (!build.problems.empty())
        return kExitFailed;
    // An entry without its exit stops the AEJ with kExitReview, before any file is written.
    if (!build.oddDays.empty()) {
        call.err << "O AEJ não foi gravado: trate estes dias, que têm uma entrada sem a saída.\n";
        for (const aej::OddDay& odd : build.oddDays)
            call.err << odd.text() << '\n';
        return kExitReview;
    }

    // The password read and the certificate opened before anything is written; the
    // password held only until the file is signed.
    const std::string name = aej::AejFileName(build.aej->header);
    const std::string path = folder.checked(name);
    const std::string signature = folder.checked(assinatura::SignaturePath(name));
    // Neither the AEJ nor its signature may replace the registry or the certificate read for it;
    // with no certificate the null entry is skipped.
    for (const std::string& written : {path, signature})
        for (const std::string* input : {&*registryPath, certificate ? &*certificate : nullptr})
            if (input != nullptr)
                spreadsheet::RefuseOutputOverInput(written, *input);
    std::optional<assinatura::Password> password;
    if (certificate) {
        password = PasswordOf(call.line, *certificate);
        // The password file named by --senha-arquivo is kept from being overwritten as well.
        if (const std::optional<std::string> file = call.line.value("--senha-arquivo"))
            for (const std::string& written : {path, signature})
                spreadsheet::RefuseOutputOverInput(written, *file);
        // Checked before the AEJ is saved, so a wrong certificate or password leaves no new AEJ in
        // the folder.
        const assinatura::SignResult checked = assinatura::CheckCertificate(*certificate, *password);
        if (checked.refused()) {
            call.err << *certificate << ": " << checked.refusal << " O AEJ não foi gravado.\n";
            return kExitFailed;
        }
    }
    spreadsheet::SaveFile(path, aej::AejText(*build.aej));
    call.out << path << '\n';
    // The build's unwritten characters are reported only after the file is saved, and turn the
    // exit into kExitReview.
    for (const aej::UnwrittenCharacters& lost : build.unwritten) {
        call.err << lost.text() << '\n';
        forReview = true;
    }
    if (!certificate) {
        // An earlier AEJ's signature no longer signs this one.
        fs::remove(signature, error);
        return forReview ? kExitReview : kExitOk;
    }
    const assinatura::SignResult signed_ = assinatura::SignFile(path, *certificate, *password);
    password.reset();
    for (const std::string& warning : signed_.warnings)
        call.err << warning << '\n';
    // A refused signature leaves the AEJ just saved in the folder, unsigned, and the run ends in
    // kExitFailed.
    if (signed_.refused()) {
        call.err << assinatura::UnsignedAejMessage(*certificate, signed_.refusal) << '\n';
        return kExitFailed;
    }
    call.out << signature << '\n';
    // Signed: both paths have been printed on out, and earlier review findings still give
    // kExitReview.
    return forReview ? kExitReview : kExitOk;
}

} // namespace quorrin::cli
