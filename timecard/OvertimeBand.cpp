/*
 * Turns overtime bands and rates into display texts. It names a band's day and period, spells out
 * the span of hours the band covers, and writes a rate kept in hundredths of a per cent as a per
 * cent with comma decimals.
 */
#include "OvertimeBand.h"

#include "timecalc/HoursText.h"

namespace quorrin {

namespace {

std::string Clock(std::int64_t seconds)
{
    const std::string text = HoursText(seconds); // "02:00:00"
    // Drops the trailing ":SS": "02:00:00" becomes "02:00" and "40:00:00" becomes "40:00",
    // whatever the number of hour digits.
    return text.substr(0, text.size() - 3);
}

} // namespace

std::string_view BandDayText(BandDay day)
{
    switch (day) {
    case BandDay::Util: return "Útil";
    case BandDay::Sabado: return "Sábado";
    case BandDay::Folga: return "Folga";
    case BandDay::DomingoFeriado: return "Domingo e feriado";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string_view BandPeriodText(BandPeriod period)
{
    switch (period) {
    case BandPeriod::Dia: return "Dia";
    case BandPeriod::Semana: return "Semana";
    case BandPeriod::Mes: return "Mês";
    }
    return {};
}

std::string BandText(const OvertimeBand& band)
{
    std::string text = std::string(BandDayText(band.day)) + "/" + std::string(BandPeriodText(band.period)) + " ";
    if (!band.to)
        return text + (band.from == 0 ? "todas as horas" : "acima de " + Clock(band.from));
    if (band.from == 0)
        return text + "até " + Clock(*band.to);
    return text + "de " + Clock(band.from) + " a " + Clock(*band.to);
}

std::string RateText(std::int64_t rate)
{
    // Example: 7250 gives "72", then ",5" with the second digit's 0 left out, so "72,5". 7205
    // gives "72,05", and 7000 gives "70".
    std::string text = std::to_string(rate / kPercentHundredths);
    const std::int64_t cents = rate % kPercentHundredths;
    if (cents != 0) {
        text += ',' + std::string(1, static_cast<char>('0' + cents / 10));
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

} // namespace quorrin
