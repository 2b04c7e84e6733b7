#include "AfdBuilder.h"
#include "ErrorOf.h"
#include "TestFiles.h"

#include "afd/AfdReader.h"
#include "afd/Crc16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quorrin::afd;
using namespace quorrin::testing;
using namespace std::chrono;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view kAna = "12345678909"; // CPF, 671 markings
constexpr std::string_view kBento = "01234567890"; // PIS, 1510 markings
constexpr std::string_view kCaio = "98765432100"; // PIS, named but never marking

// A clock that was replaced in the middle of the month: 1510 records, then 671 ones,
// with the slips a real file has.
std::string MixedFile()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria1510, "Padaria P\xE3o Quente Ltda")
        .worker(Layout::Portaria1510, kBento, "Bento Ara\xFAjo")
        .worker(Layout::Portaria1510, kCaio, "Caio Prado")
        .marking(Layout::Portaria1510, "2026-10-31 22:00", kBento)
        .marking(Layout::Portaria1510, "2026-11-02 07:00", kBento, Pad::Right)
        .line("000000006303112026") // line 6: cut short
        .worker(Layout::Portaria671, kAna, "Ana Lima")
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna, Pad::Right)
        .line("00000001032026-11-31T13:00:00-0300 12345678909ABCD") // line 10: 31 November
        .worker(Layout::Portaria671, kAna, "Ana Lima Souza", 'A')
        .softwareMarking("2026-11-03 13:01", kAna)
        .marking(Layout::Portaria671, "2026-11-03 13:01", kAna) // the same minute again
        .line("garbage")
        .trailer(Layout::Portaria671);
    return afd.text();
}

AfdContents Parse(std::string_view bytes, MarkingFilter keep = MarkingFilter::None())
{
    AfdParser parser("ponto.txt", keep);
    parser.feed(bytes);
    return parser.finish();
}

std::vector<std::string> Messages(const AfdContents& contents)
{
    std::vector<std::string> messages;
    for (const SkippedLine& skipped : contents.skipped)
        messages.push_back(skipped.message());
    return messages;
}

// Everything a reading gives, one item a line, to compare two readings whole.
std::string Dump(const AfdContents& contents)
{
    std::ostringstream out;
    out << contents.company << '\n'
        << contents.markingCount << " marcações, " << contents.skippedCount << " ignoradas\n";
    for (const WorkerSummary& worker : contents.workers)
        out << worker.id << ' ' << static_cast<int>(worker.kind) << ' ' << worker.name << ' ' << worker.markings
            << '\n';
    for (const year_month month : contents.months)
        out << static_cast<int>(month.year()) << '-' << static_cast<unsigned>(month.month()) << '\n';
    for (const std::string& message : Messages(contents))
        out << message << '\n';
    for (const WorkerMarking& kept : contents.kept)
        out << kept.worker << ' ' << kept.marking.day << ' ' << kept.marking.minute << ' ' << kept.marking.zone << '\n';
    return out.str();
}

} // namespace

TEST(AfdReader, SummarisesWorkersMonthsAndSkippedLines)
{
    const AfdContents contents = Parse(MixedFile());
    EXPECT_EQ(contents.company, "Padaria Pão Quente Ltda");
    const std::vector<WorkerSummary> workers = {
        {1234567890, IdKind::Pis, "Bento Araújo", 2, 0, true},
        {12345678909, IdKind::Cpf, "Ana Lima Souza", 3, 1, true},
    };
    EXPECT_EQ(contents.workers, workers);
    EXPECT_EQ(contents.markingCount, 6u);
    EXPECT_EQ(contents.months, (std::vector<year_month>{2026y / October, 2026y / November}));
    EXPECT_EQ(Messages(contents),
              (std::vector<std::string>{
                  "Linha 6: marcação incompleta — ignorada",
                  "Linha 10: marcação com data inválida — ignorada",
                  "Linha 14: registro incompleto — ignorada",
              }));
    EXPECT_EQ(contents.skippedCount, 3u);
    EXPECT_TRUE(contents.kept.empty()) << "a list of workers keeps no markings";
}

TEST(AfdReader, KeepsTheMarkingsAskedFor)
{
    const AfdContents ana = Parse(MixedFile(), MarkingFilter::OfWorker(12345678909));
    const std::vector<Marking> markings = ana.markingsOf(12345678909);
    ASSERT_EQ(markings.size(), 3u) << "the repeated 13:01 counts once";
    EXPECT_EQ(ClockText(markings[0]), "07:58");
    EXPECT_EQ(ClockText(markings[2]), "13:01");
    EXPECT_EQ(ana.kept.size(), 4u);

    const std::int32_t nov1 = sys_days{2026y / 11 / 1}.time_since_epoch().count();
    const AfdContents november = Parse(MixedFile(), MarkingFilter::OfDays(nov1, nov1 + 29));
    EXPECT_EQ(november.markingsOf(1234567890).size(), 1u);
    EXPECT_EQ(november.markingsOf(12345678909).size(), 3u);
}

