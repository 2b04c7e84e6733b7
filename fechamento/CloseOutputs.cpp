#include "CloseOutputs.h"

#include "aej/AejWriter.h"
#include "assinatura/Signature.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"

#include <system_error>

namespace quorrin::fechamento {

namespace fs = std::filesystem;

void WriteAej(const aej::Aej& file, const CloseRequest& request, const CloseFolder& folder, CloseResult& result)
{
    const std::string name = aej::AejFileName(file.header);
    const std::string path = folder.checked(name);
    std::error_code ignored;
    const bool signedBefore = fs::exists(folder.checked(assinatura::SignaturePath(name)), ignored);
    spreadsheet::SaveFile(path, aej::AejText(file));
    result.aejFile = path;
    const std::string signature = folder.checked(assinatura::SignaturePath(name));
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
    return "o cartão foi feito de novo com o nome do cadastro";
}

void RefuseOutputs(const CloseFolder& folder, const std::vector<std::string>& outputs,
                   const std::vector<std::string>& inputs, std::vector<std::string>& refusals)
{
    for (const std::string& name : outputs) {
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
    if (error)
        throw Error("Não foi possível criar a pasta \"" + folder.string() +
                    "\": " + spreadsheet::MakeFolderReason(error.value()) + ".");
}

} // namespace quorrin::fechamento
