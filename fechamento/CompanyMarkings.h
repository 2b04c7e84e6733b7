#pragma once

#include "afd/AfdReader.h"
#include "afd/ClockMarking.h"
#include "afd/Worker.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// The markings of a company's clocks over a payroll period: several clocks, and
// several files of one clock, are one stream, and a marking repeated in two files
// counts once (the same worker, the same minute).
namespace quorrin::fechamento {

struct ClockWorker {
    afd::WorkerId id = 0; // as the clocks write it: 11 digits, or 12
    std::string name; // as a clock names him (UTF-8); empty when none does
    // Sorted, each minute once (the first file's when two have it): those of the period
    // and of the days around it that decide where its shifts begin and end. Each keeps
    // its NSR and its clock, an index into CompanyMarkings::clocks.
    std::vector<afd::ClockMarking> markings;
    std::size_t inPeriod = 0; // of them, those of the period's own days
    // Markings the files hold but that could not be used, read as far as their time.
    std::vector<afd::LostMarking> lost;
};

// What a clock's file says that a person must see: a line that could not be used, a
// file that seems incomplete.
struct FileProblem {
    std::string file;
    std::string message; // "Linha 57: marcação com data inválida — ignorada"
};

struct CompanyMarkings {
    std::vector<ClockWorker> workers; // by identifier
    // Every file's clocks, one after another: the clock each marking was read under.
    std::vector<afd::ClockHeader> clocks;
    std::vector<FileProblem> problems; // file by file, in each file's order
    // What the files say of themselves that is no problem ("CRC no padrão MODBUS (REP-C)").
    std::vector<FileProblem> notes;
};

// Reads every file given, keeping the markings from `first` to `last` and those of
// the days around (planejamento::kDaysAroundPeriod). Memory holds those markings only, whatever
// the files' size. Throws afd::AfdRefused for a file that is no AFD, and quorrin::Error
// for one that cannot be opened or read, each naming the file.
CompanyMarkings ReadCompanyMarkings(const std::vector<std::string>& paths, std::chrono::year_month_day first,
                                    std::chrono::year_month_day last);

} // namespace quorrin::fechamento
