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
#include <fstream>
#include <memory>

namespace quorrin::assinatura {

namespace {

// A PKCS#12 file holds a key and a few certificates: a few kilobytes.
constexpr std::uintmax_t kMaxCertificateBytes = 1u << 20;

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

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
    const unsigned long code = ERR_get_error();
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return code == 0 ? std::string("erro desconhecido") : std::string(text);
}

[[noreturn]] void Fail(std::string_view what)
{
    throw Error("Não foi possível assinar: " + std::string(what) + " (" + OpenSslReason() + ").");
}

std::string ReadWhole(const std::string& path, std::uintmax_t limit, std::string_view what)
{
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code)
        throw Error(std::string(what) + " \"" + path + "\": " + spreadsheet::SystemReason(code.value()) + ".");
    if (size > limit)
        throw Error(std::string(what) + " \"" + path + "\" é grande demais.");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw Error(std::string(what) + " \"" + path + "\": " + spreadsheet::SystemReason(errno) + ".");
    return bytes;
}

// Certificates exported long ago protect their contents with algorithms OpenSSL 3 keeps
// in its legacy provider (RC2, 3DES): loaded beside the default one while a signature is
// made, and given back after it, so that nothing of it outlives the signing.
class LegacyAlgorithms {
public:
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
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return name;
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* text = nullptr;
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
    const SigningCertificate attribute(OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), certificate, nullptr, 1));
    if (!attribute)
        Fail("atributo do certificado do signatário");
    unsigned char* der = nullptr;
    const int length = i2d_ESS_SIGNING_CERT_V2(attribute.get(), &der);
    const int added = length > 0
        ? CMS_signed_add1_attr_by_NID(signer, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE, der, length)
        : 0;
    OPENSSL_free(der);
    if (added != 1)
        Fail("atributo do certificado do signatário");
}

} // namespace

SignResult SignDetached(std::string_view content, const std::string& certificatePath, const Password& password,
                        std::chrono::system_clock::time_point now)
{
    const std::string bytes = ReadWhole(certificatePath, kMaxCertificateBytes, "Certificado");
    ERR_clear_error();
    const LegacyAlgorithms legacy;

    const Bio in(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    const Pkcs12 p12(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
    ERR_clear_error();
    if (!p12)
        return {{}, "\"" + certificatePath + "\" não é um certificado A1 (arquivo PKCS#12, .pfx ou .p12)."};
    const int passwordLength = static_cast<int>(password.size());
    if (PKCS12_mac_present(p12.get()) == 1 && PKCS12_verify_mac(p12.get(), password.data(), passwordLength) != 1) {
        ERR_clear_error();
        return {{}, "A senha não abre o certificado \"" + certificatePath + "\"; nada foi assinado."};
    }
    EVP_PKEY* rawKey = nullptr;
    X509* rawCertificate = nullptr;
    STACK_OF(X509)* rawChain = nullptr;
    if (PKCS12_parse(p12.get(), password.data(), &rawKey, &rawCertificate, &rawChain) != 1)
        throw Error("O certificado \"" + certificatePath + "\" não pôde ser aberto (" + OpenSslReason() + ").");
    const Key key(rawKey);
    const Certificate certificate(rawCertificate);
    const Certificates chain(rawChain);
    if (!key || !certificate || X509_check_private_key(certificate.get(), key.get()) != 1) {
        ERR_clear_error();
        return {{}, "O arquivo \"" + certificatePath + "\" não traz a chave privada do seu certificado."};
    }

    std::time_t at = std::chrono::system_clock::to_time_t(now);
    const std::string named = Named(certificatePath, certificate.get());
    if (X509_cmp_time(X509_get0_notAfter(certificate.get()), &at) < 0)
        return {{},
                "O certificado " + named + " venceu em " + DateOf(X509_get0_notAfter(certificate.get())) +
                    "; nada foi assinado."};
    if (X509_cmp_time(X509_get0_notBefore(certificate.get()), &at) > 0)
        return {{},
                "O certificado " + named + " só vale a partir de " + DateOf(X509_get0_notBefore(certificate.get())) +
                    "; nada foi assinado."};

    constexpr unsigned flags = CMS_BINARY | CMS_DETACHED | CMS_PARTIAL;
    const Cms cms(CMS_sign(nullptr, nullptr, chain.get(), nullptr, flags));
    if (!cms)
        Fail("estrutura da assinatura");
    // The signer's capabilities for encryption have no place in a signature of a file.
    CMS_SignerInfo* signer =
        CMS_add1_signer(cms.get(), certificate.get(), key.get(), EVP_sha256(), flags | CMS_NOSMIMECAP);
    if (signer == nullptr)
        Fail("signatário");
    AddSigningCertificate(signer, certificate.get());
    const Bio data(BIO_new_mem_buf(content.data(), static_cast<int>(content.size())));
    if (!data || CMS_final(cms.get(), data.get(), nullptr, CMS_BINARY | CMS_DETACHED) != 1)
        Fail("cálculo da assinatura");

    unsigned char* der = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0)
        Fail("codificação da assinatura");
    SignResult result{std::string(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length)), {}};
    OPENSSL_free(der);
    return result;
}

std::string UnsignedAejMessage(const std::string& certificate, const std::string& refusal)
{
    return certificate + ": " + refusal + " O AEJ foi gravado sem assinatura.";
}

std::string SignaturePath(const std::string& path) { return path + ".p7s"; }

SignResult SignFile(const std::string& path, const std::string& certificate, const Password& password)
{
    const std::string content = ReadWhole(path, std::uintmax_t{1} << 31, "Arquivo");
    SignResult result = SignDetached(content, certificate, password);
    const std::string signature = SignaturePath(path);
    if (result.refused()) {
        std::error_code ignored;
        std::filesystem::remove(signature, ignored);
        return result;
    }
    spreadsheet::SaveFile(signature, result.signature);
    return result;
}

} // namespace quorrin::assinatura
