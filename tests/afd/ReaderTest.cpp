/*
 * Tests the AFD reader both as an AfdParser, fed bytes in pieces and then finished, and as ReadAfd
 * on a file read in one or several parts. The inputs come from AfdBuilder, with records spoiled,
 * cut, joined or written in other encodings. The expectations cover worker summaries, months,
 * markings kept under each MarkingFilter, told and counted skipped lines, CRC-variant notes,
 * trailer mismatches, and refusals with their messages. Many tests compare whole readings through
 * Dump, so any piece size or part count must give exactly what a single reading gives.
 */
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

#include <sys/stat.h>

using quorrin::TaxId;
using namespace quorrin::afd;
using namespace quorrin::testing;
using namespace std::chrono;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view kAna = "12345678909"; // CPF, 671 markings
// The reader drops its leading zero, so the tests look this worker up as 1234567890.
constexpr std::string_view kBento = "01234567890"; // PIS, 1510 markings
// Because it never marks, it does not appear in the workers a reading lists.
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

// Feeds the whole text at once under the name "ponto.txt" that the messages quote. The default
// filter keeps no markings, only the summaries.
AfdContents Parse(std::string_view bytes, MarkingFilter keep = MarkingFilter::None())
{
    AfdParser parser("ponto.txt", keep);
    parser.feed(bytes);
    return parser.finish();
}

// Only the told lines: past kMaxToldSkips a reading counts skipped lines without keeping them, so
// skippedCount can exceed this list.
std::vector<std::string> Messages(const AfdContents& contents)
{
    std::vector<std::string> messages;
    for (const SkippedLine& skipped : contents.skipped)
        messages.push_back(skipped.message());
    return messages;
}

// Puts every field a comparison needs on one line, the software-clock flag included.
std::string MarkingText(const ClockMarking& marking)
{
    std::ostringstream out;
    out << marking.day << ' ' << marking.minute << ' ' << marking.zone << " NSR " << marking.nsr << " relógio "
        << marking.clock << (marking.softwareClock ? " REP-P" : "");
    return out.str();
}

// Everything a reading gives, one item a line, to compare two readings whole.
std::string Dump(const AfdContents& contents)
{
    std::ostringstream out;
    out << contents.company << '\n'
        << contents.markingCount << " marcações, " << contents.skippedCount << " ignoradas\n";
    for (const ClockHeader& clock : contents.clocks)
        out << static_cast<int>(clock.layout) << ' ' << clock.employer << ' ' << clock.company << ' ' << clock.rep
            << ' ' << clock.markings << '\n';
    for (const Layout layout : contents.layouts)
        out << "leiaute " << static_cast<int>(layout) << '\n';
    for (const WorkerSummary& worker : contents.workers)
        out << worker.id << ' ' << static_cast<int>(worker.kind) << ' ' << worker.name << ' ' << worker.markings << ' '
            << worker.repeated << (worker.validId ? "" : " inválido") << '\n';
    for (const year_month month : contents.months)
        out << static_cast<int>(month.year()) << '-' << static_cast<unsigned>(month.month()) << '\n';
    for (const std::string& message : Messages(contents))
        out << message << '\n';
    for (const std::string& note : contents.notes())
        out << note << '\n';
    for (const WorkerId id : contents.outOfOrder)
        out << "fora de ordem " << id << '\n';
    for (const WorkerMarking& kept : contents.kept)
        out << kept.worker << ' ' << MarkingText(kept.marking) << '\n';
    for (const SkippedLine& skipped : contents.keptSkipped)
        out << skipped.message() << ' ' << MarkingText(skipped.marking) << '\n';
    return out.str();
}

} // namespace

TEST(AfdReader, SummarisesWorkersMonthsAndSkippedLines)
{
    // Ana's markings are 07:58, 12:00 and 13:01, with the second 13:01 counted as repeated.
    // markingCount counts the repeat too: 2 + 3 + 1 = 6. Her name comes from the later 'A' record.
    const AfdContents contents = Parse(MixedFile());
    EXPECT_EQ(contents.company, "Padaria Pão Quente Ltda");
    const std::vector<WorkerSummary> workers = {
        {1234567890, TaxId::Kind::Pis, "Bento Araújo", 2, 0, true},
        {12345678909, TaxId::Kind::Cpf, "Ana Lima Souza", 3, 1, true},
    };
    EXPECT_EQ(contents.workers, workers);
    EXPECT_EQ(contents.markingCount, 6u);
    // Months come from the markings; Bento's 31 October adds October.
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
    // kept has four entries with the repeat among them, while markingsOf gives each minute once.
    const AfdContents ana = Parse(MixedFile(), MarkingFilter::OfWorker(12345678909));
    const std::vector<ClockMarking> markings = ana.markingsOf(12345678909);
    ASSERT_EQ(markings.size(), 3u) << "the repeated 13:01 counts once";
    EXPECT_EQ(ClockText(markings[0]), "07:58");
    EXPECT_EQ(ClockText(markings[2]), "13:01");
    EXPECT_EQ(ana.kept.size(), 4u);

    // nov1 + 29 is 30 November. Bento's 31 October marking falls outside the range, and his 2
    // November one is kept.
    const std::int32_t nov1 = DaysSinceEpoch(sys_days{2026y / 11 / 1});
    const AfdContents november = Parse(MixedFile(), MarkingFilter::OfDays(nov1, nov1 + 29));
    EXPECT_EQ(november.markingsOf(1234567890).size(), 1u);
    EXPECT_EQ(november.markingsOf(12345678909).size(), 3u);
}

