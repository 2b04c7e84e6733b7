/*
 * Drives the "afd" command of the CLI, which reads a clock's AFD file, over a file written by
 * AfdBuilder before each test. It checks listing the workers, one worker's card on stdout and in a
 * workbook, a close of every worker into a folder, and the exact text of each warning and refusal.
 * Outputs are checked against the exact expected strings, often read back through ImportCard or
 * other CLI commands ("cartao", "mes", "exportar"). Other tests check files that must not be
 * overwritten, special files and a disk that fills up.
 */
#include "AfdBuilder.h"
#include "DiskFailures.h"
#include "AfdCommands.h"
#include "RunCli.h"
#include "TestFiles.h"

#include "exchange/CardImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

using namespace quorrin::cli;
using namespace quorrin::testing;
using quorrin::afd::CrcVariant;

namespace {

// An identifier expected as valid in the listings. kBento below keeps its leading zero.
constexpr std::string_view kAna = "12345678909";
constexpr std::string_view kBento = "01234567890";

// November 2026 of two workers on one clock, with a line the clock spoiled.
std::string NovemberFile()
{
    AfdBuilder afd;
    // The header's company name is Latin-1. The expected Folha shows it read back as "Padaria Pão
    // Quente Ltda".
    afd.header(Layout::Portaria671, "Padaria P\xE3o Quente Ltda")
        .worker(Layout::Portaria671, kAna, "Ana Lima")
        .worker(Layout::Portaria1510, kBento, "../../Bento\x01/Ara\xFAjo")
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria1510, "2026-11-03 08:00", kBento)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna, Pad::Right)
        .marking(Layout::Portaria1510, "2026-11-03 17:00", kBento)
        .marking(Layout::Portaria671, "2026-11-03 13:01", kAna, Pad::Zero)
        .line("00000000932026-11-03T17:49:00-0300 12345678909FFFF")
        .marking(Layout::Portaria671, "2026-11-04 07:00", kAna)
        .marking(Layout::Portaria671, "2026-11-04 16:48", kAna)
        .trailer(Layout::Portaria671);
    return afd.text();
}

using Outcome = CliOutcome;

Outcome Afd(std::vector<std::string> args)
{
    // Every call goes through the "afd" subcommand, with the test's arguments after it.
    args.insert(args.begin(), "afd");
    return RunCli(args);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each "\n", so a trailing newline does not add an empty line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The identification on the sheet "Folha" of a written card: company, CNPJ, worker,
// CPF/PIS, competência and holidays, "|" between them.
std::string FolhaOf(const std::string& path)
{
    quorrin::MonthCard card;
    const quorrin::ImportResult result = quorrin::ImportCard(path, card);
    // A refused card yields its message instead, so a failing comparison shows why.
    if (result.refused)
        return result.message();
    const quorrin::FolhaFields& folha = card.folha;
    return folha.company + '|' + folha.cnpj + '|' + folha.worker + '|' + folha.workerId + '|' + folha.competencia +
        '|' + folha.holidays;
}

class AfdCommand : public ::testing::Test {
protected:
    // Rewritten before each test, so a test that overwrites file does not affect the others.
    void SetUp() override { WriteFile(file, NovemberFile()); }

    TempFolder folder;
    const std::string file = folder.path("ponto.txt");
};

} // namespace

TEST_F(AfdCommand, ListsTheWorkersByIdentifier)
{
    const Outcome run = Afd({file});
    EXPECT_EQ(run.code, 0);
    // One line per identifier in ascending order, as identifier;name;count. Ana has 5 because the
    // line with the broken CRC is ignored.
    EXPECT_EQ(run.out,
              "01234567890;../../Bento /Araújo;2\n"
              "12345678909;Ana Lima;5\n");
    EXPECT_EQ(run.err, "Linha 9: marcação de 03/11/2026 17:49, CPF 12345678909 — CRC não confere, ignorada\n");
}

