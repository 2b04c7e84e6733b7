#include "BakeryMonth.h"
#include "ErrorOf.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "fechamento/Close.h"
#include "fechamento/FolderLock.h"
#include "registry/RegistryReader.h"
#include "spreadsheet/ReplacingFile.h"
#include "spreadsheet/Workbook.h"
#include "spreadsheet/WorkbookFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::testing::bakery;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

using Outcome = fechamento::CloseResult::Outcome;

// Every file below `root`, named from it, with its bytes: what a close may not touch.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        files[name] = entry.is_symlink()       ? "-> " + fs::read_symlink(entry.path()).string()
            : entry.is_regular_file() ? ReadFile(entry.path().string())
                                      : std::string("(pasta)");
    }
    return files;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string ReviewText(const fechamento::CloseResult& result)
{
    std::string text;
    for (const fechamento::ReviewEntry& entry : result.review)
        text += entry.text() + "\n";
    return text;
}

// The bakery's June, closed through the close's own function; the espelhos are a file
// of their own drawing, so that what happens to them shows.
class HostileFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bakery().book().saveAs(registry);
        WriteFile(files.path("frente.txt"), FrontClock());
        WriteFile(files.path("fundos.txt"), BackClock());
    }

    fechamento::CloseRequest request(bool redo = false) const
    {
        return {registry, {files.path("frente.txt"), files.path("fundos.txt")}, 2026y / June, folder, redo};
    }

    static fechamento::CloseHooks Hooks()
    {
        fechamento::CloseHooks hooks;
        hooks.threads = 2;
        hooks.drawEspelhos = [](const std::string& path, const PricedCardFeed& next, const std::string&,
                                const std::function<bool()>& goOn) {
            std::string pages;
            const MonthCard* card = nullptr;
            const CardResult* priced = nullptr;
            while (goOn() && next(card, priced))
                pages += card->folha.worker + "\n";
            if (!goOn())
                return false;
            spreadsheet::SaveFile(path, pages);
            return true;
        };
        return hooks;
    }

    fechamento::CloseResult close(bool redo = false) const { return fechamento::CloseMonth(request(redo), Hooks()); }

    std::string output(const std::string& name) const { return (fs::path(folder) / name).string(); }

    TempFolder files;
    const std::string registry = files.path("cadastro.xlsx");
    const std::string folder = files.path("junho");
};

} // namespace

