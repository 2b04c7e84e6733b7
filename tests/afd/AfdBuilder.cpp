/*
 * Builds the text of AFD records for the tests. Free functions lay out each record type field by
 * field in the 1510 or 671 layout. AfdBuilder chains them into one file, ending each line with its
 * chosen line end and stamping each record with the next NSR. The builder counts every line it
 * writes and tallies records of types 2 to 7 by the character at position 9, so trailer() can
 * announce what was written since the last header; a header line clears that tally. 671 markings
 * pass through WithCrc, so the builder's CRC variant and letter case apply to them, while 671
 * headers and worker records always carry KERMIT. WriteBusyClock streams a year of markings
 * straight to a stream and uses a builder only for the header and worker records.
 */
#include "AfdBuilder.h"

#include "afd/Crc16.h"
#include "timecalc/Utf8.h"

#include <chrono>
#include <cstdio>
#include <ostream>

namespace quorrin::testing {

namespace {

// Nine digits, zero-padded: 42 gives "000000042".
std::string Nsr(long nsr)
{
    char text[16];
    std::snprintf(text, sizeof text, "%09ld", nsr);
    return text;
}

// A text field of `width` characters: bytes, or characters of a UTF-8 text, as a file
// re-saved in UTF-8 holds it.
std::string Padded(std::string_view text, std::size_t width)
{
    // Only valid UTF-8 that is not plain ASCII is cut by characters. A 52-character field of "JOSÉ
    // ..." therefore takes 53 bytes. A lone ISO 8859-1 byte such as \xFA fails the UTF-8 check and
    // is cut by bytes below.
    if (utf8::IsValid(text) && !utf8::IsAscii(text)) {
        std::u32string characters = utf8::Decode(text);
        characters.resize(width, U' ');
        return utf8::Encode(characters);
    }
    // Bytes: a longer text is cut to `width` and a shorter one padded with blanks, so "Ana" at
    // width 5 gives "Ana  ".
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

// "2026-11-03 07:58" as the 1510 layout writes it: "03112026" and "0758".
std::string Date1510(std::string_view when)
{
    return std::string(when.substr(8, 2)) + std::string(when.substr(5, 2)) + std::string(when.substr(0, 4));
}

// Positions 11-12 and 14-15 of "YYYY-MM-DD HH:MM" skip the colon: "07:58" gives "0758".
std::string Time1510(std::string_view when)
{
    return std::string(when.substr(11, 2)) + std::string(when.substr(14, 2));
}

// "2026-11-03 07:58" with "-0300" gives "2026-11-03T07:58:00-0300", 24 characters; the seconds are
// always ":00".
std::string DateTime671(std::string_view when, std::string_view zone)
{
    return std::string(when.substr(0, 10)) + 'T' + std::string(when.substr(11, 5)) + ":00" + std::string(zone);
}

// Upper case, zero-padded to four digits, so 0x1A gives "001A".
std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace

// The 11 digits become a 12-character field: Blank and Zero put a blank or a '0' before them, and
// Right puts a blank after them. The empty return is reached only for a value outside the three
// enumerators.
std::string IdField(std::string_view digits, Pad pad)
{
    switch (pad) {
    case Pad::Blank: return ' ' + std::string(digits);
    case Pad::Zero: return '0' + std::string(digits);
    case Pad::Right: return std::string(digits) + ' ';
    }
    return {};
}

std::string MarkingLine(Layout layout, std::string_view when, std::string_view id, Pad pad, long nsr,
                        std::string_view zone, afd::CrcVariant crc)
{
    // The 1510 record has no zone and no CRC: 34 characters in all. Its default Blank becomes Zero
    // here, so a plain 1510 marking of "01234567890" carries "001234567890".
    if (layout == Layout::Portaria1510)
        return Nsr(nsr) + '3' + Date1510(when) + Time1510(when) + IdField(id, pad == Pad::Blank ? Pad::Zero : pad);
    // 46 characters before the CRC: NSR 9, type 1, date and time with zone 24, identifier 12. The
    // CRC over all 46 brings the line to 50.
    const std::string line = Nsr(nsr) + '3' + DateTime671(when, zone) + IdField(id, pad);
    return line + Hex4(afd::Crc16(crc, line));
}

std::string WithCrc(std::string line, afd::CrcVariant crc, bool smallLetters)
{
    // The CRC covers the first kMarkingCrcSpan characters whatever they hold, so a test can spoil
    // a field, make the CRC right again, and leave only the spoiled field to fail.
    // std::string::replace throws std::out_of_range for a line shorter than the span. A line of
    // exactly the span gets the four digits appended.
    std::string digits = Hex4(afd::Crc16(crc, std::string_view(line).substr(0, afd::kMarkingCrcSpan)));
    // Besides digits only A to F occur, since Hex4 writes upper case.
    if (smallLetters)
        for (char& c : digits)
            c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    return line.replace(afd::kMarkingCrcSpan, 4, digits);
}

std::string SoftwareMarkingLine(std::string_view when, std::string_view id, long nsr)
{
    // A fixed second timestamp, "01" and 64 'a' follow the identifier. The identifier is always
    // blank-padded, and no CRC is added.
    return Nsr(nsr) + '7' + DateTime671(when, "-0300") + IdField(id, Pad::Blank) + "2026-11-03T08:00:00-0300" + "01" +
        std::string(64, 'a');
}

std::string WorkerLine(Layout layout, std::string_view id, std::string_view name, char operation, long nsr)
{
    // A fixed date and time, the identifier zero-padded, and no CRC.
    if (layout == Layout::Portaria1510)
        return Nsr(nsr) + '5' + "01112026" + "0800" + operation + IdField(id, Pad::Zero) + Padded(name, 52);
    const std::string line =
        Nsr(nsr) + '5' + "2026-11-01T08:00:00-0300" + operation + IdField(id, Pad::Blank) + Padded(name, 52);
    // The eleven digits after the name lie outside the CRC, which is always KERMIT here whatever
    // crc() set on a builder.
    return line + "12345678901" + Hex4(afd::Crc16Kermit(line));
}

std::string HeaderLine(Layout layout, std::string_view company, std::string_view employer, std::string_view rep,
                       char employerKind)
{
    // The identifier's type, the CNPJ or CPF, then the CEI (1510) or CNO/CAEPF (671).
    const std::string start = Nsr(0) + '1' + employerKind + Padded(employer, 14);
    // The header's NSR is always 0, yet AfdBuilder::line still counts the header as a line and
    // moves nsr_ on. The 1510 header has fixed period dates and no CRC.
    if (layout == Layout::Portaria1510)
        return start + std::string(12, ' ') + Padded(company, 150) + Padded(rep, 17) + "01112026" + "30112026" +
            "301120261200";
    // Then the layout's version, the developer's CNPJ, the clock's model and the CRC.
    const std::string line = start + std::string(14, ' ') + Padded(company, 150) + Padded(rep, 17) + "2026-11-01" +
        "2026-11-30" + "2026-11-30T12:00:00-0300" + "004" + '1' + "AB12CD34000150" + Padded("Modelo X", 30);
    // KERMIT over the whole line before it, as for the 671 worker record.
    return line + Hex4(afd::Crc16Kermit(line));
}

std::string TrailerLine(Layout layout, const std::array<std::uint64_t, 6>& counts)
{
    // Nine nines, then the counts of types 2 to 5 (1510) or 2 to 7 (671), nine digits each, then
    // '9': 46 or 64 characters.
    std::string line = "999999999";
    for (std::size_t t = 0; t < (layout == Layout::Portaria671 ? 6u : 4u); ++t)
        line += Nsr(static_cast<long>(counts[t]));
    return line + '9';
}

std::string BusyClockWorker(int index)
{
    // A CPF of its own, check digits and all, so that a registry takes it.
    char text[16];
    // Nine base digits stepped by 7919, so each index gives a different base; index 0 gives
    // "010000000".
    std::snprintf(text, sizeof text, "%09d", 10'000'000 + index * 7919);
    std::string cpf = text;
    // The two check digits are found in turn, each with weights from length + 1 down to 2 over all
    // digits so far; the last % 10 turns a remainder of 10 into 0. Index 0: the first sum is 1×9 =
    // 9, and 90 % 11 = 2; the second is 1×10 + 2×2 = 14, and 140 % 11 = 8, giving "01000000028".
    for (int length = 9; length <= 10; ++length) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += (cpf[static_cast<std::size_t>(i)] - '0') * (length + 1 - i);
        const int digit = sum * 10 % 11 % 10;
        cpf += static_cast<char>('0' + digit);
    }
    return cpf;
}

void WriteBusyClock(std::ostream& out, int workers, int yearNumber, BusyClockStyle style)
{
    using namespace std::chrono;
    // Workers below workers / 2 write 1510 records; with an odd count the 671 half is one larger.
    const auto layoutOf = [&](int worker) { return worker < workers / 2 ? Layout::Portaria1510 : Layout::Portaria671; };
    // Only LeftAligned pads on the right. Modbus keeps zero padding and changes only the CRC,
    // which the 1510 markings never carry.
    const Pad pad = style == BusyClockStyle::LeftAligned ? Pad::Right : Pad::Zero;
    const afd::CrcVariant crc = style == BusyClockStyle::Modbus ? afd::CrcVariant::Modbus : afd::CrcVariant::Kermit;
    std::array<std::uint64_t, 6> counts{};
    // The builder writes only the header and the worker records. Its line count gives the first
    // marking's NSR: after the header and 800 workers nextNsr() is 802.
    AfdBuilder head;
    head.header(Layout::Portaria671, "Metal\xFArgica Exemplo S.A.");
    for (int w = 0; w < workers; ++w)
        head.worker(layoutOf(w), BusyClockWorker(w), "Trabalhador " + std::to_string(w + 1));
    out << head.text();

    long nsr = head.nextNsr();
    // Minutes of the day: 07:00, 11:00, 12:00 and 16:48.
    const int punches[] = {7 * 60, 11 * 60, 12 * 60, 16 * 60 + 48};
    std::string block;
    char when[32];
    // Every day of the year but Sundays. 2026 has 52 Sundays and 313 other days, so 800 workers
    // give 800 × 4 × 313 = 1 001 600 markings.
    for (sys_days day{year{yearNumber} / January / 1}; day <= sys_days{year{yearNumber} / December / 31};
         day += days{1}) {
        if (weekday{day} == Sunday)
            continue;
        const year_month_day date{day};
        for (const int punch : punches) {
            block.clear();
            for (int w = 0; w < workers; ++w) {
                // Worker w punches w % 17 minutes late, 0 to 16, so the last punch of the day runs
                // up to 16:48 + 16 = 17:04.
                const int minute = punch + w % 17;
                std::snprintf(when, sizeof when, "%04d-%02u-%02u %02d:%02d", yearNumber,
                              static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), minute / 60,
                              minute % 60);
                block += MarkingLine(layoutOf(w), when, BusyClockWorker(w), pad, nsr++, "-0300", crc);
                block += "\r\n";
            }
            out << block;
            // Only type 3 is tallied here, since these markings never pass through a builder.
            counts[1] += static_cast<std::uint64_t>(workers);
        }
    }
    // Type 5 comes from the builder. Its header cleared the tally, so this equals the number of
    // workers.
    counts[3] = head.counts()[3];
    // No signature line follows this trailer, unlike AfdBuilder::trailer in the 671 layout.
    out << TrailerLine(Layout::Portaria671, counts) << "\r\n";
}

// Takes HeaderLine's default employer, REP and kind; the header line clears the builder's tally.
AfdBuilder& AfdBuilder::header(Layout layout, std::string_view company) { return line(HeaderLine(layout, company)); }

AfdBuilder& AfdBuilder::marking(Layout layout, std::string_view when, std::string_view id, Pad pad,
                                std::string_view zone)
{
    // The NSR is the builder's next line number. MarkingLine's KERMIT CRC is then replaced by
    // WithCrc in the variant set by crc().
    std::string marking = MarkingLine(layout, when, id, pad, nsr_, zone);
    if (layout == Layout::Portaria671)
        marking = WithCrc(std::move(marking), crc_, smallLetters_);
    return line(marking);
}

AfdBuilder& AfdBuilder::softwareMarking(std::string_view when, std::string_view id)
{
    return line(SoftwareMarkingLine(when, id, nsr_));
}

AfdBuilder& AfdBuilder::worker(Layout layout, std::string_view id, std::string_view name, char operation)
{
    return line(WorkerLine(layout, id, name, operation, nsr_));
}

AfdBuilder& AfdBuilder::trailer(Layout layout)
{
    // The counts are cleared after the 671 signature line too. Whatever line() tallied for that
    // line is dropped, and a following file starts from zero.
    line(TrailerLine(layout, counts_));
    if (layout == Layout::Portaria671)
        line("MEUCIQDx33q9V5a7Lk2pZ0r8yW6bN4cF1hJ3sG5dK7mP9qR2tU4vX6zA8eB0gI2kO4nQ6wS8yC0=");
    counts_ = {};
    return *this;
}

AfdBuilder& AfdBuilder::line(std::string_view text)
{
    // Every line, even a header, a trailer or garbage, moves nsr_ on by one. So the next record's
    // NSR is its 1-based line number in this builder's text.
    text_ += text;
    text_ += lineEnd_;
    ++nsr_;
    // Position 9 holds the record type: '2' to '7' map to counts_[0] to counts_[5], so
    // "0000000023abc" counts as type 3. Lines shorter than 10, like "garbage", and trailers are
    // not counted.
    if (text.size() >= 10 && text[9] >= '2' && text[9] <= '7' && !text.starts_with("999999999"))
        ++counts_[static_cast<std::size_t>(text[9] - '2')];
    // A header starts a new file, so the tally since the last header is cleared.
    if (text.size() >= 10 && text[9] == '1')
        counts_ = {};
    return *this;
}

AfdBuilder& AfdBuilder::crc(afd::CrcVariant variant, bool smallLetters)
{
    // Applies only to 671 markings written by marking() afterwards.
    crc_ = variant;
    smallLetters_ = smallLetters;
    return *this;
}

} // namespace quorrin::testing
