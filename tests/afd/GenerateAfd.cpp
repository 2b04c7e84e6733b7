// afd-gerar SAIDA [TRABALHADORES [ANO [zeros|esquerda|modbus]]]: the AFD of a busy
// clock, for the benchmark: identifiers padded with zeros or left-aligned, CRCs in
// KERMIT or MODBUS.
#include "AfdBuilder.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using quorrin::testing::BusyClockStyle;
    const std::string style = argc > 4 ? argv[4] : "zeros";
    if (argc < 2 || (style != "zeros" && style != "esquerda" && style != "modbus")) {
        std::cerr << "Uso: afd-gerar SAIDA [TRABALHADORES [ANO [zeros|esquerda|modbus]]]\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    quorrin::testing::WriteBusyClock(out, argc > 2 ? std::stoi(argv[2]) : 800, argc > 3 ? std::stoi(argv[3]) : 2026,
                                     style == "zeros"          ? BusyClockStyle::ZeroPadded
                                         : style == "esquerda" ? BusyClockStyle::LeftAligned
                                                               : BusyClockStyle::Modbus);
    out.close();
    return out ? 0 : 1;
}