TEST(AfdReader, ReadsTheSameWhereverTheFileIsCutIntoPieces)
{
    // Line ends LF alone, and no line end after the last line.
    AfdBuilder lf("\n");
    // This part uses LF, so the text holds three kinds of line end: LF, MixedFile's CRLF, and none
    // after the final 671 marking.
    lf.marking(Layout::Portaria1510, "2026-11-02 07:00", kBento).line("0000000023abc");
    const std::string text = lf.text() + MixedFile() + MarkingLine(Layout::Portaria671, "2026-11-04 08:00", kAna);
    const AfdContents whole = Parse(text, MarkingFilter::OfWorker(12345678909));
    // 8 = 1 marking from the LF part + 6 from MixedFile + the last marking. The 4 skipped lines
    // are the "...23abc" line plus MixedFile's three.
    ASSERT_EQ(whole.markingCount, 8u);
    ASSERT_EQ(whole.skippedCount, 4u);
    // 50 and 52 bytes are a 671 marking's length without and with its CRLF, so cuts fall at
    // shifting places around the line ends.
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
    // Makes the KERMIT CRC right again over the first 46 characters, the span MarkingLine covers,
    // so that only the spoiled field can stop the line.
    const auto withCrc = [](std::string line) {
        char crc[8];
        std::snprintf(crc, sizeof crc, "%04X", Crc16Kermit(std::string_view(line).substr(0, 46)));
        return line.replace(46, 4, crc);
    };
    std::vector<std::string> lines;
    for (const std::string& line : plain) {
        // A 671 marking is 50 characters, a 1510 one 34.
        const bool is671 = line.size() == 50;
        // Each position takes every one of these characters in turn; a CR or LF splits the line in
        // two.
        for (std::size_t at = 0; at < line.size(); ++at)
            for (const char c : " 02469-+:T3aFX\xE9\r\n"sv) {
                std::string spoiled = line;
                spoiled[at] = c;
                lines.push_back(spoiled);
                // A spoiled CRC position gets no re-made CRC, since the spoiled CRC is the point
                // of that case. A CR or LF gets none either, because it splits the line anyway.
                if (is671 && at < 46 && c != '\r' && c != '\n')
                    lines.push_back(withCrc(spoiled));
            }
        // Every cut, from the empty line up to one character short.
        for (std::size_t length = 0; length < line.size(); ++length)
            lines.push_back(line.substr(0, length));
        lines.push_back(line + " ");
        lines.push_back(line + "0");
        lines.push_back(" " + line);
    }
    // Only positions 46 onwards, the CRC, are lowered.
    std::string lowercase = plain[0]; // the CRC in small letters
    std::transform(lowercase.begin() + 46, lowercase.end(), lowercase.begin() + 46,
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    lines.push_back(lowercase);
    lines.push_back(MarkingLine(Layout::Portaria671, "2026-11-04 08:00", kAna, Pad::Right));
    lines.push_back(MarkingLine(Layout::Portaria1510, "2026-11-04 08:00", kBento, Pad::Right));
    // An NSR of "123" followed by blanks where zeros belong.
    lines.push_back("123      3031120260758012345678909");

    // In files of a few hundred lines, so that every skipped line is told; each ends
    // with the trailer's NSR on a marking, which makes the lines after it signature.
    const std::string_view ends[] = {"\r\n", "\n", "\r\r\n", "\r"};
    // Each group of 400 lines makes a file of its own. The plain marking at the top rotates
    // through the four plain lines.
    for (std::size_t first = 0; first < lines.size(); first += 400) {
        std::string text = HeaderLine(Layout::Portaria671, "Padaria") + "\r\n";
        // The same marking ended by CRLF, LF, CR CR LF and CR.
        for (const std::string_view end : ends)
            text += plain[first / 400 % 4] + std::string(end);
        // Every seventh line ends in LF alone, the rest in CRLF.
        for (std::size_t i = first; i < std::min(lines.size(), first + 400); ++i)
            text += lines[i] + (i % 7 == 0 ? "\n" : "\r\n");
        text += MarkingLine(Layout::Portaria671, "2026-11-04 09:00", kAna, Pad::Blank, 999999999) + "\r\n";
        text += MarkingLine(Layout::Portaria1510, "2026-11-04 09:00", kBento, Pad::Blank, 999999999) + "\r\n";
        // A line "x" between the NSR-999999999 markings and the last marking, which has no line
        // end.
        text += "x\r\n" + plain[first / 400 % 4]; // and no line end after the last line

        const auto read = [&](std::size_t piece) {
            // A day range over all of int32 keeps every marking, so the kept lists enter the
            // comparison too.
            AfdParser parser("ponto.txt", MarkingFilter::OfDays(INT32_MIN, INT32_MAX));
            for (std::size_t at = 0; at < text.size(); at += piece)
                parser.feed(std::string_view(text).substr(at, piece));
            return parser.finish();
        };
        // Byte by byte is the reference, since it reads every line field by field.
        const AfdContents byteByByte = read(1);
        ASSERT_GT(byteByByte.skippedCount, 0u) << first;
        ASSERT_EQ(byteByByte.skippedCount, byteByByte.skipped.size()) << first << ": every skipped line told";
        const std::string expected = Dump(byteByByte);
        // Piece sizes from 2 up to 2 × 50 + 4 = 104 bytes, so pieces of one and of two lines both
        // occur.
        for (std::size_t piece = 2; piece <= 2 * plain[0].size() + 4; ++piece)
            ASSERT_EQ(Dump(read(piece)), expected) << "lines from " << first << " in pieces of " << piece;
        EXPECT_EQ(Dump(read(text.size())), expected) << "lines from " << first;
    }
}

TEST(AfdReader, ReadsTheSameInPartsAtOnce)
{
    // Names changed and lines spoiled on both sides of every cut, clocks' files joined
    // (their headers, trailers that do not all match, signatures), line ends of every
    // kind, a clock of MODBUS CRCs, a worker whose markings go back in time.
    AfdBuilder more("\r");
    // CR alone: a 1510 renaming of Bento, a 1510 marking and a cut line, then a MODBUS 671
    // marking. The ARC line in small letters carries MarkingLine's default NSR 1, not the
    // builder's.
    more.worker(Layout::Portaria1510, kBento, "Bento Ara\xFAjo Filho", 'A')
        .marking(Layout::Portaria1510, "2026-12-01 07:00", kBento)
        .line("0000000023abc")
        .crc(CrcVariant::Modbus)
        .marking(Layout::Portaria671, "2026-12-01 07:01", kAna)
        .line(WithCrc(MarkingLine(Layout::Portaria671, "2026-12-01 07:02", kAna), CrcVariant::Arc, true));
    AfdBuilder cut;
    // A second clock, with an alphanumeric CNPJ and a REP of letters, and two markings.
    cut.line(HeaderLine(Layout::Portaria671, "Outra Loja", "12ABC34501DE35", "REP00000000000042"))
        .marking(Layout::Portaria671, "2026-12-02 08:00", kAna)
        .marking(Layout::Portaria671, "2026-12-02 09:00", kAna);
    // The trailer announces 3 markings where only 2 precede it. The trailer and its signature end
    // in LF.
    const std::string cutText = cut.text() + TrailerLine(Layout::Portaria671, {0, 3, 0, 0, 0, 0}) +
        "\nMEUCIQDx33q9V5a7Lk2pZ0r8yW6bN4cF1hJ3sG5dK7mP9qR2tU4vX6zA8eB0gI2kO4nQ6wS8yC0=\n";
    std::string text;
    // Forty copies. Each fifth keeps MixedFile's trailer and signature; the others are cut at the
    // first "999999999", so their records run on into the next copy. Copies 3, 10, 17, 24, 31 and
    // 38 add the second clock. Each copy's dates start again in October, so markings go back in
    // time.
    for (int copy = 0; copy < 40; ++copy)
        text += (copy % 5 == 0 ? MixedFile() : MixedFile().substr(0, MixedFile().find("999999999"))) + more.text() +
            (copy % 7 == 3 ? cutText : "");
    TempFolder folder;
    const std::string path = folder.path("ponto.txt");
    WriteFile(path, text);

    for (const MarkingFilter& filter :
         {MarkingFilter::OfWorker(1234567890), MarkingFilter::OfDays(INT32_MIN, INT32_MAX), MarkingFilter::None()}) {
        // One part is the reference; every other part count must give the same Dump.
        const AfdContents whole = ReadAfd(path, filter, 1);
        ASSERT_EQ(whole.workers.size(), 2u);
        // The last renaming wins: in every copy the 'A' record in `more` follows MixedFile's
        // worker record.
        EXPECT_EQ(whole.workers[0].name, "Bento Araújo Filho");
        // cutText's trailer, announcing 3 markings for 2, gives at least one mismatch.
        EXPECT_FALSE(whole.incomplete.empty());
        EXPECT_FALSE(whole.outOfOrder.empty());
        const std::string expected = Dump(whole);
        for (const unsigned parts : {2u, 3u, 7u, 13u, 40u})
            EXPECT_EQ(Dump(ReadAfd(path, filter, parts)), expected) << parts;
        // A reading piece by piece, without the file, finds the same but for the
        // count of the worker whose markings go back in time.
        EXPECT_EQ(Parse(text, filter).markingCount, whole.markingCount);
    }
}

TEST(AfdReader, RefusesWhatIsNoAfd)
{
    TempFolder folder;
    const std::string empty = folder.path("vazio.txt");
    WriteFile(empty, "");
    const std::string binary = folder.path("foto.afd");
    // MixedFile followed by bytes that include two NULs. The NULs refuse the file, though it
    // starts as a good AFD.
    WriteFile(binary, MixedFile() + std::string("\x89PNG\0\0", 6));
    const std::string unmarked = folder.path("sem-marcacoes.txt");
    WriteFile(unmarked, AfdBuilder().header(Layout::Portaria671, "X").line("0000000023abc").text());
    const std::string huge = folder.path("grande.txt");
    // An empty file first, which resize_file then grows past the limit.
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
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf<AfdRefused>([&] { ReadAfd(path); }), message);
    }

    const std::string missing = folder.path("faltando.txt");
    EXPECT_EQ(ErrorOf<quorrin::Error>([&] { ReadAfd(missing); }),
              "Não foi possível abrir \"" + missing + "\": arquivo ou pasta inexistente.");
    // path("") names the folder itself.
    EXPECT_EQ(ErrorOf<quorrin::Error>([&] { ReadAfd(folder.path("")); }),
              "Não foi possível ler \"" + folder.path("") + "\": é uma pasta.");
}

