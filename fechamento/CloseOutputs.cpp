/*
 * Puts the close's outputs on disk once every check has passed, with each path taken from
 * CloseFolder. Cards go through StagedCards. Each worker's card is written under a hidden staged
 * name through stage(), and commit() then renames every staged card onto its place. Whatever is
 * still staged when the object goes is removed. WriteAej writes the AEJ, then signs it or drops a
 * signature that no longer fits. RefuseOutputs and MakeFolder are the checks and the folder making
 * that come before any of this.
 */
#include "CloseOutputs.h"

#include "aej/AejWriter.h"
#include "assinatura/Signature.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace quorrin::fechamento {

namespace fs = std::filesystem;

namespace {

// ".0001 Maria da Silva.xlsx.fechamento-em-curso" beside "0001 Maria da Silva.xlsx": a
// hidden name the cards' readers pass over.
constexpr std::string_view kStagedMark = ".fechamento-em-curso";

std::string StagedName(const std::string& name) { return "." + name + std::string(kStagedMark); }

} // namespace

StagedCards::StagedCards(const CloseFolder& folder, std::size_t count) : folder_(folder), names_(count)
{
    std::error_code error;
    // Sweeps out staged cards a killed close left behind. Only regular files that are not links,
    // start with a dot and end with the mark are removed. If the cards' folder cannot be listed,
    // for example because it does not exist yet, the sweep stops without complaint.
    for (fs::directory_iterator entry(folder_.path(kCardsFolder), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (name.starts_with('.') && name.ends_with(kStagedMark) && entry->is_regular_file(ignored) &&
            !entry->is_symlink(ignored))
            fs::remove(entry->path(), ignored);
    }
}

// commit() clears each name it puts in place, so this removes only cards still staged. Those are
// cards left after a refusal, a cancel or a rename that failed.
StagedCards::~StagedCards()
{
    for (const std::string& name : names_)
        if (!name.empty()) {
            std::error_code ignored;
            fs::remove(folder_.path(std::string(kCardsFolder) + "/" + StagedName(name)), ignored);
        }
}

std::string StagedCards::stage(std::size_t index, const std::string& name)
{
    // names_ was sized in the constructor and never grows, so threads filling different indexes
    // touch separate elements.
    names_[index] = name;
    return folder_.checked(std::string(kCardsFolder) + "/" + StagedName(name));
}

void StagedCards::commit()
{
    // Cards are put in place one by one. If a rename throws, the cards before it are already in
    // place, and those after it stay staged for the destructor to remove.
    for (std::string& name : names_) {
        if (name.empty())
            continue;
        const std::string staged = folder_.path(std::string(kCardsFolder) + "/" + StagedName(name));
        fs::path target = folder_.checked(std::string(kCardsFolder) + "/" + name);
        std::error_code error;
        // A card that is a link is written where it leads, as every file of the close is.
        if (fs::is_symlink(fs::symlink_status(target, error)))
            if (fs::path resolved = fs::canonical(target, error); !error)
                target = std::move(resolved);
        // The staged file is given the replaced card's permissions before the rename. A brand-new
        // card keeps whatever permissions it was created with.
        const fs::file_status replaced = fs::status(target, error);
        if (fs::exists(replaced))
            fs::permissions(staged, replaced.permissions(), error);
        if (std::rename(staged.c_str(), target.c_str()) != 0)
            throw Error("Não foi possível gravar \"" + target.string() + "\": " + spreadsheet::SystemReason(errno) +
                        ".");
        name.clear();
    }
}

void WriteAej(const aej::Aej& file, const CloseRequest& request, const CloseFolder& folder, CloseResult& result)
{
    const std::string name = aej::AejFileName(file.header);
    const std::string path = folder.checked(name);
    std::error_code ignored;
    // This is checked before the AEJ is written, so the end can tell whether a signature existed
    // before this close.
    const bool signedBefore = fs::exists(folder.checked(assinatura::SignaturePath(name)), ignored);
    spreadsheet::SaveFile(path, aej::AejText(file));
    result.aejFile = path;
    const std::string signature = folder.checked(assinatura::SignaturePath(name));
    // With no certificate or no password, any earlier signature is removed, since it signed bytes
    // that are now gone.
    if (request.certificate.empty() || request.password == nullptr) {
        fs::remove(signature, ignored);
    } else {
        try {
            const assinatura::SignResult signed_ = assinatura::SignFile(path, request.certificate, *request.password);
            if (signed_.refused())
                result.signatureRefusal = signed_.refusal;
            else
                result.signatureFile = signature;
        } catch (const Error& e) {
            result.signatureRefusal = e.what();
        }
    }
    // removedSignature is reported only when a signature existed before, none was made now, and
    // the file is no longer there.
    if (signedBefore && result.signatureFile.empty() && !fs::exists(signature, ignored))
        result.removedSignature = signature;
}

std::string AejName(const registry::Registry& registry, const MonthCalendar& period)
{
    aej::Header header;
    header.employer = registry.company.taxId;
    header.first = period.start();
    header.last = period.end();
    return aej::AejFileName(header);
}

std::string GoneReason(const std::string& name, const std::string& aejName)
{
    if (name == aejName)
        return "o AEJ deste fechamento não foi gravado, e o de antes não tem o que ele tem";
    if (name == assinatura::SignaturePath(aejName))
        return "assinava o AEJ de antes";
    if (name == kEspelhosFile)
        return "este fechamento não tem espelhos";
    // Any name that is not the AEJ, its signature or the espelhos is taken to be a card under a
    // worker's former name.
    return "o cartão foi feito de novo com o nome do cadastro";
}

void RefuseOutputs(const CloseFolder& folder, const std::vector<std::string>& outputs,
                   const std::vector<std::string>& inputs, std::vector<std::string>& refusals)
{
    for (const std::string& name : outputs) {
        // A name that leaves the folder is not also compared with the inputs. A name that overlaps
        // several inputs adds one refusal for each of them.
        if (std::string refused = folder.refusal(name); !refused.empty()) {
            refusals.push_back(std::move(refused));
            continue;
        }
        for (const std::string& input : inputs)
            if (std::string refused = spreadsheet::OutputOverInput(folder.path(name), input); !refused.empty())
                refusals.push_back(std::move(refused));
    }
}

void MakeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories runs with an error_code, so the failure becomes a quorrin::Error with a
    // message for the operator rather than a filesystem_error.
    if (error)
        throw Error("Não foi possível criar a pasta \"" + folder.string() +
                    "\": " + spreadsheet::MakeFolderReason(error.value()) + ".");
}

} // namespace quorrin::fechamento
