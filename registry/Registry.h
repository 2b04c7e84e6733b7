#pragma once

#include "EventLayout.h"

#include "timecalc/Money.h"
#include "timecard/AbsenceReason.h"
#include "timecard/PayParameters.h"
#include "timecard/OvertimeBand.h"
#include "timecard/TaxId.h"
#include "timecard/WeekSchedule.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The registry ("cadastro") an accounting office keeps for each client company: the
// company, its workers and their contractual schedules, as read and checked from the
// office's workbook. Every value is already checked and in its plain form (digits
// without punctuation, dates, centavos, exact decimals).
namespace quorrin::registry {

// The kind of time clock the company's markings come from.
enum class RepType { RepC, RepA, RepP };

// The payroll program's event code of each payroll line; an empty code leaves the
// line out of the events file.
struct EventCodes {
    std::string baseSalary;
    std::string overtime50;
    std::string overtime100;
    std::string nightPremium;
    std::string dsr;
    std::string absences;
    std::string nightOvertimePremium;
    std::string restBetweenShifts;
    std::string suppressedBreak;
    std::string lostDsr;
    // The days of the month in férias, and those away under any other reason not paid
    // as salary (INSS, maternity, unpaid leave, suspension): counts for the payroll
    // program, which pays them by receipts of their own.
    std::string feriasDays;
    std::string leaveDays;
    // "Código HE 70 %": the code of each band's rate other than 50 % and 100 %, by rate
    // (hundredths of a per cent), in the sheet's order.
    std::vector<std::pair<std::int64_t, std::string>> overtimeAtRate;

    // The code of the overtime line at `rate`; empty when none is given.
    std::string overtimeCode(std::int64_t rate) const;

    bool operator==(const EventCodes&) const = default;
};

// Who wrote the program that treats the markings, as the AEJ names it.
struct Developer {
    std::optional<TaxId> taxId;
    std::string name;
    std::string email;

    bool operator==(const Developer&) const = default;
};

struct Company {
    std::string name; // razão social
    TaxId taxId;
    std::string caepf; // 14 digits, or empty
    std::string cno; // 12 digits, or empty
    int firstDay = 1; // of the payroll period, 1 to 28
    Decimal divisor{220, 0}; // hours the salary pays
    Decimal nightPremium{20, 0}; // percent
    std::vector<std::chrono::month_day> localHolidays; // every year
    std::vector<std::chrono::year_month_day> otherHolidays;
    EventCodes codes;
    EventLayout eventLayout;
    int tolerancePerMarking = 5; // minutes
    int toleranceDaily = 10; // minutes
    bool extendedNight = true; // night hours go on after 05:00 for a night shift
    int breakTolerance = 5; // minutes a break may fall short without being paid
    std::optional<RepType> repType;
    Developer developer;
    ProportionalSalary proportionalSalary = ProportionalSalary::CommercialMonth;
    // Whether a suspension costs the week's paid rest, as offices usually treat it.
    bool suspensionCostsDsr = true;

    bool operator==(const Company&) const = default;
};

// A contractual schedule of the sheet "Horários", with its code: every weekday given.
struct RegisteredSchedule {
    int row = 0; // of the sheet, for messages
    std::string code;
    std::string description;
    WeekSchedule week;

    const DaySchedule& day(std::chrono::weekday weekday) const { return *week.of(weekday); }

    bool operator==(const RegisteredSchedule&) const = default;
};

// A vínculo of the sheet "Funcionários". The same person may have two, with the
// same CPF or identifier and different matrículas.
struct Worker {
    int row = 0; // of the sheet, for messages
    std::string identifier; // the CPF or PIS the clock knows him by: 11 digits
    std::string cpf; // 11 digits, or empty
    std::string pis; // 11 digits, or empty
    std::string matricula;
    std::string name;
    std::string role; // cargo
    std::optional<std::chrono::year_month_day> admission;
    std::optional<std::chrono::year_month_day> dismissal;
    std::optional<Centavos> salary;
    std::optional<Decimal> divisor; // his own, over the company's
    std::size_t schedule = 0; // in Registry::schedules

    // Employed on that day: admitted by then and not yet dismissed (the day of the
    // dismissal is still his).
    bool employedOn(std::chrono::year_month_day date) const;
    // Employed on some day from `first` to `last`.
    bool employedBetween(std::chrono::year_month_day first, std::chrono::year_month_day last) const;

    bool operator==(const Worker&) const = default;
};

// A period a worker was away, or hours of one day, with its reason (the sheet
// "Afastamentos").
struct Afastamento {
    int row = 0; // of the sheet, for messages
    std::size_t worker = 0; // in Registry::workers
    std::chrono::year_month_day start;
    std::chrono::year_month_day end; // the last day away, start ≤ end
    AbsenceReason reason; // with the company's rules (a suspension's DSR as it says)
    // A part of one day (start == end): from and to, in minutes of the day.
    std::optional<std::pair<int, int>> hours;
    std::string document; // the atestado's CID or number

    bool operator==(const Afastamento&) const = default;
};

struct Registry {
    Company company;
    std::vector<RegisteredSchedule> schedules; // in the sheet's order
    std::vector<Worker> workers; // in the sheet's order
    // The built-in reasons, then the company's own of the sheet "Motivos".
    std::vector<AbsenceReason> reasons;
    std::vector<Afastamento> afastamentos; // in the sheet's order
    // The sheet "Faixas de horas extras"; empty without it: the card's 50 % and 100 %.
    OvertimeBands overtimeBands;

    const RegisteredSchedule& scheduleOf(const Worker& worker) const { return schedules.at(worker.schedule); }
    const Decimal& divisorOf(const Worker& worker) const { return worker.divisor ? *worker.divisor : company.divisor; }
    // The vínculos the clock knows by this identifier (11 digits), in the sheet's order.
    std::vector<const Worker*> workersIdentifiedBy(std::string_view identifier) const;

    bool operator==(const Registry&) const = default;
};

} // namespace quorrin::registry
