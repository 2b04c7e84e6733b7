/*
 * RunDay takes the five times from the command line, and RunDays takes them from each
 * standard-input line split on ';'. Both hand the five texts to Calculate, which writes them into
 * a fresh DayFields and runs CalculateDay. Calculate turns a missing jornada or a thrown Error
 * into a message instead of letting it escape. SummaryFields fixes the order of the nine printed
 * fields. RunDay prints them as NAME=text and picks its exit code by whether a message exists.
 * RunDays prints only the texts and the message on one line and always ends with kExitOk. Invalid
 * UTF-8 is refused before any calculation.
 */
#include "DayCommands.h"

#include "timecalc/Error.h"
#include "timecalc/Utf8.h"
#include "timecard/DailyCalculation.h"

#include <array>
#include <istream>
#include <ostream>
#include <string_view>

namespace quorrin::cli {

namespace {

// Same order as the inputs array, so index i names the argument in RunDay's UTF-8 error.
constexpr std::array<const char*, 5> kInputNames = {"JORNADA", "E1", "S1", "E1a", "S1a"};
constexpr std::string_view kMsgLineNotUtf8 = "Linha que não é texto UTF-8 válido; o dia não foi calculado.";

// Carries the day's fields together with its failure text, so callers can print the fields even
// when the day was not calculated.
struct Outcome {
    DayFields day;
    std::string message; // empty when the day was calculated
};

// A fresh window's day: summary fields at 00:00:00, night fields at 0:00, the five
// inputs written into their masked fields as the program writes texts.
Outcome Calculate(const std::array<std::string, 5>& inputs)
{
    Outcome outcome;
    DayFields& day = outcome.day;
    day.jornada.set(inputs[0]);
    day.entry1.set(inputs[1]);
    day.exit1.set(inputs[2]);
    day.entry2.set(inputs[3]);
    day.exit2.set(inputs[4]);
    // Catching Error here keeps one bad day from ending RunDays; later lines are still read and
    // answered.
    try {
        if (CalculateDay(day) == DayResult::JornadaMissing)
            outcome.message = kMsgJornadaMissing;
    } catch (const Error& e) {
        outcome.message = e.what();
    }
    return outcome;
}

// HR1 and RD1 are already strings in DayFields; the other seven come from their masked fields'
// text().
std::array<std::pair<const char*, std::string>, 9> SummaryFields(const DayFields& d)
{
    return {{{"HT1", d.directHours.text()},
             {"HNT1", d.nightHours.text()},
             {"HR1", d.nightOfPeriod1},
             {"RD1", d.nightOfPeriod2},
             {"HN1", d.dayHours.text()},
             {"HS1", d.totalHours.text()},
             {"HE50", d.overtime50.text()},
             {"HE100", d.overtime100.text()},
             {"Aus1", d.absence.text()}}};
}

} // namespace

int RunDay(const Invocation& call)
{
    const std::vector<std::string>& fields = call.line.files;
    // Exactly five arguments; both fewer and more are usage errors, thrown before anything is
    // read.
    if (fields.size() != 5)
        throw UsageError("\"dia\" pede cinco horários: JORNADA E1 S1 E1a S1a.");
    std::array<std::string, 5> inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i] = fields[i];
        // A byte that is no UTF-8 could pass for a separator or a digit once decoded.
        if (!utf8::IsValid(inputs[i])) {
            call.err << "quorrin-cli: o argumento " << kInputNames[i]
                     << " não é texto UTF-8 válido; nada foi calculado.\n";
            // Returns before Calculate, so no NAME=text lines are printed at all.
            return kExitUsage;
        }
    }
    const Outcome outcome = Calculate(inputs);
    for (const auto& [name, text] : SummaryFields(outcome.day))
        call.out << name << '=' << text << '\n';
    // Summary lines are printed in both cases; only the exit code and the stderr line tell success
    // from failure.
    if (outcome.message.empty())
        return kExitOk;
    call.err << outcome.message << '\n';
    return kExitFailed;
}

int RunDays(const Invocation& call)
{
    if (!call.line.files.empty())
        throw UsageError("\"dias\" não leva argumentos; os dias vêm da entrada padrão.");
    std::istream& in = call.in;
    std::ostream& out = call.out;
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing CR so CRLF input splits the same as LF input.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::array<std::string, 5> inputs;
        std::size_t start = 0;
        std::size_t count = 0;
        bool tooMany = false;
        // Splits on every ';', so "8:00;;" gives three pieces: "8:00", "" and "". An empty line
        // gives one empty piece. Inputs beyond the pieces found stay empty.
        while (true) {
            const std::size_t end = line.find(';', start);
            const std::string_view piece =
                std::string_view(line).substr(start, end == std::string::npos ? std::string::npos : end - start);
            // A sixth piece or more sets tooMany; counting goes on, but only the first five are
            // kept.
            if (count < inputs.size())
                inputs[count] = piece;
            else
                tooMany = true;
            ++count;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        Outcome outcome;
        // Checked on the whole line after splitting. A refused line still prints the nine texts of
        // an uncalculated DayFields.
        if (!utf8::IsValid(line))
            outcome.message = kMsgLineNotUtf8; // not echoed: the line is no text to print
        else if (tooMany)
            outcome.message = "Linha com mais de cinco campos: " + line;
        else
            outcome = Calculate(inputs);
        // The field names are dropped here. Every text is followed by ';', so the message is
        // always the tenth column, empty on success.
        for (const auto& [name, text] : SummaryFields(outcome.day))
            out << text << ';';
        out << outcome.message << '\n';
    }
    // Per-line failures show only in the output's message column, never in the exit code.
    return kExitOk;
}

} // namespace quorrin::cli
