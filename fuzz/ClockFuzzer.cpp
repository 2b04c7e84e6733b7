// Feeds arbitrary texts to the clock arithmetic, the day's calculation and the month
// totals, and arbitrary doubles to the clock-text writers. The input is a list of
// texts, one a line. A conversion error is an expected outcome; anything else is a
// finding: a crash, undefined behaviour, another exception, or a result that breaks
// what the arithmetic promises (a writer's text that is no clock text, a decoded text
// that is not UTF-8).
#include "timecalc/Ascii.h"
#include "timecalc/ClockText.h"
#include "timecalc/Error.h"
#include "timecalc/MaskedTime.h"
#include "timecalc/NumberText.h"
#include "timecalc/Utf8.h"
#include "timecard/CardDays.h"
#include "timecard/CellGrid.h"
#include "timecard/DailyCalculation.h"
#include "timecard/DayFields.h"
#include "timecard/MonthTotals.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorrin;

// A broken promise stops the run as a crash would, leaving the input behind.
void Check(bool promise)
{
    if (!promise)
        __builtin_trap();
}

// The conversion error of `call`, or "" when it succeeds. Any other exception escapes
// and is a finding.
template <typename Call>
std::string ConversionError(Call&& call)
{
    try {
        call();
    } catch (const ConvertError& e) {
        return e.what();
    }
    return {};
}

// The message of a conversion error, as what() gives it: a C string, so a text with a
// NUL byte is cut there.
std::string Quoted(std::string_view text, const char* message)
{
    return ("'" + std::string(text) + "' " + message).c_str();
}

// HH:MM:SS with two or more hour digits, minutes and seconds below 60.
bool IsDuration(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2 || text.size() != colon + 6 || text[colon + 3] != ':')
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsDigit(text[i]))
            return false;
    auto sixty = [&](std::size_t at) { return text[at] >= '0' && text[at] <= '5' && IsDigit(text[at + 1]); };
    return sixty(colon + 1) && sixty(colon + 4);
}

void Writers(double value)
{
    if (!(value < 0))
        Check(IsDuration(HoursToClockText(value)));
    else
        HoursToClockText(value);
    Check(IsDuration(MinutesToClockText(value)));
    const std::string time = DayFractionToClockText(value);
    Check(IsDuration(time) && time.size() == 8 && time < "24");
    FormatFloat("00", value);
    FormatFloat("##0.00", value);
}

// The double whose bits are the text's first eight bytes.
double Bits(std::string_view text)
{
    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, text.data(), std::min(text.size(), sizeof bytes));
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void OneText(const std::string& text)
{
    Writers(Bits(text));

    const std::string integerError = ConversionError([&] { StrToInt(text); });
    Check(integerError.empty() || integerError == Quoted(text, "is not a valid integer value"));
    double number = 0;
    if (TryStrToFloat(text, number)) {
        Check(std::isfinite(number) && StrToFloat(text) == number);
        Writers(number);
        Writers(number * 24);
        Writers(number * 60);
        FormatFloat(text, number);
    }
    FormatFloat(text, Bits(text));

    ConversionError([&] { ClockTextToMinutes(text); });
    double fraction = 0;
    if (TryClockTextToDayFraction(text, fraction))
        Check(fraction >= 0 && fraction < 1 && ClockTextToDayFraction(text) == fraction);

    const std::string masked = MaskTimeText(text);
    Check(utf8::IsValid(masked) && utf8::Decode(masked).size() == 8);
    const std::string recoded = utf8::Encode(utf8::Decode(text));
    Check(utf8::IsValid(recoded) && (recoded == text) == utf8::IsValid(text));
}

void Period(const std::string& entry, const std::string& exit)
{
    std::string elapsed;
    if (ConversionError([&] { elapsed = ElapsedClockText(entry, exit); }).empty())
        Check(IsDuration(elapsed));
    for (const bool reduced : {false, true}) {
        std::string night;
        if (ConversionError([&] { night = NightTime(entry, exit, reduced); }).empty())
            Check(IsDuration(night));
    }
}

void Day(const std::vector<std::string>& texts)
{
    DayFields day;
    TimeField* inputs[] = {&day.jornada, &day.entry1, &day.exit1, &day.entry2, &day.exit2};
    for (std::size_t i = 0; i < texts.size() && i < std::size(inputs); ++i)
        inputs[i]->set(texts[i]);
    ConversionError([&] { CalculateDay(day); });
}

// The texts fill the card from day 1 on, Direta to Ausente, row by row; each reads back
// as it was written, whatever the typed day makes of it.
void Month(const std::vector<std::string>& texts)
{
    CardDays card;
    std::size_t next = 0;
    for (int row = kFirstDay; row <= kLastDay && next < texts.size(); ++row)
        for (int column = Index(CardColumn::Direta); column <= Index(CardColumn::Ausente) && next < texts.size();
             ++column) {
            card.setCell(row, column, texts[next]);
            Check(card.cell(row, column) == texts[next++]);
        }
    CellGrid values = NewValuesSheet();
    MonthTotals totals;
    if (ConversionError([&] { totals = SumMonth(card, "0,00", values); }).empty())
        for (const std::string* total : {&totals.directHours, &totals.nightHours, &totals.dayHours, &totals.totalHours,
                                         &totals.overtime, &totals.overtime50, &totals.overtime100, &totals.absence})
            Check(IsDuration(*total));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> texts;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        texts.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& text : texts)
        OneText(text);
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        Period(texts[i], texts[i + 1]);
    Day(texts);
    Month(texts);
    return 0;
}
