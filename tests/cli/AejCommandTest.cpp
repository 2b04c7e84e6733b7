/*
 * Runs the "aej" command of the CLI against a temporary folder that holds a registry workbook and
 * the "cartoes" folder of one monthly close, then checks the AEJ text file, its detached signature
 * and the exit codes and messages of each refusal. The fixture's SetUp writes the registry and
 * Maria's June card before every test, and its aej() helper always passes the same registry,
 * folder and month, appending whatever a test adds. The tests that need other workers overwrite
 * the registry or export more cards after SetUp has run. Shell and Contents read results back from
 * openssl and from disk.
 */
#include "RunCli.h"
#include "quorrin_version.h"
#include "TestCertificates.h"
#include "TestFiles.h"
#include "registry/RegistryBook.h"

#include "exchange/CardExport.h"
#include "fechamento/FolderLock.h"
#include "timecard/MarkingTreatment.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

// The clock number stamped as rep on every marking; the test expects it verbatim in the AEJ's 02
// line.
constexpr std::string_view kClock = "00004004330001234";

// Maria's card of June 2026 as the close left it in the folder: Monday as punched,
// Tuesday treated by the operator with a motivo.
MonthCard MariasJune()
{
    // The folha fields give the name and CPF the AEJ's 03 line must repeat, digits only.
    MonthCard card;
    card.folha.worker = "Maria da Silva";
    card.folha.workerId = "529.982.247-25";
    card.folha.competencia = "06/2026";
    const year_month_day monday = 2026y / June / 1, tuesday = 2026y / June / 2;
    // NSRs are handed out in order from 11, so Monday takes 11 to 14 and Tuesday 15 to 17.
    std::uint32_t nsr = 11;
    // Each minute is the minute of the day: 478 is 07:58 and 1069 is 17:49. Tuesday has only three
    // punches (08:10, 12:00, 17:50), which the treatment below completes.
    for (const auto& [date, minute] : {std::pair{monday, 478},
                                       {monday, 720},
                                       {monday, 781},
                                       {monday, 1069},
                                       {tuesday, 490},
                                       {tuesday, 720},
                                       {tuesday, 1070}}) {
        // Days since the epoch times 1440, plus the minute of the day, gives the marking's minute
        // count.
        CardMarking marking = MarkingAt(std::int64_t{sys_days{date}.time_since_epoch().count()} * 1440 + minute, date);
        // Minus 180 minutes is the offset written as -0300 in the expected 05 lines.
        marking.zone = -180;
        marking.nsr = nsr++;
        marking.rep = kClock;
        card.markings.push_back(marking);
    }
    // Entries and exits are typed day by day, so Tuesday's odd count is typed before it is
    // treated.
    TypeEntriesAndExits(card.markings, monday);
    TypeEntriesAndExits(card.markings, tuesday);
    // The expected 05 lines show the result: the 08:10 punch is marked D, the 13:00 one is marked
    // I, and both carry the motivo given here.
    EXPECT_EQ(TreatMarkings(card.markings, tuesday, {"08:00:00", "12:00:00", "13:00:00", "17:50:00"},
                            "Esqueceu de marcar o retorno"),
              MarkingTreatment::Treated);
    return card;
}

// The exit status and the output of a shell command.
std::pair<int, std::string> Shell(const std::string& command)
{
    // Stderr is folded into the pipe so that openssl's complaints reach the assertion message. The
    // unique_ptr closes the pipe if reading throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        output += buffer;
    // release() hands the FILE back so that pclose runs only once and its status can be kept.
    const int status = pclose(pipe.release());
    // WEXITSTATUS keeps only the command's exit code, so 0 means openssl accepted the signature.
    return {WEXITSTATUS(status), output};
}

