#include "PdfReader.h"
#include "TestFiles.h"

#include "exchange/CardImport.h"
#include "report/EspelhoPage.h"
#include "report/EspelhoPdf.h"
#include "timecard/MarkingTreatment.h"

#include "ErrorOf.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace quorrin;
using namespace quorrin::testing;
using namespace std::chrono;
using report::Espelho;

namespace {

// The November card of the fixtures with its identification: every day recorded,
// totals with three-digit hours.
MonthCard NovemberCard(const char* competencia)
{
    MonthCard card;
    card.folha.company = "Padaria Pão Quente Ltda";
    card.folha.cnpj = "12.345.678/0001-90";
    card.folha.worker = "Maria da Silva Souza";
    card.folha.workerId = "123.456.789-09";
    card.folha.competencia = competencia;
    card.folha.holidays = "10";
    EXPECT_FALSE(ImportCard(Fixture("cartao-novembro-openpyxl.xlsx"), card).refused);
    return card;
}

Espelho November(const char* competencia = "11/2026")
{
    return report::MakeEspelho(NovemberCard(competencia), 2026y / December / 1);
}

// A month's payroll with more lines than the usual six.
report::Payroll FullPayroll()
{
    return {{{"Salário base", "220,00", "2.200,00", ""},
             {"Horas extras 50 %", "18:21:31", "275,38", ""},
             {"Horas extras 100 %", "06:55:00", "138,33", ""},
             {"Adicional noturno", "19:50:53", "39,70", ""},
             {"DSR sobre horas extras e adicional noturno", "7/23", "138,48", ""},
             {"Faltas e atrasos", "19:44:20", "", "197,39"},
             {"INSS", "9,00 %", "", "251,27"},
             {"Vale-transporte", "6,00 %", "", "132,00"},
             {"Adiantamento salarial", "", "", "880,00"}},
            "2.791,89",
            "1.460,66",
            "1.331,23",
            ""};
}

// The page's words by rows, top to bottom, each row left to right: words whose middles
// lie within a point of each other share a row.
std::vector<std::string> RowsOf(const PdfPage& page)
{
    std::vector<PdfWord> words = page.words;
    const auto middle = [](const PdfWord& word) { return (word.yMin + word.yMax) / 2; };
    std::sort(words.begin(), words.end(), [&](const PdfWord& a, const PdfWord& b) { return middle(a) < middle(b); });
    std::vector<std::vector<PdfWord>> rows;
    for (const PdfWord& word : words) {
        if (rows.empty() || middle(word) - middle(rows.back().front()) > 1)
            rows.emplace_back();
        rows.back().push_back(word);
    }
    std::vector<std::string> texts;
    for (std::vector<PdfWord>& row : rows) {
        std::sort(row.begin(), row.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        std::string text;
        for (const PdfWord& word : row)
            text += (text.empty() ? "" : " ") + word.text;
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// A marking of the clock at "HH:MM" of a November 2026 day, counted on `shiftDay`.
CardMarking Clock(unsigned day, const char* hhmm, std::uint32_t nsr, unsigned shiftDay = 0)
{
    CardMarking marking;
    marking.date = 2026y / std::chrono::November / std::chrono::day{day};
    marking.minute = std::stoi(std::string(hhmm, 2)) * 60 + std::stoi(std::string(hhmm + 3, 2));
    marking.zone = -180;
    marking.nsr = nsr;
    marking.rep = "00004000400012345";
    marking.shiftDay = 2026y / std::chrono::November / std::chrono::day{shiftDay == 0 ? day : shiftDay};
    return marking;
}

// A November card of the clock's markings, its registry schedule on the page "Folha".
MonthCard MarkedNovember()
{
    MonthCard card;
    card.folha.company = "Padaria Pão Quente Ltda";
    card.folha.cnpj = "12.345.678/0001-90";
    card.folha.worker = "Maria da Silva Souza";
    card.folha.workerId = "123.456.789-09";
    card.folha.competencia = "11/2026";
    for (std::size_t weekday = 0; weekday < 5; ++weekday)
        card.folha.treatment.schedule[weekday] = "08:00-12:00 13:00-17:48";
    card.folha.treatment.schedule[5] = "Folga";
    card.folha.treatment.schedule[6] = "DSR";
    return card;
}

const char* const kNovemberTotals = "148:15:18 19:50:53 166:05:18 185:56:11 18:21:31 06:55:00 19:44:20";

class EspelhoPage : public ::testing::Test {
protected:
    std::string write(const Espelho& espelho, const std::string& name = "espelho.pdf")
    {
        const std::string path = folder.path(name);
        report::WriteEspelhoPdf(espelho, path);
        return path;
    }

    // Every word lies inside the page's margins, and no part of the page runs into the
    // next.
    static void expectFitsThePage(const PdfPage& page, const Espelho& espelho, double margin)
    {
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, margin - 0.5) << word.text;
            EXPECT_LE(word.xMax, page.width - margin + 0.5) << word.text;
            EXPECT_GE(word.yMin, margin - 0.5) << word.text;
            EXPECT_LE(word.yMax, page.height - margin + 0.5) << word.text;
        }
        // Each day below the one before it, none overlapping; the signatures and the
        // footer below the last of them.
        double bottom = 0;
        for (const report::EspelhoDay& day : espelho.days) {
            // The day's date in its column, the page's left: the period above the table
            // names the first and the last day too.
            const PdfWord* leftmost = &page.word(day.date);
            for (const PdfWord& word : page.words)
                if (word.text == day.date && word.xMin < leftmost->xMin)
                    leftmost = &word;
            const PdfWord& date = *leftmost;
            EXPECT_GE(date.yMin, bottom) << day.date;
            bottom = date.yMax;
        }
        // The payroll between the days and the signatures.
        if (espelho.payroll) {
            EXPECT_GT(page.word("Descrição").yMin, bottom);
            bottom = page.word(espelho.payroll->liquido).yMax;
        }
        EXPECT_GT(page.word("Reconheço").yMin, bottom);
        EXPECT_GT(page.word("Empregador").yMin, bottom);
        EXPECT_GT(page.word("Emitido").yMin, page.word("Empregador").yMax);
    }

    TempFolder folder;
};

TEST_F(EspelhoPage, ReadsBackTheIdentificationTheDaysAndTheTotals)
{
    const std::string pdf = write(November());
    const std::vector<std::string> lines = PdfLines(pdf);

    EXPECT_TRUE(HasLine(lines, "Espelho de Ponto"));
    EXPECT_TRUE(HasLine(lines, "Padaria Pão Quente Ltda 12.345.678/0001-90"));
    EXPECT_TRUE(HasLine(lines, "Maria da Silva Souza 123.456.789-09 11/2026 01/11/2026 a 30/11/2026"));
    EXPECT_TRUE(HasLine(lines,
                        "01/11/2026 dom 00:00:00 00:00:00 00:00:00 00:00:00 00:00:00 00:00:00 00:00:00 00:00:00 "
                        "00:00:00 00:00:00 00:00:00"));
    EXPECT_TRUE(HasLine(lines,
                        "02/11/2026 seg 22:20:00 02:00:00 03:00:00 05:03:04 05:43:04 06:28:35 00:03:04 06:31:39 "
                        "00:00:00 00:00:00 00:48:21"));
    EXPECT_TRUE(HasLine(lines,
                        "22/11/2026 dom 07:35:00 11:00:00 12:00:00 15:30:00 06:55:00 00:00:00 06:55:00 06:55:00 "
                        "00:00:00 06:55:00 00:00:00"));
    EXPECT_TRUE(Mentions(lines, "30/11/2026 seg"));
    EXPECT_FALSE(Mentions(lines, "31/11/2026"));
    EXPECT_TRUE(HasLine(lines, std::string("Totais do mês Total de horas extras: 25:16:31 ") + kNovemberTotals));
    // The apuração's totals under the card's, and what it found under the table, beside
    // the shading's legend.
    EXPECT_TRUE(HasLine(lines,
                        "Totais apurados Total de horas extras: 25:09:09 19:50:53 185:56:11 18:14:09 "
                        "06:55:00 19:37:27"));
    EXPECT_TRUE(HasLine(lines, "Ocorrências Linhas sombreadas: domingos e feriados"));
    EXPECT_TRUE(Mentions(lines, "03/11: intervalo de 43 min (faltam 17 min)"));
    EXPECT_TRUE(Mentions(lines, "15/11: DSR perdido pela falta de 09/11"));
    EXPECT_TRUE(HasLine(lines, "Maria da Silva Souza Padaria Pão Quente Ltda"));
    EXPECT_TRUE(HasLine(lines, "Trabalhador Empregador"));
    EXPECT_TRUE(HasLine(lines, "Quorrin - Belvarin 2022 V3.00 Emitido em 01/12/2026"));
    EXPECT_FALSE(Mentions(lines, "revisar"));
    // No payroll was worked out, so none is printed.
    EXPECT_FALSE(Mentions(lines, "Proventos"));
    EXPECT_FALSE(Mentions(lines, "Líquido"));

    // One A4 page, its text in Liberation Sans carried inside the file.
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 210 * kPointsPerMm, 1);
    EXPECT_NEAR(pages[0].height, 297 * kPointsPerMm, 1);
    const std::vector<PdfFont> fonts = PdfFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) {
        EXPECT_EQ(font.name.rfind("LiberationSans", 0), 0u) << font.name;
        EXPECT_TRUE(font.embedded) << font.name;
    }
}

