/*
 * Builds a workshop month as test data: a registry book with company fields, workers and
 * schedules, and two clock files made with AfdBuilder, one on the 671 layout and one on the 1510
 * layout. The clocks mark with the CPF digits held in kMaria and kJoao, the same people the
 * registry lists by formatted CPF, so a test that saves Workshop() and writes both clocks has
 * markings that match registry rows.
 */
#pragma once

#include "AfdBuilder.h"
#include "registry/RegistryBook.h"

#include <string>
#include <string_view>

namespace quorrin::testing::workshop {

// A workshop's June of 2026. Maria marks on a phone (a REP-P of the 671 layout, its
// markings type-7 records) only her arrival and departure: her schedule pre-assigns the
// lunch break. João has two vínculos (the same CPF twice in the registry) and marks on
// a 1510 clock, which writes no zone.
constexpr std::string_view kMaria = "52998224725";
constexpr std::string_view kJoao = "01234567890";
constexpr std::string_view kPhone = "00004004330001234";
constexpr std::string_view kWall = "00001000200030004";

// The first row of workers and of schedules is taken from the default book before each list is
// replaced, so that row stays first; the company list writes its own first row.
inline RegistryBook Workshop()
{
    RegistryBook book;
    book.company = {
        {"Campo", "Valor"},
        {"Razão social", "Oficina Exemplo Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"CNO", "123456789012"},
        {"Desenvolvedor CNPJ/CPF", "11.444.777/0001-61"},
        {"Desenvolvedor nome", "Sistemas Exemplo Ltda"},
        {"Desenvolvedor e-mail", "contato@exemplo.com.br"},
        {"Código salário base", "001"},
        {"Código faltas", "8792"},
        {"Código DSR descontado", "050"},
    };
    // Matrículas 2 and 3 share one CPF: the first vínculo ends on the 3rd and the second begins on
    // the 29th, so WallClock's days 1 and 3 fall in the first and days 29 and 30 in the second.
    // Salaries appear both formatted and as bare digits.
    book.workers = {
        book.workers.front(),
        {"529.982.247-25", "529.982.247-25", "", "1", "Maria da Silva", "Caixa", "02/01/2024", "10/06/2026", "2.500,00",
         "", "ADM"},
        {"012.345.678-90", "012.345.678-90", "", "2", "João Souza", "Torneiro", "01/03/2025", "03/06/2026", "3100", "",
         "TUR"},
        {"012.345.678-90", "012.345.678-90", "", "3", "João Souza", "Supervisor", "29/06/2026", "", "4200", "", "TUR"},
    };
    // Each schedule row is a code, a name and seven days from Monday; ADM's P12:00-13:00 is the
    // break Maria does not mark.
    book.schedules = {
        book.schedules.front(),
        {"ADM", "Administrativo", "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00",
         "08:00-17:48 P12:00-13:00", "08:00-17:48 P12:00-13:00", "Folga", "DSR"},
        {"TUR", "Oficina", "08:00-12:00 13:00-17:00", "08:00-12:00 13:00-17:00", "08:00-12:00 13:00-17:00",
         "08:00-12:00 13:00-17:00", "08:00-12:00 13:00-17:00", "08:00-12:00", "DSR"},
    };
    return book;
}

inline std::string PhoneClock()
{
    AfdBuilder afd;
    afd.line(HeaderLine(Layout::Portaria671, "Oficina Exemplo Ltda", "11222333000181", kPhone))
        .worker(Layout::Portaria671, kMaria, "Maria da Silva");
    // Only arrival and departure on each of two days, as software markings.
    for (const std::string_view day : {"2026-06-01", "2026-06-02"})
        afd.softwareMarking(std::string(day) + " 07:58", kMaria).softwareMarking(std::string(day) + " 17:50", kMaria);
    afd.trailer(Layout::Portaria671);
    return afd.text();
}

inline std::string WallClock()
{
    AfdBuilder afd;
    afd.line(HeaderLine(Layout::Portaria1510, "Oficina Exemplo Ltda", "11222333000181", kWall))
        .worker(Layout::Portaria1510, kJoao, "Joao Souza");
    // Four markings on each of four days, each day starting ten minutes after the schedule's
    // 08:00.
    for (const std::string_view day : {"2026-06-01", "2026-06-03", "2026-06-29", "2026-06-30"})
        for (const std::string_view time : {"08:10", "12:00", "13:00", "17:00"})
            afd.marking(Layout::Portaria1510, std::string(day) + " " + std::string(time), kJoao);
    afd.trailer(Layout::Portaria1510);
    return afd.text();
}

} // namespace quorrin::testing::workshop
