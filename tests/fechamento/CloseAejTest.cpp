#include "PdfReader.h"
#include "TestCertificates.h"
#include "TestFiles.h"
#include "WorkshopMonth.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "spreadsheet/WorkbookFile.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <sys/wait.h>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::testing::workshop;

namespace {

struct ShellRun {
    int code = -1;
    std::string out;
    std::string err;
};

ShellRun Shell(const TempFolder& files, const std::string& command)
{
    const std::string out = files.path("saida.txt");
    const std::string err = files.path("erros.txt");
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

class CloseWithAej : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workshop().book().saveAs(files.path("cadastro.xlsx"));
        WriteFile(files.path("celular.txt"), PhoneClock());
        WriteFile(files.path("parede.txt"), WallClock());
    }

    ShellRun fechar(const std::string& more = {}) const
    {
        return Shell(files,
                     std::string(QUORRIN_CLI) + " fechar --cadastro '" + files.path("cadastro.xlsx") + "' --afd '" +
                         files.path("celular.txt") + "' --afd '" + files.path("parede.txt") +
                         "' --mes 2026-06 --pasta '" + folder + "'" + more);
    }

    std::string output(const std::string& name) const { return (std::filesystem::path(folder) / name).string(); }

    TempFolder files;
    const std::string folder = files.path("junho");
    const std::string aej = output("AEJ_11222333000181_20260601_20260630.txt");
};

} // namespace