TEST_F(EspelhoPage, WithoutCompetenciaTheDaysAreNumbered1To31)
{
    const Espelho espelho = November("");
    const std::vector<std::string> lines = PdfLines(write(espelho));
    EXPECT_TRUE(HasLine(lines,
                        "2 22:20:00 02:00:00 03:00:00 05:03:04 05:43:04 06:28:35 00:03:04 06:31:39 00:00:00 "
                        "00:00:00 00:48:21"));
    EXPECT_TRUE(Mentions(lines, "31 00:00:00"));
    EXPECT_FALSE(Mentions(lines, "dom"));
    EXPECT_FALSE(Mentions(lines, "sombreadas"));
}

TEST_F(EspelhoPage, PayrollIsPrintedWithItsTotalsAndTheLongestMonthStillFitsOnePage)
{
    // The fullest page: 31 days, nine payroll lines, names that must be cut short.
    Espelho espelho = November("12/2026");
    espelho.payroll = FullPayroll();
    espelho.empresa = "Sociedade Cooperativa dos Trabalhadores em Panificação e Confeitaria do Vale do Paraíba Ltda "
                      "- Unidade de São José dos Campos";
    const std::string pdf = write(espelho);
    const std::vector<std::string> lines = PdfLines(pdf);

    EXPECT_TRUE(HasLine(lines, "Descrição Referência Proventos Descontos"));
    EXPECT_TRUE(HasLine(lines, "Salário base 220,00 2.200,00"));
    EXPECT_TRUE(HasLine(lines, "DSR sobre horas extras e adicional noturno 7/23 138,48"));
    EXPECT_TRUE(HasLine(lines, "Faltas e atrasos 19:44:20 197,39"));
    EXPECT_TRUE(HasLine(lines, "Total de proventos Total de descontos Líquido"));
    EXPECT_TRUE(HasLine(lines, "Adiantamento salarial 880,00"));
    EXPECT_TRUE(HasLine(lines, "2.791,89 1.460,66 1.331,23"));
    EXPECT_TRUE(Mentions(lines, "31/12/2026 qui"));
    EXPECT_TRUE(Mentions(lines, "Sociedade Cooperativa dos Trabalhadores"));
    EXPECT_FALSE(Mentions(lines, "Campos"));

    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    expectFitsThePage(pages[0], espelho, 12 * kPointsPerMm);
    // The day rows stay at nine points: the box poppler gives a word is its type size
    // and a little more.
    EXPECT_GE(pages[0].word("31/12/2026").yMax - pages[0].word("31/12/2026").yMin, 9.0);
    // The company's name, cut short, stays out of the CNPJ's box.
    const PdfWord& company = pages[0].word("Sociedade");
    const double cnpjBox = pages[0].word("CNPJ").xMin;
    for (const PdfWord& word : pages[0].words) {
        const bool onTheLine = word.yMin >= company.yMin - 0.5 && word.yMax <= company.yMax + 0.5;
        if (onTheLine && word.text != "12.345.678/0001-90") {
            EXPECT_LT(word.xMax, cnpjBox - 2) << word.text;
        }
    }
}

