/*
 * Turns a PKCS#12 certificate and its password into a detached CMS signature. Each public entry
 * keeps OpenSSL's legacy provider loaded for its whole span. OpenCertificate reads the file
 * through ReadWhole, checks the MAC with the password, parses the key, certificate and chain, and
 * checks that the key matches and that the certificate is valid at `now`. What the operator can
 * mend comes back as a refusal or a warning rather than a throw. SignDetached builds the
 * SignedData in partial mode so the signing-certificate-v2 attribute can go in before CMS_final
 * signs. SignFile then writes the DER beside the file, or removes an earlier signature on refusal.
 */
#include "Signature.h"

#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/SystemReason.h"

#include "timecalc/Error.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorrin::assinatura {

namespace {

// A PKCS#12 file holds a key and a few certificates: a few kilobytes.
constexpr std::uintmax_t kMaxCertificateBytes = 1u << 20;

// Deleter that calls the given OpenSSL free function, so each Owned alias below frees its object
// on every way out, including the throws from Fail.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// A stack of certificates is freed with its elements: pop_free frees each X509 and then the stack
// itself.
void FreeCertificates(STACK_OF(X509) * certificates) { sk_X509_pop_free(certificates, X509_free); }

using Bio = Owned<BIO, BIO_free_all>;
using Pkcs12 = Owned<PKCS12, PKCS12_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;
using Certificate = Owned<X509, X509_free>;
using Certificates = Owned<STACK_OF(X509), FreeCertificates>;
using Cms = Owned<CMS_ContentInfo, CMS_ContentInfo_free>;
using SigningCertificate = Owned<ESS_SIGNING_CERT_V2, ESS_SIGNING_CERT_V2_free>;

// OpenSSL's reason for the last failure, for an error the operator cannot mend.
std::string OpenSslReason()
{
    char text[256] = {};
    // Only the earliest queued error is taken, and the rest are cleared, so a later call does not
    // report a stale failure. A zero code means nothing was queued and gives the generic text.
    const unsigned long code = ERR_get_error();
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return code == 0 ? std::string("erro desconhecido") : std::string(text);
}

[[noreturn]] void Fail(std::string_view what)
{
    // The OpenSSL reason is read when this throws, so a caller must call Fail right after the
    // failing call, before anything clears the error queue.
    throw Error("Não foi possível assinar: " + std::string(what) + " (" + OpenSslReason() + ").");
}

// Closes a file descriptor on the way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// A whole regular file: a FIFO, a device or a socket may never end, and is refused.
std::string ReadWhole(const std::string& path, std::uintmax_t limit, std::string_view what)
{
    // Builds the Error to throw, naming what was read and its path, for each failure below.
    const auto fail = [&](std::string_view reason) {
        return Error(std::string(what) + " \"" + path + "\": " + std::string(reason) + ".");
    };
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer; such a file is then refused
    // by the type checks instead of being read.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0)
        throw fail(spreadsheet::SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        throw fail(spreadsheet::SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        throw fail(spreadsheet::kNotARegularFile);
    // The size from fstat sizes the buffer. A file that shrinks while it is read stops at the
    // short read and is cut to what arrived by the resize; bytes beyond st_size are never read.
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        throw Error(std::string(what) + " \"" + path + "\" é grande demais.");
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t read = ::read(file.fd, bytes.data() + size, bytes.size() - size);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw fail(spreadsheet::SystemReason(errno));
        if (read == 0)
            break;
        size += static_cast<std::size_t>(read);
    }
    bytes.resize(size);
    return bytes;
}

// Certificates exported long ago protect their contents with algorithms OpenSSL 3 keeps
// in its legacy provider (RC2, 3DES): loaded beside the default one while a signature is
// made, and given back after it, so that nothing of it outlives the signing.
class LegacyAlgorithms {
public:
    // With its last argument 1, try_load keeps the default provider beside legacy. A failed load
    // leaves provider_ null and clears its error, so no later OpenSslReason reports it; a
    // certificate that needs legacy algorithms then fails when it is parsed.
    LegacyAlgorithms() : provider_(OSSL_PROVIDER_try_load(nullptr, "legacy", 1)) { ERR_clear_error(); }
    ~LegacyAlgorithms()
    {
        if (provider_ != nullptr)
            OSSL_PROVIDER_unload(provider_);
    }
    LegacyAlgorithms(const LegacyAlgorithms&) = delete;
    LegacyAlgorithms& operator=(const LegacyAlgorithms&) = delete;

private:
    OSSL_PROVIDER* provider_;
};

// "01/01/2021".
std::string DateOf(const ASN1_TIME* time)
{
    std::tm tm{};
    // A time that cannot be converted gives "?" instead of a date. For example, tm_mday 1, tm_mon
    // 0 and tm_year 121 print 01/01/2021.
    if (ASN1_TIME_to_tm(time, &tm) != 1)
        return "?";
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return text;
}

// The certificate as the operator knows it: its file and whom it names.
std::string Named(const std::string& path, const X509* certificate)
{
    std::string name = "\"" + path + "\"";
    const X509_NAME* subject = X509_get_subject_name(certificate);
    // Only the first common-name entry is used; a subject without one gives just the quoted path.
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return name;
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* text = nullptr;
    // The conversion allocates text, which is freed whatever the outcome. A length of zero or
    // below adds nothing to the name.
    const int length = ASN1_STRING_to_UTF8(&text, value);
    if (length > 0)
        name += " (" + std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)) + ")";
    OPENSSL_free(text);
    return name;
}

