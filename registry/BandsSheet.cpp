#include "RegistrySheets.h"

#include "CellValues.h"
#include "RegistryLayout.h"

#include "timecalc/Ascii.h"
#include "timecard/OvertimeBand.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The sheet "Faixas de horas extras": the collective agreement's overtime bands, and
// the rate an overtime code's label on "Empresa" names.
namespace quorrin::registry::reading {

namespace {

// A duration of overtime, "02:00" or a spreadsheet's time, in whole minutes.
std::optional<std::int64_t> ReadBandHours(const Cell& cell, std::string& why)
{
    // The reason is set first, so every refusal below carries it.
    why = "não é uma duração hh:mm";
    // A time the spreadsheet keeps as a fraction of a day.
    if (cell.kind == spreadsheet::CellKind::Number && std::isfinite(cell.number)) {
        // A number is a fraction of a day: 0.0833333 × 1440 = 120 minutes, returned as 7200
        // seconds. Values are limited to between 0 and 10000 days. A value more than 1e-6 of a
        // minute away from a whole minute (a time with seconds) is refused.
        if (cell.number < 0 || cell.number > 10000)
            return std::nullopt;
        const double minutes = cell.number * 24 * 60;
        const double whole = std::round(minutes);
        if (std::abs(minutes - whole) > 1e-6)
            return std::nullopt;
        return static_cast<std::int64_t>(whole) * 60;
    }
    if (cell.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    const std::string_view text = Trim(cell.text, " \t");
    const std::size_t colon = text.find(':');
    // Text must be 1 to 4 hour digits, a colon and exactly two minute digits. "02:00" gives 7200
    // seconds and "1234:30" is accepted, while "2:5", ":30" and "12345:00" are refused.
    if (colon == std::string_view::npos || colon == 0 || colon > 4 || text.size() != colon + 3)
        return std::nullopt;
    std::int64_t hours = 0;
    for (const char c : text.substr(0, colon)) {
        if (!IsDigit(c))
            return std::nullopt;
        hours = hours * 10 + (c - '0');
    }
    const char tens = text[colon + 1];
    const char ones = text[colon + 2];
    // A tens digit above 5 refuses minutes 60 to 99.
    if (!IsDigit(tens) || !IsDigit(ones) || tens > '5')
        return std::nullopt;
    return (hours * 60 + (tens - '0') * 10 + (ones - '0')) * 60;
}

// A band's or a code's percentage, in hundredths of a per cent, at most two decimals.
std::optional<std::int64_t> RateOf(const Decimal& value)
{
    // Scale 0 multiplies by 100, scale 1 by 10 and scale 2 by 1: 50 gives 5000, 62.5 gives 6250
    // and 50.25 gives 5025. Negative values and values with more than two decimal places are
    // refused.
    if (value.scale < 0 || value.scale > 2 || value.units < 0 || value.units > 100'000'000)
        return std::nullopt;
    return value.units * (value.scale == 0 ? 100 : value.scale == 1 ? 10 : 1);
}

std::optional<std::int64_t> ReadBandRate(const Cell& cell, std::string& why)
{
    const std::optional<Decimal> value = ReadDecimal(cell, why);
    // The reason is set after ReadDecimal, so a cell that is not a number also reports this text.
    why = "não é um percentual de ao menos 50 (CF art. 7º, XVI), até duas casas decimais";
    const std::optional<std::int64_t> rate = value ? RateOf(*value) : std::nullopt;
    if (!rate || *rate < kMinimumOvertimeRate)
        return std::nullopt;
    return rate;
}

template <class Value>
std::optional<Value> ReadChoice(const Cell& cell, std::string& why,
                                std::initializer_list<std::pair<std::string_view, Value>> choices,
                                std::string_view expected)
{
    why = "não é " + std::string(expected);
    if (cell.kind != spreadsheet::CellKind::Text)
        return std::nullopt;
    // The cell is compared in the form FoldedKey gives it, against keys written that way:
    // "domingoeferiado" stands for "Domingo e feriado".
    const std::string key = FoldedKey(cell.text);
    for (const auto& [name, value] : choices)
        if (key == name)
            return value;
    return std::nullopt;
}

} // namespace

// The sheet "Faixas de horas extras": each row a band, checked against the others of its
// kind of day (one period, no band over another).
std::optional<OvertimeBands> ReadBands(SheetReading& reading)
{
    const std::optional<Columns> columns = FindColumns(reading, kBandColumns);
    if (!columns)
        return std::nullopt;
    const auto column = [&](BandColumn c) { return columns->at[static_cast<std::size_t>(c)]; };
    OvertimeBands bands;
    std::vector<int> rows;
    for (const int row : DataRows(reading, *columns)) {
        // The refusal count before the row lets each check below tell whether this row added a
        // refusal.
        const std::size_t before = reading.refusals();
        OvertimeBand band;
        // Reports a blank required cell and tells whether there is a value to read.
        const auto required = [&](BandColumn c, std::string_view what) {
            if (reading.blank(row, column(c)))
                reading.missing(row, column(c), what);
            return !reading.blank(row, column(c));
        };
        if (required(BandColumn::Day, "informe Útil, Sábado, Folga ou Domingo e feriado"))
            if (const auto day = reading.read(row, column(BandColumn::Day), [](const Cell& cell, std::string& why) {
                    return ReadChoice<BandDay>(cell, why,
                                               {{"util", BandDay::Util},
                                                {"sabado", BandDay::Sabado},
                                                {"folga", BandDay::Folga},
                                                {"domingoeferiado", BandDay::DomingoFeriado}},
                                               "Útil, Sábado, Folga nem Domingo e feriado");
                }))
                band.day = *day;
        if (required(BandColumn::Period, "informe Dia, Semana ou Mês"))
            if (const auto period =
                    reading.read(row, column(BandColumn::Period), [](const Cell& cell, std::string& why) {
                        return ReadChoice<BandPeriod>(
                            cell, why,
                            {{"dia", BandPeriod::Dia}, {"semana", BandPeriod::Semana}, {"mes", BandPeriod::Mes}},
                            "Dia, Semana nem Mês");
                    }))
                band.period = *period;
        if (required(BandColumn::From, "informe as horas antes da faixa (00:00 para a primeira)"))
            if (const auto from = reading.read(row, column(BandColumn::From), ReadBandHours))
                band.from = *from;
        // The To column is optional. An index of 0 is taken as its absence, and a blank or absent
        // To leaves the band open-ended.
        if (column(BandColumn::To) != 0 && !reading.blank(row, column(BandColumn::To))) {
            if (const auto to = reading.read(row, column(BandColumn::To), ReadBandHours)) {
                band.to = *to;
                // To must pass From: 02:00 to 02:00 is refused. The check runs only when the row
                // has no refusal yet, so a bad From does not also produce this complaint.
                if (*to <= band.from && reading.refusals() == before)
                    reading.refuse(row, column(BandColumn::To), "não passa do início da faixa (De)");
            }
        }
        if (required(BandColumn::Rate, "informe o percentual, ao menos 50"))
            if (const auto rate = reading.read(row, column(BandColumn::Rate), ReadBandRate))
                band.rate = *rate;
        // A row with a refusal is skipped before the overlap checks, so its incomplete band is
        // never compared or kept.
        if (reading.refusals() > before)
            continue;
        // A new band is compared only with accepted bands of the same kind of day. rows[i] holds
        // the sheet row of bands[i] for the messages, and the first clash found refuses the row.
        for (std::size_t i = 0; i < bands.size(); ++i) {
            const OvertimeBand& other = bands[i];
            if (other.day != band.day)
                continue;
            if (other.period != band.period) {
                reading.refuse(row, column(BandColumn::Period),
                               "difere do período das faixas de " + std::string(BandDayText(band.day)) +
                                   " na linha " + std::to_string(rows[i]) + ": um dia conta num só período");
                break;
            }
            // Two bands are apart when one ends at or before the other begins. 00:00–02:00 and an
            // open 02:00 are apart, but an open 00:00 and 02:00–04:00 overlap, since a band
            // without an end never ends before another begins.
            const bool apart = (other.to && *other.to <= band.from) || (band.to && *band.to <= other.from);
            if (!apart) {
                reading.refuse(row, column(BandColumn::From),
                               "cai dentro da faixa da linha " + std::to_string(rows[i]) + " (" + BandText(other) +
                                   ")");
                break;
            }
        }
        if (reading.refusals() > before)
            continue;
        bands.push_back(band);
        rows.push_back(row);
    }
    // A single refusal anywhere in the reading rejects the whole sheet, not just its rows.
    if (reading.refusals() > 0)
        return std::nullopt;
    return bands;
}

// "Código HE 70 %": the rate of an overtime code's label, other than the fields' own 50
// and 100; none for any other label.
std::optional<std::int64_t> OvertimeCodeRate(std::string_view label)
{
    const std::string key = FoldedKey(label);
    // The label is matched in folded form: it must start with "codigohe" and end with "%".
    if (!key.starts_with("codigohe") || !key.ends_with("%"))
        return std::nullopt;
    std::string_view text = Trim(label, " \t");
    text = Trim(text.substr(0, text.size() - 1), " \t"); // the %
    // Digits and commas are taken backwards from just before the %, so "Código HE 70 %" yields
    // "70" and "Código HE 62,5%" yields "62,5".
    std::size_t start = text.size();
    while (start > 0 && (IsDigit(text[start - 1]) || text[start - 1] == ','))
        --start;
    const std::optional<Decimal> value = ParseDecimal(text.substr(start));
    const std::optional<std::int64_t> rate = value ? RateOf(*value) : std::nullopt;
    // Rates equal to kMinimumOvertimeRate or to 100 per cent give no code rate, since the fields
    // have their own.
    if (!rate || *rate == kMinimumOvertimeRate || *rate == 100 * kPercentHundredths)
        return std::nullopt;
    return rate;
}

} // namespace quorrin::registry::reading