// A card of the monthly close names the worker as the registry knows him; a week of
// many different days is printed whole, on two lines, not cut short.
TEST_F(EspelhoPage, TheRegistrysWorkerIsPrintedWithTheWholeSchedule)
{
    Espelho espelho = November("12/2026");
    espelho.payroll = FullPayroll();
    espelho.matricula = "0042";
    espelho.cargo = "Operadora de caixa";
    espelho.admissao = "02/01/2024";
    espelho.horario = "Seg e Ter 07:00-11:00 12:00-16:48; Qua 22:00-05:00; Qui 08:00-12:00 13:00-17:00; "
                      "Sex 08:00-12:00 13:00-16:00; Sáb 08:00-12:00; Dom DSR";
    const std::string pdf = write(espelho);
    const std::vector<std::string> lines = PdfLines(pdf);
    EXPECT_TRUE(HasLine(lines, "Matrícula Cargo Admissão Horário contratual e jornada"));
    EXPECT_TRUE(HasLine(lines, "Seg e Ter 07:00-11:00 12:00-16:48; Qua 22:00-05:00;"));
    EXPECT_TRUE(HasLine(lines,
                        "0042 Operadora de caixa 02/01/2024 Qui 08:00-12:00 13:00-17:00; "
                        "Sex 08:00-12:00 13:00-16:00; Sáb 08:00-12:00; Dom DSR"));

    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    expectFitsThePage(pages[0], espelho, 12 * kPointsPerMm);
    EXPECT_GT(pages[0].word("Dia").yMin, pages[0].word("DSR").yMax) << "the days below the schedule";
}

