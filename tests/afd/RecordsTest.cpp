/*
 * Tests the reading of clock-marking files. Crc16 is checked against fixed checksums, and the
 * pointer-only Crc16OfMarking against Crc16 on random input. ParseRecord is checked on markings of
 * the Portaria671 and Portaria1510 layouts and on spoiled markings, which must come back as Bad
 * with a specific problem text. It is also checked on worker and header lines whose Latin-1 names
 * must display as UTF-8. Some lines are typed out by hand; others are built by the helpers from
 * AfdBuilder.h.
 */
#include "AfdBuilder.h"

#include "afd/Crc16.h"
#include "afd/Records.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorrin::afd;
using namespace std::chrono;
using quorrin::testing::Pad;

namespace {

// Converts a calendar date into the same day count that ParseRecord stores in marking.day, so
// expected days can be written as dates.
std::int32_t DayOf(year_month_day date) { return DaysSinceEpoch(sys_days{date}); }

} // namespace

TEST(Crc16, MatchesEachVariantsCheckValue)
{
    // The check value of each algorithm, and lines whose CRC was worked out bit by bit.
    struct Case {
        CrcVariant variant;
        std::string_view bytes;
        std::uint16_t crc;
    };
    // With empty input nothing is fed to the register, so the result is the variant's starting
    // value: zero for Kermit, 0xFFFF for Modbus. The last two rows are the 46-character bodies of
    // the Portaria671 lines tested below, whose last four characters carry these CRCs in hex.
    const Case cases[] = {
        {CrcVariant::Kermit, "123456789", 0x2189},
        {CrcVariant::Modbus, "123456789", 0x4B37},
        {CrcVariant::CcittFalse, "123456789", 0x29B1},
        {CrcVariant::Xmodem, "123456789", 0x31C3},
        {CrcVariant::Arc, "123456789", 0xBB3D},
        {CrcVariant::Kermit, "", 0x0000},
        {CrcVariant::Modbus, "", 0xFFFF},
        {CrcVariant::Kermit, "A", 0x538D},
        {CrcVariant::Kermit, "00000000132026-11-03T07:58:00-0300 12345678909", 0xD872},
        {CrcVariant::Kermit, "00000000232026-11-03T17:49:00-030012345678909 ", 0x8371},
    };
    // The variant name and the bytes are printed so a failure shows which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(Crc16(c.variant, c.bytes), c.crc) << CrcVariantName(c.variant) << ' ' << c.bytes;
}

TEST(Crc16, OfAMarkingMatchesTheBytewiseCheck)
{
    // Random bytes of every value, and lines of digits that differ in a few positions,
    // as consecutive markings do; fuzz_afd, which compares the batch reader with the
    // field-by-field one, tries far more.
    std::mt19937_64 random(20261103);
    // Crc16OfMarking is given only a pointer, so the buffer is exactly kMarkingCrcSpan bytes long.
    // The line assigned on odd rounds has that same length.
    std::string message(kMarkingCrcSpan, '0');
    for (int i = 0; i < 10'000; ++i) {
        // Even rounds fill every byte with random values, including bytes that are not printable.
        if (i % 2 == 0) {
            for (char& c : message)
                c = static_cast<char>(random());
        } else {
            // Odd rounds start again from a real marking and overwrite three random positions with
            // digits. The same position may be hit twice.
            message = "00000000132026-11-03T07:58:00-0300 12345678909";
            for (int k = 0; k < 3; ++k)
                message[random() % message.size()] = static_cast<char>('0' + random() % 10);
        }
        // ASSERT stops at the first mismatch instead of reporting every later round.
        for (const CrcVariant variant : kCrcVariants)
            ASSERT_EQ(Crc16OfMarking(variant, message.data()), Crc16(variant, message))
                << CrcVariantName(variant) << ' ' << i;
    }
}

TEST(Records, ReadMarkingsOfBothLayoutsWhateverThePadding)
{
    const std::int32_t nov3 = DayOf(2026y / 11 / 3);
    struct Case {
        std::string line;
        Layout layout;
        std::int32_t day;
        int minute;
        std::string zone;
    };
    // Portaria671 lines carry a zone and a trailing CRC. Portaria1510 lines have neither, so
    // ZoneText must be empty for them. The worker field is padded with a leading zero, a leading
    // space or a trailing space. The NSR field of the seventh line is padded with spaces, and its
    // date is a leap day.
    const Case cases[] = {
        {"00000000132026-11-03T07:58:00-0300 12345678909D872", Layout::Portaria671, nov3, 7 * 60 + 58, "-0300"},
        {"00000000232026-11-03T17:49:00-030012345678909 8371", Layout::Portaria671, nov3, 17 * 60 + 49, "-0300"},
        {quorrin::testing::MarkingLine(Layout::Portaria671, "2026-11-03 23:59", "12345678909", Pad::Zero, 7, "+0100"),
         Layout::Portaria671, nov3, 23 * 60 + 59, "+0100"},
        {"0000000043031120260758012345678909", Layout::Portaria1510, nov3, 7 * 60 + 58, ""},
        {"0000000053031120260000 12345678909", Layout::Portaria1510, nov3, 0, ""},
        {"000000006303112026000012345678909 ", Layout::Portaria1510, nov3, 0, ""},
        {"123      3290220240000 12345678909", Layout::Portaria1510, DayOf(2024y / 2 / 29), 0, ""},
        {quorrin::testing::SoftwareMarkingLine("2026-11-03 12:00", "12345678909"), Layout::Portaria671, nov3, 12 * 60,
         "-0300"},
    };
    for (const Case& c : cases) {
        // No layout is passed in; ParseRecord must tell the layout from the line itself.
        const Record record = ParseRecord(c.line);
        // ASSERT here, because the fields checked next mean nothing unless the line parsed as a
        // marking.
        ASSERT_EQ(record.kind, Record::Kind::ClockMarking) << c.line << ": " << TextsOf(record.problem).alone;
        EXPECT_EQ(record.layout, c.layout) << c.line;
        EXPECT_EQ(record.worker, 12345678909u) << c.line;
        EXPECT_EQ(record.marking.day, c.day) << c.line;
        EXPECT_EQ(record.marking.minute, c.minute) << c.line;
        EXPECT_EQ(ZoneText(record.marking), c.zone) << c.line;
    }
}

