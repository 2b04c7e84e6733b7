#pragma once

#include "CommandLine.h"

#include "assinatura/Password.h"

#include <optional>
#include <string>

namespace quorrin::cli {

// `--certificado A1.pfx [--senha-arquivo ARQUIVO]`, which sign the AEJ of "aej" and
// "fechar". The certificate given, or nullopt; throws UsageError for a password file
// without the certificate it opens.
std::optional<std::string> CertificateOf(const CommandLine& line);

// The certificate's password: from --senha-arquivo, or asked on the terminal without
// echo. Throws quorrin::Error when the file cannot be read or there is no terminal.
assinatura::Password PasswordOf(const CommandLine& line, const std::string& certificate);

} // namespace quorrin::cli