TEST_F(AfdCommand, PrintsAndWritesOneWorkersCard)
{
    const std::string output = folder.path("ana.xlsx");
    const Outcome run = Afd(
        {file, "--trabalhador", "123.456.789-09", "--mes", "2026-11", "--sem-marcacao", "branco", "--saida", output});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // The expected output has 31 lines for November; lines[0] is day 1 and lines[3] is day 4.
    ASSERT_EQ(lines.size(), 31u);
    // With "--sem-marcacao branco", a day with no punches has every field empty.
    EXPECT_EQ(lines[0], "1;;;;;;;;;;;");
    // Day 4 runs from 07:00 to 16:48, which is 9:48 of work.
    EXPECT_EQ(lines[3],
              "4;07:00:00;16:48:00;00:00:00;00:00:00;09:48:00;00:00:00;09:48:00;09:48:00;01:00:00;"
              "00:00:00;00:00:00");
    // Day 3 is left with 07:58, 12:00 and 13:01, an odd count, and the warning names the ignored
    // 17:49 punch and its line.
    EXPECT_EQ(run.err,
              "Linha 9: marcação de 03/11/2026 17:49, CPF 12345678909 — CRC não confere, ignorada\n"
              "Dia 03 (ter): 3 marcações, número ímpar; marcação das 17:49 ignorada (linha 9: CRC não confere) — "
              "07:58 12:00 13:01\n");

    // The workbook holds the same card (an empty cell reads back as a zero time), and
    // its sheet "Folha" says whose and which month it is.
    const Outcome written = RunCli({"cartao", output});
    ASSERT_EQ(written.code, 0) << written.err;
    // Read back through "cartao", day 4 of the workbook matches what was printed.
    EXPECT_EQ(Lines(written.out)[3], lines[3]);
    EXPECT_EQ(FolhaOf(output), "Padaria Pão Quente Ltda|12.345.678/0001-95|Ana Lima|123.456.789-09|11/2026|");

    // And the clock's markings, each an original with its NSR and the clock's number.
    quorrin::MonthCard card;
    ASSERT_FALSE(quorrin::ImportCard(output, card).refused);
    std::string markings;
    // Each marking becomes its clock time and zone, then type and origin letters, NSR and the
    // clock number from the header.
    for (const quorrin::CardMarking& m : card.markings)
        markings += quorrin::MarkingClockText(m) + quorrin::ZoneText(m.zone) + ' ' + static_cast<char>(m.type) +
            static_cast<char>(m.origin) + ' ' + std::to_string(m.nsr) + ' ' + m.rep + '\n';
    EXPECT_EQ(markings,
              "07:58-0300 EO 4 00004000400012345\n12:00-0300 SO 6 00004000400012345\n"
              "13:01-0300 EO 8 00004000400012345\n07:00-0300 EO 10 00004000400012345\n"
              "16:48-0300 SO 11 00004000400012345\n");
}

TEST_F(AfdCommand, ClosesTheMonthOfEveryWorker)
{
    const std::string cards = folder.path("cartoes");
    const Outcome run = Afd({file, "--mes", "2026-11", "--todos", "--pasta", cards, "--jornada", "08:00:00"});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // One summary line per worker. Bento's day of 08:00 to 17:00 gives the 09:00:00 fields.
    EXPECT_EQ(lines[0], "01234567890;09:00:00;00:00:00;09:00:00;09:00:00;01:00:00;01:00:00;00:00:00;144:00:00");
    EXPECT_TRUE(lines[1].starts_with("12345678909;09:48:00;")) << lines[1];
    std::vector<std::string> names;
    // The directory listing is sorted, since its order is not fixed.
    for (const auto& entry : std::filesystem::directory_iterator(cards))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Each card's file name is identifier, name and month. Bento's name has lost its "../../" and
    // has "_" for "/", so the card stays inside the folder.
    EXPECT_EQ(
        names,
        (std::vector<std::string>{"01234567890 Bento _Araújo 2026-11.xlsx", "12345678909 Ana Lima 2026-11.xlsx"}));

    EXPECT_EQ(Lines(RunCli({"mes", cards + "/01234567890 Bento _Araújo 2026-11.xlsx"}).out)[0],
              "HorasDiretas=09:00:00");
    EXPECT_EQ(FolhaOf(cards + "/01234567890 Bento _Araújo 2026-11.xlsx"),
              "Padaria Pão Quente Ltda|12.345.678/0001-95|../../Bento /Araújo|012.34567.89-0|11/2026|");

    // Closing December into the same folder replaces no card of November.
    WriteFile(file,
              NovemberFile() + MarkingLine(Layout::Portaria671, "2026-12-01 08:00", kAna) + "\r\n" +
                  MarkingLine(Layout::Portaria671, "2026-12-01 17:00", kAna) + "\r\n");
    const Outcome december = Afd({file, "--mes", "2026-12", "--todos", "--pasta", cards, "--feriados", "8"});
    EXPECT_EQ(december.code, 0) << december.err;
    // The November card is still there next to the new December one, because the file name carries
    // the month.
    EXPECT_TRUE(std::filesystem::exists(cards + "/12345678909 Ana Lima 2026-11.xlsx"));
    // The last Folha field holds the holidays given by "--feriados".
    EXPECT_EQ(FolhaOf(cards + "/12345678909 Ana Lima 2026-12.xlsx"),
              "Padaria Pão Quente Ltda|12.345.678/0001-95|Ana Lima|123.456.789-09|12/2026|8");
}

