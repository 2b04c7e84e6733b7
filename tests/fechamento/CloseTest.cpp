/*
 * Tests of the monthly close, run end to end through the command-line binary and, in two tests,
 * through fechamento::CloseMonth directly. Each MonthlyClose test starts from a fresh TempFolder
 * where SetUp saves the bakery registry and its two clocks' files. Fechar closes June 2026 with
 * both clocks into the folder "junho". The outputs (cards, espelhos, resumo, events) are then read
 * back with the card import, the PDF reader and, when python3-openpyxl is installed, openpyxl.
 * Tests that close twice rely on the first close's files still being in the folder.
 */
#include "BakeryMonth.h"
#include "Openpyxl.h"
#include "PdfReader.h"
#include "TestFiles.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "fechamento/Close.h"
#include "timecard/DailyCalculation.h"
#include "timecard/Recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace quorrin;
using namespace quorrin::testing;
using namespace quorrin::testing::bakery;
using namespace std::chrono;

namespace {

// Result of one CLI run: code stays -1 unless the process exited normally, and out and err hold
// the whole redirected standard output and error.
struct CloseRun {
    int code = -1;
    std::string out;
    std::string err;
};

// quorrin-cli with `args` after its name, each quoted for the shell.
CloseRun RunCli(const TempFolder& files, const std::vector<std::string>& args)
{
    // Both streams go to the same two files in the temp folder, so each run overwrites the last
    // one's; RunCli reads them back before returning.
    const std::string out = files.path("saida.txt");
    const std::string err = files.path("erros.txt");
    // Each argument is wrapped in single quotes, so paths with spaces, such as "cartoes/1 Maria da
    // Silva.xlsx", reach the program as one argument.
    std::string command = QUORRIN_CLI;
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " >'" + out + "' 2>'" + err + "'";
    // std::system returns a POSIX wait status: WEXITSTATUS gives the exit code when WIFEXITED
    // holds, and a process ended by a signal yields -1 here.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Both clocks are always passed and the month is fixed at 2026-06; redo adds "--refazer", which
// makes the cards again from the clocks instead of keeping the ones already in the folder.
CloseRun Fechar(const TempFolder& files, const std::string& folder, bool redo = false)
{
    std::vector<std::string> args = {"fechar",
                                     "--cadastro",
                                     files.path("cadastro.xlsx"),
                                     "--afd",
                                     files.path("frente.txt"),
                                     "--afd",
                                     files.path("fundos.txt"),
                                     "--mes",
                                     "2026-06",
                                     "--pasta",
                                     folder};
    // Without --refazer a second close keeps the cards already written, as
    // ASecondCloseKeepsTheCardTheOperatorCorrected checks.
    if (redo)
        args.push_back("--refazer");
    return RunCli(files, args);
}

// Splits at '\n' only: a trailing newline adds no empty last element, empty text gives no lines,
// and a '\r' would stay in its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A refused import records a non-fatal failure naming the path and still returns the card as the
// import left it, so the test goes on.
MonthCard Card(const std::string& path)
{
    MonthCard card;
    const ImportResult imported = ImportCard(path, card);
    EXPECT_FALSE(imported.refused) << path << ": " << imported.message();
    return card;
}

// A cell the import reads back from an empty one.
const std::string kZero = "00:00:00";
// Eleven cells, matching the range Entrada1 to Ausente that the tests read with Row, each expected
// as kZero on a day left empty.
const std::vector<std::string> kEmptyDay(11, kZero);

// Reads columns from..to inclusive by Index; the row is the day of the month, so Row(maria, 21) is
// the 21st, the period's first day. The default range Entrada1 to Saida2 gives the four marking
// cells.
std::vector<std::string> Row(const MonthCard& card, int row, CardColumn from = CardColumn::Entrada1,
                             CardColumn to = CardColumn::Saida2)
{
    std::vector<std::string> cells;
    for (int column = Index(from); column <= Index(to); ++column)
        cells.push_back(card.days.cell(row, column));
    return cells;
}

// Sheet by sheet, row by row, the values openpyxl reads: "Resumo|A2=…", durations in
// hours and minutes, then how many charts each sheet holds.
constexpr std::string_view kResumoScript = R"(import sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(sheet.title, len(sheet._charts))
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            v = cell.value
            if isinstance(v, datetime.timedelta):
                m = round(v.total_seconds() / 60)
                v = '%d:%02d' % (m // 60, m % 60)
            elif isinstance(v, datetime.time):
                v = v.strftime('%H:%M')
            elif isinstance(v, float):
                v = ('%.2f' % v)
            cells.append('' if v is None else str(v))
        print('|'.join(cells).rstrip('|'))
)";

// Header of the resumo sheet as kResumoScript prints it: "Resumo 1" is the sheet title and its
// single chart, then the column titles joined by '|'.
constexpr std::string_view kResumoHead =
    "Resumo 1\n"
    "Matrícula|Nome|CPF|Horas diretas|Horas noturnas|HE 50 %|HE 100 %|Faltas e atrasos|Dias a revisar|"
    "Total de proventos|Total de descontos|Líquido|Dias pagos|Férias|Atestado|INSS|Outros justificados|"
    "Faltas (dias)\n";

// Every test gets its own TempFolder, so the files of one close never reach another test.
class MonthlyClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three inputs are written under exactly the names Fechar passes: cadastro.xlsx,
        // frente.txt and fundos.txt.
        Bakery().book().saveAs(files.path("cadastro.xlsx"));
        WriteFile(files.path("frente.txt"), FrontClock());
        WriteFile(files.path("fundos.txt"), BackClock());
    }

