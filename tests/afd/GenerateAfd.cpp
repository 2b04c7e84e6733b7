// afd-gerar SAIDA [TRABALHADORES [ANO]]: the AFD of a busy clock, for the benchmark.
#include "AfdBuilder.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "Uso: afd-gerar SAIDA [TRABALHADORES [ANO]]\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    quorrin::testing::WriteBusyClock(out, argc > 2 ? std::stoi(argv[2]) : 800, argc > 3 ? std::stoi(argv[3]) : 2026);
    out.close();
    return out ? 0 : 1;
}