TEST_F(AfdCommand, NightShiftsAtTheMonthsEndAndRepeatedPunches)
{
    // A punch repeated in the same minute counts once; the shift of 30 November ends
    // in December and is November's alone.
    AfdBuilder afd("\n");
    // The two 22:00 punches differ only in padding, and the two 05:00 punches are identical; each
    // pair counts once.
    afd.marking(Layout::Portaria671, "2026-11-30 22:00", kAna, Pad::Right)
        .marking(Layout::Portaria671, "2026-11-30 22:00", kAna, Pad::Zero)
        .marking(Layout::Portaria671, "2026-12-01 05:00", kAna)
        .marking(Layout::Portaria671, "2026-12-01 05:00", kAna)
        .marking(Layout::Portaria671, "2026-12-01 22:00", kAna);
    WriteFile(file, afd.text());

    const Outcome november = Afd({file, "--trabalhador", kAna.data(), "--mes", "2026-11"});
    // Day 30's line holds the night shift 22:00 to 05:00, seven hours, although its exit falls in
    // December.
    EXPECT_EQ(Lines(november.out).at(29),
              "30;22:00:00;05:00:00;00:00:00;00:00:00;07:00:00;08:00:00;00:00:00;08:00:00;00:00:00;00:00:00;00:48:00");
    // Five punches give 3 distinct markings and 2 repeats, reported before the card.
    EXPECT_EQ(november.err, "12345678909: 3 marcações, 2 repetidas\n");
    const Outcome december = Afd({file, "--trabalhador", kAna.data(), "--mes", "2026-12"});
    // December 1 is blank, since its 05:00 punch went to November's shift.
    EXPECT_EQ(Lines(december.out).at(0), "1;;;;;;;;;;;");
    // Only the 22:00 punch is left for December 1, so it is a day with a single marking.
    EXPECT_EQ(december.err, "12345678909: 3 marcações, 2 repetidas\nDia 01 (ter): só 1 marcação — 22:00\n");
}