TEST(AfdReader, ReadsTheSameWhereverTheFileIsCutIntoPieces)
{
    // Line ends LF alone, and no line end after the last line.
    AfdBuilder lf("\n");
    lf.marking(Layout::Portaria1510, "2026-11-02 07:00", kBento).line("0000000023abc");
    const std::string text = lf.text() + MixedFile() + MarkingLine(Layout::Portaria671, "2026-11-04 08:00", kAna);
    const AfdContents whole = Parse(text, MarkingFilter::OfWorker(12345678909));
    ASSERT_EQ(whole.markingCount, 8u);
    ASSERT_EQ(whole.skippedCount, 4u);
    for (const std::size_t piece : {1u, 2u, 7u, 50u, 51u, 52u, 300u}) {
        AfdParser parser("ponto.txt", MarkingFilter::OfWorker(12345678909));
        for (std::size_t at = 0; at < text.size(); at += piece)
            parser.feed(std::string_view(text).substr(at, piece));
        const AfdContents pieces = parser.finish();
        EXPECT_EQ(pieces.workers, whole.workers) << piece;
        EXPECT_EQ(Messages(pieces), Messages(whole)) << piece;
        EXPECT_EQ(pieces.markingsOf(12345678909), whole.markingsOf(12345678909)) << piece;
    }
}