TEST(AfdReader, TellsTheFirstSkippedLinesAndCountsTheRest)
{
    std::string text = MarkingLine(Layout::Portaria1510, "2026-11-02 07:00", kBento) + "\n";
    // "0000000013" is a type 3 record of ten characters, cut short.
    for (std::size_t i = 0; i < kMaxToldSkips + 5; ++i)
        text += "0000000013\n";
    const AfdContents contents = Parse(text);
    EXPECT_EQ(contents.skippedCount, kMaxToldSkips + 5);
    ASSERT_EQ(contents.skipped.size(), kMaxToldSkips);
    EXPECT_EQ(contents.skipped.back().line, kMaxToldSkips + 1);
}

TEST(AfdReader, TakesEveryCrcVariantClocksWriteAndNamesItOnce)
{
    struct Case {
        const char* name;
        CrcVariant variant;
        bool smallLetters;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"KERMIT, as the layout asks", CrcVariant::Kermit, false, {}},
        {"KERMIT in small letters", CrcVariant::Kermit, true, {}},
        {"MODBUS", CrcVariant::Modbus, false, {"CRC no padrão MODBUS (REP-C)"}},
        {"MODBUS in small letters", CrcVariant::Modbus, true, {"CRC no padrão MODBUS (REP-C)"}},
        {"CCITT-FALSE", CrcVariant::CcittFalse, false, {"CRC no padrão CCITT-FALSE (REP-C)"}},
        {"XMODEM", CrcVariant::Xmodem, true, {"CRC no padrão XMODEM (REP-C)"}},
        {"ARC", CrcVariant::Arc, false, {"CRC no padrão ARC (REP-C)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfdBuilder afd;
        afd.header(Layout::Portaria671, "Padaria").crc(c.variant, c.smallLetters);
        for (const char* when : {"2026-11-03 07:58", "2026-11-03 12:00", "2026-11-03 13:01", "2026-11-03 17:49"})
            afd.marking(Layout::Portaria671, when, kAna);
        // A CRC that no variant gives is still a bad line, which says whose it was.
        afd.line(MarkingLine(Layout::Portaria671, "2026-11-04 08:00", kAna).substr(0, 46) + "0000");
        const AfdContents contents = Parse(afd.text());
        EXPECT_EQ(contents.markingCount, 4u);
        // crcCounts is indexed by the variant's enumerator value.
        EXPECT_EQ(contents.crcCounts[static_cast<std::size_t>(c.variant)], 4u);
        // KERMIT, in upper or small letters, gives no note; each other variant is named.
        EXPECT_EQ(contents.notes(), c.notes);
        EXPECT_EQ(Messages(contents),
                  (std::vector<std::string>{"Linha 6: marcação de 04/11/2026 08:00, CPF "
                                            "12345678909 — CRC não confere, ignorada"}));
    }

    // Two clocks of different makers joined in one file: each variant is named with
    // its share.
    AfdBuilder joined;
    // No header: the first marking keeps the builder's KERMIT and the next two take MODBUS, so the
    // note gives the share 2 of 3.
    joined.marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .crc(CrcVariant::Modbus)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 13:01", kAna);
    EXPECT_EQ(Parse(joined.text()).notes(),
              (std::vector<std::string>{"CRC no padrão MODBUS (REP-C) em 2 de 3 marcações"}));
}

TEST(AfdReader, KeepsEveryIdentifierAsTheClockWroteIt)
{
    // Padded either side or with a zero, one worker; 12 digits, another one; a wrong
    // check digit, still his markings, flagged.
    AfdBuilder afd;
    // Three markings that differ only in padding, joined by the reader as one worker with 3
    // markings.
    afd.marking(Layout::Portaria671, "2026-11-03 07:58", kAna, Pad::Blank)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna, Pad::Right)
        .marking(Layout::Portaria671, "2026-11-03 13:00", kAna, Pad::Zero)
        .line(WithCrc(
            MarkingLine(Layout::Portaria671, "2026-11-03 07:00", "XXXXXXXXXXX").replace(34, 12, "123456789123")))
        .line(MarkingLine(Layout::Portaria1510, "2026-11-03 07:01", "").replace(22, 12, "130442642340"))
        .line(MarkingLine(Layout::Portaria1510, "2026-11-03 07:02", "").replace(22, 12, "030442642340"))
        .marking(Layout::Portaria671, "2026-11-03 07:03", "12345678901"); // check digits 09
    const AfdContents contents = Parse(afd.text());
    ASSERT_EQ(contents.skippedCount, 0u) << Messages(contents).front();
    struct Row {
        WorkerId id;
        std::string digits, shown;
        std::uint64_t markings;
        bool valid;
    };
    // Rows run in ascending id order, the order contents.workers is compared in. The shown form
    // follows the kind: a 671 id is formatted as a CPF, an 11-digit 1510 id as a PIS, and a
    // 12-digit one as written.
    const Row rows[] = {
        {12345678901, "12345678901", "123.456.789-01", 1, false},
        {12345678909, "12345678909", "123.456.789-09", 3, true},
        {30442642340, "30442642340", "304.42642.34-0", 1, false},
        {123456789123, "123456789123", "123456789123", 1, false},
        {130442642340, "130442642340", "130442642340", 1, false},
    };
    ASSERT_EQ(contents.workers.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const WorkerSummary& worker = contents.workers[i];
        SCOPED_TRACE(rows[i].digits);
        EXPECT_EQ(worker.id, rows[i].id);
        EXPECT_EQ(IdDigits(worker.id), rows[i].digits);
        EXPECT_EQ(TaxIdOf(worker.id, worker.kind).formatted(), rows[i].shown);
        EXPECT_EQ(worker.markings, rows[i].markings);
        EXPECT_EQ(worker.validId, rows[i].valid);
        // ParseTypedId reads each shown form back to the same id.
        EXPECT_EQ(ParseTypedId(rows[i].shown), rows[i].id) << "typed as shown";
    }
    EXPECT_EQ(ParseTypedId("0" + std::string(kAna)), 12345678909u) << "a leading zero typed";
    // Thirteen digits make no identifier.
    EXPECT_EQ(ParseTypedId("1234567890912"), std::nullopt);
}

