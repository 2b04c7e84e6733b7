#pragma once

#include <string>

namespace quorrin {

// The card's identification and the month's payroll parameters, as the operator
// types them on the page "Folha". Every field is optional and kept as typed; the
// payroll and the calendar read what they can and say why when they cannot.
struct FolhaFields {
    std::string empresa;
    std::string cnpj;
    std::string trabalhador;
    std::string cpf; // or the PIS/PASEP, for clocks that identify workers by it
    std::string competencia;             // "MM/AAAA"; empty while unknown
    std::string divisor = "220";         // hours of the month's salary
    std::string adicionalNoturno = "20"; // night premium, in percent
    std::string feriados;                // the month's own holidays, "D,D,…"

    bool operator==(const FolhaFields&) const = default;
};

} // namespace quorrin