// A company's month is one document, a page per worker in the order given.
TEST_F(EspelhoPage, ABookHasAPagePerWorkerAndIsWrittenWholeOrNotAtAll)
{
    const std::string path = folder.path("espelhos.pdf");
    {
        report::EspelhoBook book(path, "Espelhos de ponto");
        book.add(November());
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing in place before commit()";
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{}) << "a book dropped leaves nothing";

    report::EspelhoBook book(path, "Espelhos de ponto");
    EXPECT_EQ(ErrorOf<Error>([&] { book.commit(); }), "O espelho de ponto não tem nenhuma página.");
    for (const char* name : {"Ana Costa", "Bruno Dias", "Carla Reis"}) {
        Espelho espelho = November();
        espelho.trabalhador = name;
        book.add(espelho);
    }
    EXPECT_EQ(book.pages(), 3u);
    book.commit();
    const std::vector<PdfPage> pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pages[i].height, 297 * kPointsPerMm, 1);
        EXPECT_EQ(pages[i].word(std::vector<std::string>{"Ana", "Bruno", "Carla"}[i]).text.size() > 0, true);
        expectFitsThePage(pages[i], November(), 12 * kPointsPerMm);
    }
    EXPECT_EQ(ErrorOf<Error>([&] { report::EspelhoBook(folder.path("sem-pasta/espelhos.pdf"), "x"); }),
              "Não foi possível gravar \"" + folder.path("sem-pasta/espelhos.pdf") +
                  "\": arquivo ou pasta inexistente.");
}