TEST(AfdReader, ReadsWhatSomeClocksAddToTheLayouts)
{
    // A 1510 file with CRCs after its records, a worker record of 106 characters, and
    // records of types 2, 4 and 6 with CRCs; then a second clock's file joined without
    // a header, its NSRs starting again, and a last line without a line end.
    const std::string pis = "012345678901";
    // The two markings with CRCs after them end in "ABCD" and "abcd", so both letter cases are
    // taken; then the second clock's NSRs 1 and 2 follow.
    std::string text = HeaderLine(Layout::Portaria1510, "Loja") + "1A2B\r\n" +
        "0000000012010120260800112345678000195            Loja" + std::string(160, ' ') + "C0FE\r\n" +
        WorkerLine(Layout::Portaria1510, kBento, "Bento") + std::string(20, ' ') + "1234\r\n" +
        MarkingLine(Layout::Portaria1510, "2026-11-03 07:58", kBento, Pad::Blank, 3) + "ABCD\r\n" +
        MarkingLine(Layout::Portaria1510, "2026-11-03 12:00", kBento, Pad::Blank, 4) + "abcd\r\n" +
        "0000000054031120261200013012026120012345678909" + "FFFF\r\n" + "0000000066031120261300" + "07" + "1234\r\n" +
        MarkingLine(Layout::Portaria1510, "2026-11-03 13:00", kBento, Pad::Blank, 1) + "\r\n" +
        MarkingLine(Layout::Portaria1510, "2026-11-03 17:00", kBento, Pad::Blank, 2);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, text.size()}) {
        SCOPED_TRACE(piece);
        AfdParser parser("ponto.txt", MarkingFilter::OfWorker(1234567890));
        for (std::size_t at = 0; at < text.size(); at += piece)
            parser.feed(std::string_view(text).substr(at, piece));
        const AfdContents contents = parser.finish();
        EXPECT_EQ(Messages(contents), std::vector<std::string>{});
        ASSERT_EQ(contents.workers.size(), 1u);
        // The 20 blanks and the CRC after the worker record do not enter the name.
        EXPECT_EQ(contents.workers[0].name, "Bento");
        std::vector<std::uint32_t> nsrs;
        for (const WorkerMarking& kept : contents.kept)
            nsrs.push_back(kept.marking.nsr);
        // Kept markings stay in file order. The NSR dropping from 4 to 1 neither reorders them nor
        // is told as a skipped line.
        EXPECT_EQ(nsrs, (std::vector<std::uint32_t>{3, 4, 1, 2}));
        EXPECT_EQ(contents.markingsOf(1234567890).size(), 4u);
    }
}

