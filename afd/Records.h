#pragma once

#include "Crc16.h"
#include "ClockMarking.h"
#include "Worker.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The records of an AFD, one per line at fixed positions (Portaria 1510/2009 and
// Portaria 671/2021 layouts). Only what the card needs is read: the header's
// employer, company and clock, the markings, the workers' names and the trailer's
// counts.
namespace quorrin::afd {

enum class Layout : std::uint8_t { Portaria1510, Portaria671 };

// Why a line is not used.
enum class LineProblem : std::uint8_t {
    None,
    ShortMarking,
    BadNsr,
    BadDate,
    BadTime,
    BadZone,
    BadCpf,
    BadPis,
    BadCrc,
    ShortWorker,
    BadWorkerCpf,
    BadWorkerPis,
    ShortRecord,
    LongLine,
};
inline constexpr std::size_t kLineProblemCount = static_cast<std::size_t>(LineProblem::LongLine) + 1;

struct LineProblemTexts {
    std::string_view alone; // "marcação com CRC que não confere"
    std::string_view afterMarking; // "CRC não confere", once the marking is named
    std::string_view counted; // "com CRC que não confere", after "433 linhas"
};
const LineProblemTexts& TextsOf(LineProblem problem);

// The longest line read as a record; a longer one is no record of any layout.
inline constexpr std::size_t kLongestLine = 1024;

struct Record {
    enum class Kind : std::uint8_t {
        ClockMarking, // type 3, or type 7 of a software clock
        Worker, // type 5: inclusion, change or removal of a worker in the clock
        Header, // type 1
        Other, // every other record, skipped
        Bad, // a record that cannot be read: `problem` says why
    };

    Kind kind = Kind::Other;
    Layout layout = Layout::Portaria1510;
    WorkerId worker = 0;
    ClockMarking marking;
    // Worker: the name; Header: the company; as written, in UTF-8 when `textIsUtf8`,
    // else in Windows-1252.
    std::string_view text;
    bool textIsUtf8 = false;
    // Header: the employer's CNPJ or CPF as written, which of them ('1' CNPJ, '2' CPF)
    // and the REP's number.
    std::string_view employer;
    char employerKind = 0;
    std::string_view rep;
    LineProblem problem = LineProblem::None; // Bad
    // Bad: the marking's worker and time were read all the same (a bad CRC, a line cut
    // after the identifier), so whose day it was is known.
    bool salvaged = false;

    TaxId::Kind idKind() const { return layout == Layout::Portaria671 ? TaxId::Kind::Cpf : TaxId::Kind::Pis; }
};

// A marking read by RecordReader::readPlainMarkings.
struct PlainMarking {
    WorkerId worker = 0;
    ClockMarking marking;
    TaxId::Kind kind = TaxId::Kind::Pis;
    const char* line = nullptr; // valid while the bytes read are
};

// The counts of records of types 2 to 7 a trailer announces; the 1510 layout has only
// types 2 to 5.
struct TrailerCounts {
    std::array<std::uint64_t, 6> records{};
    std::size_t types = 0;
};

// The trailer's counts, or nothing when the line does not hold them in either layout.
std::optional<TrailerCounts> ReadTrailer(std::string_view line);

// The NSR of a line whose first nine positions were found valid.
std::uint32_t NsrOf(const char* line);

// The last date read and its day: markings come in time order, so nearly every line
// repeats the date of the line before, and only a new date is worked out.
class DateMemo {
public:
    // The day of the date text `text` (8 to 16 characters), read by `read` unless it
    // is the last one; false when the text is no date.
    template <typename Read>
    bool day(std::string_view text, Read read, std::int32_t& day)
    {
        if (text.size() == length_ && same(text)) {
            day = day_;
            return true;
        }
        if (!read(text, day))
            return false;
        if (text.size() >= 8 && text.size() <= text_.size()) {
            length_ = text.size();
            std::memcpy(text_.data(), text.data(), length_);
            day_ = day;
        }
        return true;
    }

private:
    bool same(std::string_view text) const
    {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, text.data(), 8);
        std::memcpy(&b, text_.data(), 8);
        return a == b && std::equal(text.begin() + 8, text.end(), text_.begin() + 8);
    }

    std::array<char, 16> text_{};
    std::size_t length_ = 0; // 0: nothing read yet
    std::int32_t day_ = 0;
};

// How many 671 markings matched each CRC variant, by CrcVariant.
using CrcCounts = std::array<std::uint64_t, kCrcVariants.size()>;

// Reads the lines of one file in order. The record's views point into the line, which
// comes without its line end.
class RecordReader {
public:
    Record read(std::string_view line);

    // The marking lines at the start of `bytes`, one after the other, for as long as
    // each is written as clocks write nearly all of them: every field of its layout in
    // place and valid, its CRC in the variant the file's last marking used, and its
    // line end (CR LF, LF or CR). Reads up to markings.size() of them, answers how many
    // and sets `used` to the bytes they take, line ends included. The line after them
    // is left to read(), which would have read each of them the same.
    std::size_t readPlainMarkings(std::string_view bytes, std::span<PlainMarking> markings, std::size_t& used);

    const CrcCounts& crcCounts() const { return crcCounts_; }
    // Goes on as `next`, which read the lines after this one's, with the counts of both.
    void continueWith(const RecordReader& next);

private:
    bool crcMatches(const char* line);

    DateMemo memo_;
    // A file's markings nearly all use one variant: the last one found is tried first.
    CrcVariant variant_ = CrcVariant::Kermit;
    CrcCounts crcCounts_{};
};

// One line on its own.
Record ParseRecord(std::string_view line);

// A name or company of the file as the program shows it, in UTF-8: control characters
// made blanks, blanks trimmed. Bytes that are not UTF-8 are Windows-1252, where a byte
// that is no character shows as U+FFFD.
std::string DisplayText(std::string_view bytes, bool utf8);

} // namespace quorrin::afd
