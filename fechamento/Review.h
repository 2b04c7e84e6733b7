#pragma once

#include <string>

namespace quorrin::fechamento {

// What the close leaves for a person: a day of a card, the markings of someone not in
// the registry, a worker without markings, a payroll line without its code, a line
// of a clock's file that could not be used. One row of the resumo's sheet "Revisar".
struct ReviewEntry {
    std::string who; // the matrícula, or the identifier (as the clock writes it) of one without
    std::string name;
    std::string date; // "05/06/2026"; empty when it is no one day's
    std::string markings; // "07:58 12:00 13:01"
    std::string reason; // "3 marcações, número ímpar"

    // "0001 Maria da Silva, 05/06/2026: 3 marcações, número ímpar — 07:58 12:00 13:01".
    std::string text() const;

    bool operator==(const ReviewEntry&) const = default;
};

} // namespace quorrin::fechamento
