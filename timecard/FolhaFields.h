#pragma once

#include <string>

namespace quorrin {

// The card's identification and the month's payroll parameters, as the operator
// types them on the page "Folha". Every field is optional and kept as typed; the
// payroll and the calendar read what they can and say why when they cannot.
struct FolhaFields {
    std::string company;
    std::string cnpj;
    std::string worker;
    std::string workerId; // the CPF, or the PIS/PASEP for clocks that identify workers by it
    std::string competencia; // "MM/AAAA"; empty while unknown
    std::string divisor = "220"; // hours of the month's salary
    std::string nightPremium = "20"; // adicional noturno, in percent
    std::string holidays; // the month's own holidays, "D,D,…"

    bool operator==(const FolhaFields&) const = default;
};

} // namespace quorrin
