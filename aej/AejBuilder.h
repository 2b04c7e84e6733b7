#pragma once

#include "Aej.h"

#include "registry/Registry.h"
#include "timecard/MonthCard.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The AEJ of a company's period, from the registry and each worker's card as treated.
namespace quorrin::aej {

inline constexpr std::string_view kProgramName = "Quorrin";
// The zone of a marking whose clock wrote none (Portaria 1510): Brasília time.
inline constexpr int kDefaultZone = -180;

// A vínculo of the registry and his card of the period.
struct BondCard {
    const registry::Worker* worker = nullptr;
    const MonthCard* card = nullptr;
};

// A treated day still holding an entry without its exit, which the file cannot hold.
struct OddDay {
    const registry::Worker* worker = nullptr;
    std::chrono::year_month_day day;
    std::size_t count = 0;
    std::string markings; // "07:58 12:00 13:01", as the card counts them; "05:00 (06)" after midnight

    // "Maria da Silva, 05/06/2026: 3 marcações, número ímpar — 07:58 12:00 13:01".
    std::string text() const;
};

// A text the file writes with "?" where ISO 8859-1 has no such character: which
// characters, in what, of whom.
struct UnwrittenCharacters {
    const registry::Worker* worker = nullptr; // nullptr: the company's or its developer's
    std::string field; // "nome", "motivo de 02/06/2026", "razão social"
    std::string characters; // each once, in the order met: "Ł"

    // "nome: "Ł" sai como "?" no AEJ, que não tem esse caractere".
    std::string what() const;
    // The same after the vínculo's name: "Łukasz Nowak, nome: …".
    std::string text() const;
};

struct AejBuild {
    std::optional<Aej> aej; // none while there are problems or odd days
    // What keeps the file from being written, in the operator's words, each naming where
    // to mend it ("Preencha na planilha Empresa …", "Funcionários, linha 7 …").
    std::vector<std::string> problems;
    std::vector<OddDay> oddDays; // in the order of the vínculos, then of the days
    // Written all the same, for a person to see; in the order of the file's records.
    std::vector<UnwrittenCharacters> unwritten;
};

// The AEJ of the period that ends in `competencia`. The vínculos are numbered in the
// registry's order, the clocks in the order of their numbers; each vínculo's markings
// are those of the shifts that begin in the period, with the pair of each shift and
// the contractual schedule of the day on its first entry; each day recorded as DSR or
// as a whole day's absence is a record 07. `generated` is when the file is made;
// `version` the program's.
AejBuild BuildAej(const registry::Registry& registry, std::span<const BondCard> cards,
                  std::chrono::year_month competencia, const ZonedMinute& generated, std::string_view version);

// Now on this computer's clock, with its zone, as the file writes the moment it was made.
ZonedMinute LocalNow();

// The contractual schedule of a weekday as the file codes it: the registry's code, and
// where the schedule's working days are not all alike, the weekday of the days that
// differ from the first working day's ("ADM-SAB"). nullopt for a day off or rest day.
std::optional<ContractSchedule> ContractScheduleOf(const registry::RegisteredSchedule& schedule, std::chrono::weekday day);

} // namespace quorrin::aej