TEST_F(EspelhoPage, DaysToReviewShowTheirMarkingsAndThePageCountsThem)
{
    MonthCard card = NovemberCard("11/2026");
    card.reviewDays = {{4, "07:58 12:00 13:01", "3 marcações, número ímpar"},
                       {25, "22:00 02:00 (26) 03:00 (26)", "3 marcações, número ímpar"},
                       {30, "07:00 11:00 22:00 23:30", "2 turnos no mesmo dia"}};
    const Espelho espelho = report::MakeEspelho(card, 2026y / December / 1);
    const std::string pdf = write(espelho);
    const std::vector<std::string> lines = PdfLines(pdf);

    // The markings as the clock recorded them, never figures that would read as a day
    // off or as hours worked.
    EXPECT_TRUE(HasLine(lines, "04/11/2026 qua 07:58 12:00 13:01 A revisar: 3 marcações, número ímpar"));
    EXPECT_TRUE(HasLine(lines, "25/11/2026 qua 22:00 02:00 (26) 03:00 (26) A revisar: 3 marcações, número ímpar"));
    EXPECT_TRUE(HasLine(lines, "30/11/2026 seg 07:00 11:00 22:00 23:30 A revisar: 2 turnos no mesmo dia"));
    EXPECT_TRUE(HasLine(lines,
                        "03/11/2026 ter 07:23:00 12:18:00 13:01:00 19:13:02 11:07:02 00:00:00 11:07:02 11:07:02 "
                        "02:19:02 00:00:00 00:00:00"));
    EXPECT_TRUE(HasLine(lines,
                        "3 dias a revisar: as marcações do relógio estão impressas sem horas calculadas; "
                        "confira antes de assinar."));
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    expectFitsThePage(pages[0], espelho, 12 * kPointsPerMm);

    card.reviewDays.resize(1);
    EXPECT_TRUE(Mentions(PdfLines(write(report::MakeEspelho(card, 2026y / December / 1))), "1 dia a revisar: "));
}

// The rules of the day columns stop at the month totals, whose caption runs on beneath
// them.
TEST_F(EspelhoPage, NoRuleCrossesTheMonthTotalsCaption)
{
    const std::string pdf = write(November());
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const PdfWord& first = pages[0].word("Totais");
    const PdfWord& last = pages[0].word("mês");
    // The date takes 18 mm after the 12 mm margin; the weekday follows it.
    const double rule = (12 + 18) * kPointsPerMm;
    ASSERT_LT(first.xMin, rule);
    ASSERT_GT(last.xMax, rule);

    const PdfRaster page = RasterizePdf(pdf, 300);
    // Above and below the caption's letters, inside its row.
    EXPECT_GT(page.darkest(rule - 1, first.yMin - 2.5, rule + 1, first.yMin - 0.5), 200);
    EXPECT_GT(page.darkest(rule - 1, first.yMax + 0.5, rule + 1, first.yMax + 2), 200);
    // The same rule is there between the days.
    const PdfWord& day = pages[0].word("30/11/2026");
    EXPECT_LT(page.darkest(rule - 1, day.yMin, rule + 1, day.yMax), 200);
}

TEST_F(EspelhoPage, ThePrinterGetsTheSamePage)
{
    Espelho espelho = November("12/2026");
    espelho.payroll = FullPayroll();
    const std::vector<std::string> written = PdfLines(write(espelho));

    // A printer set to write PDF, as the print dialog leaves it with the paper chosen.
    const auto print = [&](const std::string& name, QPageSize::PageSizeId paper) {
        QPrinter printer(QPrinter::HighResolution);
        report::PrepareEspelhoPrinter(printer, espelho);
        EXPECT_EQ(printer.docName(), QStringLiteral("Espelho de ponto 12-2026 Maria da Silva Souza"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.path(name)));
        printer.setPageSize(QPageSize(paper));
        report::PrintEspelho(printer, espelho);
        return folder.path(name);
    };
    EXPECT_EQ(PdfLines(print("impresso.pdf", QPageSize::A4)), written);

    // A shorter paper gets the whole page, smaller: 31 days and the payroll do not fit
    // a US letter at the smallest row. The same words on the same rows (the text tool's
    // own lines may break a row where columns below it seem to begin).
    const std::string letter = print("carta.pdf", QPageSize::Letter);
    const std::vector<PdfPage> pages = PdfPages(letter);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(RowsOf(pages[0]), RowsOf(PdfPages(folder.path("espelho.pdf")).at(0)));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].height, 11 * 72, 1);
    expectFitsThePage(pages[0], espelho, 12 * kPointsPerMm);
}

