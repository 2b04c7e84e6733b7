#include "assinatura/Password.h"
#include "assinatura/Signature.h"

#include "TestFiles.h"

#include "ErrorOf.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace quorrin;
using namespace quorrin::assinatura;
using namespace quorrin::testing;

namespace {

// A file of the treated journeys, its bytes as the labour inspector's program reads them.
const std::string kAej = "01|1|11222333000181|||Padaria Estrela Ltda|2026-06-01|2026-06-30|2026-07-01T09:30:00-0300|"
                         "002\r\n03|1|11144477735|Jo\xE3o Concei\xE7\xE3o\r\n";

// The certificates made once for the test run, copied beside the files the tests write.
class Certificates : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        for (const char* name : {"ca.pem", "valido.pfx", "legado.pfx", "vencido.pfx", "futuro.pfx", "senha.txt"})
            std::filesystem::copy_file(TestCertificate(name), folder_->path(name));
    }
    static void TearDownTestSuite()
    {
        delete folder_;
        folder_ = nullptr;
    }

    static std::string path(const std::string& name) { return folder_->path(name); }
    static Password password() { return ReadPasswordFile(path("senha.txt")); }

    // The exit status and the output of a command.
    static std::pair<int, std::string> Run(const std::string& command)
    {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
            output += buffer;
        const int status = pclose(pipe.release());
        return {WEXITSTATUS(status), output};
    }

    static std::string Verify(const std::string& signature, const std::string& content)
    {
        return "openssl cms -verify -binary -inform DER -in '" + signature + "' -content '" + content + "' -CAfile '" +
            path("ca.pem") + "' -out /dev/null";
    }

private:
    static TempFolder* folder_;
};

TempFolder* Certificates::folder_ = nullptr;

} // namespace

TEST_F(Certificates, TheSignatureVerifiesAsCadesBesOverTheFilesBytes)
{
    for (const char* certificate : {"valido.pfx", "legado.pfx"}) {
        SCOPED_TRACE(certificate);
        const std::string aej = path(std::string("AEJ_") + certificate + ".txt");
        WriteFile(aej, kAej);
        const SignResult result = SignFile(aej, path(certificate), password());
        ASSERT_FALSE(result.refused()) << result.refusal;
        const std::string p7s = aej + ".p7s";
        EXPECT_EQ(ReadFile(p7s), result.signature);

        const auto [status, output] = Run(Verify(p7s, aej));
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("Verification successful"), std::string::npos) << output;

        // Detached: the signature holds no content, and another content does not verify.
        EXPECT_EQ(result.signature.find("Padaria Estrela"), std::string::npos);
        WriteFile(path("outro.txt"), kAej + "07|1|2|2026-06-03||\r\n");
        EXPECT_NE(Run(Verify(p7s, path("outro.txt"))).first, 0);

        // The attribute that makes it CAdES-BES, the signer's certificate and its chain.
        const auto [printed, structure] = Run("openssl cms -cmsout -print -inform DER -in '" + p7s + "'");
        ASSERT_EQ(printed, 0) << structure;
        EXPECT_NE(structure.find("id-smime-aa-signingCertificateV2"), std::string::npos) << structure;
        EXPECT_NE(structure.find("sha256"), std::string::npos);
        EXPECT_NE(structure.find("PADARIA ESTRELA LTDA:11222333000181"), std::string::npos);
        EXPECT_NE(structure.find("CN=AC Teste"), std::string::npos);
        EXPECT_NE(structure.find("eContent: <ABSENT>"), std::string::npos);
    }
}

TEST_F(Certificates, RefusesWhatCannotSignAndLeavesNoSignature)
{
    WriteFile(path("naoepfx.pfx"), kAej);
    struct Case {
        const char* certificate;
        std::string password;
        std::string refusal;
    };
    const Case cases[] = {
        {"valido.pfx", "s3nha do a1",
         "A senha não abre o certificado \"" + path("valido.pfx") + "\"; nada foi assinado."},
        {"legado.pfx", "", "A senha não abre o certificado \"" + path("legado.pfx") + "\"; nada foi assinado."},
        {"vencido.pfx", "s3nha do A1",
         "O certificado \"" + path("vencido.pfx") +
             "\" (PADARIA ESTRELA LTDA:11222333000181) venceu em 01/01/2021; nada foi assinado."},
        {"futuro.pfx", "s3nha do A1",
         "O certificado \"" + path("futuro.pfx") +
             "\" (PADARIA ESTRELA LTDA:11222333000181) só vale a partir de 01/01/2090; nada foi assinado."},
        {"naoepfx.pfx", "s3nha do A1",
         "\"" + path("naoepfx.pfx") + "\" não é um certificado A1 (arquivo PKCS#12, .pfx ou .p12)."},
    };
    const std::string aej = path("AEJ_recusado.txt");
    WriteFile(aej, kAej);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.certificate);
        // A signature of an earlier run would no longer be this file's.
        WriteFile(aej + ".p7s", "assinatura antiga");
        const SignResult result = SignFile(aej, path(c.certificate), Password(c.password));
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_TRUE(result.signature.empty());
        EXPECT_FALSE(std::filesystem::exists(aej + ".p7s"));
    }
    EXPECT_EQ(ErrorOf<Error>([&] { SignFile(aej, path("nenhum.pfx"), password()); }),
              "Certificado \"" + path("nenhum.pfx") + "\": arquivo ou pasta inexistente.");
}

TEST_F(Certificates, ThePasswordFileGivesItsFirstLine)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string password; // or the error
    };
    const Case cases[] = {
        {"linha do Linux", "s3nha do A1\n", "s3nha do A1"},
        {"linha do Windows", "s3nha do A1\r\nresto", "s3nha do A1"},
        {"sem fim de linha", "s3nha do A1", "s3nha do A1"},
        {"espaços fazem parte", " s3nha ", " s3nha "},
        {"vazio", "\n",
         "Arquivo da senha \"" + path("vazio") +
             "\": vazio; escreva a senha do certificado na "
             "primeira linha."},
        {"longo demais", std::string(2000, 'x'),
         "Arquivo da senha \"" + path("longo demais") + "\": mais de 1024 caracteres, não é uma senha."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path(c.name), c.bytes);
        std::string read;
        const std::string error = ErrorOf<Error>([&] {
            const Password password = ReadPasswordFile(path(c.name));
            read.assign(password.data(), password.size());
        });
        EXPECT_EQ(error == "(no error)" ? read : error, c.password);
    }
}