TEST(AfdReader, ReadsNamesInUtf8OrWindows1252)
{
    struct Case {
        const char* name;
        std::string written, shown;
    };
    // \x92 and \x96 fall in the range Windows-1252 fills and ISO 8859-1 leaves to controls. \x81
    // and \x8D have a character in neither, so each becomes U+FFFD. \x01 and \x7F become blanks,
    // and blanks at either end are dropped.
    const Case cases[] = {
        {"ISO 8859-1, as the layout says", "JO\xC3O DA CONCEI\xC7\xC3O", "JOÃO DA CONCEIÇÃO"},
        {"UTF-8, re-saved by another program", "JOÃO DA CONCEIÇÃO", "JOÃO DA CONCEIÇÃO"},
        {"Windows-1252 beyond ISO 8859-1", "D\x92\xC1VILA \x96 FILHO", "D’ÁVILA – FILHO"},
        {"no character in either", "ANA \x81\x8D LIMA", "ANA \uFFFD\uFFFD LIMA"},
        {"controls are blanks", " Ana\x01Lima\x7F ", "Ana Lima"},
        // Fifty-two characters take more bytes in UTF-8: none is cut, the field after
        // the name is not read into it.
        {"a full UTF-8 name", "JOSÉ " + std::string(45, 'A') + "ÇÃ", "JOSÉ " + std::string(45, 'A') + "ÇÃ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Layout layout : {Layout::Portaria1510, Layout::Portaria671}) {
            AfdBuilder afd;
            // The same bytes go into the header's company and the worker's name, so both readings
            // are checked in both layouts.
            afd.header(layout, c.written).worker(layout, kAna, c.written).marking(layout, "2026-11-03 07:58", kAna);
            const AfdContents contents = Parse(afd.text());
            ASSERT_EQ(contents.workers.size(), 1u);
            EXPECT_EQ(contents.workers[0].name, c.shown);
            EXPECT_EQ(contents.company, c.shown);
            // For a UTF-8 name Padded keeps 150 characters, not bytes, so the REP lies further
            // into the line.
            EXPECT_EQ(contents.clocks.at(0).rep, "00004000400012345") << "found past the company's name";
        }
    }
}