TEST(AfdReader, ReadsMarkingsAtOnceAsFieldByField)
{
    // Markings of both layouts, at the edges of their fields, with every position
    // spoiled in every way a clock or an editor spoils it (a 671 marking also with its
    // CRC made right again, so that only the spoiled field stops it), cut short, made
    // longer and ended every way. Fed a byte at a time every line is read field by
    // field; in larger pieces the plain markings are read at once, and nothing may
    // change, the numbers of the skipped lines included.
    const std::string plain[] = {
        MarkingLine(Layout::Portaria671, "2026-11-03 07:00", kAna, Pad::Blank, 1, "-1400"),
        MarkingLine(Layout::Portaria671, "2026-12-31 23:59", kAna, Pad::Zero, 9, "+1400"),
        MarkingLine(Layout::Portaria1510, "2026-11-03 12:00", kBento),
        MarkingLine(Layout::Portaria1510, "2026-02-28 23:59", kBento),
    };
    const auto withCrc = [](std::string line) {
        char crc[8];
        std::snprintf(crc, sizeof crc, "%04X", Crc16Kermit(std::string_view(line).substr(0, 46)));
        return line.replace(46, 4, crc);
    };
    std::vector<std::string> lines;
    for (const std::string& line : plain) {
        const bool is671 = line.size() == 50;
        for (std::size_t at = 0; at < line.size(); ++at)
            for (const char c : " 02469-+:T3aFX\xE9\r\n"sv) {
                std::string spoiled = line;
                spoiled[at] = c;
                lines.push_back(spoiled);
                if (is671 && at < 46 && c != '\r' && c != '\n')
                    lines.push_back(withCrc(spoiled));
            }
        for (std::size_t length = 0; length < line.size(); ++length)
            lines.push_back(line.substr(0, length));
        lines.push_back(line + " ");
        lines.push_back(line + "0");
        lines.push_back(" " + line);
    }
    std::string lowercase = plain[0]; // the CRC in small letters
    std::transform(lowercase.begin() + 46, lowercase.end(), lowercase.begin() + 46,
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    lines.push_back(lowercase);
    lines.push_back(MarkingLine(Layout::Portaria671, "2026-11-04 08:00", kAna, Pad::Right));
    lines.push_back(MarkingLine(Layout::Portaria1510, "2026-11-04 08:00", kBento, Pad::Right));
    lines.push_back("123      3031120260758012345678909");

    // In files of a few hundred lines, so that every skipped line is told; each ends
    // with the trailer's NSR on a marking, which makes the lines after it signature.
    const std::string_view ends[] = {"\r\n", "\n", "\r\r\n", "\r"};
    for (std::size_t first = 0; first < lines.size(); first += 400) {
        std::string text = HeaderLine(Layout::Portaria671, "Padaria") + "\r\n";
        for (const std::string_view end : ends)
            text += plain[first / 400 % 4] + std::string(end);
        for (std::size_t i = first; i < std::min(lines.size(), first + 400); ++i)
            text += lines[i] + (i % 7 == 0 ? "\n" : "\r\n");
        text += MarkingLine(Layout::Portaria671, "2026-11-04 09:00", kAna, Pad::Blank, 999999999) + "\r\n";
        text += MarkingLine(Layout::Portaria1510, "2026-11-04 09:00", kBento, Pad::Blank, 999999999) + "\r\n";
        text += "x\r\n" + plain[first / 400 % 4]; // and no line end after the last line

        const auto read = [&](std::size_t piece) {
            AfdParser parser("ponto.txt", MarkingFilter::OfDays(INT32_MIN, INT32_MAX));
            for (std::size_t at = 0; at < text.size(); at += piece)
                parser.feed(std::string_view(text).substr(at, piece));
            return parser.finish();
        };
        const AfdContents byteByByte = read(1);
        ASSERT_GT(byteByByte.skippedCount, 0u) << first;
        ASSERT_EQ(byteByByte.skippedCount, byteByByte.skipped.size()) << first << ": every skipped line told";
        const std::string expected = Dump(byteByByte);
        for (std::size_t piece = 2; piece <= 2 * plain[0].size() + 4; ++piece)
            ASSERT_EQ(Dump(read(piece)), expected) << "lines from " << first << " in pieces of " << piece;
        EXPECT_EQ(Dump(read(text.size())), expected) << "lines from " << first;
    }
}

TEST(AfdReader, ReadsTheSameInPartsAtOnce)
{
    // Names changed and lines spoiled on both sides of every cut; after the trailer a
    // spoiled line is the signature's and is not told.
    AfdBuilder more;
    more.worker(Layout::Portaria1510, kBento, "Bento Ara\xFAjo Filho", 'A')
        .marking(Layout::Portaria1510, "2026-12-01 07:00", kBento)
        .line("0000000023abc");
    std::string text;
    for (int copy = 0; copy < 40; ++copy)
        text += (copy == 20 ? MixedFile() : MixedFile().substr(0, MixedFile().find("999999999"))) + more.text();
    TempFolder folder;
    const std::string path = folder.path("ponto.txt");
    WriteFile(path, text);

    const AfdContents whole = ReadAfd(path, MarkingFilter::OfWorker(1234567890), 1);
    ASSERT_EQ(whole.workers.size(), 2u);
    EXPECT_EQ(whole.workers[0].name, "Bento Araújo Filho");
    for (const unsigned parts : {2u, 3u, 7u}) {
        const AfdContents inParts = ReadAfd(path, MarkingFilter::OfWorker(1234567890), parts);
        EXPECT_EQ(inParts.company, whole.company) << parts;
        EXPECT_EQ(inParts.workers, whole.workers) << parts;
        EXPECT_EQ(inParts.months, whole.months) << parts;
        EXPECT_EQ(inParts.markingCount, whole.markingCount) << parts;
        EXPECT_EQ(inParts.skippedCount, whole.skippedCount) << parts;
        EXPECT_EQ(Messages(inParts), Messages(whole)) << parts;
        EXPECT_EQ(inParts.markingsOf(1234567890), whole.markingsOf(1234567890)) << parts;
    }
}

TEST(AfdReader, RefusesWhatIsNoAfd)
{
    TempFolder folder;
    const std::string empty = folder.path("vazio.txt");
    WriteFile(empty, "");
    const std::string binary = folder.path("foto.afd");
    WriteFile(binary, MixedFile() + std::string("\x89PNG\0\0", 6));
    const std::string unmarked = folder.path("sem-marcacoes.txt");
    WriteFile(unmarked, AfdBuilder().header(Layout::Portaria671, "X").line("0000000023abc").text());
    const std::string huge = folder.path("grande.txt");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, kMaxAfdBytes + 1); // sparse: takes no disk

    const std::pair<std::string, std::string> cases[] = {
        {empty, "O arquivo \"" + empty + "\" não é um AFD: não tem nenhuma marcação de ponto."},
        {binary, "O arquivo \"" + binary + "\" não é um AFD: tem bytes nulos, não é texto."},
        {unmarked,
         "Nenhuma marcação de ponto do arquivo \"" + unmarked +
             "\" pôde ser lida: 1 linha com marcação incompleta (primeira: linha 2)."},
        {huge, "O arquivo \"" + huge + "\" não é um AFD: passa de 512 MiB."},
    };
    for (const auto& [path, message] : cases)
        EXPECT_EQ(ErrorOf<AfdRefused>([&] { ReadAfd(path); }), message);

    const std::string missing = folder.path("faltando.txt");
    EXPECT_EQ(ErrorOf<quorrin::Error>([&] { ReadAfd(missing); }),
              "Não foi possível abrir \"" + missing + "\": arquivo ou pasta inexistente.");
    EXPECT_EQ(ErrorOf<quorrin::Error>([&] { ReadAfd(folder.path("")); }),
              "Não foi possível ler \"" + folder.path("") + "\": é uma pasta.");
}

TEST(AfdReader, TellsTheFirstSkippedLinesAndCountsTheRest)
{
    std::string text = MarkingLine(Layout::Portaria1510, "2026-11-02 07:00", kBento) + "\n";
    for (std::size_t i = 0; i < kMaxToldSkips + 5; ++i)
        text += "0000000013\n";
    const AfdContents contents = Parse(text);
    EXPECT_EQ(contents.skippedCount, kMaxToldSkips + 5);
    ASSERT_EQ(contents.skipped.size(), kMaxToldSkips);
    EXPECT_EQ(contents.skipped.back().line, kMaxToldSkips + 1);
}