// Adds the signing-certificate-v2 attribute (RFC 5035), which binds the signature to the
// certificate that made it: what makes the CMS signature a CAdES-BES one.
void AddSigningCertificate(CMS_SignerInfo* signer, X509* certificate)
{
    // The attribute holds a SHA-256 hash of the certificate; the last argument 1 also puts its
    // issuer and serial in it.
    const SigningCertificate attribute(OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), certificate, nullptr, 1));
    if (!attribute)
        Fail("atributo do certificado do signatário");
    unsigned char* der = nullptr;
    const int length = i2d_ESS_SIGNING_CERT_V2(attribute.get(), &der);
    // The attribute goes in as its DER encoding, a SEQUENCE. A failed encoding skips the add, so
    // added stays 0 and the same failure is reported.
    const int added = length > 0
        ? CMS_signed_add1_attr_by_NID(signer, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE, der, length)
        : 0;
    OPENSSL_free(der);
    if (added != 1)
        Fail("atributo do certificado do signatário");
}

// Below this an RSA key is no longer what certificates are issued with.
constexpr int kShortestRsaBits = 2048;

// The certificate of a PKCS#12 file opened with its password, ready to sign at `now`;
// or why it cannot sign.
struct OpenedCertificate {
    Key key;
    Certificate certificate;
    Certificates chain;
    std::vector<std::string> warnings;
    // Non-empty when the certificate cannot sign; the key and certificate may still be set.
    std::string refusal;
};