TEST(AfdReader, KeepsEachClocksHeaderAndEachMarkingsPlace)
{
    // Markings before any header; a 1510 clock with a CPF as employer; a software
    // clock's markings in its file; a 671 clock of an alphanumeric CNPJ.
    AfdBuilder afd;
    // NSRs by line: marking 1, header 2, marking 3, software marking 4, header 5, marking 6,
    // trailer 7.
    afd.marking(Layout::Portaria671, "2026-11-02 07:00", kAna)
        .line(HeaderLine(Layout::Portaria1510, "Jo\xE3o Silva ME", "00012345678909", "REP1510-000000001", '2'))
        .marking(Layout::Portaria1510, "2026-11-03 07:58", kAna)
        .softwareMarking("2026-11-03 12:00", kAna)
        .line(HeaderLine(Layout::Portaria671, "Padaria Nova", "12ABC34501DE35", "REP671-0000000002"))
        .marking(Layout::Portaria671, "2026-11-03 13:00", kAna)
        .trailer(Layout::Portaria671);
    const AfdContents contents = Parse(afd.text(), MarkingFilter::OfWorker(12345678909));
    // The company is the first header's, not the later one.
    EXPECT_EQ(contents.company, "João Silva ME");
    struct Clock {
        Layout layout;
        std::string employer, company, rep;
        std::uint64_t markings;
    };
    // Clock 0 holds the marking before any header, with empty fields. The software marking counts
    // with the 1510 clock, which makes its 2. A kind '2' employer of 14 digits is shown as a CPF,
    // its leading zeros gone.
    const Clock clocks[] = {
        {Layout::Portaria1510, "", "", "", 1},
        {Layout::Portaria1510, "123.456.789-09", "João Silva ME", "REP1510-000000001", 2},
        {Layout::Portaria671, "12.ABC.345/01DE-35", "Padaria Nova", "REP671-0000000002", 1},
    };
    ASSERT_EQ(contents.clocks.size(), std::size(clocks));
    for (std::size_t i = 0; i < std::size(clocks); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(contents.clocks[i].layout, clocks[i].layout);
        EXPECT_EQ(contents.clocks[i].employer, clocks[i].employer);
        EXPECT_EQ(contents.clocks[i].company, clocks[i].company);
        EXPECT_EQ(contents.clocks[i].rep, clocks[i].rep);
        EXPECT_EQ(contents.clocks[i].markings, clocks[i].markings);
    }
    EXPECT_EQ(contents.layouts, (std::vector<Layout>{Layout::Portaria1510, Layout::Portaria671}));
    struct Kept {
        std::uint32_t nsr;
        std::uint16_t clock;
        bool softwareClock;
    };
    const Kept kept[] = {{1, 0, false}, {3, 1, false}, {4, 1, true}, {6, 2, false}};
    ASSERT_EQ(contents.kept.size(), std::size(kept));
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(contents.kept[i].marking.nsr, kept[i].nsr);
        EXPECT_EQ(contents.kept[i].marking.clock, kept[i].clock);
        EXPECT_EQ(contents.kept[i].marking.softwareClock, kept[i].softwareClock);
    }

    // A file whose header comes first has no clock without one.
    const AfdContents headed = Parse(MixedFile(), MarkingFilter::OfWorker(12345678909));
    ASSERT_EQ(headed.clocks.size(), 1u);
    EXPECT_EQ(headed.clocks[0].employer, "12.345.678/0001-95");
    EXPECT_EQ(headed.kept.front().marking.clock, 0u);
}

