/*
 * Checks the command line's carteira mode. In this mode one folder holds a subfolder per client
 * company, each with a registry spreadsheet, a relogios folder of AFD files and, optionally, a
 * certificate with its password file. The fixture builds three such companies. RunCli runs the
 * program through the shell and captures standard output as lines and standard error as text. The
 * tests cover the 'carteira' listing and 'fechar --carteira', whose semicolon-separated lines
 * report where each company stands, and check that each company closes exactly as a single-company
 * close would. They also check that bad command lines exit with 2 and write nothing, along with
 * the library's folder scan and its password-permission check.
 */
#include "BakeryMonth.h"
#include "TestCertificates.h"
#include "TestFiles.h"
#include "WorkshopMonth.h"

#include "carteira/Carteira.h"
#include "carteira/Situation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::testing;
namespace fs = std::filesystem;
using std::chrono::June;
using std::chrono::July;
using std::chrono::year;

namespace {

// Holds the exit code of one run, -1 when the program did not exit normally, with standard output
// split into lines and standard error kept whole.
struct CliRun {
    int code = -1;
    std::vector<std::string> out; // its lines
    std::string err;
};

// quorrin-cli with `args` after its name, each quoted for the shell.
CliRun RunCli(const TempFolder& files, const std::vector<std::string>& args)
{
    // Both streams go to files rather than a pipe, so they are captured separately and std::system
    // still yields the status.
    const std::string out = files.path("saida.txt");
    const std::string err = files.path("erros.txt");
    std::string command = QUORRIN_CLI;
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    // Standard input comes from /dev/null, so anything that reads input sees end of file instead
    // of waiting.
    command += " >'" + out + "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    // WIFEXITED is false when the program or shell died by a signal; -1 then stands apart from
    // every real exit code.
    CliRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, ReadFile(err)};
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);)
        run.out.push_back(line);
    return run;
}

void Write(const fs::path& path, const std::string& bytes)
{
    // Parent folders are made first, so a nested path such as relogios/a.txt can be written in one
    // call.
    fs::create_directories(path.parent_path());
    WriteFile(path.string(), bytes);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An office's carteira of three client companies: the workshop, which signs its AEJ with
// its own certificate; the bakery, whose month leaves days to review; and a company
// whose registry holds a CPF with wrong check digits.
class Carteira : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(oficina);
        // The workshop gets two clock files and a certificate with its password file; it is the
        // only company set up to sign.
        workshop::Workshop().book().saveAs(oficina + "/cadastro.xlsx");
        Write(oficina + "/relogios/celular.txt", workshop::PhoneClock());
        Write(oficina + "/relogios/parede.txt", workshop::WallClock());
        fs::copy_file(TestCertificate("valido.pfx"), oficina + "/certificado.pfx");
        fs::copy_file(TestCertificate("senha.txt"), oficina + "/senha.txt");
        // Owner read and write only, the 0600 mode that PasswordFileRefusal accepts.
        fs::permissions(oficina + "/senha.txt", fs::perms::owner_read | fs::perms::owner_write);

        fs::create_directories(padaria);
        bakery::Bakery().book().saveAs(padaria + "/cadastro.xlsx");
        Write(padaria + "/relogios/frente.txt", bakery::FrontClock());
        Write(padaria + "/relogios/fundos.txt", bakery::BackClock());

        fs::create_directories(recusada);
        RegistryBook wrongCpf = bakery::Bakery();
        // The bakery's registry with one worker's CPF replaced by one whose check digits fail, so
        // this company is refused when its registry is read.
        wrongCpf.workers[1][1] = "529.982.247-26";
        wrongCpf.book().saveAs(recusada + "/cadastro.xlsx");
        Write(recusada + "/relogios/frente.txt", bakery::FrontClock());
    }

    // Gives the close folder for the month under test, or a file inside it when a name is given.
    std::string june(const std::string& company, const std::string& name = {}) const
    {
        return (fs::path(company) / "fechamentos" / "2026-06" / name).string();
    }

    TempFolder files;
    // These paths are built from members declared above them. Members initialise in declaration
    // order, so a path declared before its source would be built from a member that is not yet
    // initialised.
    const std::string carteira = files.path("carteira");
    const std::string oficina = carteira + "/oficina";
    const std::string padaria = carteira + "/padaria";
    const std::string recusada = carteira + "/recusada";
    // The AEJ name carries the employer's CNPJ digits and the first and last days of the month.
    const std::string aej = "AEJ_11222333000181_20260601_20260630.txt";
};

} // namespace

