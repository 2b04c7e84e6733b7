/*
 * Turns a "fechar" command line into a CloseRequest, or passes it to the carteira close when
 * "--carteira" is given, then runs the close and reports it. CloseWithProgress adds the espelho
 * drawer and an optional progress line to the close. TellClose writes what the close left for a
 * person and maps it to an exit code. RunClose asks the certificate's password before the close
 * and clears it right after.
 */
#include "CloseCommand.h"

#include "CarteiraCommand.h"
#include "CertificateOptions.h"
#include "EspelhoArguments.h"

#include "assinatura/Signature.h"
#include "timecard/Calendar.h"

#include <ostream>

namespace quorrin::cli {

namespace {

// Exactly one value for `option`; missing and repeated each throw UsageError naming it.
std::string OneValue(const CommandLine& line, std::string_view option, std::string_view what)
{
    const std::vector<std::string> given = line.values(option);
    if (given.empty())
        throw UsageError("\"fechar\" pede " + std::string(what) + ": " + std::string(option) + ".");
    if (given.size() > 1)
        throw UsageError("\"" + std::string(option) + "\" vale uma vez só.");
    return given.front();
}

} // namespace

fechamento::CloseRequest CloseRequestOf(const CommandLine& line)
{
    if (!line.files.empty())
        throw UsageError("argumento a mais: " + line.files.front() +
                         " (os arquivos vão nas opções --cadastro e --afd).");
    if (line.has("--empresa"))
        throw UsageError("--empresa escolhe as empresas de uma carteira: dê também --carteira PASTA.");
    fechamento::CloseRequest request;
    request.registry = OneValue(line, "--cadastro", "o cadastro da empresa");
    request.afds = line.values("--afd");
    if (request.afds.empty())
        throw UsageError("\"fechar\" pede o AFD de ao menos um relógio: --afd ARQUIVO.");
    request.month = *ParseIsoMonth(OneValue(line, "--mes", "o mês"));
    request.folder = OneValue(line, "--pasta", "a pasta do fechamento");
    request.redo = line.has("--refazer");
    // Only the path is set here; RunClose or the carteira run supplies the password.
    if (const std::optional<std::string> certificate = CertificateOf(line))
        request.certificate = *certificate;
    return request;
}

void CheckCloseLine(const CommandLine& line)
{
    // CarteiraCloseOf is called only for the UsageError it may throw.
    if (line.has("--carteira"))
        CarteiraCloseOf(line);
    else
        CloseRequestOf(line);
}

int HandOverToClose(const Invocation& call)
{
    // Checked first, so a bad line is reported without starting the other program.
    CheckCloseLine(call.line);
    return HandOverToDrawing("fechar", call);
}

fechamento::CloseResult CloseWithProgress(const fechamento::CloseRequest& request,
                                          const fechamento::EspelhoBookWriter& draw, bool showProgress,
                                          std::ostream& err)
{
    fechamento::CloseHooks hooks;
    hooks.drawEspelhos = draw;
    // SIZE_MAX means nothing drawn yet; the line is redrawn only when the count changes, so 312
    // reported twice prints once.
    std::size_t shown = SIZE_MAX;
    if (showProgress)
        hooks.progress = [&](const fechamento::CloseProgress& progress) {
            const std::size_t done = progress.done();
            if (done == shown)
                return;
            shown = done;
            err << "\rFechando " << done << '/' << progress.total << "…" << std::flush;
        };
    fechamento::CloseResult result = fechamento::CloseMonth(request, hooks);
    if (showProgress && shown != SIZE_MAX)
        err << '\r' << std::string(40, ' ') << '\r' << std::flush;
    return result;
}

int TellClose(const fechamento::CloseResult& result, const fechamento::CloseRequest& request, std::ostream& err,
              std::string_view lead)
{
    // A refused close prints only its refusal, not review or notes.
    if (result.outcome != fechamento::CloseResult::Outcome::Closed) {
        for (const std::string& why : result.refusal)
            err << lead << why << '\n';
        return kExitFailed;
    }
    for (const fechamento::ReviewEntry& entry : result.review)
        err << lead << entry.text() << '\n';
    for (const std::string& note : result.notes)
        err << lead << note << '\n';
    if (!result.aejProblems.empty()) {
        err << lead << "O AEJ não foi gravado:\n";
        for (const std::string& problem : result.aejProblems)
            err << lead << problem << '\n';
    } else if (result.aejFile.empty() && !result.workers.empty()) {
        err << lead << "O AEJ não foi gravado: trate os dias com número ímpar de entradas e saídas.\n";
    }
    if (!result.signatureRefusal.empty()) {
        err << lead << assinatura::UnsignedAejMessage(request.certificate, result.signatureRefusal) << '\n';
        // An unsigned AEJ fails the exit even though the close itself completed.
        return kExitFailed;
    }
    return result.needsReview() ? kExitReview : kExitOk;
}

int RunClose(const Invocation& call, const fechamento::EspelhoBookWriter& draw, bool showProgress)
{
    if (call.line.has("--carteira"))
        return RunCarteiraClose(call, draw, showProgress);
    fechamento::CloseRequest request = CloseRequestOf(call.line);
    // Asked before the close, so that a long close is not left waiting at the end, and
    // checked by the close before it writes anything; wiped once the AEJ is signed.
    std::optional<assinatura::Password> password;
    if (!request.certificate.empty()) {
        password = PasswordOf(call.line, request.certificate);
        request.password = &*password;
        request.passwordFile = call.line.value("--senha-arquivo").value_or("");
    }
    const fechamento::CloseResult result = CloseWithProgress(request, draw, showProgress, call.err);
    // The pointer is cleared before the Password is destroyed, so the request never refers to a
    // wiped object.
    request.password = nullptr;
    password.reset();
    if (result.outcome == fechamento::CloseResult::Outcome::Closed)
        for (const fechamento::ClosedWorker& worker : result.workers)
            call.out << worker.line() << '\n';
    return TellClose(result, request, call.err, {});
}

} // namespace quorrin::cli