OpenedCertificate OpenCertificate(const std::string& certificatePath, const Password& password,
                                  std::chrono::system_clock::time_point now)
{
    const std::string bytes = ReadWhole(certificatePath, kMaxCertificateBytes, "Certificado");
    ERR_clear_error();
    OpenedCertificate opened;
    // The memory BIO reads bytes in place, so bytes must outlive it. They do: in is declared later
    // and is destroyed first.
    const Bio in(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    const Pkcs12 p12(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
    // A file that is no PKCS#12 becomes a refusal, not an OpenSSL error, so its queued errors are
    // dropped.
    ERR_clear_error();
    if (!p12) {
        opened.refusal = "\"" + certificatePath + "\" não é um certificado A1 (arquivo PKCS#12, .pfx ou .p12).";
        return opened;
    }
    const int passwordLength = static_cast<int>(password.size());
    // The MAC is checked first so that a wrong password is told apart from other parse failures. A
    // file without a MAC goes straight to parsing.
    if (PKCS12_mac_present(p12.get()) == 1 && PKCS12_verify_mac(p12.get(), password.data(), passwordLength) != 1) {
        ERR_clear_error();
        opened.refusal = "A senha não abre o certificado \"" + certificatePath + "\"; nada foi assinado.";
        return opened;
    }
    EVP_PKEY* rawKey = nullptr;
    X509* rawCertificate = nullptr;
    STACK_OF(X509)* rawChain = nullptr;
    // The password is passed NUL-terminated, as data() returns c_str().
    if (PKCS12_parse(p12.get(), password.data(), &rawKey, &rawCertificate, &rawChain) != 1)
        throw Error("O certificado \"" + certificatePath + "\" não pôde ser aberto (" + OpenSslReason() + ").");
    // Ownership moves into the smart pointers right after parsing, so every later return or throw
    // frees the key, certificate and chain.
    opened.key.reset(rawKey);
    opened.certificate.reset(rawCertificate);
    opened.chain.reset(rawChain);
    // A certificate whose public key is not this key gets the same refusal as a missing key.
    if (!opened.key || !opened.certificate || X509_check_private_key(opened.certificate.get(), opened.key.get()) != 1) {
        ERR_clear_error();
        opened.refusal = "O arquivo \"" + certificatePath + "\" não traz a chave privada do seu certificado.";
        return opened;
    }

    std::time_t at = std::chrono::system_clock::to_time_t(now);
    const X509* certificate = opened.certificate.get();
    const std::string named = Named(certificatePath, certificate);
    // X509_cmp_time is negative when the certificate's time is before `at`. So a notAfter before
    // now means expired, and a notBefore after now means not yet valid. The RSA warning is still
    // collected alongside a refusal.
    if (X509_cmp_time(X509_get0_notAfter(certificate), &at) < 0)
        opened.refusal =
            "O certificado " + named + " venceu em " + DateOf(X509_get0_notAfter(certificate)) + "; nada foi assinado.";
    else if (X509_cmp_time(X509_get0_notBefore(certificate), &at) > 0)
        opened.refusal = "O certificado " + named + " só vale a partir de " +
            DateOf(X509_get0_notBefore(certificate)) + "; nada foi assinado.";
    // Still a signature; but an inspector's program may refuse a key this short.
    if (const int bits = EVP_PKEY_get_bits(opened.key.get());
        EVP_PKEY_get_base_id(opened.key.get()) == EVP_PKEY_RSA && bits < kShortestRsaBits)
        opened.warnings.push_back("O certificado " + named + " tem uma chave RSA de " + std::to_string(bits) +
                                  " bits, menos que os " + std::to_string(kShortestRsaBits) +
                                  " pedidos hoje; a assinatura pode ser recusada.");
    return opened;
}

} // namespace

SignResult CheckCertificate(const std::string& certificatePath, const Password& password,
                            std::chrono::system_clock::time_point now)
{
    // Declared before opened so that the key and certificate are freed before the provider is
    // unloaded.
    const LegacyAlgorithms legacy;
    OpenedCertificate opened = OpenCertificate(certificatePath, password, now);
    // Checking signs nothing: the signature stays empty, and the refusal and warnings are moved
    // out.
    return {{}, std::move(opened.refusal), std::move(opened.warnings)};
}

SignResult SignDetached(std::string_view content, const std::string& certificatePath, const Password& password,
                        std::chrono::system_clock::time_point now)
{
    const LegacyAlgorithms legacy;
    OpenedCertificate opened = OpenCertificate(certificatePath, password, now);
    // A refusal returns without its warnings.
    if (!opened.refusal.empty())
        return {{}, std::move(opened.refusal), {}};
    X509* certificate = opened.certificate.get();
    const Key& key = opened.key;
    const Certificates& chain = opened.chain;

    // CMS_PARTIAL leaves the structure unfinished so a signer with an extra attribute can be added
    // before CMS_final. CMS_BINARY keeps the bytes without line-end conversion. CMS_DETACHED
    // leaves the content out of the output.
    constexpr unsigned flags = CMS_BINARY | CMS_DETACHED | CMS_PARTIAL;
    // No signer yet, only the chain as extra certificates; the signer comes from CMS_add1_signer.
    const Cms cms(CMS_sign(nullptr, nullptr, chain.get(), nullptr, flags));
    if (!cms)
        Fail("estrutura da assinatura");
    // The signer's capabilities for encryption have no place in a signature of a file.
    CMS_SignerInfo* signer =
        CMS_add1_signer(cms.get(), certificate, key.get(), EVP_sha256(), flags | CMS_NOSMIMECAP);
    if (signer == nullptr)
        Fail("signatário");
    // This must come before CMS_final, which signs the signed attributes; an attribute added
    // afterwards would not be covered.
    AddSigningCertificate(signer, certificate);
    const Bio data(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
    // CMS_final hashes the content read from the BIO and computes the signature over it.
    if (!data || CMS_final(cms.get(), data.get(), nullptr, CMS_BINARY | CMS_DETACHED) != 1)
        Fail("cálculo da assinatura");

    unsigned char* der = nullptr;
    // OpenSSL allocates der for the DER encoding of the whole ContentInfo; it is copied into the
    // result and then freed.
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0)
        Fail("codificação da assinatura");
    SignResult result{std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length)), {},
                      std::move(opened.warnings)};
    OPENSSL_free(der);
    return result;
}

std::string UnsignedAejMessage(const std::string& certificate, const std::string& refusal)
{
    // For example, certificate "A1.pfx" with a refusal gives "A1.pfx: " followed by the refusal
    // and then the closing sentence.
    return certificate + ": " + refusal + " O AEJ foi gravado sem assinatura.";
}

// For example, "x.txt" gives "x.txt.p7s".
std::string SignaturePath(const std::string& path) { return path + ".p7s"; }

SignResult SignFile(const std::string& path, const std::string& certificate, const Password& password)
{
    // The file is read whole, up to 1 << 31 bytes, and signed at the current time, SignDetached's
    // default.
    const std::string content = ReadWhole(path, std::uintmax_t{1} << 31, "Arquivo");
    SignResult result = SignDetached(content, certificate, password);
    const std::string signature = SignaturePath(path);
    if (result.refused()) {
        std::error_code ignored;
        // A missing file or a failed removal is ignored through the error_code, so the refusal is
        // still returned.
        std::filesystem::remove(signature, ignored);
        return result;
    }
    // Only a signed result reaches this line.
    spreadsheet::SaveFile(signature, result.signature);
    return result;
}

} // namespace quorrin::assinatura