TEST(Records, SpoiledMarkingsSayWhatIsWrong)
{
    const std::string good = "00000000132026-11-03T07:58:00-0300 12345678909D872";
    // The position is 1-based, hence the minus one. The replacement overwrites in place, so the
    // line keeps its 50 characters. For example, spoiled(3, "x") replaces the third NSR digit.
    auto spoiled = [&](std::size_t position, std::string_view with) {
        std::string line = good;
        line.replace(position - 1, with.size(), with);
        return line;
    };
    // In the 50-character line, the date starts at 11, the 'T' is at 21, the time at 22, the zone
    // at 30, the worker at 35 and the CRC at 47. spoiled(44, "8") turns a worker digit 9 into 8,
    // so the CPF still has a valid shape but the stored CRC no longer matches. The 31-character
    // line is shorter than a Portaria1510 marking.
    const std::pair<std::string, std::string_view> cases[] = {
        {good.substr(0, 49), "marcação incompleta"},
        {"0000000013031120260758012345678", "marcação incompleta"},
        {spoiled(3, "x"), "marcação com NSR inválido"},
        {spoiled(11, "2026-02-30"), "marcação com data inválida"},
        {spoiled(11, "2026-13-01"), "marcação com data inválida"},
        {spoiled(11, "0000-01-01"), "marcação com data inválida"},
        {spoiled(11, "2O26"), "marcação com data inválida"},
        {spoiled(22, "24:00"), "marcação com hora inválida"},
        {spoiled(22, "07:60"), "marcação com hora inválida"},
        {spoiled(21, " "), "marcação com hora inválida"},
        {spoiled(30, "x0300"), "marcação com fuso horário inválido"},
        {spoiled(35, "1234567890 9"), "marcação com CPF inválido"},
        {spoiled(35, " 1234567890 "), "marcação com CPF inválido"},
        {spoiled(35, "1234567890AB"), "marcação com CPF inválido"},
        {spoiled(47, "D873"), "marcação com CRC que não confere"},
        {spoiled(47, "D8G2"), "marcação com CRC que não confere"},
        {spoiled(44, "8"), "marcação com CRC que não confere"},
        {"0000000043300220260758012345678909", "marcação com data inválida"},
        {"0000000043031120262560012345678909", "marcação com hora inválida"},
        {"0000000043031120260758A12345678909", "marcação com PIS inválido"},
    };
    for (const auto& [line, problem] : cases) {
        const Record record = ParseRecord(line);
        EXPECT_EQ(record.kind, Record::Kind::Bad) << line;
        EXPECT_EQ(TextsOf(record.problem).alone, problem) << line;
    }
}

TEST(Records, ReadNamesAndTheCompany)
{
    using quorrin::testing::HeaderLine;
    using quorrin::testing::WorkerLine;
    // In Latin-1, \xE3 is ã and \xE7 is ç. DisplayText must convert these bytes according to
    // textIsUtf8.
    const std::string latin1Name = "Jo\xE3o da Concei\xE7\xE3o";
    // Names and company texts are read the same way in both layouts.
    for (const Layout layout : {Layout::Portaria1510, Layout::Portaria671}) {
        // A record's texts point into its line, which must outlive it.
        const std::string workerLine = WorkerLine(layout, "12345678909", latin1Name, 'A');
        const Record worker = ParseRecord(workerLine);
        ASSERT_EQ(worker.kind, Record::Kind::Worker);
        EXPECT_EQ(worker.worker, 12345678909u);
        EXPECT_EQ(DisplayText(worker.text, worker.textIsUtf8), "João da Conceição");

        const std::string headerLine = HeaderLine(layout, "Padaria P\xE3o Quente Ltda");
        const Record header = ParseRecord(headerLine);
        ASSERT_EQ(header.kind, Record::Kind::Header);
        EXPECT_EQ(header.layout, layout);
        EXPECT_EQ(DisplayText(header.text, header.textIsUtf8), "Padaria Pão Quente Ltda");
    }
}
