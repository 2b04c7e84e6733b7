/*
 * Lists the companies of a carteira for a month and closes them one after another.
 * RunCarteiraClose builds a CompanyRun per chosen company, starting its refusal from the folder's
 * own problems and its CloseRequest only when there are none. Every password is then gathered
 * before any close runs: each company's own certificate first, then the shared "--certificado" for
 * those still without one. The closes then run in order, each telling its result with the
 * company's name, dropping its own password and writing a status line. The exit code is the worst
 * seen across the companies.
 */
#include "CarteiraCommand.h"

#include "CertificateOptions.h"
#include "CloseCommand.h"

#include "carteira/Carteira.h"
#include "carteira/Situation.h"
#include "assinatura/Password.h"
#include "timecard/Calendar.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace quorrin::cli {

namespace {

// Exactly one "--mes"; none and twice each throw their own UsageError.
std::chrono::year_month MonthOf(const CommandLine& line, std::string_view command)
{
    const std::vector<std::string> given = line.values("--mes");
    if (given.empty())
        throw UsageError("\"" + std::string(command) + "\" pede a competência: --mes AAAA-MM.");
    if (given.size() > 1)
        throw UsageError("\"--mes\" vale uma vez só.");
    return *ParseIsoMonth(given.front());
}

// A company of the carteira as its close goes.
struct CompanyRun {
    const carteira::CompanyFolder* company = nullptr;
    fechamento::CloseRequest request;
    // Held through unique_ptr so the Password keeps its address while `runs` grows, since
    // request.password points at it.
    std::unique_ptr<assinatura::Password> ownPassword; // of its own certificado.pfx
    std::vector<std::string> refusal; // found before its close, which then does not run
};

// The companies named by --empresa, in the carteira's order, or all.
std::vector<const carteira::CompanyFolder*> Chosen(const std::vector<carteira::CompanyFolder>& companies,
                                                   const CarteiraClose& what)
{
    // Any unknown name throws before a close runs; a name given twice is still chosen once, since
    // the loop below goes over the carteira's companies.
    for (const std::string& name : what.companies)
        if (std::none_of(companies.begin(), companies.end(),
                         [&](const carteira::CompanyFolder& company) { return company.name == name; }))
            throw UsageError("a carteira " + what.carteira + " não tem a empresa \"" + name + "\".");
    std::vector<const carteira::CompanyFolder*> chosen;
    for (const carteira::CompanyFolder& company : companies)
        if (what.companies.empty() ||
            std::find(what.companies.begin(), what.companies.end(), company.name) != what.companies.end())
            chosen.push_back(&company);
    return chosen;
}

// The password of the company's own certificate: its senha.txt, of permissions 0600
// only, or asked on the terminal.
void OpenOwnCertificate(CompanyRun& run)
{
    const carteira::CompanyFolder& company = *run.company;
    try {
        if (!company.passwordFile.empty()) {
            const std::string refusal = carteira::PasswordFileRefusal(company.passwordFile);
            if (!refusal.empty()) {
                // A senha.txt that fails the permission check refuses this company only; it is
                // neither read nor asked.
                run.refusal.push_back(refusal);
                return;
            }
            run.ownPassword = std::make_unique<assinatura::Password>(assinatura::ReadPasswordFile(company.passwordFile));
            run.request.passwordFile = company.passwordFile;
        } else {
            run.ownPassword = std::make_unique<assinatura::Password>(assinatura::AskPassword(company.certificate));
        }
        run.request.certificate = company.certificate;
        run.request.password = run.ownPassword.get();
    } catch (const Error& e) {
        run.refusal.push_back(e.what());
    }
}

bool Runs(const CompanyRun& run) { return run.refusal.empty(); }

} // namespace

int RunCarteira(const Invocation& call)
{
    // Exactly one file, the carteira's folder.
    if (call.line.files.size() != 1)
        throw UsageError(call.line.files.empty()
                             ? std::string("\"carteira\" pede a pasta da carteira: carteira CARTEIRA --mes AAAA-MM.")
                             : "argumento a mais: " + call.line.files[1] + ".");
    const std::chrono::year_month month = MonthOf(call.line, "carteira");
    // Always kExitOk: a company's refusal goes to err after its name, not into the exit code.
    for (const carteira::CompanyFolder& company : carteira::CompanyFolders(call.line.files.front())) {
        const carteira::CompanyStatus status = carteira::StatusOf(company, month);
        call.out << status.line() << '\n';
        for (const std::string& why : status.refusal)
            call.err << company.name << ": " << why << '\n';
    }
    return kExitOk;
}

