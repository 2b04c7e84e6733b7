#include "AfdBuilder.h"
#include "Openpyxl.h"
#include "PdfReader.h"
#include "TestFiles.h"
#include "registry/RegistryBook.h"

#include "exchange/CardImport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::testing;
using namespace std::chrono;

// A shop's June of 2026 that holds every way a month happens: an admission on the 10th,
// a dismissal on the 19th, a 3-day atestado, a 2-hour abono, ten days of férias, an
// atestado of 29 days that the INSS takes over on the 17th, a suspension, an
// unjustified absence and a worker on férias all month without a marking. Salary
// 2.200,00 and divisor 220 for all: the hour 10,00, the day 73,33, a jornada of 08:48
// 88,00.
namespace {

struct Person {
    const char* matricula;
    const char* name;
    const char* cpf;
    const char* admission;
    const char* dismissal;
};
const Person kPeople[] = {
    {"1", "Ana Admitida", "10000000108", "10/06/2026", ""},
    {"2", "Bruno Desligado", "10000000280", "02/01/2024", "19/06/2026"},
    {"3", "Carla Atestado", "10000000361", "02/01/2024", ""},
    {"4", "Davi Abono", "10000000442", "02/01/2024", ""},
    {"5", "Eva Ferias", "10000000523", "02/01/2024", ""},
    {"6", "Fabio Longo", "10000000604", "02/01/2024", ""},
    {"7", "Gil Suspenso", "10000000795", "02/01/2024", ""},
    {"8", "Hugo Faltou", "10000000876", "02/01/2024", ""},
    {"9", "Iris Semmarcas", "10000000957", "02/01/2024", ""},
};

RegistryBook Shop()
{
    RegistryBook book;
    book.company = {
        {"Campo", "Valor"},
        {"Razão social", "Loja Exemplo Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"Código salário base", "100"},
        {"Código faltas", "8792"},
        {"Código DSR descontado", "50"},
        {"Código dias de férias", "60"},
        {"Código dias de afastamento", "61"},
        {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
        {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
        {"Desenvolvedor e-mail", "contato@exemplo.com.br"},
    };
    book.workers = {book.workers.front()};
    for (const Person& p : kPeople)
        book.workers.push_back({p.cpf, p.cpf, "", p.matricula, p.name, "Vendedor", p.admission, p.dismissal,
                                "2.200,00", "", "ADM"});
    book.schedules = {book.schedules.front(), book.schedules[1]};
    book.afastamentos = {
        {"Matrícula", "Início", "Fim", "Motivo", "Horas", "Documento"},
        {"3", "08/06/2026", "10/06/2026", "Atestado médico", "", "CID J11"},
        {"4", "17/06/2026", "17/06/2026", "Abono do empregador", "08:00-10:00", ""},
        {"5", "15/06/2026", "24/06/2026", "Férias", "", ""},
        {"6", "02/06/2026", "30/06/2026", "Atestado médico", "", "CID M54"},
        {"7", "17/06/2026", "17/06/2026", "Suspensão disciplinar", "", ""},
        {"9", "01/06/2026", "30/06/2026", "Férias", "", ""},
    };
    return book;
}

std::string When(year_month_day day, std::string_view time)
{
    std::ostringstream text;
    text << static_cast<int>(day.year()) << "-06-" << (unsigned(day.day()) < 10 ? "0" : "") << unsigned(day.day())
         << ' ' << time;
    return text.str();
}

// Who marks on a weekday of June: each one's own days away are left unmarked, and Davi
// comes in at 10:00 on his abono's day.
std::string Clock()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Loja Exemplo Ltda");
    for (const Person& p : kPeople)
        afd.worker(Layout::Portaria671, p.cpf, p.name);
    for (sys_days d = sys_days{2026y / June / 1}; d <= sys_days{2026y / June / 30}; d += days{1}) {
        const year_month_day day{d};
        const unsigned n = unsigned(day.day());
        const weekday wd{d};
        if (wd == Saturday || wd == Sunday)
            continue;
        for (const Person& p : kPeople) {
            const std::string_view m = p.matricula;
            const bool away = (m == "1" && n < 10) || (m == "2" && n > 19) || (m == "3" && n >= 8 && n <= 10) ||
                (m == "5" && n >= 15 && n <= 24) || (m == "6" && n >= 2) || ((m == "7" || m == "8") && n == 17) ||
                m == "9";
            if (away)
                continue;
            afd.marking(Layout::Portaria671, When(day, m == "4" && n == 17 ? "10:00" : "08:00"), p.cpf)
                .marking(Layout::Portaria671, When(day, "12:00"), p.cpf)
                .marking(Layout::Portaria671, When(day, "13:00"), p.cpf)
                .marking(Layout::Portaria671, When(day, "17:48"), p.cpf);
        }
    }
    afd.trailer(Layout::Portaria671);
    return afd.text();
}

struct CliRun {
    int code = -1;
    std::string out;
    std::string err;
};

CliRun Fechar(const TempFolder& files, const std::string& folder)
{
    const std::string out = files.path("saida.txt");
    const std::string err = files.path("erros.txt");
    const std::string command = std::string(QUORRIN_CLI) + " fechar --cadastro '" + files.path("cadastro.xlsx") +
        "' --afd '" + files.path("relogio.txt") + "' --mes 2026-06 --pasta '" + folder + "' >'" + out + "' 2>'" +
        err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

} // namespace

TEST(AfastamentosClose, PaysEachWorkersMonthAsItHappened)
{
    TempFolder files;
    Shop().book().saveAs(files.path("cadastro.xlsx"));
    WriteFile(files.path("relogio.txt"), Clock());
    const std::string folder = files.path("junho");
    const auto output = [&](const std::string& name) { return (std::filesystem::path(folder) / name).string(); };

    const CliRun run = Fechar(files, folder);
    // Complete; the one thing for a person is the day the INSS takes over Fabio's illness.
    ASSERT_EQ(run.code, 3) << run.err;
    EXPECT_EQ(run.err, "6 Fabio Longo, 17/06/2026: atestado de mais de 15 dias: o INSS assume a partir de "
                       "17/06/2026\n");
    // MATRICULA;NOME;DIAS_A_REVISAR;LIQUIDO, against the figures worked by hand.
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{
                                  "1;Ana Admitida;0;1.540,00", // 21/30
                                  "2;Bruno Desligado;0;1.393,33", // 19/30
                                  "3;Carla Atestado;0;2.200,00", // paid, the DSR kept
                                  "4;Davi Abono;0;2.200,00", // the abono fills his 2 hours
                                  "5;Eva Ferias;0;1.466,67", // 20/30, no absence
                                  "6;Fabio Longo;0;1.173,33", // 16/30: the 1st worked, 02–16 the employer's
                                  "7;Gil Suspenso;0;2.053,34", // 29/30 less the week's DSR
                                  "8;Hugo Faltou;0;2.038,67", // less 88,00 and the DSR, 73,33
                                  "9;Iris Semmarcas;0;0,00", // the whole month in férias
                              }));

    // The events: salary by days, absences, lost DSRs, and the days of férias and afastamento.
    const std::vector<std::string> events = Lines(ReadFile(output("eventos.txt")));
    for (const char* line : {"1;100;154,00;1540,00", "2;100;139,33;1393,33", "3;100;220,00;2200,00",
                             "5;100;146,67;1466,67", "5;60;10,00;0,00", "6;100;117,33;1173,33", "6;61;14,00;0,00",
                             "7;100;212,67;2126,67", "7;50;0,00;73,33", "7;61;1,00;0,00", "8;8792;8,80;88,00",
                             "8;50;0,00;73,33", "9;60;30,00;0,00"})
        EXPECT_NE(std::find(events.begin(), events.end(), line), events.end()) << line << " in\n"
                                                                                << ReadFile(output("eventos.txt"));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& l) { return l.starts_with("9;100"); }),
              0)
        << "a salary of nothing has no line";

    // The AEJ: only Hugo's unjustified absence is a record 07; the justified days, the
    // férias and the afastamentos have none.
    std::vector<std::string> absences;
    for (const std::string& line : Lines(ReadFile(output("AEJ_11222333000181_20260601_20260630.txt"))))
        if (line.starts_with("07|"))
            absences.push_back(line);
    EXPECT_EQ(absences, (std::vector<std::string>{"07|8|2|2026-06-17||"}));

    // The cards keep each day's justification, and read back.
    MonthCard carla;
    ASSERT_FALSE(ImportCard(output("cartoes/3 Carla Atestado.xlsx"), carla).refused);
    ASSERT_TRUE(carla.days.day(8).justification);
    EXPECT_EQ(carla.days.day(8).justification->reason, "Atestado médico");
    EXPECT_EQ(carla.days.day(8).justification->document, "CID J11");
    EXPECT_EQ(carla.days.day(8).status, DayStatus::Justified);
    MonthCard ana;
    ASSERT_FALSE(ImportCard(output("cartoes/1 Ana Admitida.xlsx"), ana).refused);
    EXPECT_EQ(ana.days.day(9).status, DayStatus::Outside);

    // The command line reads the closed cards the same: "cartao" tells each day's reason,
    // "folha" prices the month as the close did.
    const auto cli = [&](const std::string& args) {
        const std::string out = files.path("cli.txt");
        EXPECT_EQ(std::system((std::string(QUORRIN_CLI) + " " + args + " >'" + out + "' 2>&1").c_str()), 0);
        return Lines(ReadFile(out));
    };
    const std::vector<std::string> carlaDays = cli("cartao '" + output("cartoes/3 Carla Atestado.xlsx") + "'");
    ASSERT_GE(carlaDays.size(), 8u);
    EXPECT_TRUE(carlaDays[7].ends_with(";08:48:00;Atestado médico (CID J11)")) << carlaDays[7];
    EXPECT_EQ(carlaDays[10].find("Atestado"), std::string::npos) << "the 11th she worked: " << carlaDays[10];
    const std::vector<std::string> anaPay = cli("folha '" + output("cartoes/1 Ana Admitida.xlsx") + "'");
    EXPECT_NE(std::find(anaPay.begin(), anaPay.end(), "Salário base;21/30 dias;1.540,00;"), anaPay.end())
        << ReadFile(files.path("cli.txt"));

    // The espelhos print each day's reason in place of figures that would read as absences.
    const std::vector<std::string> lines = PdfLines(output("espelhos.pdf"));
    for (const char* text : {"08/06/2026 seg Atestado médico (CID J11)", "15/06/2026 seg Férias",
                             "17/06/2026 qua Afastamento INSS (CID M54)", "16/06/2026 ter Atestado médico (CID M54)",
                             "17/06/2026 qua Suspensão disciplinar", "20/06/2026 sáb Fora do contrato",
                             "17/06: Abono do empregador, 02:00 justificadas"})
        EXPECT_TRUE(Mentions(lines, text)) << text;

    // The resumo's days, as openpyxl reads them.
    if (HasOpenpyxl()) {
        const std::string resumo = OpenpyxlOutput(files, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["Resumo"]
for row in sheet.iter_rows(min_col=13, max_col=18, values_only=True):
    print('|'.join('' if v is None else str(v) for v in row))
)",
                                                  output("resumo.xlsx"));
        EXPECT_EQ(resumo, "Dias pagos|Férias|Atestado|INSS|Outros justificados|Faltas (dias)\n"
                          "21|0|0|0|0|0\n"
                          "19|0|0|0|0|0\n"
                          "30|0|3|0|0|0\n"
                          "30|0|0|0|0|0\n"
                          "20|10|0|0|0|0\n"
                          "16|0|15|14|0|0\n"
                          "29|0|0|0|1|0\n"
                          "30|0|0|0|0|1\n"
                          "0|30|0|0|0|0\n"
                          "195|40|18|14|1|1\n");
    }
}
