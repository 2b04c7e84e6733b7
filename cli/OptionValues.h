#pragma once

#include <string>
#include <string_view>

// The checks of option values the commands share (a ValueCheck each): the sentence
// that refuses the value, naming the option, or empty when the value can be used.
namespace quorrin::cli {

std::string CheckTimeOfDay(std::string_view option, std::string_view value); // "08:48:00"
std::string CheckIsoMonth(std::string_view option, std::string_view value); // "2026-11"
// "2026-11" or "11/2026"; empty for none.
std::string CheckCompetencia(std::string_view option, std::string_view value);
std::string CheckDayList(std::string_view option, std::string_view value); // "2,15"; empty for none
std::string CheckWorkerId(std::string_view option, std::string_view value); // a CPF or PIS of 11 digits
std::string CheckUnmarkedDay(std::string_view option, std::string_view value); // "falta" or "branco"
std::string CheckFileName(std::string_view option, std::string_view value); // anything but empty
std::string CheckXlsxName(std::string_view option, std::string_view value); // "modelo.xlsx"
std::string CheckSalary(std::string_view option, std::string_view value); // "2500,00"
std::string CheckDivisor(std::string_view option, std::string_view value); // "220"
std::string CheckNightPremium(std::string_view option, std::string_view value); // "20"
// The apuração's settings.
std::string CheckTolerances(std::string_view option, std::string_view value); // "5,10"
std::string CheckToleranceMinutes(std::string_view option, std::string_view value); // "5"
std::string CheckYesNo(std::string_view option, std::string_view value); // "sim", "nao"
std::string CheckWeekSchedule(std::string_view option, std::string_view value); // "08:00-12:00 13:00-17:48;…;DSR"

} // namespace quorrin::cli