TEST(AfdReader, ComparesTheTrailersCountsWithTheRecordsRead)
{
    const auto file = [](Layout layout, int markingsCut, std::string_view lineEnd) {
        AfdBuilder afd{std::string(lineEnd)};
        afd.header(layout, "Padaria").worker(layout, kAna, "Ana");
        for (const char* when : {"2026-11-03 07:58", "2026-11-03 12:00", "2026-11-03 13:01", "2026-11-03 17:49"})
            afd.marking(layout, when, kAna);
        afd.trailer(layout);
        std::string text = afd.text();
        // Markings lost before the trailer, as a copy taken while the clock wrote.
        for (int cut = 0; cut < markingsCut; ++cut) {
            const std::size_t trailer = text.find("999999999");
            // rfind starts before the line end that closes the last marking, so it finds the line
            // end before that marking. The erase then removes that whole line. Three cuts remove
            // only markings; the worker record stays.
            const std::size_t start = text.rfind(lineEnd, trailer - lineEnd.size() - 1) + lineEnd.size();
            text.erase(start, trailer - start);
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> notes;
    };
    std::string twoFiles = file(Layout::Portaria671, 0, "\r\n") + file(Layout::Portaria1510, 1, "\r\n");
    const Case cases[] = {
        {"671, whole", file(Layout::Portaria671, 0, "\r\n"), {}},
        {"1510, whole", file(Layout::Portaria1510, 0, "\n"), {}},
        {"671, one marking short",
         file(Layout::Portaria671, 1, "\r\n"),
         {"O arquivo parece incompleto: o trailer anuncia 4 marcações e foram lidas 3"}},
        {"1510, three short",
         file(Layout::Portaria1510, 3, "\n"),
         {"O arquivo parece incompleto: o trailer anuncia 4 marcações e foi lida 1"}},
        {"two files joined, the second short",
         twoFiles,
         {"O arquivo parece incompleto: o trailer da linha 14 anuncia 4 marcações e foram lidas 3"}},
        {"a trailer of no layout is not checked",
         MarkingLine(Layout::Portaria1510, "2026-11-03 07:58", kBento) + "\n9999999990000\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.text).notes(), c.notes);
    }

    TrailerMismatch several;
    // Only the counts that differ are told: types 3, 4 and 7, while types 2, 5 and 6 match and are
    // left out. Thousands are grouped with a blank, and a count of 1 takes the singular.
    several.announced = {{2, 4312, 1, 12, 0, 1}, 6};
    several.read = {{2, 4100, 0, 12, 0, 0}, 6};
    EXPECT_EQ(several.message(),
              "O arquivo parece incompleto: o trailer anuncia 4 312 marcações e foram lidas 4 100; "
              "anuncia 1 ajuste do relógio e foram lidos 0; anuncia 1 marcação de REP-P e foram "
              "lidas 0");
}

TEST(AfdReader, SkippedLinesSayWhoseAndWhenTheyWere)
{
    const std::string good671 = MarkingLine(Layout::Portaria671, "2021-09-27 16:31", kAna, Pad::Blank, 7);
    // A 1510 marking whose identifier field holds the 12 digits "130442642340".
    const std::string good1510 =
        MarkingLine(Layout::Portaria1510, "2021-09-27 16:31", "").replace(22, 12, "130442642340");
    struct Case {
        const char* name;
        std::string line, message;
    };
    // Once the date and identifier are read, the message names them. A bad date, or a cut inside
    // the identifier, leaves nobody to name.
    const Case cases[] = {
        {"a CRC that does not match", good671.substr(0, 46) + "0000",
         "Linha 1: marcação de 27/09/2021 16:31, CPF 12345678909 — CRC não confere, ignorada"},
        {"cut after the identifier", good671.substr(0, 48),
         "Linha 1: marcação de 27/09/2021 16:31, CPF 12345678909 — incompleta, ignorada"},
        {"a spoiled NSR", "00000X001" + good1510.substr(9),
         "Linha 1: marcação de 27/09/2021 16:31, PIS 130442642340 — NSR inválido, ignorada"},
        {"a spoiled zone", WithCrc(good671.substr(0, 29) + "x0300" + good671.substr(34)),
         "Linha 1: marcação de 27/09/2021 16:31, CPF 12345678909 — fuso horário inválido, ignorada"},
        {"no date, nobody to name", WithCrc(good671.substr(0, 10) + "2021-09-31" + good671.substr(20)),
         "Linha 1: marcação com data inválida — ignorada"},
        {"cut in the identifier", good671.substr(0, 40), "Linha 1: marcação incompleta — ignorada"},
        {"a line of more than 1 KiB", good671 + std::string(1000, ' '), "Linha 1: linha com mais de 1 KiB — ignorada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each bad line is followed by good671, which must still be read.
        const AfdContents contents =
            Parse(c.line + "\r\n" + good671.substr(0, 9) + good671.substr(9), MarkingFilter::OfWorker(12345678909));
        EXPECT_EQ(Messages(contents), std::vector<std::string>{c.message});
        EXPECT_EQ(contents.markingCount, 1u) << "the next line is read";
    }

    // The lost markings of the worker asked for, as the month's plan takes them.
    const AfdContents contents =
        Parse(good671.substr(0, 46) + "0000\n" + good671 + "\n", MarkingFilter::OfWorker(12345678909));
    // The line with the bad CRC is kept as a lost marking of the filtered worker, with its line,
    // problem and time.
    const std::vector<LostMarking> lost = contents.lostMarkingsOf(12345678909);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0].line, 1u);
    EXPECT_EQ(lost[0].problem, "CRC não confere");
    EXPECT_EQ(ClockText(lost[0].marking), "16:31");
    // A filter for another worker keeps none of Ana's lost markings.
    EXPECT_TRUE(Parse(good671.substr(0, 46) + "0000\n" + good671 + "\n", MarkingFilter::OfWorker(1))
                    .lostMarkingsOf(12345678909)
                    .empty());
}

TEST(AfdReader, RefusesAFileOfNoReadableMarkingSayingWhy)
{
    std::string text = HeaderLine(Layout::Portaria671, "Padaria") + "\n";
    for (int i = 0; i < 433; ++i)
        text += MarkingLine(Layout::Portaria671, "2026-11-03 07:58", kAna).substr(0, 46) + "0000\n";
    text += "0000000013\nxyz\n";
    // The refusal sums each kind of failure with its first line.
    EXPECT_EQ(ErrorOf<AfdRefused>([&] { Parse(text); }),
              "Nenhuma marcação de ponto do arquivo \"ponto.txt\" pôde ser lida: 1 linha com marcação incompleta "
              "(primeira: linha 435); 433 linhas com CRC que não confere (primeira: linha 2); 1 linha com registro "
              "incompleto (primeira: linha 436).");
}

TEST(AfdReader, CountsTheMarkingsTheCardUses)
{
    // Two punches of the same minute are one, in the list as on the card, whether they
    // follow each other or two clocks' files overlap.
    AfdBuilder afd;
    // 07:58 twice in a row, the second zero-padded; then Bento; then Ana at 12:00, 13:00 and
    // 17:00. overlap repeats 12:00 and 17:00 and adds 12:30.
    afd.marking(Layout::Portaria671, "2026-11-03 07:58", kAna)
        .marking(Layout::Portaria671, "2026-11-03 07:58", kAna, Pad::Zero)
        .marking(Layout::Portaria1510, "2026-11-03 08:00", kBento)
        .marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 13:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 17:00", kAna);
    AfdBuilder overlap;
    overlap.marking(Layout::Portaria671, "2026-11-03 12:00", kAna)
        .marking(Layout::Portaria671, "2026-11-03 12:30", kAna)
        .marking(Layout::Portaria671, "2026-11-03 17:00", kAna);
    TempFolder folder;
    const std::string path = folder.path("ponto.txt");
    WriteFile(path, afd.text() + overlap.text());
    for (const unsigned parts : {1u, 3u}) {
        SCOPED_TRACE(parts);
        const AfdContents contents = ReadAfd(path, MarkingFilter::OfWorker(12345678909), parts);
        const WorkerSummary* ana = contents.worker(12345678909);
        ASSERT_NE(ana, nullptr);
        EXPECT_EQ(ana->markings, contents.markingsOf(12345678909).size());
        // Five distinct minutes: 07:58, 12:00, 12:30, 13:00 and 17:00. Three repeats: the second
        // 07:58 and overlap's 12:00 and 17:00.
        EXPECT_EQ(ana->markings, 5u);
        EXPECT_EQ(ana->repeated, 3u);
        EXPECT_EQ(contents.worker(1234567890)->markings, 1u);
    }
    // Without the file to read again, only the repetition that follows is found.
    const AfdContents whole = Parse(afd.text() + overlap.text());
    const WorkerSummary* streamed = whole.worker(12345678909);
    ASSERT_NE(streamed, nullptr);
    // Ana's eight markings less the one repeat that directly follows its twin give seven.
    EXPECT_EQ(streamed->markings, 7u);
    EXPECT_EQ(streamed->repeated, 1u);
}

TEST(AfdReader, EndsLinesWhereverAClockEndsThem)
{
    // CR alone, as old Mac tools save: forty markings, not one line cut short.
    AfdBuilder cr("\r");
    cr.header(Layout::Portaria671, "Padaria");
    // Twenty days of two markings each, odd days in 671 and even days in 1510, all under kAna.
    for (int day = 1; day <= 20; ++day)
        for (const char* time : {"08:00", "17:00"}) {
            char when[32];
            std::snprintf(when, sizeof when, "2026-11-%02d %s", day, time);
            cr.marking(day % 2 ? Layout::Portaria671 : Layout::Portaria1510, when, kAna);
        }
    cr.trailer(Layout::Portaria671);
    // 49, 50 and 51 lie around a 671 marking's length with its CR.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{49}, std::size_t{50}, std::size_t{51}, cr.text().size()}) {
        AfdParser parser("ponto.txt", MarkingFilter::OfWorker(12345678909));
        for (std::size_t at = 0; at < cr.text().size(); at += piece)
            parser.feed(std::string_view(cr.text()).substr(at, piece));
        const AfdContents contents = parser.finish();
        EXPECT_EQ(contents.markingCount, 40u) << piece;
        // The trailer's counts match the 40 markings, so there is no note.
        EXPECT_EQ(contents.notes(), std::vector<std::string>{}) << piece;
        EXPECT_EQ(contents.skippedCount, 0u) << piece;
    }

    // After a trailer and its signature, a second file is read like the first, its
    // spoiled lines told.
    AfdBuilder second("\n");
    second.header(Layout::Portaria671, "Padaria").line("00000000232026-11-03T08:00:00-0300 12345678909FFFF");
    const AfdContents joined = Parse(MixedFile() + second.text());
    EXPECT_EQ(Messages(joined).back(),
              "Linha 18: marcação de 03/11/2026 08:00, CPF 12345678909 — CRC não confere, ignorada");
}

