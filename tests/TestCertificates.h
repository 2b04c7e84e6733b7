#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// The throw-away A1 certificates of tests/assinatura/make-certificates.sh. A ctest run
// makes them once for every test program (the fixture test_certificates names their
// folder in QUORRIN_TEST_CERTIFICATES), since two RSA keys and four certificates are
// the slowest thing most of these programs do; a test program started by hand makes
// them once for itself. Tests only read them.
namespace quorrin::testing {

// The file `name` of the certificates' folder: ca.pem, valido.pfx, legado.pfx,
// vencido.pfx, futuro.pfx, fraco.pfx and senha.txt.
inline std::string TestCertificate(const std::string& name)
{
    struct Folder {
        std::string path;
        bool own = false;
        Folder()
        {
            if (const char* made = std::getenv("QUORRIN_TEST_CERTIFICATES"); made != nullptr && *made != '\0') {
                path = made;
                return;
            }
            std::string pattern = (std::filesystem::temp_directory_path() / "quorrin-certificados-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr)
                throw std::runtime_error("no temporary folder for the test certificates");
            path = pattern;
            own = true;
            const std::string command = std::string(QUORRIN_MAKE_CERTIFICATES) + " '" + path + "'";
            if (std::system(command.c_str()) != 0)
                throw std::runtime_error("failed: " + command);
        }
        ~Folder()
        {
            std::error_code ignored;
            if (own)
                std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path + "/" + name;
}

} // namespace quorrin::testing
