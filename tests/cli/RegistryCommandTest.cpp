/*
 * Runs the cadastro command, which writes an empty registry template named by --modelo, and checks
 * each outcome through the exit code, both outputs and the folder's contents afterwards. A written
 * template must open with registry::OpenRegistry and hold one worker. Usage mistakes end with
 * kExitUsage and a pointer to --help, and a path that cannot be written ends with kExitFailed;
 * neither leaves a file behind. An existing file is replaced only with --substituir, and only a
 * name ending in .xlsx, in either letter case, is accepted.
 */
#include "RunCli.h"
#include "TestFiles.h"

#include "registry/RegistryReader.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorrin;
using quorrin::testing::RunCli;
using quorrin::testing::ReadFile;
using quorrin::testing::TempFolder;
using quorrin::testing::WriteFile;

TEST(RegistryCommand, WritesATemplateThatReadsBack)
{
    TempFolder folder;
    const std::string path = folder.path("modelo.xlsx");
    const auto run = RunCli({"cadastro", "--modelo", path});
    EXPECT_EQ(run.code, cli::kExitOk);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const registry::RegistryResult result = registry::OpenRegistry(path);
    ASSERT_FALSE(result.refused()) << result.message();
    EXPECT_EQ(result.registry->workers.size(), 1u);
    // Only the template is in the folder, so no temporary file is left beside it.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"modelo.xlsx"});
}

TEST(RegistryCommand, RefusesACommandLineWithoutTheTemplatesFileAndLeavesNothing)
{
    TempFolder folder;
    // The parent folder does not exist, so this is a write failure with kExitFailed, not a usage
    // error.
    const std::string nowhere = folder.path("nao-existe/modelo.xlsx");
    const std::string usage = "\nUse \"quorrin-cli --help\" para ver os comandos.\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {"sem o modelo",
         {"cadastro"},
         cli::kExitUsage,
         "quorrin-cli: \"cadastro\" pede o arquivo do modelo: cadastro --modelo ARQUIVO.xlsx." + usage},
        {"arquivo sem a opcao",
         {"cadastro", folder.path("modelo.xlsx")},
         cli::kExitUsage,
         "quorrin-cli: \"cadastro\" pede o arquivo do modelo: cadastro --modelo ARQUIVO.xlsx." + usage},
        {"nome vazio",
         {"cadastro", "--modelo="},
         cli::kExitUsage,
         "quorrin-cli: \"--modelo\" pede um nome de arquivo ou pasta, não um texto vazio." + usage},
        {"pasta que nao existe",
         {"cadastro", "--modelo", nowhere},
         cli::kExitFailed,
         "Não foi possível gravar \"" + nowhere + "\": arquivo ou pasta inexistente.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // None of the four cases, whether a usage error or a write failure, leaves an entry in the
    // folder.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

// A filled registry is never replaced by the empty template by mistake: an existing
// file is refused unless --substituir is given; and the template is an .xlsx, so a name
// of another format is refused rather than given the wrong content.
TEST(RegistryCommand, NeverReplacesAFileUnasked)
{
    TempFolder folder;
    const std::string filled = folder.path("EMPRESA.xlsx");
    WriteFile(filled, "o cadastro de 300 trabalhadores");
    const auto refused = RunCli({"cadastro", "--modelo", filled});
    EXPECT_EQ(refused.code, cli::kExitFailed);
    EXPECT_EQ(refused.err, "\"" + filled +
                               "\" já existe; o modelo não foi gravado sobre ele (use --substituir para trocá-lo "
                               "pelo modelo vazio).\n");
    // The refused run leaves the earlier contents byte for byte.
    EXPECT_EQ(ReadFile(filled), "o cadastro de 300 trabalhadores");

    const auto replaced = RunCli({"cadastro", "--modelo", filled, "--substituir"});
    EXPECT_EQ(replaced.code, cli::kExitOk) << replaced.err;
    EXPECT_FALSE(registry::OpenRegistry(filled).refused());

    // The uppercase .XLSM is refused while the uppercase NOVO.XLSX below is accepted, so the check
    // is on the extension and not on its case.
    for (const char* name : {"modelo.ods", "modelo.xls", "modelo.XLSM"}) {
        SCOPED_TRACE(name);
        const auto other = RunCli({"cadastro", "--modelo", folder.path(name)});
        EXPECT_EQ(other.code, cli::kExitUsage);
        EXPECT_NE(other.err.find("o modelo é gravado em .xlsx; dê um nome terminado em .xlsx"), std::string::npos)
            << other.err;
        // A refused name creates no file at all.
        EXPECT_FALSE(std::filesystem::exists(folder.path(name)));
    }
    EXPECT_EQ(RunCli({"cadastro", "--modelo", folder.path("NOVO.XLSX")}).code, cli::kExitOk);
}