// The AEJ of a close, record by record as the layout lays them out; the operator treats
// a day (an entry disregarded, the right time included, with its motivo) and records a
// DSR in a card between two closes, and the second close writes them and signs the file.
TEST_F(CloseWithAej, WritesTheTreatedCardsIntoTheAejAndSignsIt)
{
    TempFolder certificates; // the wrong password's file
    const std::string signWith = " --certificado '" + TestCertificate("valido.pfx") + "' --senha-arquivo '" +
        TestCertificate("senha.txt") + "'";

    const ShellRun first = fechar();
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_TRUE(std::filesystem::exists(aej)) << first.err;
    EXPECT_FALSE(std::filesystem::exists(aej + ".p7s"));

    // João's first vínculo arrived at 08:00 on the 3rd; the wall clock, late, says 08:10.
    const std::string joao = output("cartoes/2 João Souza.xlsx");
    MonthCard treated;
    ASSERT_FALSE(ImportCard(joao, treated).refused);
    DayEntry entry;
    LoadDay(treated, 3, entry);
    entry.fields.jornada.set("08:00:00");
    entry.fields.entry1.set("08:00:00");
    ASSERT_EQ(CalculateDay(entry.fields), DayResult::Calculated);
    ASSERT_EQ(RecordDay(treated, entry), RecordResult::MotivoNeeded);
    ASSERT_EQ(RecordDay(treated, entry, "Relógio atrasado dez minutos"), RecordResult::Recorded);
    ExportCard(treated, joao);
    // Maria's Sunday the 7th recorded as her DSR.
    const std::string maria = output("cartoes/1 Maria da Silva.xlsx");
    MonthCard rested;
    ASSERT_FALSE(ImportCard(maria, rested).refused);
    ASSERT_EQ(MarkRestDay(rested, "08:48:00", 7), ShortcutResult::Done);
    ExportCard(rested, maria);

    const ShellRun second = fechar(signWith);
    ASSERT_EQ(second.code, 0) << second.err;
    std::string text = ReadFile(aej);
    // The moment the file is made is this computer's.
    const std::regex generated(R"(\|2026-06-30\|\d{4}-\d\d-\d\dT\d\d:\d\d:00[+-]\d{4}\|002\r\n)");
    ASSERT_TRUE(std::regex_search(text, generated)) << text;
    text = std::regex_replace(text, generated, "|2026-06-30|GERADO|002\r\n");
    const std::string expected = std::string("01|1|11222333000181||123456789012|Oficina Exemplo Ltda|2026-06-01|"
                                             "2026-06-30|GERADO|002\r\n") +
        // The clocks in the order of their numbers: the wall clock a REP-C, the phone a
        // REP-P, as its type-7 records say.
        "02|1|1|00001000200030004\r\n"
        "02|2|3|00004004330001234\r\n"
        // Every vínculo, João's two under the same CPF; names in ISO 8859-1.
        "03|1|52998224725|Maria da Silva\r\n"
        "03|2|01234567890|Jo\xE3o Souza\r\n"
        "03|3|01234567890|Jo\xE3o Souza\r\n"
        // The pre-assigned break is the schedule's second period.
        "04|ADM|528|0800|1200|1300|1748\r\n"
        "04|TUR|480|0800|1200|1300|1700\r\n"
        // Maria's arrivals and departures from the phone; the break pre-assigned, of no clock.
        "05|1|2026-06-01T07:58:00-0300|2|E|1|O|ADM|\r\n"
        "05|1|2026-06-01T12:00:00-0300||S|1|P||\r\n"
        "05|1|2026-06-01T13:00:00-0300||E|2|P||\r\n"
        "05|1|2026-06-01T17:50:00-0300|2|S|2|O||\r\n"
        "05|1|2026-06-02T07:58:00-0300|2|E|1|O|ADM|\r\n"
        "05|1|2026-06-02T12:00:00-0300||S|1|P||\r\n"
        "05|1|2026-06-02T13:00:00-0300||E|2|P||\r\n"
        "05|1|2026-06-02T17:50:00-0300|2|S|2|O||\r\n"
        // The 1510 clock writes no zone: Brasília's.
        "05|2|2026-06-01T08:10:00-0300|1|E|1|O|TUR|\r\n"
        "05|2|2026-06-01T12:00:00-0300|1|S|1|O||\r\n"
        "05|2|2026-06-01T13:00:00-0300|1|E|2|O||\r\n"
        "05|2|2026-06-01T17:00:00-0300|1|S|2|O||\r\n"
        // The treated day: the included entry opens the shift, the late one disregarded.
        "05|2|2026-06-03T08:00:00-0300||E|1|I|TUR|Rel\xF3gio atrasado dez minutos\r\n"
        "05|2|2026-06-03T08:10:00-0300|1|D||O||Rel\xF3gio atrasado dez minutos\r\n"
        "05|2|2026-06-03T12:00:00-0300|1|S|1|O||\r\n"
        "05|2|2026-06-03T13:00:00-0300|1|E|2|O||\r\n"
        "05|2|2026-06-03T17:00:00-0300|1|S|2|O||\r\n"
        "05|3|2026-06-29T08:10:00-0300|1|E|1|O|TUR|\r\n"
        "05|3|2026-06-29T12:00:00-0300|1|S|1|O||\r\n"
        "05|3|2026-06-29T13:00:00-0300|1|E|2|O||\r\n"
        "05|3|2026-06-29T17:00:00-0300|1|S|2|O||\r\n"
        "05|3|2026-06-30T08:10:00-0300|1|E|1|O|TUR|\r\n"
        "05|3|2026-06-30T12:00:00-0300|1|S|1|O||\r\n"
        "05|3|2026-06-30T13:00:00-0300|1|E|2|O||\r\n"
        "05|3|2026-06-30T17:00:00-0300|1|S|2|O||\r\n"
        // Only the worker with two vínculos has their matrículas.
        "06|2|2\r\n"
        "06|3|3\r\n"
        // Maria's working days without a marking until her dismissal, and her DSR.
        "07|1|2|2026-06-03||\r\n"
        "07|1|2|2026-06-04||\r\n"
        "07|1|2|2026-06-05||\r\n"
        "07|1|1|2026-06-07||\r\n"
        "07|1|2|2026-06-08||\r\n"
        "07|1|2|2026-06-09||\r\n"
        "07|1|2|2026-06-10||\r\n"
        "07|2|2|2026-06-02||\r\n"
        "08|Quorrin|" QUORRIN_VERSION "|1|11444777000161|Sistemas Exemplo Ltda|contato@exemplo.com.br\r\n"
        "99|1|2|3|2|25|2|8|1\r\n"
        "ASSINATURA_DIGITAL_EM_ARQUIVO_P7S" +
        std::string(67, ' ') + "\r\n";
    EXPECT_EQ(text, expected);

    const ShellRun verified = Shell(files,
                                    "openssl cms -verify -binary -inform DER -in '" + aej + ".p7s' -content '" + aej +
                                        "' -CAfile '" + TestCertificate("ca.pem") + "' -out /dev/null");
    EXPECT_EQ(verified.code, 0) << verified.err;

    // The espelho names the employer's CNO, which the cards do not hold, and the motivo.
    const std::vector<std::string> espelho = PdfLines(output("espelhos.pdf"));
    for (const std::string_view shown : {"123456789012", "Relógio atrasado dez minutos"})
        EXPECT_TRUE(std::any_of(espelho.begin(), espelho.end(), [&](const std::string& line) {
            return line.find(shown) != std::string::npos;
        })) << shown;

    // A wrong password is known before anything is written: the close is refused and the
    // folder stays as the signed close left it.
    WriteFile(certificates.path("errada.txt"), "outra senha\n");
    std::filesystem::remove(output("eventos.txt"));
    const std::string signature = ReadFile(aej + ".p7s");
    const ShellRun refused = fechar(" --certificado '" + TestCertificate("valido.pfx") + "' --senha-arquivo '" +
                                    certificates.path("errada.txt") + "'");
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("A senha não abre o certificado"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nada foi gravado"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFile(aej + ".p7s"), signature);
    EXPECT_FALSE(std::filesystem::exists(output("eventos.txt")));
}

// What the registry lacks for the AEJ is said, naming the cells; the close is written,
// and ends as one with something to review, the resumo's "Revisar" listing it. So does
// a schedule's code the AEJ cannot hold.
TEST_F(CloseWithAej, WithoutWhatTheAejNeedsTheCloseIsWrittenForReview)
{
    struct Case {
        const char* name;
        std::function<void(RegistryBook&)> change;
        std::string said;
    };
    const Case cases[] = {
        {"sem o desenvolvedor",
         [](RegistryBook& book) {
             std::erase_if(book.company,
                           [](const std::vector<std::string>& row) { return row[0].starts_with("Desenvolvedor"); });
         },
         "Desenvolvedor nome"},
        {"código de horário longo demais",
         [](RegistryBook& book) {
             book.schedules[2][0] = std::string(31, 'T');
             book.workers[2][10] = book.workers[3][10] = book.schedules[2][0];
         },
         "passa de 30 caracteres"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        RegistryBook book = Workshop();
        c.change(book);
        book.book().saveAs(files.path("cadastro.xlsx"));
        const ShellRun run = fechar();
        EXPECT_EQ(run.code, 3) << run.err;
        EXPECT_NE(run.err.find("O AEJ não foi gravado:"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(aej));
        EXPECT_TRUE(std::filesystem::exists(output("eventos.txt")));
        EXPECT_TRUE(std::filesystem::exists(output("cartoes/1 Maria da Silva.xlsx")));
        const spreadsheet::Workbook resumo =
            spreadsheet::OpenWorkbook(output("resumo.xlsx"), {spreadsheet::kMaxRows, 5, {"Revisar"}});
        std::string listed;
        for (const auto& [address, cell] : resumo.findSheet("Revisar")->cells())
            listed += cell.text + "\n";
        EXPECT_NE(listed.find(c.said), std::string::npos) << listed;
    }
}
