#pragma once

#include "AfdBuilder.h"
#include "registry/RegistryBook.h"

#include <chrono>
#include <sstream>
#include <string>
#include <string_view>

// A bakery's June of 2026, for the tests of its monthly close: its registry and the
// files of its two clocks.
namespace quorrin::testing::bakery {

using namespace std::chrono;

// The workers of the bakery: Maria (day shift, a Saturday of overtime on her Folga, a
// day with a marking forgotten),
// João (night shift, marked by CPF on one clock and by PIS on the other), Ana (dismissed
// on 05/06, still marking on the 8th) and someone the registry does not know.
constexpr std::string_view kMaria = "52998224725";
constexpr std::string_view kJoaoCpf = "01234567890";
constexpr std::string_view kJoaoPis = "12052613384";
constexpr std::string_view kAna = "12345678909";
constexpr std::string_view kStranger = "11144477735";

inline RegistryBook Bakery()
{
    RegistryBook book;
    book.company = {
        {"Campo", "Valor"},
        {"Razão social", "Padaria Estrela Ltda"},
        {"CNPJ ou CPF", "11.222.333/0001-81"},
        {"Dia inicial do período", "21"},
        {"Feriados locais", "05/06"},
        {"Código salário base", "001"},
        {"Código HE 50 %", "150"},
        {"Código HE 100 %", "200"},
        {"Código adicional noturno", "250"},
        {"Código DSR", "049"},
        {"Código faltas", "8792"},
        {"Código adicional noturno sobre HE", "251"},
        {"Código interjornada", "300"},
        {"Código intervalo intrajornada", "301"},
        {"Código DSR descontado", "050"},
        {"Leiaute dos eventos", "{matricula:4}{competencia}{codigo:4}{hhmm}{valor:10};{cpf}"},
        {"Tolerância por marcação (min)", "5"},
        {"Tolerância diária (min)", "10"},
        {"Prorrogação do horário noturno", "Sim"},
    };
    book.workers = {
        book.workers.front(),
        {"529.982.247-25", "529.982.247-25", "", "1", "Maria da Silva", "Caixa", "02/01/2024", "", "2.500,00", "",
         "ADM"},
        {"12052613384", "01234567890", "120.52613.38-4", "2", "João Souza", "Vigia", "01/03/2025", "", "3100", "180",
         "NOT"},
        {"123.456.789-09", "123.456.789-09", "", "3", "Ana Lima", "Auxiliar", "01/02/2025", "05/06/2026", "1800", "",
         "ADM"},
    };
    return book;
}

inline std::string When(year_month_day day, std::string_view time)
{
    std::ostringstream text;
    text << static_cast<int>(day.year()) << '-' << (unsigned(day.month()) < 10 ? "0" : "") << unsigned(day.month())
         << '-' << (unsigned(day.day()) < 10 ? "0" : "") << unsigned(day.day()) << ' ' << time;
    return text.str();
}

// The period 21/05/2026 to 20/06/2026 and the days around it, day by day.
template <class Each>
void ForEachDay(const Each& each)
{
    for (sys_days day = sys_days{2026y / May / 18}; day <= sys_days{2026y / June / 23}; day += days{1})
        each(year_month_day{day}, weekday{day});
}

// The first clock, of the 671 layout: Maria's and Ana's days, João's nights by his
// CPF in the period's first week, and the stranger.
inline std::string FrontClock()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria671, "Padaria Estrela Ltda")
        .worker(Layout::Portaria671, kMaria, "Maria da Silva")
        .worker(Layout::Portaria671, kAna, "Ana Lima");
    ForEachDay([&](year_month_day day, weekday wd) {
        const bool workday = wd != Sunday && wd != Saturday && day != 2026y / June / 5;
        if (workday || day == 2026y / June / 6) {
            afd.marking(Layout::Portaria671, When(day, "07:58"), kMaria)
                .marking(Layout::Portaria671, When(day, "12:00"), kMaria);
            if (workday && day != 2026y / June / 10) // she forgot the return from lunch
                afd.marking(Layout::Portaria671, When(day, "13:00"), kMaria);
            if (workday)
                afd.marking(Layout::Portaria671, When(day, "17:50"), kMaria);
        }
        if (workday && day <= 2026y / June / 8)
            for (const std::string_view time : {"08:00", "12:00", "13:00", "17:48"})
                afd.marking(Layout::Portaria671, When(day, time), kAna);
        if (workday && day <= 2026y / May / 27)
            afd.marking(Layout::Portaria671, When(day, "22:00"), kJoaoCpf);
    });
    afd.marking(Layout::Portaria671, "2026-06-10 09:00", kStranger)
        .marking(Layout::Portaria671, "2026-06-10 15:00", kStranger);
    afd.trailer(Layout::Portaria671);
    return afd.text();
}

// The second clock, of the 1510 layout: João's nights by his PIS, the first week's
// entries again (the same minute the other clock has).
inline std::string BackClock()
{
    AfdBuilder afd;
    afd.header(Layout::Portaria1510, "Padaria Estrela Ltda").worker(Layout::Portaria1510, kJoaoPis, "Joao Souza");
    ForEachDay([&](year_month_day day, weekday wd) {
        if (wd == Saturday || wd == Sunday)
            return;
        afd.marking(Layout::Portaria1510, When(day, "22:00"), kJoaoPis)
            .marking(Layout::Portaria1510, When(year_month_day{sys_days{day} + days{1}}, "05:00"), kJoaoPis);
    });
    afd.trailer(Layout::Portaria1510);
    return afd.text();
}

} // namespace quorrin::testing::bakery
