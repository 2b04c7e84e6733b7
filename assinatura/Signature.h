#pragma once

#include "Password.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// The detached CAdES-BES signature of a file with an A1 certificate (a PKCS#12 file, as
// ICP-Brasil issues them): a CMS SignedData of SHA-256 over the file's bytes, with the
// certificate, its chain and the signing-certificate-v2 attribute, DER-encoded. The
// signature is OpenSSL's; nothing of it is made here.
namespace quorrin::assinatura {

// What became of a signature: its DER bytes, or why the certificate was refused.
struct SignResult {
    std::string signature; // empty when refused
    std::string refusal; // in the operator's words: a wrong password, an expired certificate…
    // What the operator should know of a signature made all the same: a key shorter than
    // certificates are issued with today.
    std::vector<std::string> warnings;

    bool refused() const { return !refusal.empty(); }
};

// Signs `content` with the certificate of the PKCS#12 file `certificate`, valid at
// `now`. Refused: a file that is no PKCS#12, a password that does not open it, a
// certificate without its private key, or one expired or not yet valid at `now`.
// Throws quorrin::Error when the file cannot be read or OpenSSL fails otherwise.
SignResult SignDetached(std::string_view content, const std::string& certificate, const Password& password,
                        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Opens the certificate with the password and checks it as SignDetached does, signing
// nothing: so that a wrong password or an expired certificate is known before anything
// is written. The same refusals and warnings; throws as SignDetached does.
SignResult CheckCertificate(const std::string& certificate, const Password& password,
                            std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// What the operator is told when the certificate was refused and the AEJ stays
// unsigned: "A1.pfx: A senha … O AEJ foi gravado sem assinatura.".
std::string UnsignedAejMessage(const std::string& certificate, const std::string& refusal);

// The signature file of `path`: "AEJ_….txt.p7s".
std::string SignaturePath(const std::string& path);

// Signs the file at `path` and writes the signature beside it (SignaturePath), whole or
// not at all. A refusal writes nothing and removes a signature left by an earlier run,
// which would no longer be the file's.
SignResult SignFile(const std::string& path, const std::string& certificate, const Password& password);

} // namespace quorrin::assinatura
