/*
 * Tests the folha command, which reads a card file and prints its payroll as semicolon-separated
 * rows (description, reference, earnings, deductions) to stdout. Cards are built in memory: for
 * each day the fields are set, CalculateDay fills the computed values, RecordDay adds the day to
 * the MonthCard, and ExportCard writes the whole card to a temporary .xlsx once all days are in.
 * Options on the command line override the card's own Folha page. Malformed arguments are refused
 * with kExitUsage before the file is read. Missing data gives "—" cells with the reason on stderr.
 * The later tests check how the apuração settings (tolerances, prorrogação, horário, break
 * tolerance) change the amounts.
 */
#include "PageOptions.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

using namespace quorrin::cli;
using quorrin::testing::TempFolder;

namespace {

// A card file with two days of one hour of overtime each, and a page "Folha" of its own.
std::string CardFile(const TempFolder& folder, const char* divisor = "200")
{
    // One DayEntry is reused for both days: the jornada stays 08:00:00, and only the day number
    // and the marks change.
    quorrin::MonthCard card;
    quorrin::DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    // 08:00–12:00 plus 13:00–18:00 is 9 h against an 8 h jornada, one hour over each day and two
    // in the month.
    for (const char* dia : {"02", "03"}) {
        entry.dayNumber = dia;
        entry.fields.entry1.set("08:00:00");
        entry.fields.exit1.set("12:00:00");
        entry.fields.entry2.set("13:00:00");
        entry.fields.exit2.set("18:00:00");
        // The day is calculated before it is recorded, so the card holds the computed fields.
        quorrin::CalculateDay(entry.fields);
        quorrin::RecordDay(card, entry);
    }
    // The page's own values: salary 3000,00 over divisor 200 gives a wage of 15,00 an hour, used
    // when no option overrides them.
    card.salary = "3000,00";
    card.folha.competencia = "02/2026";
    card.folha.divisor = divisor;
    card.folha.holidays = "16,17";
    // The divisor is in the file name, so two cards made in one folder with different divisors do
    // not overwrite each other.
    const std::string path = folder.path(std::string("cartao-") + divisor + ".xlsx");
    quorrin::ExportCard(card, path);
    return path;
}

int RunCommand(std::vector<std::string> args, std::string& out, std::string& err)
{
    // args is taken by value, so inserting the command name does not touch the caller's vector.
    args.insert(args.begin(), "folha");
    const quorrin::testing::CliOutcome run = quorrin::testing::RunCli(args);
    out = run.out;
    err = run.err;
    return run.code;
}

// Parses only, to check how options are read apart from any file.
CommandLine FolhaLine(const std::vector<std::string>& words) { return ParseArguments(*FindCommand("folha"), words); }

} // namespace

TEST(FolhaCommand, ReadsTheFileAndItsOptions)
{
    // A null pointer in salario or competencia stands for an option that was not given.
    const struct {
        std::vector<std::string> args;
        const char* salario; // nullptr: not given
        const char* competencia;
    } cases[] = {
        {{"c.xlsx"}, nullptr, nullptr},
        {{"c.xlsx", "--salario", "2500,00"}, "2500,00", nullptr},
        {{"--salario=2500,00", "c.xlsx", "--competencia", "03/2026"}, "2500,00", "03/2026"},
        {{"c.xlsx", "--salario", "1", "--salario", "2"}, "2", nullptr},
        {{"c.xlsx", "--competencia="}, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CommandLine line = FolhaLine(c.args);
        // The options may come before the file; files holds only the positionals.
        EXPECT_EQ(line.files, std::vector<std::string>{"c.xlsx"});
        EXPECT_EQ(line.value("--salario").value_or("(nenhum)"), c.salario ? c.salario : "(nenhum)");
        EXPECT_EQ(line.value("--competencia").value_or("(nenhuma)"), c.competencia ? c.competencia : "(nenhuma)");
    }
}

TEST(FolhaCommand, RefusesArgumentsThatAreNotItsOwn)
{
    // None of these files exist, so each refusal shows the argument is checked before anything is
    // read.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …"},
        {{"--salario", "2500,00"}, "\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …"},
        {{"a.xlsx", "b.xlsx"}, "\"folha\" pede um só arquivo; sobrou \"b.xlsx\"."},
        {{"a.xlsx", "--bonus", "1"}, "opção desconhecida de \"folha\": --bonus."},
        {{"a.xlsx", "--divisor"}, "falta o valor de --divisor."},
        // An apuração's setting that cannot be used is refused before the file is read.
        {{"a.xlsx", "--tolerancia", "5"},
         "\"--tolerancia\": \"5\": escreva a tolerância por marcação e a diária, em minutos, separadas por vírgula "
         "(5,10; 0,0 desliga)."},
        {{"a.xlsx", "--tolerancia", "5,abc"},
         "\"--tolerancia\": tolerância diária: \"abc\" não é um número inteiro de minutos."},
        {{"a.xlsx", "--prorrogacao", "talvez"}, "\"--prorrogacao\": \"talvez\": responda Sim ou Não."},
        {{"a.xlsx", "--horario", "08:00-12:00"},
         "\"--horario\": o horário tem 1 dia; escreva os sete, de Seg a Dom, separados por \";\"."},
        {{"a.xlsx", "--horario", ";;8 às 17;;;;"},
         "\"--horario\": Qua: \"8 às 17\" não é um horário: escreva os períodos (08:00-12:00 13:00-17:48), Folga "
         "ou DSR."},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(expected);
        std::string out, err;
        // Every case exits with kExitUsage, prints nothing to stdout, and writes the whole message
        // with the program name and help hint.
        EXPECT_EQ(RunCommand(args, out, err), kExitUsage) << expected;
        EXPECT_EQ(err,
                  "quorrin-cli: " + std::string(expected) + "\nUse \"quorrin-cli --help\" para ver os comandos.\n");
        EXPECT_EQ(out, "");
    }
}