TEST_F(AfdCommand, RefusalsAndMistakesSayWhy)
{
    const std::string binary = folder.path("foto.png");
    // A NUL byte is what the first case's message gives as the reason.
    WriteFile(binary, std::string("\x89PNG\0", 5));
    const std::string cards = folder.path("cartoes");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    // Every usage error (code 2) ends with this pointer to --help.
    const std::string usage = "\nUse \"quorrin-cli --help\" para ver os comandos.\n";
    const Case cases[] = {
        {{binary}, 1, "O arquivo \"" + binary + "\" não é um AFD: tem bytes nulos, não é texto.\n"},
        {{file, "--trabalhador", "11111111111", "--mes", "2026-11"},
         1,
         "Linha 9: marcação de 03/11/2026 17:49, CPF 12345678909 — CRC não confere, ignorada\n"
         "O trabalhador 11111111111 não tem marcações em \"" +
             file + "\".\n"},
        {{}, 2, "quorrin-cli: \"afd\" pede um arquivo: afd ARQUIVO." + usage},
        {{file, "--trabalhador", kAna.data()}, 2, "quorrin-cli: falta o mês: --mes AAAA-MM." + usage},
        {{file, "--trabalhador", "1234", "--mes", "2026-11"},
         2,
         "quorrin-cli: \"--trabalhador\" pede o CPF ou PIS de 11 dígitos, ou os 12 que o relógio gravou, não "
         "\"1234\"." +
             usage},
        {{file, "--trabalhador", kAna.data(), "--mes", "2026-13"},
         2,
         "quorrin-cli: \"--mes\" pede o mês como AAAA-MM, não \"2026-13\"." + usage},
        {{file, "--trabalhador", kAna.data(), "--mes", "2026-11", "--jornada", "8:48"},
         2,
         "quorrin-cli: \"--jornada\" pede um horário HH:MM:SS, não \"8:48\"." + usage},
        {{file, "--trabalhador", kAna.data(), "--mes", "2026-11", "--feriados", "3,x"},
         2,
         "quorrin-cli: \"--feriados\" pede dias do mês separados por vírgula, não \"3,x\"." + usage},
        {{file, "--trabalhador", kAna.data(), "--mes", "2026-11", "--sem-marcacao", "folga"},
         2,
         "quorrin-cli: \"--sem-marcacao\" pede \"falta\" ou \"branco\", não \"folga\"." + usage},
        {{file, "--mes", "2026-11", "--todos"},
         2,
         "quorrin-cli: \"--todos\" pede a pasta dos cartões: --pasta PASTA." + usage},
        {{file, "--mes", "2026-11"},
         2,
         "quorrin-cli: as opções do cartão pedem \"--trabalhador\" ou \"--todos\"." + usage},
        {{file, "--todos", "--pasta", cards, "--mes", "2026-11", "--trabalhador", kAna.data()},
         2,
         "quorrin-cli: \"--trabalhador\" e \"--todos\" não vão juntos." + usage},
        {{file, "--dsr", "--x"}, 2, "quorrin-cli: opção desconhecida de \"afd\": --x." + usage},
        {{file, "--dsr=sim"}, 2, "quorrin-cli: --dsr não leva valor." + usage},
    };
    // Every refusal leaves stdout empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const Outcome run = Afd(c.args);
        EXPECT_EQ(run.code, c.code) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(std::filesystem::exists(cards));
}

TEST_F(AfdCommand, ListsWhatTheFileItselfSays)
{
    // A REP-C writing MODBUS CRCs, a worker held under 12 digits, one under a CPF
    // whose check digit is wrong, a punch repeated, a name with ";", a download cut
    // short before its trailer.
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Padaria")
        .crc(CrcVariant::Modbus)
        .worker(Layout::Portaria671, kAna, "Ana; Lima")
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .line(WithCrc(MarkingLine(Layout::Portaria671, "2026-11-03 08:00", "").replace(34, 12, "130442642340"),
                      CrcVariant::Modbus))
        .marking(Layout::Portaria671, "2026-11-03 08:01", "12345678901");
    // The trailer announces 7 markings against the 5 read, so the file is reported as incomplete.
    WriteFile(file, afd.text() + TrailerLine(Layout::Portaria671, {0, 7, 0, 1, 0, 0}) + "\r\n");
    const Outcome run = Afd({file});
    EXPECT_EQ(run.code, 0);
    // The ";" in Ana's name is printed as "," so that it cannot split the field.
    EXPECT_EQ(run.out,
              "12345678901;;1\n"
              "12345678909;Ana, Lima;2\n"
              "130442642340;;1\n");
    EXPECT_EQ(run.err,
              "CRC no padrão MODBUS (REP-C)\n"
              "O arquivo parece incompleto: o trailer anuncia 7 marcações e foram lidas 5\n"
              "12345678901: identificador inválido\n"
              "12345678909: 2 marcações, 1 repetida\n"
              "130442642340: identificador inválido\n");
    const Outcome card = Afd({file, "--trabalhador", "130442642340", "--mes", "2026-11"});
    EXPECT_EQ(card.code, 0) << card.err;
    // The 12-digit worker's one marking on day 3 leaves the day blank.
    EXPECT_EQ(Lines(card.out).at(2), "3;;;;;;;;;;;") << "one marking, for review";
}