CarteiraClose CarteiraCloseOf(const CommandLine& line)
{
    if (!line.files.empty())
        throw UsageError("argumento a mais: " + line.files.front() + " (a carteira vai na opção --carteira).");
    for (const std::string_view option : {"--cadastro", "--afd", "--pasta"})
        if (line.has(option))
            throw UsageError("\"" + std::string(option) +
                             "\" é do fechamento de uma empresa; com --carteira, cada empresa tem o seu na pasta dela.");
    CarteiraClose what;
    const std::vector<std::string> carteiras = line.values("--carteira");
    // Missing and repeated "--carteira" get the same message.
    if (carteiras.size() != 1)
        throw UsageError("\"--carteira\" vale uma vez só.");
    what.carteira = carteiras.front();
    what.month = MonthOf(line, "fechar");
    what.companies = line.values("--empresa");
    what.redo = line.has("--refazer");
    // Called for its check only: "--senha-arquivo" without "--certificado" throws here, before any
    // folder is read.
    CertificateOf(line);
    return what;
}

int RunCarteiraClose(const Invocation& call, const fechamento::EspelhoBookWriter& draw, bool showProgress)
{
    const CarteiraClose what = CarteiraCloseOf(call.line);
    const std::vector<carteira::CompanyFolder> companies = carteira::CompanyFolders(what.carteira);
    std::vector<CompanyRun> runs;
    for (const carteira::CompanyFolder* company : Chosen(companies, what)) {
        CompanyRun& run = runs.emplace_back();
        run.company = company;
        // A company whose folder has problems gets no request and is reported as refused later.
        run.refusal = company->problems;
        if (Runs(run))
            run.request = carteira::CloseRequestOf(*company, what.month, what.redo);
    }

    // Every password before the first close, so that the closes run unattended: each
    // company's own certificate, then the command line's, asked once, for the others.
    for (CompanyRun& run : runs)
        if (Runs(run) && !run.company->certificate.empty())
            OpenOwnCertificate(run);
    const std::optional<std::string> shared = CertificateOf(call.line);
    std::optional<assinatura::Password> sharedPassword;
    // A run still going with no certificate of its own; a company whose own certificate failed is
    // no longer running and does not fall back to the shared one.
    const auto unsigned_ = [](const CompanyRun& run) { return Runs(run) && run.request.certificate.empty(); };
    // The shared password is asked at most once, and only if some company needs it; it lives until
    // the function returns.
    if (shared && std::any_of(runs.begin(), runs.end(), unsigned_)) {
        sharedPassword = PasswordOf(call.line, *shared);
        for (CompanyRun& run : runs)
            if (unsigned_(run)) {
                run.request.certificate = *shared;
                run.request.password = &*sharedPassword;
                run.request.passwordFile = call.line.value("--senha-arquivo").value_or("");
            }
    }

    bool refused = false, review = false;
    for (CompanyRun& run : runs) {
        const carteira::CompanyFolder& company = *run.company;
        const std::string lead = company.name + ": ";
        bool closed = false;
        if (Runs(run)) {
            try {
                const fechamento::CloseResult result = CloseWithProgress(run.request, draw, showProgress, call.err);
                const int code = TellClose(result, run.request, call.err, lead);
                closed = result.outcome == fechamento::CloseResult::Outcome::Closed;
                refused = refused || code == kExitFailed;
                review = review || code == kExitReview;
            } catch (const Error& failure) {
                call.err << lead << failure.what() << '\n';
                refused = true;
            } catch (const std::filesystem::filesystem_error& failure) {
                call.err << lead << "Não foi possível usar \"" << failure.path1().string() << "\".\n";
                refused = true;
            }
        } else {
            refused = true;
        }
        // Each own password is dropped once its company's close is over, before the next company's
        // close.
        run.ownPassword.reset();

        // Read after the close, so the line reflects what it wrote.
        carteira::CompanyStatus status = carteira::StatusOf(company, what.month);
        // Why it was not closed, with what its registry says; a close that ran told its own.
        for (const std::string& why : run.refusal)
            call.err << lead << why << '\n';
        // For a company that did not run, the registry's reasons are added, skipping any with the
        // same text already told.
        if (!Runs(run))
            for (const std::string& why : status.refusal)
                if (std::find(run.refusal.begin(), run.refusal.end(), why) == run.refusal.end())
                    call.err << lead << why << '\n';
        // Marked refused with no review days, whatever an earlier close left.
        if (!closed) {
            // What an earlier close left stays, but this one did not run.
            status.situation = carteira::Situation::Refused;
            status.reviewDays.reset();
        }
        // Flushed so each line shows as its company finishes.
        call.out << status.line() << '\n' << std::flush;
    }
    // A refusal outranks a review: one company refused and another with days to review gives
    // kExitFailed.
    return refused ? kExitFailed : review ? kExitReview : kExitOk;
}

} // namespace quorrin::cli