TEST_F(EspelhoPage, AFailedWriteNamesTheFileAndTheReasonAndLeavesNothing)
{
    const Espelho espelho = November();
    const std::string existing = write(espelho, "anterior.pdf");
    ::chmod(existing.c_str(), 0640);
    std::ofstream(folder.path("arquivo")) << "x";
    std::filesystem::create_directory(folder.path("pasta.pdf"));
    const std::vector<std::string> before = Sorted(folder.entries());

    const std::pair<std::string, const char*> cases[] = {
        {folder.path("sem-pasta/espelho.pdf"), "arquivo ou pasta inexistente"},
        {folder.path("arquivo/espelho.pdf"), "parte do caminho não é uma pasta"},
        {folder.path("pasta.pdf"), "é uma pasta"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf<Error>([&] { report::WriteEspelhoPdf(espelho, path); }),
                  "Não foi possível gravar \"" + path + "\": " + reason + ".");
        EXPECT_EQ(Sorted(folder.entries()), before) << path;
    }

    // Written again over an earlier espelho, the file keeps its permissions.
    Espelho other = espelho;
    other.trabalhador = "José Pereira";
    report::WriteEspelhoPdf(other, existing);
    EXPECT_TRUE(Mentions(PdfLines(existing), "José Pereira"));
    struct stat info {};
    ASSERT_EQ(::stat(existing.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Sorted(folder.entries()), before);
}

} // namespace

