#include "AfdBuilder.h"
#include "PdfReader.h"
#include "TestFiles.h"
#include "registry/RegistryBook.h"

#include "apuracao/TreatedPayroll.h"
#include "exchange/CardImport.h"
#include "spreadsheet/WorkbookFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::testing;
using namespace std::chrono;

namespace {

constexpr std::string_view kBruno = "52998224725";
constexpr std::string_view kCarla = "12345678909";

std::string When(year_month_day day, std::string_view time)
{
    std::ostringstream text;
    text << static_cast<int>(day.year()) << "-06-" << (unsigned(day.day()) < 10 ? "0" : "") << unsigned(day.day())
         << ' ' << time;
    return text.str();
}

// A workshop whose collective agreement pays the first 2 h of a working day's overtime at
// 50 % and the hours beyond at 70 %; June 2026 with Corpus Christi (04/06) off: 21
// working days. Bruno works 08:00–12:00 13:00–17:48 and, on 09/06, until 20:48; Carla
// takes 56 minutes of lunch every day, 12:00 to 12:56, and leaves at 17:44.
RegistryBook Workshop()
{
    RegistryBook book;
    book.company = {
        {"Campo", "Valor"},
        {"Razão social", "Oficina Faixa Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"Outros feriados", "04/06/2026"},
        {"Código salário base", "101"},
        {"Código HE 50 %", "150"},
        {"Código HE 70 %", "170"},
        {"Código DSR", "149"},
        {"Código intervalo intrajornada", "301"},
        {"Leiaute dos eventos", "{matricula};{codigo};{hhmm};{valor}"},
    };
    book.workers = {
        book.workers.front(),
        {"529.982.247-25", "529.982.247-25", "", "1", "Bruno Faria", "Torneiro", "02/01/2024", "", "2.200,00", "",
         "ADM"},
        {"123.456.789-09", "123.456.789-09", "", "2", "Carla Dias", "Fresadora", "02/01/2024", "", "2.200,00", "",
         "ADM"},
    };
    book.schedules.resize(2);
    book.bands = {{"Dia", "Período", "De", "Até", "Percentual"},
                  {"Útil", "Dia", "00:00", "02:00", "50"},
                  {"Útil", "Dia", "02:00", "", "70"}};
    return book;
}

std::string Clock()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Oficina Faixa Ltda")
        .worker(Layout::Portaria671, kBruno, "Bruno Faria")
        .worker(Layout::Portaria671, kCarla, "Carla Dias");
    for (sys_days day = sys_days{2026y / June / 1}; day <= sys_days{2026y / June / 30}; day += days{1}) {
        const year_month_day date{day};
        const weekday wd{day};
        if (wd == Saturday || wd == Sunday || date == 2026y / June / 4)
            continue;
        const bool late = date == 2026y / June / 9;
        for (const std::string_view time : {"08:00", "12:00", "13:00", late ? "20:48" : "17:48"})
            afd.marking(Layout::Portaria671, When(date, time), kBruno);
        for (const std::string_view time : {"08:00", "12:00", "12:56", "17:44"})
            afd.marking(Layout::Portaria671, When(date, time), kCarla);
    }
    afd.trailer(Layout::Portaria671);
    return afd.text();
}

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// The close prices the overtime in the agreement's bands, each rate a line with its own
// event code, and leaves unpaid the 21 breaks four minutes short, each one listed on
// the espelho with why.
TEST(MonthlyCloseBands, PricesTheBandsAndListsEveryShortBreak)
{
    TempFolder files;
    Workshop().book().saveAs(files.path("cadastro.xlsx"));
    WriteFile(files.path("relogio.txt"), Clock());
    const std::string folder = files.path("junho");
    const int code = RunShell(std::string(QUORRIN_CLI) + " fechar --cadastro '" + files.path("cadastro.xlsx") +
                         "' --afd '" + files.path("relogio.txt") + "' --mes 2026-06 --pasta '" + folder + "' >'" +
                         files.path("saida.txt") + "' 2>'" + files.path("erros.txt") + "'");
    ASSERT_TRUE(code == 0 || code == 3) << ReadFile(files.path("erros.txt"));

    // Bruno: 3 h on 09/06, 2 × 15,00 + 1 × 17,00; DSR = 47,00 × 5 ÷ 25 = 9,40 (June 2026
    // without Corpus Christi: 25 working days, 4 Sundays and the holiday). Carla: no
    // break paid, her shortfall within the tolerance.
    EXPECT_EQ(ReadFile((std::filesystem::path(folder) / "eventos.txt").string()),
              "1;101;22000;2200,00\r\n"
              "1;150;0200;30,00\r\n"
              "1;149;0000;9,40\r\n"
              "1;170;0100;17,00\r\n"
              "2;101;22000;2200,00\r\n");

    // Closed again, the cards kept as they are: the same bands price them.
    const std::string events = ReadFile((std::filesystem::path(folder) / "eventos.txt").string());
    ASSERT_TRUE(RunShell(std::string(QUORRIN_CLI) + " fechar --cadastro '" + files.path("cadastro.xlsx") + "' --afd '" +
                         files.path("relogio.txt") + "' --mes 2026-06 --pasta '" + folder + "' >'" +
                         files.path("saida.txt") + "' 2>'" + files.path("erros.txt") + "'") %
                    3 ==
                0)
        << ReadFile(files.path("erros.txt"));
    EXPECT_EQ(ReadFile((std::filesystem::path(folder) / "eventos.txt").string()), events);

    const std::vector<std::string> lines = PdfLines((std::filesystem::path(folder) / "espelhos.pdf").string());
    EXPECT_TRUE(HasLine(lines, "Horas extras 50 % 02:00:00 30,00"));
    EXPECT_TRUE(HasLine(lines, "Horas extras 70 % 01:00:00 17,00"));
    EXPECT_TRUE(HasLine(lines, "Intervalo intrajornada (art. 71) 00:00:00 0,00"));
    // Bruno's card keeps the memória of each line: the day rows of a line add up to its
    // hours, and its formula ends in its value.
    spreadsheet::ReadLimits limits;
    limits.otherSheets = {"Memória de cálculo"};
    const spreadsheet::Workbook bruno =
        spreadsheet::OpenWorkbook((std::filesystem::path(folder) / "cartoes" / "1 Bruno Faria.xlsx").string(), limits);
    const spreadsheet::Sheet* memoria = nullptr;
    for (const spreadsheet::Sheet& sheet : bruno.sheets())
        if (sheet.name() == "Memória de cálculo")
            memoria = &sheet;
    ASSERT_NE(memoria, nullptr);
    struct Block {
        std::string line;
        double hours = 0;
        double dayHours = 0;
        std::string formula;
    };
    std::vector<Block> blocks;
    for (int row = 1; row <= 400; ++row) {
        const spreadsheet::Cell& a = memoria->cell(row, 1);
        const spreadsheet::Cell& b = memoria->cell(row, 2);
        if (a.kind != spreadsheet::CellKind::Text)
            continue;
        if (a.bold) {
            blocks.push_back({a.text, b.kind == spreadsheet::CellKind::Number ? b.number : -1, 0, ""});
        } else if (a.text == "Cálculo") {
            blocks.back().formula = memoria->cell(row, 3).text;
        } else if (a.text != "Regra" && a.text != "Dado" && b.kind == spreadsheet::CellKind::Number) {
            blocks.back().dayHours += b.number;
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Horas extras 50 %", "02:00:00 × 2.200,00 ÷ 220 × 1,5 = 30,00 (arredondado ao centavo)"},
        {"Horas extras 70 %", "01:00:00 × 2.200,00 ÷ 220 × 1,7 = 17,00 (arredondado ao centavo)"},
        {"DSR sobre horas extras e adicional noturno",
         "(30,00 + 17,00 + 0,00 + 0,00 + 0,00 + 0,00) = 47,00; 47,00 × 5 dom./fer. ÷ 25 dias úteis = 9,40 (arredondado "
         "ao centavo)"},
    };
    for (const auto& [line, formula] : expected) {
        const auto block = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.line == line; });
        ASSERT_NE(block, blocks.end()) << line;
        EXPECT_EQ(block->formula, formula);
    }
    for (const Block& block : blocks) {
        if (block.hours >= 0 && block.line != "Salário base") {
            EXPECT_NEAR(block.dayHours, block.hours, 1e-9) << block.line;
        }
    }

    // Each of Carla's 21 days is an occurrence of her apuração, the shortfall said and
    // why it is not paid.
    MonthCard carla;
    const ImportResult imported =
        ImportCard((std::filesystem::path(folder) / "cartoes" / "2 Carla Dias.xlsx").string(), carla);
    ASSERT_FALSE(imported.refused) << imported.message();
    const CardResult priced = PriceCard(carla);
    ASSERT_TRUE(priced.treatment.treatment);
    std::size_t shortBreaks = 0;
    for (const Occurrence& occurrence : priced.treatment.treatment->occurrences)
        shortBreaks += occurrence.text.ends_with(": intervalo de 56 min (faltam 4 min, tolerados)");
    EXPECT_EQ(shortBreaks, 21u);
    std::string shown;
    for (const std::string& line : lines)
        if (line.find("intervalo de 56") != std::string::npos)
            shown += line + "\n";
    EXPECT_TRUE(Mentions(lines, "01/06: intervalo de 56 min (faltam 4 min, tolerados)")) << shown;
}