TEST(FolhaCommand, PrintsTheLinesAndTotalsWithTheOptionsOverTheCard)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    // December 2024 as the command line writes months; wage 10,00; two hours at 50 %
    // are 30,00; DSR 30,00 ÷ 25 × 6 = 7,20.
    EXPECT_EQ(RunCommand({path, "--salario", "2200,00", "--divisor", "220", "--competencia", "2024-12", "--feriados",
                          "", "--adicional", "20"},
                         out, err),
              0);
    EXPECT_EQ(out,
              "Descrição;Referência;Proventos;Descontos\n"
              "Salário base;220:00:00;2.200,00;\n"
              "Horas extras 50 %;02:00:00;30,00;\n"
              "Horas extras 100 %;00:00:00;0,00;\n"
              "Adicional noturno;00:00:00;0,00;\n"
              "Adicional noturno sobre horas extras;00:00:00;0,00;\n"
              "Interjornada (art. 66);00:00:00;0,00;\n"
              "DSR sobre horas extras e adicional noturno;6 dom./fer. ÷ 25 dias úteis;7,20;\n"
              "Intervalo intrajornada (art. 71);00:00:00;0,00;\n"
              "Faltas e atrasos;00:00:00;;0,00\n"
              "DSR descontado por faltas;0;;0,00\n"
              "Total de proventos;;2.237,20;\n"
              "Total de descontos;;;0,00\n"
              "Líquido;;2.237,20;\n");
    EXPECT_EQ(err, "");
}

TEST(FolhaCommand, SaysWhyValuesAreMissing)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    // An empty competência leaves the days without dates. The command still succeeds, but the rows
    // that need dates print "—", and stderr says why.
    EXPECT_EQ(RunCommand({path, "--salario", "2200,00", "--competencia", "", "--divisor", "220"}, out, err), 0);
    EXPECT_NE(out.find("DSR sobre horas extras e adicional noturno;;—;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Interjornada (art. 66);;—;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DSR descontado por faltas;;;—\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Líquido;;—;\n"), std::string::npos) << out;
    EXPECT_EQ(err,
              "Informe a competência (MM/AAAA) para contar os dias úteis e calcular o DSR.\n"
              "Sem a competência os dias não têm data: a interjornada e os domingos perdidos por faltas não são "
              "apurados, e as marcações não são conferidas com o horário contratual.\n");

    // The card's own page gives no value at all.
    EXPECT_EQ(RunCommand({CardFile(folder, "0")}, out, err), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Divisor: deve ser de 1 a 744 horas.\n");

    // A file that cannot be read also exits with 1, and the message names the path.
    EXPECT_EQ(RunCommand({folder.path("nao-existe.xlsx")}, out, err), 1);
    EXPECT_NE(err.find("nao-existe.xlsx"), std::string::npos) << err;
}