// The whole carteira closed in one command: each company exactly as `fechar --pasta`
// closes it, into its own fechamentos/2026-06, the refused one leaving nothing and
// stopping none; then the carteira lists what each close left.
TEST_F(Carteira, ClosesEveryCompanyIntoItsOwnFolderAndListsWhereEachStands)
{
    // Each line gives folder, company name, CNPJ, a count, the state and a trailing number that
    // stays empty before a close. The refused company has only its folder name and state, yet the
    // listing exits 0 and writes the reason to standard error.
    const CliRun before = RunCli(files, {"carteira", carteira, "--mes", "2026-06"});
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_EQ(before.out, (std::vector<std::string>{
                              "oficina;Oficina Exemplo Ltda;11.222.333/0001-81;3;sem fechamento;",
                              "padaria;Padaria Estrela Ltda;11.222.333/0001-81;3;sem fechamento;",
                              "recusada;;;;recusado;",
                          }));
    EXPECT_TRUE(Has(before.err, "recusada: ")) << before.err;
    EXPECT_TRUE(Has(before.err, "529.982.247-26")) << before.err;

    const CliRun closed = RunCli(files, {"fechar", "--carteira", carteira, "--mes", "2026-06"});
    // Exit 1 reports a refused company, and the other companies are still closed.
    EXPECT_EQ(closed.code, 1) << "a company was refused: " << closed.err;
    const std::vector<std::string> lines = {
        "oficina;Oficina Exemplo Ltda;11.222.333/0001-81;3;AEJ assinado;0",
        "padaria;Padaria Estrela Ltda;11.222.333/0001-81;3;a revisar;1",
        "recusada;;;;recusado;",
    };
    EXPECT_EQ(closed.out, lines);
    // Standard error lists the bakery's one item to review, by worker and day.
    EXPECT_TRUE(Has(closed.err, "padaria: 1 Maria da Silva, 10/06/2026")) << closed.err;
    EXPECT_TRUE(Has(closed.err, "recusada: ")) << closed.err;
    EXPECT_TRUE(Has(closed.err, "529.982.247-26")) << closed.err;

    for (const std::string& company : {oficina, padaria}) {
        SCOPED_TRACE(company);
        for (const std::string name : {"resumo.xlsx", "eventos.txt", "espelhos.pdf"})
            EXPECT_TRUE(fs::is_regular_file(june(company, name))) << name;
    }
    // Only the workshop, which has a certificate, gets the AEJ and its .p7s signature.
    EXPECT_TRUE(fs::is_regular_file(june(oficina, aej)));
    EXPECT_TRUE(fs::is_regular_file(june(oficina, aej + ".p7s")));
    EXPECT_TRUE(fs::is_regular_file(june(oficina, "cartoes/1 Maria da Silva.xlsx")));
    EXPECT_TRUE(fs::is_regular_file(june(padaria, "cartoes/1 Maria da Silva.xlsx")));
    EXPECT_FALSE(fs::exists(recusada + "/fechamentos"));

    // The bakery's folder is what the close of one company writes from the same files.
    const std::string alone = files.path("sozinha");
    // The bakery's own files are closed alone into another folder; the tree and the events file
    // must match the carteira's, so the carteira adds nothing of its own. Code 3 is what this
    // single close returns for a month that leaves an item to review.
    const CliRun one = RunCli(files, {"fechar", "--cadastro", padaria + "/cadastro.xlsx", "--afd",
                                      padaria + "/relogios/frente.txt", "--afd", padaria + "/relogios/fundos.txt",
                                      "--mes", "2026-06", "--pasta", alone});
    EXPECT_EQ(one.code, 3) << one.err;
    std::vector<std::string> inCarteira, byItself;
    for (const auto& entry : fs::recursive_directory_iterator(june(padaria)))
        inCarteira.push_back(fs::relative(entry.path(), june(padaria)).string());
    for (const auto& entry : fs::recursive_directory_iterator(alone))
        byItself.push_back(fs::relative(entry.path(), alone).string());
    // Directory iteration has no set order, so both lists are sorted before they are compared.
    std::sort(inCarteira.begin(), inCarteira.end());
    std::sort(byItself.begin(), byItself.end());
    EXPECT_EQ(inCarteira, byItself);
    EXPECT_EQ(ReadFile(june(padaria, "eventos.txt")), ReadFile(alone + "/eventos.txt"));

    // Listed again, each company shows what its close left, in the same lines the close printed.
    const CliRun after = RunCli(files, {"carteira", carteira, "--mes", "2026-06"});
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(after.out, lines);

    // The month after has no close yet; its "anterior" is June's.
    const CliRun july = RunCli(files, {"carteira", carteira, "--mes", "2026-07"});
    // For the following month the bakery shows no close yet.
    EXPECT_EQ(july.out[1], "padaria;Padaria Estrela Ltda;11.222.333/0001-81;2;sem fechamento;") << july.err;
    const std::vector<carteira::CompanyFolder> companies = carteira::CompanyFolders(carteira);
    ASSERT_EQ(companies.size(), 3u);
    // Companies come sorted by folder name, so index 1 is the bakery and 2 the refused one. The
    // previous close for the following month is the closed month's folder; for the closed month
    // itself there is none, and the refused company, which never closed, has none.
    EXPECT_EQ(carteira::PreviousClose(companies[1], year(2026) / July), padaria + "/fechamentos/2026-06");
    EXPECT_EQ(carteira::PreviousClose(companies[1], year(2026) / June), std::nullopt);
    EXPECT_EQ(carteira::PreviousClose(companies[2], year(2026) / July), std::nullopt);
}