// A registry built to escape (a matrícula that climbs folders) is refused when read,
// and, whatever the registry, nothing is written where the folder's links lead outside
// it: a card's folder or an output that is a link out of the folder is refused before
// anything is written. The close's own folder may itself be a link.
TEST_F(HostileFolder, WritesNothingOutsideItsFolder)
{
    RegistryBook climbing = Bakery();
    climbing.workers[1][3] = "../../x";
    climbing.book().saveAs(registry);
    const std::map<std::string, std::string> before = Snapshot(files.path(""));
    fechamento::CloseResult result = close();
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_NE(Joined(result.refusal).find("Funcionários!D2: '../../x'"), std::string::npos) << Joined(result.refusal);
    EXPECT_EQ(Snapshot(files.path("")), before);
    Bakery().book().saveAs(registry);

    const std::string outside = files.path("fora.txt");
    WriteFile(outside, "do operador");
    struct Case {
        const char* name;
        std::function<void()> plant;
        std::string link; // in the folder
    };
    const Case cases[] = {
        {"os eventos levam para fora", [&] { fs::create_symlink(outside, output("eventos.txt")); }, "eventos.txt"},
        {"a pasta dos cartões leva para fora",
         [&] { fs::create_directory_symlink(files.path(""), output("cartoes")); },
         "cartoes"},
        {"um cartão leva para fora",
         [&] {
             fs::create_directory(output("cartoes"));
             fs::create_symlink(outside, output("cartoes/1 Maria da Silva.xlsx"));
         },
         "cartoes/1 Maria da Silva.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        c.plant();
        const std::map<std::string, std::string> planted = Snapshot(files.path(""));
        result = close();
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_NE(Joined(result.refusal).find("leva para fora da pasta do fechamento"), std::string::npos)
            << Joined(result.refusal);
        EXPECT_NE(Joined(result.refusal).find(c.link), std::string::npos) << Joined(result.refusal);
        EXPECT_EQ(Snapshot(files.path("")), planted);
        EXPECT_EQ(ReadFile(outside), "do operador");
    }

    // The close's folder reached through a link is the office's choice.
    fs::remove_all(folder);
    fs::create_directory(files.path("real"));
    fs::create_directory_symlink(files.path("real"), folder);
    result = close();
    EXPECT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_TRUE(fs::exists(files.path("real/cartoes/1 Maria da Silva.xlsx")));
}

// An output that is one of the close's inputs, however named, is refused before
// anything is written: the clock's file is never lost to the events.
TEST_F(HostileFolder, RefusesAnOutputThatIsOneOfItsInputs)
{
    struct Case {
        const char* name;
        std::string input; // moved there, in the folder
        bool registryInput;
    };
    const Case cases[] = {
        {"um AFD chamado eventos.txt", "eventos.txt", false},
        {"um cadastro chamado resumo.xlsx", "resumo.xlsx", true},
        {"um AFD onde ficaria um cartão", "cartoes/2 João Souza.xlsx", false},
        {"um AFD onde ficaria o AEJ", "AEJ_11222333000181_20260521_20260620.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(output("cartoes"));
        fechamento::CloseRequest asked = request();
        const std::string moved = output(c.input);
        if (c.registryInput) {
            fs::copy_file(registry, moved);
            asked.registry = folder + "/./" + c.input;
        } else {
            fs::copy_file(files.path("fundos.txt"), moved);
            asked.afds[1] = moved;
        }
        const std::map<std::string, std::string> before = Snapshot(folder);
        asked.redo = true; // every output written again
        const fechamento::CloseResult result = fechamento::CloseMonth(asked, Hooks());
        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_NE(Joined(result.refusal).find("é o próprio arquivo lido"), std::string::npos) << Joined(result.refusal);
        EXPECT_EQ(Snapshot(folder), before);
    }
}

// One close of a folder at a time: a second is refused at once, naming the first's
// process and when it began; a lock left by a close that was killed is taken over, and
// a close that ends leaves none.
TEST_F(HostileFolder, OneCloseOfAFolderAtATime)
{
    fs::create_directory(folder);
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        std::string refusal;
        const std::optional<fechamento::FolderLock> lock = fechamento::TakeFolderLock(folder, refusal);
        char byte = lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(hold[0], &byte, 1); // until killed
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    fechamento::CloseResult second = close();
    EXPECT_EQ(second.outcome, Outcome::Refused);
    const std::string said = Joined(second.refusal);
    EXPECT_NE(said.find("já está sendo fechada pelo processo " + std::to_string(first) + ", iniciado em "),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(output("cartoes"))) << "refused at once, before anything is written";

    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    for (const int fd : {ready[0], ready[1], hold[0], hold[1]})
        ::close(fd);
    EXPECT_TRUE(fs::exists(output(std::string(fechamento::kLockFile)))) << "the killed close left its lock";
    second = close();
    EXPECT_EQ(second.outcome, Outcome::Closed) << Joined(second.refusal);
    EXPECT_FALSE(fs::exists(output(std::string(fechamento::kLockFile))));

    // A refused close of a folder that did not exist leaves no folder behind.
    fs::remove_all(folder);
    RegistryBook wrong = Bakery();
    wrong.workers[1][1] = "529.982.247-26";
    wrong.book().saveAs(registry);
    EXPECT_EQ(close().outcome, Outcome::Refused);
    EXPECT_FALSE(fs::exists(folder));
}

// The kept card is the worker's by what it holds, not by its file's name: a name
// changed in the registry keeps the corrected card; a second card of the same worker,
// or a card whose CPF is another worker's, is refused, naming the files.
TEST_F(HostileFolder, FindsTheKeptCardByWhoseItIs)
{
    ASSERT_EQ(close().outcome, Outcome::Closed);
    const std::string maria = output("cartoes/1 Maria da Silva.xlsx");
    MonthCard card;
    ASSERT_FALSE(ImportCard(maria, card).refused);
    card.folha.role = "Caixa-chefe"; // the operator's work, to be kept
    ExportCard(card, maria);
    const std::string corrected = ReadFile(maria);

    RegistryBook renamed = Bakery();
    renamed.workers[1][4] = "Maria da Silva Souza";
    renamed.book().saveAs(registry);
    fechamento::CloseResult result = close();
    ASSERT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_EQ(ReadFile(maria), corrected);
    EXPECT_FALSE(fs::exists(output("cartoes/1 Maria da Silva Souza.xlsx")));
    const auto closed = std::find_if(result.workers.begin(), result.workers.end(),
                                     [](const fechamento::ClosedWorker& w) { return w.matricula == "1"; });
    ASSERT_NE(closed, result.workers.end());
    EXPECT_TRUE(closed->kept);
    EXPECT_EQ(closed->card, "cartoes/1 Maria da Silva.xlsx");

    // Made again, the card takes the registry's name and the old one goes.
    result = close(true);
    ASSERT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_TRUE(fs::exists(output("cartoes/1 Maria da Silva Souza.xlsx")));
    EXPECT_FALSE(fs::exists(maria));
    Bakery().book().saveAs(registry);
    ASSERT_EQ(close(true).outcome, Outcome::Closed);

    const std::string joao = output("cartoes/2 João Souza.xlsx");
    fs::copy_file(joao, output("cartoes/2 cópia.xlsx"));
    result = close();
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_NE(Joined(result.refusal).find("\"cartoes/2 João Souza.xlsx\" e \"cartoes/2 cópia.xlsx\""),
              std::string::npos)
        << Joined(result.refusal);
    fs::remove(output("cartoes/2 cópia.xlsx"));

    // João's card saved in Maria's place: the matrícula says one, the CPF the other.
    MonthCard someoneElses;
    ASSERT_FALSE(ImportCard(joao, someoneElses).refused);
    someoneElses.folha.matricula = "1";
    ExportCard(someoneElses, output("cartoes/1 Maria da Silva.xlsx"));
    result = close();
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_NE(Joined(result.refusal).find("cartoes/1 Maria da Silva.xlsx"), std::string::npos)
        << Joined(result.refusal);
    EXPECT_NE(Joined(result.refusal).find("012.345.678-90"), std::string::npos) << Joined(result.refusal);
}

// The registry mended after the first close (a salary raised, a schedule and an
// admission changed) prices the kept card by the registry, and "Revisar" says where the
// card differs; the card itself stays as the operator left it.
TEST_F(HostileFolder, TheRegistryPricesAKeptCardThatDiffersFromIt)
{
    ASSERT_EQ(close().outcome, Outcome::Closed);
    const std::string ana = output("cartoes/3 Ana Lima.xlsx");
    const std::string kept = ReadFile(ana);
    fechamento::CloseResult result = close();
    const auto liquido = [&](const std::string& matricula) {
        for (const fechamento::ClosedWorker& worker : result.workers)
            if (worker.matricula == matricula)
                return worker.liquidoText();
        return std::string("?");
    };
    EXPECT_EQ(liquido("3"), "960,00"); // dismissed on 05/06: 16 days of the 30

    RegistryBook mended = Bakery();
    mended.workers[3][8] = "2000"; // Ana's salary
    mended.workers[3][6] = "01/06/2026"; // and her admission
    mended.workers[3][10] = "NOT"; // and her schedule
    mended.book().saveAs(registry);
    result = close();
    ASSERT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_EQ(ReadFile(ana), kept);
    EXPECT_NE(liquido("3"), "1.800,00");
    const std::string review = ReviewText(result);
    for (const std::string said : {
             "3 Ana Lima: salário no cartão 1.800,00, no cadastro 2.000,00; a folha usa o do cadastro",
             "3 Ana Lima: admissão no cartão 01/02/2025, no cadastro 01/06/2026; a folha usa a do cadastro",
             "3 Ana Lima: horário no cartão \"Seg a Sex 08:00-12:00 13:00-17:48; Sáb folga; Dom DSR\", no cadastro "
             "\"Seg a Sex 22:00-05:00; Sáb DSR; Dom folga\"; a folha usa o do cadastro",
         })
        EXPECT_NE(review.find(said), std::string::npos) << said << "\n" << review;
}

// An output the close does not write this time does not stay beside those it does, as
// though it were theirs: the AEJ (and its signature) of a close that found an odd day,
// the espelhos of a close without a worker in the period.
TEST_F(HostileFolder, RemovesTheOutputsItDoesNotRewrite)
{
    RegistryBook developer = Bakery();
    developer.company.push_back({"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"});
    developer.company.push_back({"Desenvolvedor nome", "Sistemas Exemplo Ltda"});
    developer.company.push_back({"Desenvolvedor e-mail", "contato@exemplo.com.br"});
    developer.book().saveAs(registry);
    fs::create_directories(output("cartoes"));
    const std::string aej = output("AEJ_11222333000181_20260521_20260620.txt");
    WriteFile(aej, "AEJ de antes");
    WriteFile(aej + ".p7s", "assinatura de antes");
    fechamento::CloseResult result = close(true);
    ASSERT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_TRUE(result.aejFile.empty()) << "Maria's day of three markings keeps the AEJ back";
    EXPECT_FALSE(fs::exists(aej));
    EXPECT_FALSE(fs::exists(aej + ".p7s"));
    EXPECT_NE(ReviewText(result).find("AEJ_11222333000181_20260521_20260620.txt"), std::string::npos)
        << ReviewText(result);

    // No one in the period of June 2023, before every admission: no espelhos, and not
    // those of another month left as though they were its own.
    WriteFile(output("espelhos.pdf"), "espelhos de antes");
    fechamento::CloseRequest before = request(true);
    before.month = 2023y / June;
    result = fechamento::CloseMonth(before, Hooks());
    ASSERT_EQ(result.outcome, Outcome::Closed) << Joined(result.refusal);
    EXPECT_TRUE(result.workers.empty());
    EXPECT_FALSE(fs::exists(output("espelhos.pdf")));
}

// What the file system refuses is said in Portuguese, naming where.
TEST_F(HostileFolder, FileSystemFailuresAreToldInPortuguese)
{
    fs::create_directory(folder);
    WriteFile(output("cartoes"), "um arquivo onde ficaria a pasta");
    fechamento::CloseResult result;
    const std::string error = ErrorOf<Error>([&] { result = close(); });
    const std::string said = error + Joined(result.refusal);
    EXPECT_NE(said.find("cartoes\": já existe e não é uma pasta"), std::string::npos) << said;

    fs::remove(output("cartoes"));
    fs::create_directory(output("cartoes"));
    fs::create_symlink("laco.xlsx", output("cartoes/laco.xlsx"));
    result = {};
    std::string looped = ErrorOf<Error>([&] { result = close(); });
    looped += Joined(result.refusal);
    EXPECT_NE(looped.find("cartoes/laco.xlsx"), std::string::npos) << looped;
    EXPECT_NE(looped.find("há links simbólicos demais"), std::string::npos) << looped;
}

// A week of 06–12 and 13–20, ten hours' rest between the days, is one shift of 24
// markings to review: the card written keeps them all and reads back, so that the next
// close keeps the operator's card instead of refusing it.
TEST_F(HostileFolder, ADayOfManyMarkingsReadsBack)
{
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Padaria Estrela Ltda").worker(Layout::Portaria671, kMaria, "Maria da Silva");
    for (const char* day : {"2026-06-08", "2026-06-09", "2026-06-10", "2026-06-11", "2026-06-12", "2026-06-13"})
        for (const char* time : {"06:00", "12:00", "13:00", "20:00"})
            afd.marking(Layout::Portaria671, std::string(day) + " " + time, kMaria);
    afd.trailer(Layout::Portaria671);
    WriteFile(files.path("frente.txt"), afd.text());
    ASSERT_EQ(close().outcome, Outcome::Closed);
    MonthCard card;
    const ImportResult read = ImportCard(output("cartoes/1 Maria da Silva.xlsx"), card);
    ASSERT_FALSE(read.refused) << read.message();
    ASSERT_FALSE(card.reviewDays.empty());
    EXPECT_EQ(card.reviewDays.front().row, 8);
    EXPECT_EQ(MarkingTimes(card.reviewDays.front().markings)->size(), 24u) << card.reviewDays.front().markings;
    const fechamento::CloseResult again = close();
    EXPECT_EQ(again.outcome, Outcome::Closed) << Joined(again.refusal);
}