TEST(FolhaCommand, TakesTheCardsOwnPageWhenNoOptionIsGiven)
{
    TempFolder folder;
    const std::string path = CardFile(folder);
    std::string out, err;
    // February 2026 with Carnival: 22 working days, 6 rest days; wage 15,00; two hours
    // at 50 % are 45,00; DSR 45,00 × 6 ÷ 22 = 12,27.
    EXPECT_EQ(RunCommand({path}, out, err), 0);
    EXPECT_NE(out.find("Salário base;200:00:00;3.000,00;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Horas extras 50 %;02:00:00;45,00;\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DSR sobre horas extras e adicional noturno;6 dom./fer. ÷ 22 dias úteis;12,27;\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(err, "");
}

// A day 6 min late and a night shift 22:00-07:00 prolonged past 05:00: the default
// apuração forgives the lateness and pays the prolonged night; with no tolerance and no
// prolongation the salary, overtime, night premium and absences are what the card's own
// totals price to.
TEST(FolhaCommand, TheApuracaoChangesOnlyWhatItsSettingsAllow)
{
    TempFolder folder;
    quorrin::MonthCard card;
    quorrin::DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    // Day 02 starts 6 min late (7:54 worked). Day 03 is one 9 h span from 22:00 across midnight to
    // 07:00 with no break.
    const std::array<std::array<const char*, 5>, 2> days = {{{"02", "08:06:00", "12:00:00", "13:00:00", "17:00:00"},
                                                             {"03", "22:00:00", "07:00:00", "00:00:00", "00:00:00"}}};
    for (const auto& day : days) {
        entry.dayNumber = day[0];
        entry.fields.entry1.set(day[1]);
        entry.fields.exit1.set(day[2]);
        entry.fields.entry2.set(day[3]);
        entry.fields.exit2.set(day[4]);
        quorrin::CalculateDay(entry.fields);
        quorrin::RecordDay(card, entry);
    }
    const std::string path = folder.path("noite.xlsx");
    quorrin::ExportCard(card, path);
    const std::vector<std::string> month = {path, "--salario", "2200,00", "--competencia", "2024-12"};
    std::string out, err;

    // The card: 6 min of absence; 2 h of overtime and 8:00:00 of night on the 3rd. Wage
    // 10,00: overtime 30,00, premium 8 h × 2,00 = 16,00, absence 1,00. 9 h without a break
    // on the 3rd: 1 h × 15,00. DSR (30,00 + 16,00) ÷ 25 × 6 = 11,04.
    std::vector<std::string> plain = month;
    // "0,0" turns both tolerances off and "nao" turns off the prorrogação, so the amounts follow
    // the card's own computed totals.
    plain.insert(plain.end(), {"--tolerancia", "0,0", "--prorrogacao", "nao"});
    EXPECT_EQ(RunCommand(plain, out, err), 0) << err;
    // Proventos 2200,00 + 30,00 + 16,00 + 11,04 + 15,00 = 2272,04; minus the 1,00 of absence, the
    // net is 2271,04.
    EXPECT_EQ(out,
              "Descrição;Referência;Proventos;Descontos\n"
              "Salário base;220:00:00;2.200,00;\n"
              "Horas extras 50 %;02:00:00;30,00;\n"
              "Horas extras 100 %;00:00:00;0,00;\n"
              "Adicional noturno;08:00:00;16,00;\n"
              "Adicional noturno sobre horas extras;00:00:00;0,00;\n"
              "Interjornada (art. 66);00:00:00;0,00;\n"
              "DSR sobre horas extras e adicional noturno;6 dom./fer. ÷ 25 dias úteis;11,04;\n"
              "Intervalo intrajornada (art. 71);01:00:00;15,00;\n"
              "Faltas e atrasos;00:06:00;;1,00\n"
              "DSR descontado por faltas;0;;0,00\n"
              "Total de proventos;;2.272,04;\n"
              "Total de descontos;;;1,00\n"
              "Líquido;;2.271,04;\n");
    EXPECT_EQ(err, "");

    // The defaults, 5,10 and the night prolonged: the 6 min are forgiven; 05:00-07:00 is
    // night, 2 h × 8/7 = 2:17:08 4/7 more of it, and the overtime grows by 2 h ÷ 7 to
    // 2:17:08 4/7, all of it at night: overtime 34,2857… = 34,29; premium 10:17:08 4/7 ×
    // 2,00 = 20,5714… = 20,57; on the night overtime 2,2857… × 10,00 × 20 % × 0,5 = 2,29;
    // DSR (34,29 + 20,57 + 2,29) ÷ 25 × 6 = 13,716 = 13,72.
    EXPECT_EQ(RunCommand(month, out, err), 0) << err;
    // References are printed rounded to the second, so 2:17:08 4/7 shows as 02:17:09. The total is
    // 2200,00 + 34,29 + 20,57 + 2,29 + 13,72 + 15,00 = 2285,87.
    EXPECT_EQ(out,
              "Descrição;Referência;Proventos;Descontos\n"
              "Salário base;220:00:00;2.200,00;\n"
              "Horas extras 50 %;02:17:09;34,29;\n"
              "Horas extras 100 %;00:00:00;0,00;\n"
              "Adicional noturno;10:17:09;20,57;\n"
              "Adicional noturno sobre horas extras;02:17:09;2,29;\n"
              "Interjornada (art. 66);00:00:00;0,00;\n"
              "DSR sobre horas extras e adicional noturno;6 dom./fer. ÷ 25 dias úteis;13,72;\n"
              "Intervalo intrajornada (art. 71);01:00:00;15,00;\n"
              "Faltas e atrasos;00:00:00;;0,00\n"
              "DSR descontado por faltas;0;;0,00\n"
              "Total de proventos;;2.285,87;\n"
              "Total de descontos;;;0,00\n"
              "Líquido;;2.285,87;\n");

    // The settings laid over the card's page, as typed: a week of two weekdays given.
    const CommandLine line = FolhaLine(
        {path, "--tolerancia", "3,8", "--prorrogacao=NÃO", "--horario", " 08:00-12:00 13:00-17:00 ;;;;;Folga;"});
    quorrin::MonthCard laid;
    LayPageOptions(line, laid);
    EXPECT_EQ(
        laid.folha.treatment,
        (quorrin::TreatmentSettingTexts{"3", "8", "Não", {"08:00-12:00 13:00-17:00", "", "", "", "", "Folga", ""}}));
}

// A break short by a few minutes in all is not paid by default; 0 pays every minute, and
// the setting is checked like the other tolerances.
TEST(FolhaCommand, TheBreaksToleranceDecidesWhetherAShortBreakIsPaid)
{
    TempFolder folder;
    quorrin::MonthCard card;
    quorrin::DayEntry entry;
    entry.fields.jornada.set("08:00:00");
    entry.dayNumber = "02";
    entry.fields.entry1.set("08:00:00");
    entry.fields.exit1.set("12:00:00");
    // The break is 12:00–12:57, 57 min, 3 min short of the hour. The two spans still add to 8 h,
    // so no overtime or absence arises.
    entry.fields.entry2.set("12:57:00");
    entry.fields.exit2.set("16:57:00");
    quorrin::CalculateDay(entry.fields);
    quorrin::RecordDay(card, entry);
    const std::string path = folder.path("intervalo.xlsx");
    quorrin::ExportCard(card, path);

    struct Case {
        std::vector<std::string> options;
        int code;
        const char* line; // the break's line, or the refusal
    };
    // Wage 10,00: 3 min × 15,00 = 0,75.
    const Case cases[] = {
        {{}, 0, "Intervalo intrajornada (art. 71);00:00:00;0,00;\n"},
        {{"--tolerancia-intervalo", "0"}, 0, "Intervalo intrajornada (art. 71);00:03:00;0,75;\n"},
        {{"--tolerancia-intervalo", "2"}, 0, "Intervalo intrajornada (art. 71);00:03:00;0,75;\n"},
        {{"--tolerancia-intervalo", "3"}, 0, "Intervalo intrajornada (art. 71);00:00:00;0,00;\n"},
        {{"--tolerancia-intervalo", "61"}, 2, "--tolerancia-intervalo"},
        {{"--tolerancia-intervalo", "cinco"}, 2, "\"cinco\" não é um número inteiro de minutos."},
        // The memória says why the short break was not paid.
        {{"--memoria"},
         0,
         "\nMemória de cálculo\n"},
        {{"--memoria"},
         0,
         "  Intervalo intrajornada (art. 71) — 02/12/2024: 00:00:00 (intervalo de 57 min: faltam 3 min, redução "
         "eventual dentro da tolerância de 5 min (TST IRR Tema 14): não pago)\n"},
        {{"--memoria", "--tolerancia-intervalo", "0"},
         0,
         "  Intervalo intrajornada (art. 71) — 02/12/2024: 00:03:00 (intervalo de 57 min de 1 h devidos)\n"
         "  Cálculo: 00:03:00 × 2.200,00 ÷ 220 × 1,5 = 0,75 (arredondado ao centavo)\n"},
    };
    for (const Case& c : cases) {
        // A fixed salary and competência give every case the same 10,00 wage and dated days.
        std::vector<std::string> args = {path, "--salario", "2200,00", "--competencia", "2024-12"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out, err;
        EXPECT_EQ(RunCommand(args, out, err), c.code) << err;
        // Success cases are searched in stdout and refusals in stderr; find rather than equality
        // lets each case check just its own line.
        EXPECT_NE((c.code == 0 ? out : err).find(c.line), std::string::npos) << out << err;
    }
}
