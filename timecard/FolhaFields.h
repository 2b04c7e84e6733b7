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
    // The day the payroll period starts (MonthCalendar): with 21 the card of 06/2026
    // runs from 21/05 to 20/06. A card of the company's registry keeps its period so
    // that it prints and prices the same wherever it is opened again.
    int firstDay = 1;

    // Who the worker is in the company's registry, as the monthly close wrote it: the
    // matrícula, the cargo, the admission ("dd/mm/aaaa") and the contractual week
    // ("08:00-12:00 13:00-17:48;…;Folga;DSR", WeekSchedule::text()). Empty on a card
    // made by hand.
    std::string matricula{};
    std::string role{};
    std::string admission{};
    std::string schedule{};

    bool operator==(const FolhaFields&) const = default;
};

} // namespace quorrin
