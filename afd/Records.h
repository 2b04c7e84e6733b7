#pragma once

#include "Marking.h"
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
// company, the markings and the workers' names.
namespace quorrin::afd {

enum class Layout : std::uint8_t { Portaria1510, Portaria671 };

struct Record {
    enum class Kind : std::uint8_t {
        Marking, // type 3, or type 7 of a software clock
        Worker, // type 5: inclusion, change or removal of a worker in the clock
        Header, // type 1
        Other, // every other record, skipped
        Bad, // a record that cannot be read: `problem` says why
    };

    Kind kind = Kind::Other;
    Layout layout = Layout::Portaria1510;
    WorkerId worker = 0;
    Marking marking;
    std::string_view text; // Worker: the name; Header: the company; ISO 8859-1, as written
    std::string_view problem; // Bad: "marcação com data inválida"

    IdKind idKind() const { return layout == Layout::Portaria671 ? IdKind::Cpf : IdKind::Pis; }
};

// A marking read by RecordReader::readPlainMarkings.
struct PlainMarking {
    WorkerId worker = 0;
    Marking marking;
    IdKind kind = IdKind::Pis;
};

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

// Reads the lines of one file in order. The record's views point into the line, which
// comes without its line end.
class RecordReader {
public:
    Record read(std::string_view line);

    // The marking lines at the start of `bytes`, one after the other, for as long as
    // each is written as clocks write nearly all of them: every field of its layout in
    // place and valid, nothing more, and its line end (CR LF or LF). Reads up to
    // markings.size() of them, answers how many and sets `used` to the bytes they take,
    // line ends included. The line after them is left to read(), which would have read
    // each of them the same.
    std::size_t readPlainMarkings(std::string_view bytes, std::span<PlainMarking> markings, std::size_t& used);

private:
    DateMemo memo_;
};

// One line on its own.
Record ParseRecord(std::string_view line);

// A name or company of the file as the program shows it: ISO 8859-1 turned into
// UTF-8, control characters made blanks, blanks trimmed.
std::string DisplayText(std::string_view latin1);

} // namespace quorrin::afd
