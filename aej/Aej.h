#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "timecard/TaxId.h"

// The Arquivo Eletrônico de Jornada (AEJ, Portaria MTP 671/2021 arts. 81 to 85), layout
// "002": the treated journeys of a company's period as the labour inspector receives
// them. Texts are UTF-8 here; the writer makes them ISO 8859-1.
namespace quorrin::aej {

inline constexpr std::string_view kLayoutVersion = "002";

enum class RepKind { RepC = 1, RepA = 2, RepP = 3 };
enum class AbsenceKind { Dsr = 1, UnjustifiedAbsence = 2 };

// A moment as the file writes it: the wall-clock minute and its zone.
struct ZonedMinute {
    std::int64_t time = 0; // minutes since 1970-01-01 00:00, wall clock
    int zone = -180; // minutes east of UTC

    bool operator==(const ZonedMinute&) const = default;
};

// Record 01.
struct Header {
    TaxId employer; // a CNPJ (14 characters, alphanumeric since 2026) or a CPF
    std::string caepf; // 14 digits, or empty
    std::string cno; // 12 digits, or empty
    std::string name; // razão social or name
    std::chrono::year_month_day first;
    std::chrono::year_month_day last;
    ZonedMinute generated;

    bool operator==(const Header&) const = default;
};

// Record 02: a clock whose markings the file holds.
struct Rep {
    int id = 0; // 1, 2…
    RepKind kind = RepKind::RepC;
    std::string number; // 17 digits

    bool operator==(const Rep&) const = default;
};

// Record 03, and record 06 for a person with more than one vínculo.
struct Bond {
    int id = 0; // 1, 2…
    std::string cpf; // 11 digits
    std::string name;
    std::string matricula; // written in record 06 when `severalBonds`
    bool severalBonds = false;

    bool operator==(const Bond&) const = default;
};

// Record 04: a contractual daily schedule.
struct ContractSchedule {
    std::string code; // 1 to 30 characters
    int minutes = 0; // the jornada, night counted in reduced hours
    std::vector<std::pair<int, int>> periods; // entry and exit, minutes of the day; one or two

    bool operator==(const ContractSchedule&) const = default;
};

// Record 05.
struct MarkingRecord {
    int bond = 0;
    ZonedMinute at;
    std::optional<int> rep; // the clock's, for an original
    char type = 'E'; // E, S, D
    int pair = 0; // within the shift, 1, 2…; 0 for a disregarded one
    char source = 'O'; // O, I, P
    std::string schedule; // on the shift's first entry only
    std::string motivo; // for D and I

    bool operator==(const MarkingRecord&) const = default;
};

// Record 07: a day recorded as DSR or as a whole day's absence.
struct Absence {
    int bond = 0;
    AbsenceKind kind = AbsenceKind::Dsr;
    std::chrono::year_month_day date;

    bool operator==(const Absence&) const = default;
};

// Record 08: the treatment program and who developed it.
struct Program {
    std::string name;
    std::string version;
    TaxId developer;
    std::string developerName;
    std::string developerEmail;

    bool operator==(const Program&) const = default;
};

struct Aej {
    Header header;
    std::vector<Rep> reps;
    std::vector<Bond> bonds;
    std::vector<ContractSchedule> schedules;
    std::vector<MarkingRecord> markings; // each bond's in time order
    std::vector<Absence> absences;
    Program program;

    bool operator==(const Aej&) const = default;
};

} // namespace quorrin::aej
