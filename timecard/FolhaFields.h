#pragma once

#include <array>
#include <string>

namespace quorrin {

// How the card is treated under the law (the apuração), as the page "Folha", its sheet
// or the registry give it: texts, read where they are used.
struct TreatmentSettingTexts {
    std::string tolerancePerMarking = "5"; // minutes
    std::string toleranceDaily = "10"; // minutes
    std::string nightExtension = "Sim"; // prorrogação do horário noturno: "Sim" or "Não"
    // The contractual schedule of each weekday, Seg to Dom, as the registry writes it
    // ("08:00-12:00 13:00-17:48", "Folga", "DSR"); empty for a weekday without one.
    std::array<std::string, 7> schedule;
    std::string breakTolerance = "5"; // minutes a break may fall short without being paid

    bool operator==(const TreatmentSettingTexts&) const = default;
};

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
    TreatmentSettingTexts treatment;
    // The day the payroll period starts (MonthCalendar): with 21 the card of 06/2026
    // runs from 21/05 to 20/06. A card of the company's registry keeps its period so
    // that it prints and prices the same wherever it is opened again.
    int firstDay = 1;

    // Who the worker is in the company's registry, as the monthly close wrote it: the
    // matrícula, the cargo and the admission ("dd/mm/aaaa"). Empty on a card made by
    // hand.
    std::string matricula{};
    std::string role{};
    std::string admission{};

    bool operator==(const FolhaFields&) const = default;
};

} // namespace quorrin
