/*
 * Checks the signing of a file of treated journeys with an A1 certificate, and the reading of that
 * certificate's password. A temporary folder shared by the whole suite holds copies of the test
 * certificates. Each signature is then checked from outside by running the openssl command line
 * against the test CA: it must verify as a detached CMS signature carrying the CAdES-BES
 * signing-certificate attribute. Further tests cover refusals that leave no signature, a short RSA
 * key that signs with a warning, passwords read to the end through pipes and FIFOs, the password
 * file's first-line rules, and core dumps kept off while any Password lives.
 */
#include "assinatura/Password.h"
#include "assinatura/Signature.h"

#include "TestFiles.h"

#include "ErrorOf.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Runs once before the suite's first test, so the certificates are copied once; each test then
    // writes its own files into that same folder.
    static void SetUpTestSuite()
    {
        // Created here and deleted in TearDownTestSuite, so the folder lives exactly as long as
        // the suite.
        folder_ = new TempFolder;
        for (const char* name : {"ca.pem", "valido.pfx", "legado.pfx", "vencido.pfx", "futuro.pfx", "fraco.pfx", "senha.txt"})
            std::filesystem::copy_file(TestCertificate(name), folder_->path(name));
    }
    static void TearDownTestSuite()
    {
        // Resetting to null after the delete leaves no dangling pointer for a later SetUpTestSuite
        // or path call to use.
        delete folder_;
        folder_ = nullptr;
    }

    static std::string path(const std::string& name) { return folder_->path(name); }
    // Tests that need the correct password read it from the copied password file rather than
    // spelling it out.
    static Password password() { return ReadPasswordFile(path("senha.txt")); }

    // The exit status and the output of a command.
    static std::pair<int, std::string> Run(const std::string& command)
    {
        // Appending 2>&1 folds the command's error output into what is read, so openssl's messages
        // appear in failure output. The unique_ptr runs pclose if reading throws.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
            output += buffer;
        // The pipe is released before pclose so the deleter does not close it a second time.
        // pclose returns the wait status, from which WEXITSTATUS takes the exit code.
        const int status = pclose(pipe.release());
        return {WEXITSTATUS(status), output};
    }

    static std::string Verify(const std::string& signature, const std::string& content)
    {
        // -binary keeps the content bytes untranslated, so the CRLF line ends are hashed as
        // written. -content supplies the detached data, and the output is discarded since only the
        // status and the printed message are checked.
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
    // The same checks run for both certificates that are expected to sign.
    for (const char* certificate : {"valido.pfx", "legado.pfx"}) {
        SCOPED_TRACE(certificate);
        const std::string aej = path(std::string("AEJ_") + certificate + ".txt");
        WriteFile(aej, kAej);
        const SignResult result = SignFile(aej, path(certificate), password());
        ASSERT_FALSE(result.refused()) << result.refusal;
        // SignFile writes the signature beside the file with .p7s appended, and the bytes on disk
        // must equal those it returns.
        const std::string p7s = aej + ".p7s";
        EXPECT_EQ(ReadFile(p7s), result.signature);

        const auto [status, output] = Run(Verify(p7s, aej));
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("Verification successful"), std::string::npos) << output;

        // Detached: the signature holds no content, and another content does not verify.
        EXPECT_EQ(result.signature.find("Padaria Estrela"), std::string::npos);
        // The same bytes with one more record appended must fail verification, which shows the
        // signature is bound to the file's exact content.
        WriteFile(path("outro.txt"), kAej + "07|1|2|2026-06-03||\r\n");
        EXPECT_NE(Run(Verify(p7s, path("outro.txt"))).first, 0);

        // The attribute that makes it CAdES-BES, the signer's certificate and its chain.
        const auto [printed, structure] = Run("openssl cms -cmsout -print -inform DER -in '" + p7s + "'");
        // The printed structure must hold the signing-certificate-v2 attribute, a SHA-256 digest,
        // the signer's subject, the issuing CA, and an absent eContent, which is what makes the
        // signature detached.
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
    // A text file given the .pfx extension, to be refused as no certificate.
    WriteFile(path("naoepfx.pfx"), kAej);
    struct Case {
        const char* certificate;
        std::string password;
        std::string refusal;
    };
    // Covers a wrong password, an empty password, an expired certificate, one not yet valid, and a
    // file that is not PKCS#12. Each refusal names the file and, once the certificate opens, its
    // subject.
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
        // Checked before anything is written, with the same words.
        EXPECT_EQ(CheckCertificate(path(c.certificate), Password(c.password)).refusal, c.refusal);
        // SignFile must refuse with exactly the words CheckCertificate gave for the same inputs.
        const SignResult result = SignFile(aej, path(c.certificate), Password(c.password));
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_TRUE(result.signature.empty());
        EXPECT_FALSE(std::filesystem::exists(aej + ".p7s"));
    }
    // A missing certificate file is not a refusal but a thrown Error naming the file.
    EXPECT_EQ(ErrorOf<Error>([&] { SignFile(aej, path("nenhum.pfx"), password()); }),
              "Certificado \"" + path("nenhum.pfx") + "\": arquivo ou pasta inexistente.");
    // A FIFO is no certificate file: it may never end.
    ASSERT_EQ(::mkfifo(path("fila.pfx").c_str(), 0600), 0);
    // The FIFO is rejected by its file type before any read, since reading a FIFO that has no
    // writer would block.
    EXPECT_EQ(ErrorOf<Error>([&] { CheckCertificate(path("fila.pfx"), password()); }),
              "Certificado \"" + path("fila.pfx") +
                  "\": não é um arquivo comum (é uma fila, um dispositivo ou um soquete).");
}

