#pragma once

#include "ExactDuration.h"

#include <string>
#include <vector>

// How a payroll line was worked out (its memória de cálculo), recorded by the payroll as
// it works the line out, so that what explains a figure is the figure's own computation.
namespace quorrin {

// A day's part in a line: its hours, and what the day's rule said of them.
struct DerivedDay {
    int row = 0;
    ExactDuration hours;
    std::string note; // "faixa Útil/Dia acima de 02:00"; "intervalo de 57 min, 3 min tolerados: não pago"

    bool operator==(const DerivedDay&) const = default;
};

struct LineDerivation {
    std::string rule; // what is paid and its legal basis
    std::vector<std::string> inputs; // "salário 2.200,00", "divisor 220"
    std::vector<DerivedDay> days; // in date order
    // The line's amount as worked out, and how it was rounded: "02:00:00 × 2.200,00 ÷ 220
    // × 1,5 = 30,00"; empty while the amount cannot be known.
    std::string formula;

    bool operator==(const LineDerivation&) const = default;
};

} // namespace quorrin