TEST(AfdReader, RefusesWhatNoClockWrites)
{
    // More identifiers than any clock holds.
    std::string many;
    char id[16];
    for (std::size_t i = 0; i <= kMaxWorkers; ++i) {
        // kMaxWorkers + 1 distinct eleven-digit identifiers, starting at 10 000 000 000.
        std::snprintf(id, sizeof id, "%011zu", 10'000'000'000 + i);
        many += MarkingLine(Layout::Portaria1510, "2026-11-03 07:58", id) + '\n';
    }
    EXPECT_EQ(ErrorOf<AfdRefused>([&] { Parse(many); }),
              "O arquivo \"ponto.txt\" não é um AFD: tem mais de 100 000 identificadores de trabalhador, não é de um "
              "relógio de ponto.");
    // Drops the last line, 34 characters and its LF, leaving exactly kMaxWorkers identifiers,
    // which is still accepted.
    many.resize(many.size() - 35);
    EXPECT_EQ(Parse(many).workers.size(), kMaxWorkers);

    // A FIFO would be waited on forever, a device read without end.
    TempFolder folder;
    const std::string fifo = folder.path("fila");
    // mkfifo is POSIX, and /dev/zero is a character device whose reading never ends.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")})
        EXPECT_EQ(ErrorOf<quorrin::Error>([&] { ReadAfd(path); }),
                  "Não foi possível ler \"" + path +
                      "\": não é um arquivo comum (é uma fila, um dispositivo ou um "
                      "soquete).");
}
