#pragma once

#include "afd/Crc16.h"
#include "afd/Records.h"

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>

// AFD files written for the tests, in both layouts, with the clock's own CRCs: the
// records a time clock writes, and whatever a test needs to spoil in them.
namespace quorrin::testing {

using afd::Layout;

// How the 11 digits of a CPF or PIS fill their 12 positions.
enum class Pad { Blank, Zero, Right };

std::string IdField(std::string_view digits, Pad pad);

// A marking record (type 3) without its line end. `when` is "2026-11-03 07:58"; the
// 671 layout writes the zone beside it, and the CRC in `crc`.
std::string MarkingLine(Layout layout, std::string_view when, std::string_view id, Pad pad = Pad::Blank, long nsr = 1,
                        std::string_view zone = "-0300", afd::CrcVariant crc = afd::CrcVariant::Kermit);
// The 671 marking `line` with its CRC (positions 47 to 50) worked out again in `crc`,
// in small letters when asked.
std::string WithCrc(std::string line, afd::CrcVariant crc = afd::CrcVariant::Kermit, bool smallLetters = false);
// A software clock's marking (type 7): the 671 fields, a device field and a hash.
std::string SoftwareMarkingLine(std::string_view when, std::string_view id, long nsr = 1);
// A worker record (type 5) naming `id`; the name is ISO 8859-1.
std::string WorkerLine(Layout layout, std::string_view id, std::string_view name, char operation = 'I', long nsr = 1);
// The header (type 1) with the company's name as written, the employer's CNPJ (or,
// with kind '2', CPF) and the REP's number.
std::string HeaderLine(Layout layout, std::string_view company, std::string_view employer = "12345678000195",
                       std::string_view rep = "00004000400012345", char employerKind = '1');

// How the busy clock writes its markings: identifiers padded with a leading zero, or
// left-aligned with a blank after them; CRCs in KERMIT or MODBUS.
enum class BusyClockStyle { ZeroPadded, LeftAligned, Modbus };

// The AFD of a busy clock: every worker marks four times a day, Monday to Saturday,
// for the whole year; the first half of the workers in the 1510 layout (PIS), the
// rest in the 671 layout (CPF), all named. 800 workers make about 1 000 000 markings.
void WriteBusyClock(std::ostream& out, int workers, int year, BusyClockStyle style = BusyClockStyle::ZeroPadded);
// The identifier of the busy clock's worker `index` (0 to workers - 1): a valid CPF.
std::string BusyClockWorker(int index);

class AfdBuilder {
public:
    explicit AfdBuilder(std::string lineEnd = "\r\n") : lineEnd_(std::move(lineEnd)) {}

    AfdBuilder& header(Layout layout, std::string_view company);
    AfdBuilder& marking(Layout layout, std::string_view when, std::string_view id, Pad pad = Pad::Blank,
                        std::string_view zone = "-0300");
    AfdBuilder& softwareMarking(std::string_view when, std::string_view id);
    AfdBuilder& worker(Layout layout, std::string_view id, std::string_view name, char operation = 'I');
    // The trailer (type 9) with the counts of the records of each type since the last
    // header or trailer, and, in the 671 layout, the signature line after it.
    AfdBuilder& trailer(Layout layout);
    AfdBuilder& line(std::string_view text);
    // The 671 markings that follow have their CRC in `crc`.
    AfdBuilder& crc(afd::CrcVariant variant, bool smallLetters = false);

    const std::string& text() const { return text_; }
    long nextNsr() const { return nsr_; }
    // The records of types 2 to 7 since the last header or trailer.
    const std::array<std::uint64_t, 6>& counts() const { return counts_; }

private:
    std::string lineEnd_;
    std::string text_;
    long nsr_ = 1;
    std::array<std::uint64_t, 6> counts_{};
    afd::CrcVariant crc_ = afd::CrcVariant::Kermit;
    bool smallLetters_ = false;
};

// The trailer line of `layout` announcing `counts` records of types 2 to 7.
std::string TrailerLine(Layout layout, const std::array<std::uint64_t, 6>& counts);

} // namespace quorrin::testing