// A key shorter than 2048 bits still signs (the office may have nothing else today),
// but the operator is told, since an inspector's program may refuse it.
TEST_F(Certificates, AShortKeySignsWithAWarning)
{
    const std::string aej = path("AEJ_fraco.txt");
    WriteFile(aej, kAej);
    const std::string warning = "O certificado \"" + path("fraco.pfx") +
        "\" (PADARIA ESTRELA LTDA:11222333000181) tem uma chave RSA de 1024 bits, menos que os 2048 pedidos hoje; "
        "a assinatura pode ser recusada.";
    // The check warns but does not refuse; SignFile returns the same warning, and its signature
    // still verifies.
    EXPECT_EQ(CheckCertificate(path("fraco.pfx"), password()).warnings, std::vector<std::string>{warning});
    const SignResult result = SignFile(aej, path("fraco.pfx"), password());
    ASSERT_FALSE(result.refused()) << result.refusal;
    EXPECT_EQ(result.warnings, std::vector<std::string>{warning});
    EXPECT_EQ(Run(Verify(aej + ".p7s", aej)).first, 0);
    // The certificate that signs cleanly gives no warning, so the warning follows the key and not
    // the file being signed.
    EXPECT_TRUE(SignFile(aej, path("valido.pfx"), password()).warnings.empty());
}

// `--senha-arquivo <(gpg -d senha.gpg)`: the password comes through a pipe, or a FIFO,
// written a moment later; it is read to the end, so that the writer is not cut off.
TEST_F(Certificates, ThePasswordComesThroughAPipeOrAFifo)
{
    // With SIGPIPE ignored, a write after the reader has closed fails instead of killing the
    // process, and the writer can record that it was cut off.
    std::signal(SIGPIPE, SIG_IGN);
    // The first line is the password. The 200000 bytes after it exceed a pipe's buffer, so the
    // writer blocks unless the reader drains everything.
    const std::string written = "s3nha do A1\n" + std::string(200000, '#') + "\n";
    const auto writeSlowly = [&](int fd, bool& whole) {
        // The delay makes the reader wait on an empty pipe, so a reader that gives up when no data
        // is there yet would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string_view rest = written;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        // whole is true only when every byte was written before the loop ended.
        whole = rest.empty();
        ::close(fd);
    };
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    bool pipeWhole = false;
    std::thread pipeWriter(writeSlowly, ends[1], std::ref(pipeWhole));
    std::string read;
    EXPECT_EQ(ErrorOf<Error>([&] {
                  // /dev/fd/N names the pipe's read end as a path, the way shell process
                  // substitution hands it over.
                  const Password password = ReadPasswordFile("/dev/fd/" + std::to_string(ends[0]));
                  read.assign(password.data(), password.size());
              }),
              "(no error)");
    // The writer is joined before the read end is closed; closing it earlier would make the
    // remaining writes fail.
    pipeWriter.join();
    ::close(ends[0]);
    EXPECT_EQ(read, "s3nha do A1");
    EXPECT_TRUE(pipeWhole) << "the writer was cut off";

    const std::string fifo = path("senha.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    bool fifoWhole = false;
    // Opening a FIFO for writing blocks until a reader opens it, so the open happens inside the
    // thread while ReadPasswordFile opens the read side.
    std::thread fifoWriter([&] { writeSlowly(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC), fifoWhole); });
    read.clear();
    EXPECT_EQ(ErrorOf<Error>([&] {
                  const Password password = ReadPasswordFile(fifo);
                  read.assign(password.data(), password.size());
              }),
              "(no error)");
    fifoWriter.join();
    EXPECT_EQ(read, "s3nha do A1");
    EXPECT_TRUE(fifoWhole);
}

