#include "RunCli.h"
#include "TestFiles.h"

#include "registry/RegistryReader.h"

#include <gtest/gtest.h>

using namespace quorrin;
using quorrin::testing::RunCli;
using quorrin::testing::TempFolder;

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
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"modelo.xlsx"});
}

TEST(RegistryCommand, RefusesACommandLineWithoutTheTemplatesFileAndLeavesNothing)
{
    TempFolder folder;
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
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}