TEST_F(AfdCommand, RefusesAnOutputThatIsTheClocksFile)
{
    const std::string original = NovemberFile();
    const std::string link = folder.path("atalho.txt");
    std::filesystem::create_symlink(file, link);
    const std::string hardLink = folder.path("outro-nome.txt");
    std::filesystem::create_hard_link(file, hardLink);
    // Four spellings of one file: itself, a symlink, a hard link and a path through "./". Each
    // must be refused.
    const std::vector<std::string> sameFile = {file, link, hardLink, folder.path("./ponto.txt")};
    for (const std::string& output : sameFile) {
        const Outcome run = Afd({file, "--trabalhador", kAna.data(), "--mes", "2026-11", "--saida", output});
        EXPECT_EQ(run.code, 1) << output;
        // The message names both the path given and the file that was read.
        EXPECT_EQ(run.err, "Não foi possível gravar \"" + output + "\": é o próprio arquivo lido, \"" + file + "\".\n");
        EXPECT_EQ(run.out, "");
    }
    // A card of the monthly close would land on the clock's file.
    const std::string cards = folder.path("cartoes");
    std::filesystem::create_directory(cards);
    // The AFD is placed exactly where the close would write Bento's card.
    const std::string inFolder = cards + "/01234567890 Bento _Araújo 2026-11.xlsx";
    WriteFile(inFolder, original);
    const Outcome close = Afd({inFolder, "--mes", "2026-11", "--todos", "--pasta", cards});
    EXPECT_EQ(close.code, 1);
    // Only the last line is checked, since earlier lines hold the file's own warnings.
    EXPECT_TRUE(close.err.ends_with("Não foi possível gravar \"" + inFolder + "\": é o próprio arquivo lido, \"" +
                                    inFolder + "\".\n"))
        << close.err;
    // Neither the AFD in the folder nor the fixture's file is changed.
    EXPECT_EQ(ReadFile(inFolder), original);
    EXPECT_EQ(ReadFile(file), original);

    // The same for a card turned into another workbook.
    const std::string exported = folder.path("cartao.xlsx");
    ASSERT_EQ(Afd({file, "--trabalhador", kAna.data(), "--mes", "2026-11", "--saida", exported}).code, 0);
    const std::string card = ReadFile(exported);
    // "exportar" with the same path as source and target is refused in the same way.
    const Outcome overItself = RunCli({"exportar", exported, exported});
    EXPECT_EQ(overItself.code, 1);
    EXPECT_EQ(overItself.err,
              "Não foi possível gravar \"" + exported + "\": é o próprio arquivo lido, \"" + exported + "\".\n");
    EXPECT_EQ(ReadFile(exported), card);

    // A clock's file that is a FIFO is not waited on.
    const std::string fifo = folder.path("fila.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The FIFO is refused at once with code 1 rather than blocking the read.
    const Outcome fromFifo = Afd({fifo});
    EXPECT_EQ(fromFifo.code, 1);
    EXPECT_EQ(fromFifo.err,
              "Não foi possível ler \"" + fifo +
                  "\": não é um arquivo comum (é uma fila, um dispositivo ou um soquete).\n");
}

TEST_F(AfdCommand, TheFirstCardNotWrittenStopsTheClose)
{
    // A disk that fills up: one message, in Portuguese, for the first worker; none of
    // the library's own; no card left.
    const std::string cards = folder.path("cartoes");
    std::filesystem::create_directory(cards);
    Outcome run;
    ::testing::internal::CaptureStderr();
    {
        // The size limit holds only inside this block, so the checks after it can run.
        const FileSizeLimit diskFull(512);
        run = Afd({file, "--mes", "2026-11", "--todos", "--pasta", cards});
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> err = Lines(run.err);
    ASSERT_FALSE(err.empty());
    // Bento's card, first by identifier, is the one that fails, with the reason "arquivo grande
    // demais".
    EXPECT_TRUE(err.back().starts_with("01234567890: Não foi possível gravar \"" + cards +
                                       "/01234567890 Bento _Araújo 2026-11.xlsx\": arquivo grande demais"))
        << err.back();
    // Only one line mentions "gravar", so the close stops at the first failure.
    EXPECT_EQ(std::count_if(err.begin(), err.end(),
                            [](const std::string& line) { return line.find("gravar") != std::string::npos; }),
              1);
    // Nothing is left in the folder, not even a partial card.
    EXPECT_TRUE(std::filesystem::is_empty(cards));
}
