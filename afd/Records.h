#pragma once

#include "Marking.h"
#include "Worker.h"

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

// One line, its line end already removed. The record's views point into the line.
Record ParseRecord(std::string_view line);

// A name or company of the file as the program shows it: ISO 8859-1 turned into
// UTF-8, control characters made blanks, blanks trimmed.
std::string DisplayText(std::string_view latin1);

} // namespace quorrin::afd
