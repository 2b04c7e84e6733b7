/*
 * Checks the certificate options, refusing "--senha-arquivo" without "--certificado", and gets the
 * certificate's password from that file when given, otherwise from the terminal.
 */
#include "CertificateOptions.h"

#include "Command.h"

namespace quorrin::cli {

std::optional<std::string> CertificateOf(const CommandLine& line)
{
    const std::optional<std::string> certificate = line.value("--certificado");
    if (line.value("--senha-arquivo") && !certificate)
        throw UsageError("--senha-arquivo é a senha do certificado: dê também --certificado A1.pfx.");
    return certificate;
}

assinatura::Password PasswordOf(const CommandLine& line, const std::string& certificate)
{
    const std::optional<std::string> passwordFile = line.value("--senha-arquivo");
    return passwordFile ? assinatura::ReadPasswordFile(*passwordFile) : assinatura::AskPassword(certificate);
}

} // namespace quorrin::cli