// The companies named are closed and no other; a password file others may read is
// refused, naming it, and that company's close does not run while the next one does.
TEST_F(Carteira, ClosesTheNamedCompaniesAndRefusesAPasswordOthersCanRead)
{
    // Adding group and others read makes the password file 0644, which must refuse the workshop's
    // close.
    fs::permissions(oficina + "/senha.txt", fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    // Only the named companies run, and they are listed in folder-name order whatever the order of
    // the --empresa flags.
    const CliRun run = RunCli(files, {"fechar", "--carteira", carteira, "--mes", "2026-06", "--empresa", "padaria",
                                      "--empresa", "oficina"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.out, (std::vector<std::string>{
                           "oficina;Oficina Exemplo Ltda;11.222.333/0001-81;3;recusado;",
                           "padaria;Padaria Estrela Ltda;11.222.333/0001-81;3;a revisar;1",
                       }));
    // The refusal names the file and its octal permissions.
    EXPECT_TRUE(Has(run.err, "oficina: \"" + oficina + "/senha.txt\" tem as permissões 0644")) << run.err;
    // The refused company writes nothing, and the company not named is not touched.
    EXPECT_FALSE(fs::exists(oficina + "/fechamentos"));
    EXPECT_FALSE(fs::exists(recusada + "/fechamentos"));

    // Kept to its owner, the workshop closes and signs; with nothing to review and
    // nothing refused, the command ends well.
    fs::permissions(oficina + "/senha.txt", fs::perms::owner_read | fs::perms::owner_write);
    const CliRun again = RunCli(files, {"fechar", "--carteira", carteira, "--mes", "2026-06", "--empresa", "oficina"});
    // Exit 0 only when nothing is refused and nothing is left to review.
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, (std::vector<std::string>{"oficina;Oficina Exemplo Ltda;11.222.333/0001-81;3;AEJ assinado;0"}));
}

TEST_F(Carteira, RefusesACommandLineItCannotTake)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string said;
    };
    // Each case is a usage error: a company missing from the carteira, --cadastro or --empresa
    // used with the wrong mode, a missing --mes, or the listing without its folder. The message
    // must name the offending argument.
    const Case cases[] = {
        {"a company the carteira lacks",
         {"fechar", "--carteira", carteira, "--mes", "2026-06", "--empresa", "padria"},
         "padria"},
        {"a registry besides the carteira",
         {"fechar", "--carteira", carteira, "--mes", "2026-06", "--cadastro", padaria + "/cadastro.xlsx"},
         "--cadastro"},
        {"a company without its carteira",
         {"fechar", "--cadastro", padaria + "/cadastro.xlsx", "--afd", padaria + "/relogios/frente.txt", "--mes",
          "2026-06", "--pasta", files.path("junho"), "--empresa", "padaria"},
         "--carteira"},
        {"no month", {"fechar", "--carteira", carteira}, "--mes"},
        {"the listing without its month", {"carteira", carteira}, "--mes"},
        {"the listing without its carteira", {"carteira", "--mes", "2026-06"}, "CARTEIRA"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const CliRun run = RunCli(files, row.args);
        // Exit code 2 marks a command line refused before any work, with standard output left
        // empty.
        EXPECT_EQ(run.code, 2) << run.err;
        EXPECT_TRUE(Has(run.err, row.said)) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // A refused command line creates no folder of closes, nor the --pasta folder of the
    // single-company case.
    for (const std::string& company : {oficina, padaria, recusada})
        EXPECT_FALSE(fs::exists(company + "/fechamentos")) << company;
    EXPECT_FALSE(fs::exists(files.path("junho")));
}

// What makes a folder a company, and what keeps it from being closed.
TEST(CarteiraFolders, TellsEachCompanyWhatItLacks)
{
    TempFolder files;
    const fs::path carteira = files.path("carteira");
    // Empty files suffice, since only names and folders are looked at here.
    Write(carteira / "c-duas/cadastro.xlsx", "");
    Write(carteira / "c-duas/cadastro.ods", "");
    Write(carteira / "c-duas/relogios/a.txt", "");
    Write(carteira / "a-sem-cadastro/relogios/a.txt", "");
    Write(carteira / "b-sem-relogio/cadastro.xls", "");
    fs::create_directories(carteira / "d-relogios-vazia/relogios");
    Write(carteira / "d-relogios-vazia/cadastro.xlsx", "");
    // A hidden file alone in relogios is not taken as an AFD file, so this folder counts as empty.
    Write(carteira / "d-relogios-vazia/relogios/.~lock.a.txt#", "");
    Write(carteira / "e-certa/cadastro.xlsx", "");
    Write(carteira / "e-certa/relogios/2.txt", "");
    Write(carteira / "e-certa/relogios/1.txt", "");
    // A subfolder inside relogios is not taken as a clock file.
    fs::create_directories(carteira / "e-certa/relogios/antigos");
    // A hidden folder and a loose file at the top level are not companies.
    Write(carteira / ".oculta/cadastro.xlsx", "");
    Write(carteira / "leia-me.txt", "");

    const std::vector<carteira::CompanyFolder> companies = carteira::CompanyFolders(carteira.string());
    std::vector<std::string> names;
    for (const carteira::CompanyFolder& company : companies)
        names.push_back(company.name);
    // Companies are sorted by folder name, and a folder with problems is still listed, so each
    // company can be told what it lacks.
    ASSERT_EQ(names, (std::vector<std::string>{"a-sem-cadastro", "b-sem-relogio", "c-duas", "d-relogios-vazia",
                                               "e-certa"}));
    const std::vector<std::vector<std::string>> problems = {
        {"não há cadastro.xlsx, cadastro.ods nem cadastro.xls na pasta."},
        {"não há arquivo AFD na pasta relogios."},
        {"há mais de um cadastro na pasta (cadastro.xlsx e cadastro.ods); deixe só um."},
        {"não há arquivo AFD na pasta relogios."},
        {},
    };
    for (std::size_t i = 0; i < companies.size(); ++i)
        EXPECT_EQ(companies[i].problems, problems[i]) << names[i];
    // The .xls extension is accepted alongside .xlsx and .ods, and the registry path is kept even
    // when clock files are missing.
    EXPECT_EQ(companies[1].registry, (carteira / "b-sem-relogio/cadastro.xls").string());
    // Clock files come sorted by name, not in the order they were written.
    EXPECT_EQ(companies[4].clocks, (std::vector<std::string>{(carteira / "e-certa/relogios/1.txt").string(),
                                                             (carteira / "e-certa/relogios/2.txt").string()}));
    // The request's folder is the company's fechamentos/YYYY-MM, it takes all of the company's
    // clock files, and the flag passed becomes its redo.
    const fechamento::CloseRequest request = carteira::CloseRequestOf(companies[4], year(2027) / 2, true);
    EXPECT_EQ(request.folder, (carteira / "e-certa/fechamentos/2027-02").string());
    EXPECT_EQ(request.afds, companies[4].clocks);
    EXPECT_TRUE(request.redo);

    // A carteira folder that does not exist throws rather than giving an empty list.
    EXPECT_THROW(carteira::CompanyFolders(files.path("nenhuma")), Error);
}

// Only its owner may read the password kept beside the certificate.
TEST(CarteiraFolders, TakesThePasswordFileOnlyWithPermissions0600)
{
    TempFolder files;
    const std::string path = files.path("senha.txt");
    WriteFile(path, "segredo\n");
    struct Case {
        fs::perms perms;
        std::string refusal; // empty: taken
    };
    using fs::perms;
    // Exactly 0600 is taken. Read by group or others, owner read only, and owner execute too are
    // each refused, with the path and the octal mode in the message.
    const Case cases[] = {
        {perms::owner_read | perms::owner_write, ""},
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, "0644"},
        {perms::owner_read | perms::owner_write | perms::group_read, "0640"},
        {perms::owner_read, "0400"},
        {perms::owner_all, "0700"},
    };
    for (const Case& row : cases) {
        fs::permissions(path, row.perms);
        const std::string refusal = carteira::PasswordFileRefusal(path);
        if (row.refusal.empty()) {
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_TRUE(Has(refusal, path)) << refusal;
            EXPECT_TRUE(Has(refusal, "permissões " + row.refusal)) << refusal;
        }
    }
    // A symbolic link is refused even when its target is 0600, so the check does not follow the
    // link.
    fs::create_symlink(path, files.path("elo.txt"));
    fs::permissions(path, perms::owner_read | perms::owner_write);
    EXPECT_TRUE(Has(carteira::PasswordFileRefusal(files.path("elo.txt")), "não é um arquivo comum"));
    // A missing file is refused with a message that names it.
    EXPECT_TRUE(Has(carteira::PasswordFileRefusal(files.path("sumiu.txt")), "sumiu.txt"));
}