    // Resolves an output name, which may include a subfolder such as "cartoes/…", relative to the
    // close's folder.
    std::string output(const std::string& name) const { return (std::filesystem::path(folder) / name).string(); }

    TempFolder files;
    // Initialised from files, which is declared first and so built first; swapping the two
    // declarations would read an unconstructed TempFolder. The folder itself is not created here,
    // which RefusesWithoutWritingAnything relies on.
    const std::string folder = files.path("junho");
};

} // namespace

TEST_F(MonthlyClose, WritesEveryWorkersCardEspelhoResumoAndEvents)
{
    // Each line of standard output reads matrícula;nome;days to review;líquido, one per worker,
    // ordered by name: Ana, João, Maria.
    const CloseRun run = Fechar(files, folder);
    ASSERT_EQ(run.code, 3) << run.err; // complete, with days to review
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{"3;Ana Lima;0;960,00", "2;João Souza;0;4.752,54", "1;Maria da Silva;1;2.586,23"}))
        << "Ana, dismissed on 05/06, is paid 16 days of the 30";
    // The CPF present in the clocks but absent from the registry is reported by number on the
    // standard error.
    EXPECT_NE(run.err.find("11144477735"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("não cadastrado"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("marcações depois do desligamento (05/06/2026)"), std::string::npos) << run.err;
    // Standard output and error are redirected to files, so no progress text should appear in
    // them.
    EXPECT_EQ(run.err.find("Fechando"), std::string::npos) << "no progress when the output is no terminal";

    // The cards, read back by the import.
    const MonthCard maria = Card(output("cartoes/1 Maria da Silva.xlsx"));
    const FolhaFields& folha = maria.folha;
    EXPECT_EQ(folha.company, "Padaria Estrela Ltda");
    EXPECT_EQ(folha.cnpj, "11.222.333/0001-81");
    EXPECT_EQ(folha.worker, "Maria da Silva");
    EXPECT_EQ(folha.workerId, "529.982.247-25");
    EXPECT_EQ(folha.competencia, "06/2026");
    EXPECT_EQ(folha.firstDay, 21);
    EXPECT_EQ(folha.holidays, "5");
    EXPECT_EQ(folha.matricula, "1");
    EXPECT_EQ(folha.role, "Caixa");
    EXPECT_EQ(folha.admission, "02/01/2024");
    // Her clock's markings, each an original with its NSR and the clock's number.
    ASSERT_FALSE(maria.markings.empty());
    // Every marking on the card must come from the clock, keep a non-zero NSR and carry the
    // clock's number.
    for (const CardMarking& marking : maria.markings) {
        EXPECT_EQ(marking.origin, MarkingOrigin::Original);
        EXPECT_NE(marking.nsr, 0u);
        EXPECT_EQ(marking.rep, "00004000400012345");
    }
    EXPECT_EQ(folha.treatment.tolerancePerMarking, "5");
    EXPECT_EQ(folha.treatment.toleranceDaily, "10");
    EXPECT_EQ(folha.treatment.nightExtension, "Sim");
    EXPECT_EQ(folha.treatment.schedule[0], "08:00-12:00 13:00-17:48");
    EXPECT_EQ(folha.treatment.schedule[5], "Folga");
    EXPECT_EQ(folha.treatment.schedule[6], "DSR");
    EXPECT_EQ(maria.salary, "2500,00");
    EXPECT_EQ(Row(maria, 21), (std::vector<std::string>{"07:58:00", "12:00:00", "13:00:00", "17:50:00"}))
        << "the 21st of May is the period's first day";
    EXPECT_EQ(Row(maria, 6), (std::vector<std::string>{"07:58:00", "12:00:00", kZero, kZero})) << "Saturday, her Folga";
    EXPECT_EQ(Row(maria, 5, CardColumn::Entrada1, CardColumn::Ausente), kEmptyDay) << "the town's holiday";
    // A review day holds the day of the month, the markings as found and the reason.
    EXPECT_EQ(maria.reviewDays, (std::vector<ReviewDay>{{10, "07:58 12:00 17:50", "3 marcações, número ímpar"}}));

    const MonthCard joao = Card(output("cartoes/2 João Souza.xlsx"));
    EXPECT_EQ(joao.folha.treatment.schedule[0], "22:00-05:00");
    EXPECT_EQ(Row(joao, 22), (std::vector<std::string>{"22:00:00", "05:00:00", kZero, kZero}))
        << "the entry both clocks hold counts once";
    EXPECT_TRUE(joao.reviewDays.empty());

    const MonthCard ana = Card(output("cartoes/3 Ana Lima.xlsx"));
    EXPECT_EQ(Row(ana, 1), (std::vector<std::string>{"08:00:00", "12:00:00", "13:00:00", "17:48:00"}));
    EXPECT_EQ(Row(ana, 8, CardColumn::Entrada1, CardColumn::Ausente), kEmptyDay)
        << "after her dismissal the card stays empty, her markings notwithstanding";

    // The espelhos: one page a worker, in the order of their names, with who they are in
    // the registry and the period in its own order.
    const std::string espelhos = output("espelhos.pdf");
    // Three pages: one per registered worker; the stranger gets none.
    ASSERT_EQ(PdfPages(espelhos).size(), 3u);
    const std::vector<std::string> lines = PdfLines(espelhos);
    std::vector<std::string> heads;
    // Picks each espelho's header line by its matrícula and role prefix, in the order they appear
    // in the PDF.
    for (const std::string& line : lines)
        if (line.starts_with("1 Caixa") || line.starts_with("2 Vigia") || line.starts_with("3 Auxiliar"))
            heads.push_back(line);
    EXPECT_EQ(heads,
              (std::vector<std::string>{
                  "3 Auxiliar 01/02/2025 Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48); Sáb folga; Dom DSR",
                  "2 Vigia 01/03/2025 Seg a Sex 22:00-05:00 (jornada 08:00); Sáb DSR; Dom folga",
                  "1 Caixa 02/01/2024 Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48); Sáb folga; Dom DSR",
              }));
    EXPECT_TRUE(HasLine(lines, "08/06/2026 seg Fora do contrato")) << "Ana's day after her dismissal";
    EXPECT_TRUE(Mentions(lines, "10/06/2026 qua 07:58 12:00 17:50 A revisar")) << "Maria's day to review";
    EXPECT_TRUE(HasLine(lines, "Horas extras 50 % 04:02:00 68,75")) << "Maria's Saturday, at 50 %";
    EXPECT_TRUE(HasLine(lines, "Horas extras 100 % 08:00:00 275,56")) << "João's night on the town's holiday";

    // The resumo, as openpyxl reads it.
    if (HasOpenpyxl()) {
        // The Total row adds the workers up: 96:48 + 154:00 + 181:22 = 432:10 direct hours, 960 +
        // 4752.54 + 2586.23 = 8298.77 net and 16 + 30 + 30 = 76 days paid. "Revisar 0" is the
        // second sheet, with no chart.
        EXPECT_EQ(OpenpyxlOutput(files, std::string(kResumoScript), output("resumo.xlsx")),
                  std::string(kResumoHead) +
                      "3|Ana Lima|123.456.789-09|96:48|0:00|0:00|0:00|0:00|0|960|0|960|16|0|0|0|0|0\n"
                      "2|João Souza|012.345.678-90|154:00|176:00|0:00|8:00|0:00|0|4752.54|0|4752.54|30|0|0|0|0|0\n"
                      "1|Maria da Silva|529.982.247-25|181:22|0:00|4:02|0:00|0:00|1|2586.23|0|2586.23|30|0|0|0|0|0\n"
                      "Total|||432:10|176:00|4:02|8:00|0:00|1|8298.77|0|8298.77|76|0|0|0|0|0\n"
                      "Revisar 0\n"
                      "Matrícula/Identificador|Nome|Data|Marcações|Motivo\n"
                      "3|Ana Lima|08/06/2026|08:00 12:00 13:00 17:48|marcações depois do desligamento (05/06/2026)\n"
                      "1|Maria da Silva|10/06/2026|07:58 12:00 17:50|3 marcações, número ímpar; o AEJ não é gravado "
                      "enquanto não for tratado\n"
                      "11144477735||||não cadastrado: 2 marcações no período\n"
                      // No AEJ for want of the developer's cells: for a person too.
                      "||||O AEJ não foi gravado: Preencha na planilha Empresa os campos Desenvolvedor CNPJ/CPF, "
                      "Desenvolvedor nome e Desenvolvedor e-mail: o AEJ identifica quem desenvolveu o programa de "
                      "tratamento de ponto.\n");
    }

    // The events, byte for byte: Windows-1252, CR LF.
    EXPECT_FALSE(std::filesystem::exists(output("AEJ_11222333000181_20260521_20260620.txt")))
        << "Maria's day with an entry and no exit keeps the AEJ out";

    // Salary, HE 50 %, HE 100 %, night premium, night premium on overtime, DSR, breaks not
    // given; lines of no value are not written.
    EXPECT_EQ(ReadFile(output("eventos.txt")),
              "00032026060001117200000960,00;12345678909\r\n" // 16 days: 117:20 of the 220 hours
              "00022026060001180000003100,00;01234567890\r\n"
              "0002202606020008000000275,56;01234567890\r\n"
              "00022026060250176000000606,22;01234567890\r\n"
              "0002202606025108000000027,56;01234567890\r\n"
              "0002202606004900000000174,87;01234567890\r\n"
              "0002202606030122000000568,33;01234567890\r\n"
              "00012026060001220000002500,00;52998224725\r\n"
              "0001202606015004020000068,75;52998224725\r\n"
              "0001202606004900000000013,22;52998224725\r\n"
              "0001202606030100150000004,26;52998224725\r\n");
}

// The resumo prints across one A4 page: its columns scaled to the page's width, the
// chart of overtime under the rows and no wider than them, its names from the top down
// and its bars growing from the left along an axis of hours.
TEST_F(MonthlyClose, TheResumoPrintsAcrossOnePageWithItsChartUnderTheRows)
{
    // Only openpyxl reads the page setup and chart, so without it there is nothing to check.
    if (!HasOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // The close must finish, with days to review, before resumo.xlsx can be read.
    ASSERT_EQ(Fechar(files, folder).code, 3);
    // The script prints the page setup, the chart's anchor converted from zero-based to 1-based
    // rows and columns, and the axis major unit converted from days to hours, so 1 means one hour
    // between ticks.
    EXPECT_EQ(OpenpyxlOutput(files, R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["Resumo"]
setup = sheet.page_setup
print(setup.orientation, setup.paperSize, setup.fitToWidth or 1, setup.fitToHeight,
      sheet.sheet_properties.pageSetUpPr.fitToPage)
chart = sheet._charts[0]
print("da linha", chart.anchor._from.row + 1, "coluna", chart.anchor._from.col + 1, "à coluna", chart.anchor.to.col + 1)
print(chart.barDir, chart.x_axis.scaling.orientation, chart.y_axis.scaling.orientation,
      chart.y_axis.numFmt.formatCode, round(chart.y_axis.majorUnit * 24))
)",
                             output("resumo.xlsx")),
              "landscape 9 1 0 True\n"
              "da linha 7 coluna 1 à coluna 18\n" // as wide as the table and its days
              "bar maxMin minMax [h]:mm 1\n");
}


// The operator types Maria's forgotten marking into her card; the next close keeps the
// card as she left it and prices the resumo from it, until "--refazer" makes it again.
TEST_F(MonthlyClose, ASecondCloseKeepsTheCardTheOperatorCorrected)
{
    // The first close writes the cards the operator then edits.
    ASSERT_EQ(Fechar(files, folder).code, 3);
    const std::string path = output("cartoes/1 Maria da Silva.xlsx");
    // The card is loaded from disk exactly as the operator would open it.
    MonthCard corrected = Card(path);
    // As in the window: the day to review taken into the day's fields, the forgotten
    // return typed, "Calcula", "Gravar" with the adjustment's motivo.
    ASSERT_EQ(corrected.reviewDays.size(), 1u);
    DayEntry entry;
    // The day to review is moved into the entry's fields before the missing return and exit are
    // typed.
    LoadReviewDay(corrected.reviewDays.front(), entry);
    entry.fields.jornada.set("08:48:00");
    entry.fields.entry2.set("13:00:00");
    entry.fields.exit2.set("17:50:00");
    // The day must calculate before it can be recorded.
    ASSERT_EQ(CalculateDay(entry.fields), DayResult::Calculated);
    // A marking typed by hand is no clock marking, so recording without a motivo is refused and
    // the card is left as it was.
    ASSERT_EQ(RecordDay(corrected, entry), RecordResult::MotivoNeeded) << "the return is no marking of the clock";
    ASSERT_EQ(RecordDay(corrected, entry, "esqueceu de marcar o retorno"), RecordResult::Recorded);
    EXPECT_TRUE(corrected.reviewDays.empty());
    // Written back to the same path; typed keeps its bytes so the second close can be shown not to
    // touch it.
    ExportCard(corrected, path);
    const std::string typed = ReadFile(path);

    // No --refazer: the close keeps the existing cards and only prices them again.
    const CloseRun again = Fechar(files, folder);
    EXPECT_EQ(again.code, 3) << "Ana's markings after her dismissal and the stranger are still there";
    EXPECT_EQ(ReadFile(path), typed) << "the operator's card is not written over";
    // Maria now has 0 days to review, with the same líquido as before the correction.
    EXPECT_EQ(Lines(again.out).back(), "1;Maria da Silva;0;2.586,23");
    EXPECT_EQ(Row(Card(path), 10), (std::vector<std::string>{"07:58:00", "12:00:00", "13:00:00", "17:50:00"}));
    if (HasOpenpyxl()) {
        const std::string resumo = OpenpyxlOutput(files, std::string(kResumoScript), output("resumo.xlsx"));
        // Direct hours rise from 181:22 to 190:14: the 10th now counts 07:58–12:00 plus
        // 13:00–17:50, 4:02 + 4:50 = 8:52 more.
        EXPECT_NE(resumo.find("1|Maria da Silva|529.982.247-25|190:14|0:00|4:02|0:00|0:00|0|2586.23|0|2586.23|30|0|0|0|0|0\n"),
                  std::string::npos)
            << resumo;
        EXPECT_EQ(resumo.find("número ímpar"), std::string::npos) << resumo;
        EXPECT_NE(resumo.find("marcações depois do desligamento"), std::string::npos)
            << "what the clocks hold after Ana's dismissal is told again: " << resumo;
    }

    // With --refazer the card is made from the clocks again, so the day with three markings
    // returns.
    const CloseRun redone = Fechar(files, folder, true);
    EXPECT_EQ(redone.code, 3);
    EXPECT_EQ(Lines(redone.out).back(), "1;Maria da Silva;1;2.586,23") << "made again from the clocks";
}

// Each worker's card is treated and priced once a close, made or kept: its sheet
// "Folha", the resumo, the events and the espelho (drawn from the same result, as the
// report's tests show) all read that one result.
TEST_F(MonthlyClose, TreatsAndPricesEachWorkerOnce)
{
    // Registry, both clocks, the month and the output folder, in that order.
    const fechamento::CloseRequest request{
        files.path("cadastro.xlsx"), {files.path("frente.txt"), files.path("fundos.txt")}, 2026y / June, folder};
    // The first pass makes the cards; the second finds them in the folder and keeps them, so both
    // paths are counted.
    for (const char* close : {"the cards made", "the cards kept"}) {
        SCOPED_TRACE(close);
        // PricedCardCount is a running total, so only the difference across one close is compared:
        // exactly one pricing per worker.
        const std::uint64_t before = PricedCardCount();
        const fechamento::CloseResult result = fechamento::CloseMonth(request);
        ASSERT_EQ(result.outcome, fechamento::CloseResult::Outcome::Closed);
        EXPECT_EQ(result.workers.size(), 3u);
        EXPECT_EQ(PricedCardCount() - before, result.workers.size());
    }
}

// "Cancelar" after the first card: the cards finished stay whole, nothing else is
// written, and no file is left half-way under a temporary name.
TEST_F(MonthlyClose, ACancelledCloseLeavesOnlyWholeFiles)
{
    // CloseMonth reads this flag through the pointer in hooks, so it must outlive the call.
    std::atomic<bool> cancel = false;
    fechamento::CloseHooks hooks;
    hooks.cancel = &cancel;
    // One thread keeps one card in flight at a time, so the cancel set after the first write stops
    // the close early.
    hooks.threads = 1;
    // Sets the cancel flag as soon as progress reports one file written.
    hooks.progress = [&](const fechamento::CloseProgress& progress) {
        if (progress.written >= 1)
            cancel = true;
    };
    const fechamento::CloseResult result = fechamento::CloseMonth(
        {files.path("cadastro.xlsx"), {files.path("frente.txt"), files.path("fundos.txt")}, 2026y / June, folder},
        hooks);
    EXPECT_EQ(result.outcome, fechamento::CloseResult::Outcome::Cancelled);
    std::vector<std::string> written;
    // Lists every entry under the folder, directories included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        written.push_back(std::filesystem::relative(entry.path(), folder).string());
    // Sorting puts the directory "cartoes" before any "cartoes/…" file.
    std::sort(written.begin(), written.end());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), "cartoes");
    // Fewer than five entries means the folder and at most three cards, so the espelhos, resumo
    // and events are not all present.
    EXPECT_LT(written.size(), 5u) << "not every card";
    for (std::size_t i = 1; i < written.size(); ++i) {
        EXPECT_TRUE(written[i].starts_with("cartoes/") && written[i].ends_with(".xlsx")) << written[i];
        // Each file left must import without refusal, which shows it was written whole.
        Card(output(written[i]));
    }
}