std::string Contents(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends that the assertions look for.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test starts from a registry with one company, one worker under matrícula 1 and the
// schedule ADM, plus one exported card.
class AejCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegistryBook book;
        // The first row of each sheet is its header; the rows after it are data.
        book.company = {{"Campo", "Valor"},
                        {"Razão social", "Padaria Estrela Ltda"},
                        {"CNPJ ou CPF", "11.222.333/0001-81"},
                        {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
                        {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
                        {"Desenvolvedor e-mail", "contato@exemplo.com.br"}};
        book.workers = {{"Identificador", "CPF", "Matrícula", "Nome", "Horário"},
                        {"529.982.247-25", "529.982.247-25", "1", "Maria da Silva", "ADM"}};
        // ADM's weekdays come to 4:00 plus 4:48, that is 528 minutes. That is why the expected 04
        // line reads 528|0800|1200|1300|1748.
        book.schedules = {{"Código", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"},
                          {"ADM", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
                           "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "Folga", "DSR"}};
        book.book().saveAs(registry);
        // The card can only be exported once the cartoes folder exists.
        std::filesystem::create_directory(folder.path("cartoes"));
        ExportCard(MariasJune(), card);
    }

    CliOutcome aej(std::vector<std::string> more = {})
    {
        // The month 2026-06 matches the card's competência 06/2026.
        std::vector<std::string> args = {"aej", "--cadastro", registry, "--pasta", folder.path(""), "--mes", "2026-06"};
        // Extra options come after the base ones. The refusal case with a second --pasta shows
        // that the later value is the one used.
        args.insert(args.end(), more.begin(), more.end());
        return RunCli(args);
    }

    TempFolder folder;
    const std::string registry = folder.path("empresa.xlsx");
    const std::string card = folder.path("cartoes/1 Maria da Silva.xlsx");
    // The name the tests expect: AEJ, the CNPJ's digits, then the first and last days of June.
    const std::string written = folder.path("AEJ_11222333000181_20260601_20260630.txt");
};

} // namespace

TEST_F(AejCommand, WritesAndSignsTheFileOfTheClosesCards)
{
    // Kept apart from the fixture's folder so that the file with the wrong password is not inside
    // the close's folder.
    TempFolder certificates; // the wrong password's file

    const CliOutcome run =
        aej({"--certificado", TestCertificate("valido.pfx"), "--senha-arquivo", TestCertificate("senha.txt")});
    ASSERT_EQ(run.code, 0) << run.err;
    // A signed run prints both paths, the text file and then its .p7s, one per line.
    EXPECT_EQ(run.out, written + "\n" + written + ".p7s\n");
    EXPECT_EQ(run.err, "");

    const std::string text = Contents(written);
    // Each expected record is framed by "\r\n" on both sides, so a match cannot be a fragment of a
    // longer line.
    for (const std::string line :
         {"\r\n02|1|1|00004004330001234\r\n", "\r\n03|1|52998224725|Maria da Silva\r\n",
          "\r\n04|ADM|528|0800|1200|1300|1748\r\n", "\r\n05|1|2026-06-01T07:58:00-0300|1|E|1|O|ADM|\r\n",
          "\r\n05|1|2026-06-02T08:10:00-0300|1|D||O||Esqueceu de marcar o retorno\r\n",
          "\r\n05|1|2026-06-02T13:00:00-0300||E|2|I||Esqueceu de marcar o retorno\r\n",
          "\r\n08|Quorrin|" QUORRIN_VERSION "|1|11444777000161|Sistemas Exemplo Ltda|contato@exemplo.com.br\r\n",
          "\r\n99|1|1|1|1|9|0|0|1\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // With a .p7s, the text file's last line is the marker followed by 67 spaces.
    EXPECT_TRUE(text.ends_with("\r\nASSINATURA_DIGITAL_EM_ARQUIVO_P7S" + std::string(67, ' ') + "\r\n")) << text;

    // The .p7s is checked as a detached DER signature over the exact bytes of the text file,
    // against the test CA.
    const auto [verified, output] =
        Shell("openssl cms -verify -binary -inform DER -in '" + written + ".p7s' -content '" + written + "' -CAfile '" +
              TestCertificate("ca.pem") + "' -out /dev/null");
    EXPECT_EQ(verified, 0) << output;

    // A wrong password is known before anything is written: the signed file stays as it was.
    const std::string signedText = Contents(written);
    std::ofstream(certificates.path("errada.txt")) << "outra senha\n";
    const CliOutcome wrong =
        aej({"--certificado", TestCertificate("valido.pfx"), "--senha-arquivo", certificates.path("errada.txt")});
    // Exit code 1 with both messages: the password is rejected and the AEJ is not written.
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("A senha não abre o certificado"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("O AEJ não foi gravado"), std::string::npos) << wrong.err;
    EXPECT_EQ(Contents(written), signedText);
    // The old signature is left alone because nothing was written.
    EXPECT_TRUE(std::filesystem::exists(written + ".p7s"));

    // Written again without a certificate, the file's old signature is no longer its own.
    const CliOutcome unsigned_ = aej();
    EXPECT_EQ(unsigned_.code, 0) << unsigned_.err;
    EXPECT_TRUE(std::filesystem::exists(written));
    // An unsigned run removes the stale .p7s, since it would no longer match the rewritten text.
    EXPECT_FALSE(std::filesystem::exists(written + ".p7s"));
}

TEST_F(AejCommand, WritesNoFileWhileADayHoldsAnEntryWithoutItsExit)
{
    // June 3 gets a single 08:00 punch, so that day holds an entry with no exit.
    MonthCard odd = MariasJune();
    CardMarking late =
        MarkingAt(std::int64_t{sys_days{2026y / June / 3}.time_since_epoch().count()} * 1440 + 480, 2026y / June / 3);
    late.nsr = 40;
    late.rep = kClock;
    odd.markings.push_back(late);
    // Overwrites the card that SetUp exported.
    ExportCard(odd, card);

    const CliOutcome run = aej();
    // Exit code 3 and an empty stdout; the message names the worker, the day and the count.
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Maria da Silva, 03/06/2026: 1 marcação"), std::string::npos) << run.err;
    // Nothing is written at all, not even a partial file.
    EXPECT_FALSE(std::filesystem::exists(written));
}

TEST_F(AejCommand, NamesTheVinculosOfThePeriodWhoseCardIsNotInTheFolder)
{
    // Ana works in June but has no card in the folder; Bruno left in March.
    RegistryBook book;
    book.company = {{"Campo", "Valor"},
                    {"Razão social", "Padaria Estrela Ltda"},
                    {"CNPJ ou CPF", "11.222.333/0001-81"},
                    {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
                    {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
                    {"Desenvolvedor e-mail", "contato@exemplo.com.br"}};
    // The Desligamento column shows which vínculos belong to the period. Bruno's ends on 31/03,
    // before June, and Ana's is open.
    book.workers = {{"Identificador", "CPF", "Matrícula", "Nome", "Horário", "Desligamento"},
                    {"529.982.247-25", "529.982.247-25", "1", "Maria da Silva", "ADM", ""},
                    {"111.444.777-35", "111.444.777-35", "2", "Ana Souza", "ADM", ""},
                    {"390.533.447-05", "390.533.447-05", "3", "Bruno Lima", "ADM", "31/03/2026"}};
    book.schedules = {{"Código", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"},
                      {"ADM", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
                       "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "Folga", "DSR"}};
    book.book().saveAs(registry);

    // Only Maria's card is in the folder, from SetUp.
    const CliOutcome run = aej();
    // Exit code 3 here comes with a written file: a missing card is a warning, unlike the odd day
    // of the test above.
    EXPECT_EQ(run.code, 3) << run.err;
    // The whole of stderr is this one line, so Bruno is not named.
    EXPECT_EQ(run.err, "Ana Souza (matrícula 2): sem cartão na pasta; fica fora do AEJ.\n");
    EXPECT_TRUE(std::filesystem::exists(written));
}

TEST_F(AejCommand, RefusalsSayWhatIsMissing)
{
    struct Case {
        const char* name;
        std::vector<std::string> more;
        int code;
        // Only a substring of the message is checked.
        std::string err; // a part of it
    };
    const Case cases[] = {
        {"a password without a certificate", {"--senha-arquivo", "senha.txt"}, 2, "dê também --certificado"},
        {"a folder without the close's cards", {"--pasta", "/nao/existe"}, 1, "/nao/existe/cartoes\" não existe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome run = aej(c.more);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        // Neither refusal leaves an AEJ behind.
        EXPECT_FALSE(std::filesystem::exists(written));
    }
}

// The cards are matched as the close matches them, by the matrícula (or CPF) each holds:
// matrículas "1" and "1 A" are two workers, whatever the files' names; a card of another
// period is refused, naming it.
TEST_F(AejCommand, MatchesEachCardByWhatItHolds)
{
    // The matrícula "1 A" contains "1". The test shows it is matched as its own value, not by
    // prefix.
    RegistryBook book;
    book.company = {{"Campo", "Valor"},
                    {"Razão social", "Padaria Estrela Ltda"},
                    {"CNPJ ou CPF", "11.222.333/0001-81"},
                    {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
                    {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
                    {"Desenvolvedor e-mail", "contato@exemplo.com.br"}};
    book.workers = {{"Identificador", "CPF", "Matrícula", "Nome", "Horário"},
                    {"529.982.247-25", "529.982.247-25", "1", "Maria da Silva", "ADM"},
                    {"111.444.777-35", "111.444.777-35", "1 A", "Ana Lima", "ADM"}};
    book.schedules = {{"Código", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"},
                      {"ADM", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48",
                       "08:00-12:00 13:00-17:48", "08:00-12:00 13:00-17:48", "Folga", "DSR"}};
    book.book().saveAs(registry);
    MonthCard maria = MariasJune();
    // The matrícula is set on the card itself, because the match goes by the card's contents.
    maria.folha.matricula = "1";
    ExportCard(maria, card);
    MonthCard ana = MariasJune();
    ana.folha.worker = "Ana Lima";
    ana.folha.workerId = "111.444.777-35";
    ana.folha.matricula = "1 A";
    // Both file names begin with "1", so they cannot be told apart by name.
    const std::string anas = folder.path("cartoes/1 A Ana Lima.xlsx");
    ExportCard(ana, anas);

    const CliOutcome run = aej();
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string text = Contents(written);
    // Maria's 03 line comes first with sequence 1 and Ana's directly after it with 2, both with
    // the CPF's digits.
    EXPECT_NE(text.find("\r\n03|1|52998224725|Maria da Silva\r\n03|2|11144477735|Ana Lima\r\n"), std::string::npos)
        << text;

    ana.folha.competencia = "05/2026";
    // Ana's card now claims May, while the run asks for June.
    ExportCard(ana, anas);
    // Removed so that the check after the run shows this refusal wrote nothing.
    std::filesystem::remove(written);
    const CliOutcome may = aej();
    EXPECT_EQ(may.code, 1);
    EXPECT_NE(may.err.find("cartoes/1 A Ana Lima.xlsx"), std::string::npos) << may.err;
    // The message quotes the competência the card holds.
    EXPECT_NE(may.err.find("\"05/2026\""), std::string::npos) << may.err;
    EXPECT_FALSE(std::filesystem::exists(written));
}

// What the file system refuses is told in Portuguese, naming where, never as an abort:
// a link that loops among the cards, a folder that cannot be read; and a close of the
// folder going on keeps the AEJ from being made from half its cards.
TEST_F(AejCommand, RefusesAFolderItCannotReadOrThatIsBeingClosed)
{
    // The link points at its own name, so resolving it loops.
    std::filesystem::create_symlink("laco.xlsx", folder.path("cartoes/laco.xlsx"));
    const CliOutcome looped = aej();
    EXPECT_EQ(looped.code, 1);
    EXPECT_NE(looped.err.find("cartoes/laco.xlsx"), std::string::npos) << looped.err;
    EXPECT_NE(looped.err.find("há links simbólicos demais"), std::string::npos) << looped.err;
    // The link is removed before the next case so that it cannot mask the permission error.
    std::filesystem::remove(folder.path("cartoes/laco.xlsx"));

    if (::geteuid() != 0) { // the superuser reads any folder
        // With no permissions, the folder cannot even be listed.
        std::filesystem::permissions(folder.path("cartoes"), std::filesystem::perms::none);
        const CliOutcome unreadable = aej();
        // Permissions are restored before the assertions, so a failing check still leaves a folder
        // the TempFolder can remove.
        std::filesystem::permissions(folder.path("cartoes"), std::filesystem::perms::owner_all);
        EXPECT_EQ(unreadable.code, 1);
        EXPECT_NE(unreadable.err.find("permissão negada"), std::string::npos) << unreadable.err;
    }

    // ready tells the parent that the child has tried the lock; hold keeps the child, and so the
    // lock, alive.
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t closing = ::fork();
    ASSERT_GE(closing, 0);
    // The child takes the close's lock on the same folder and reports with one byte, y or n,
    // whether it got it.
    if (closing == 0) {
        std::string refusal;
        const std::optional<fechamento::FolderLock> lock = fechamento::TakeFolderLock(folder.path(""), refusal);
        char byte = lock ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(hold[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // Waits for the child's byte, so aej() runs only after the lock attempt is over.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const CliOutcome busy = aej();
    ::kill(closing, SIGKILL);
    int status = 0;
    ::waitpid(closing, &status, 0);
    // Both ends of both pipes are closed in the parent, since the child's copies went away with
    // it.
    for (const int fd : {ready[0], ready[1], hold[0], hold[1]})
        ::close(fd);
    EXPECT_EQ(busy.code, 1);
    // The refusal names the pid of the process holding the lock.
    EXPECT_NE(busy.err.find("já está sendo fechada pelo processo " + std::to_string(closing)), std::string::npos)
        << busy.err;
    EXPECT_FALSE(std::filesystem::exists(written));
}
