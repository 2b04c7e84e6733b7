#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The overtime bands of a collective agreement: the first hours of overtime at one rate,
// the hours beyond at another, counted within the day or from the week's or the period's
// first day. The card keeps its hours at 50 % and 100 %; the bands only price them.
namespace quorrin {

// The day the overtime was worked on, as agreements name it.
enum class BandDay { Util, Sabado, Folga, DomingoFeriado };
// Where the count of a band's hours starts again.
enum class BandPeriod { Dia, Semana, Mes };

// The rate every percentage is kept in: hundredths of a per cent (70 % is 7 000).
inline constexpr std::int64_t kPercentHundredths = 100;
// CF art. 7 XVI: overtime is paid at least 50 % above the normal hour.
inline constexpr std::int64_t kMinimumOvertimeRate = 50 * kPercentHundredths;

struct OvertimeBand {
    BandDay day = BandDay::Util;
    BandPeriod period = BandPeriod::Dia;
    std::int64_t from = 0; // seconds of the period's overtime before the band begins
    std::optional<std::int64_t> to; // where it ends; open when empty
    std::int64_t rate = kMinimumOvertimeRate; // hundredths of a per cent

    bool operator==(const OvertimeBand&) const = default;
};

// No bands: every hour at the card's own 50 % or 100 %.
using OvertimeBands = std::vector<OvertimeBand>;

std::string_view BandDayText(BandDay day); // "Útil", "Sábado", "Folga", "Domingo e feriado"
std::string_view BandPeriodText(BandPeriod period); // "Dia", "Semana", "Mês"
// "Útil/Dia até 02:00", "Útil/Dia acima de 02:00", "Útil/Mês de 40:00 a 50:00".
std::string BandText(const OvertimeBand& band);
// "70", "72,5": a rate as the line's name and the event code's column say it.
std::string RateText(std::int64_t rate);

} // namespace quorrin