// A core file written while the password is held would hold it: none is written until
// the last password is wiped, and the process's settings come back after.
TEST(Password, KeepsCoreFilesOffWhileHeld)
{
    // The core limit and the dumpable flag are first set to values that allow a core, so the test
    // can see Password turn them off.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_CORE, &before), 0);
    rlimit some = before;
    // The new soft limit is capped at the hard limit, since an unprivileged process cannot raise
    // it beyond that; 1 MiB is enough to count as allowed.
    some.rlim_cur = std::min<rlim_t>(before.rlim_max, 1u << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_CORE, &some), 0);
    ASSERT_EQ(::prctl(PR_SET_DUMPABLE, 1), 0);
    const auto coreAllowed = [] {
        rlimit now{};
        ::getrlimit(RLIMIT_CORE, &now);
        // A core counts as allowed only when the process is dumpable and its soft core limit is
        // not zero.
        return ::prctl(PR_GET_DUMPABLE) == 1 && now.rlim_cur != 0;
    };
    {
        std::optional<Password> first(std::in_place, "senha");
        EXPECT_FALSE(coreAllowed());
        Password second("outra");
        // Moving the secret out and destroying the moved-from object must not restore core files,
        // since two live passwords still hold secrets.
        Password moved = std::move(*first);
        first.reset();
        EXPECT_FALSE(coreAllowed()) << "two passwords are still held";
        // After this assignment the moved-to password still holds its secret, so cores stay off.
        second = Password();
        EXPECT_FALSE(coreAllowed()) << "one is still held";
    }
    // Once every password is gone, the flag and the limit return to the values set above, not to
    // zero and not to the original ones.
    EXPECT_TRUE(coreAllowed());
    rlimit after{};
    ::getrlimit(RLIMIT_CORE, &after);
    EXPECT_EQ(after.rlim_cur, some.rlim_cur);
    ::setrlimit(RLIMIT_CORE, &before);
}

TEST_F(Certificates, ThePasswordFileGivesItsFirstLine)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string password; // or the error
    };
    // The first line is taken with its spaces kept, ended by LF or CRLF with the rest ignored, and
    // a leading UTF-8 byte order mark is dropped. An empty first line, or more than 1024
    // characters, is an error that names the file.
    const Case cases[] = {
        {"linha do Linux", "s3nha do A1\n", "s3nha do A1"},
        {"linha do Windows", "s3nha do A1\r\nresto", "s3nha do A1"},
        {"sem fim de linha", "s3nha do A1", "s3nha do A1"},
        {"espaços fazem parte", " s3nha ", " s3nha "},
        // As Windows' Notepad saves a file in UTF-8.
        {"com a marca do UTF-8", "\xEF\xBB\xBFs3nha do A1\r\n", "s3nha do A1"},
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
        // Comparing either the password read or the error text lets a single column hold both
        // outcomes.
        EXPECT_EQ(error == "(no error)" ? read : error, c.password);
    }
}