TEST_F(EspelhoPage, ShowsEachDaysMarkingsAsRecordedAndTreatedWithTheMotivosAsNotes)
{
    MonthCard card = MarkedNovember();
    card.markings = {Clock(3, "07:58", 1), Clock(3, "12:05", 2), Clock(3, "13:01", 3), Clock(3, "17:49", 4),
                     Clock(4, "08:00", 5), Clock(4, "17:48", 6), Clock(5, "22:00", 7), Clock(6, "05:00", 8, 5)};
    for (const unsigned day : {3u, 4u, 5u})
        TypeEntriesAndExits(card.markings, 2026y / std::chrono::November / std::chrono::day{day});
    std::string problem;
    ASSERT_TRUE(PreassignBreak(card.markings, 2026y / std::chrono::November / 4,
                               *ParseDaySchedule("08:00-17:48 P12:00-13:00", problem)));
    ASSERT_EQ(TreatMarkings(card.markings, 2026y / std::chrono::November / 3,
                            {"07:58:00", "12:00:00", "13:01:00", "17:49:00"}, "almoço marcado com atraso"),
              MarkingTreatment::Treated);
    Espelho espelho = report::MakeEspelho(card, 2026y / December / 1);
    espelho.caepfCno = "123456789012";
    espelho.admissao = "02/03/2020";
    espelho.cargo = "Padeira";
    const std::vector<std::string> lines = PdfLines(write(espelho));

    EXPECT_TRUE(HasLine(lines, "Padaria Pão Quente Ltda 12.345.678/0001-90 123456789012"));
    EXPECT_TRUE(HasLine(lines, "Maria da Silva Souza 123.456.789-09 11/2026 01/11/2026 a 30/11/2026"));
    EXPECT_TRUE(Mentions(lines, "Padeira 02/03/2020 Seg a Sex 08:00-12:00 13:00-17:48 (jornada 08:48);"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLine(lines, "Quorrin - Belvarin 2022 V3.00 Emitido em 01/12/2026"));
    // The disregarded original stays on the page beside the time that replaced it, and a
    // shift's marking after midnight stays on the day the shift began.
    EXPECT_TRUE(Mentions(lines, "03/11/2026 ter 07:58 12:00 I1 12:05 D1 13:01 17:49"))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(Mentions(lines, "04/11/2026 qua 08:00 12:00 P 13:00 P 17:48"));
    EXPECT_TRUE(Mentions(lines, "05/11/2026 qui 22:00 05:00 (06)"));
    EXPECT_FALSE(Mentions(lines, "06/11/2026 sex 05:00"));
    EXPECT_TRUE(Mentions(lines, "Marcações: I incluída, D desconsiderada (riscada), P pré-assinalada"));
    EXPECT_TRUE(HasLine(lines, "1. 03/11: incluída 12:00; desconsiderada 12:05 — almoço marcado com atraso"));
    const std::vector<PdfPage> pages = PdfPages(write(espelho));
    ASSERT_EQ(pages.size(), 1u);
    // The markings narrow the hours' columns: every heading shrinks alike, in one size.
    const auto height = [&](const char* word) { return pages[0].word(word).yMax - pages[0].word(word).yMin; };
    for (const char* heading : {"Dia", "Marcações", "horário", "Saída", "Direta", "Noturna", "Diurna", "Total",
                                "Ausente"})
        EXPECT_NEAR(height(heading), height("Entrada"), 0.01) << heading;
}

// A day before the admission prints so across its hours, apart from the days off: a
// Sunday before it is not shaded as a rest day.
TEST_F(EspelhoPage, DaysBeforeTheAdmissionSaySo)
{
    Espelho espelho = report::MakeEspelho(NovemberCard("11/2026"), 2026y / December / 1);
    for (std::size_t i = 0; i < 9; ++i)
        espelho.days[i].beforeAdmission = true;
    const std::vector<std::string> lines = PdfLines(write(espelho));
    EXPECT_TRUE(HasLine(lines, "01/11/2026 dom Antes da admissão")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(HasLine(lines, "09/11/2026 seg Antes da admissão"));
    EXPECT_FALSE(Mentions(lines, "10/11/2026 ter Antes"));
}

// The markings' column narrows the hours' columns: a month of three-digit hours still
// prints whole, smaller, never cut to "220:0…".
TEST_F(EspelhoPage, AMonthOfThreeDigitHoursReadsWholeBesideTheMarkings)
{
    MonthCard card = MarkedNovember();
    card.markings = {Clock(3, "07:58", 1), Clock(3, "17:49", 2)};
    Espelho espelho = report::MakeEspelho(card, 2026y / December / 1);
    ASSERT_TRUE(espelho.hasMarkings());
    for (std::string* sum : {&espelho.totals.directHours, &espelho.totals.dayHours, &espelho.totals.totalHours,
                             &espelho.totals.overtime50, &espelho.totals.overtime100, &espelho.totals.absence})
        *sum = "220:00:00";
    const std::vector<std::string> lines = PdfLines(write(espelho));
    EXPECT_TRUE(Mentions(lines, "220:00:00 00:00:00 220:00:00 220:00:00 220:00:00 220:00:00 220:00:00"))
        << ::testing::PrintToString(lines);
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("…"), std::string::npos) << line;
}

TEST_F(EspelhoPage, NotesTheFirstPageCannotHoldGoToTheNextWhichTheWorkerSigns)
{
    MonthCard card = MarkedNovember();
    for (unsigned day = 1; day <= 30; ++day) {
        CardMarking disregarded = Clock(day, "08:00", day);
        disregarded.type = MarkingType::Disregarded;
        disregarded.motivo = "marcação em duplicidade no dia " + std::to_string(day);
        card.markings.push_back(disregarded);
    }
    const Espelho espelho = report::MakeEspelho(card, 2026y / December / 1);
    ASSERT_EQ(espelho.notes.size(), 30u);
    const std::string pdf = write(espelho);
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    const auto onPage = [](const PdfPage& page, const std::string& text) {
        return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) { return w.text == text; });
    };
    EXPECT_FALSE(onPage(pages[0], "Reconheço")) << "the worker signs the last page";
    EXPECT_TRUE(onPage(pages[0], "Continua"));
    EXPECT_TRUE(onPage(pages[1], "Reconheço"));
    EXPECT_TRUE(onPage(pages[1], "(continuação)"));
    const std::vector<std::string> lines = PdfLines(pdf);
    EXPECT_TRUE(HasLine(lines, "1. 01/11: desconsiderada 08:00 — marcação em duplicidade no dia 1"));
    EXPECT_TRUE(HasLine(lines, "30. 30/11: desconsiderada 08:00 — marcação em duplicidade no dia 30"));
    // Every note above the signatures.
    EXPECT_LT(pages[1].word("30.").yMax, pages[1].word("Reconheço").yMin);
}