// What the close refuses writes nothing, not even its folder: a usage error exits 2, a
// registry or clock's file that cannot be used 1, naming it.
TEST_F(MonthlyClose, RefusesWithoutWritingAnything)
{
    // A text file under a workbook's name, so the close must look inside the file to refuse it.
    WriteFile(files.path("texto.xlsx"), "não é uma planilha");
    RegistryBook wrongCpf = Bakery();
    // workers[1] is the first worker row after the header; only the CPF's last digit is changed,
    // so the registry no longer validates.
    wrongCpf.workers[1][1] = "529.982.247-26";
    wrongCpf.book().saveAs(files.path("cpf-errado.xlsx"));
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string said; // in the standard error
    };
    const std::string registry = files.path("cadastro.xlsx");
    const std::string afd = files.path("frente.txt");
    // Usage errors exit 2 and name the option or value at fault; a registry or clock file that
    // cannot be used exits 1 and names the file.
    const Case cases[] = {
        {"no month", {"--cadastro", registry, "--afd", afd, "--pasta", folder}, 2, "--mes"},
        {"no clock", {"--cadastro", registry, "--mes", "2026-06", "--pasta", folder}, 2, "--afd"},
        {"a month that is none",
         {"--cadastro", registry, "--afd", afd, "--mes", "2026-13", "--pasta", folder},
         2,
         "2026-13"},
        {"a registry that is no workbook",
         {"--cadastro", files.path("texto.xlsx"), "--afd", afd, "--mes", "2026-06", "--pasta", folder},
         1,
         "texto.xlsx"},
        {"a registry with a wrong CPF",
         {"--cadastro", files.path("cpf-errado.xlsx"), "--afd", afd, "--mes", "2026-06", "--pasta", folder},
         1,
         "529.982.247-26"},
        {"a clock's file that is not there",
         {"--cadastro", registry, "--afd", afd, "--afd", files.path("sumiu.txt"), "--mes", "2026-06", "--pasta",
          folder},
         1,
         "sumiu.txt"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args = row.args;
        // Each case lists only the options; the subcommand is put in front here.
        args.insert(args.begin(), "fechar");
        const CloseRun run = RunCli(files, args);
        EXPECT_EQ(run.code, row.code) << run.err;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // No case may create the folder, so a folder left by an earlier case would fail every case
        // after it.
        EXPECT_FALSE(std::filesystem::exists(folder));
    }
}
