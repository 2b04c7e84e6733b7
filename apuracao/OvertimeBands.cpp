/*
 * Splits each treated day's overtime among the collective agreement's bands. For each day, first
 * its 50 % hours and then its 100 % hours, PricedAs picks the kind of day whose bands apply;
 * without one, the hours keep the card's rate. Otherwise a running count per kind of day,
 * restarted whenever PeriodKey changes, places the hours after those already counted. Cut slices
 * that stretch at band limits and matches each slice to a band, and adjacent slices of the same
 * band merge into one share. The night hours are then given to the day's last shares. The count
 * map lives across days, so the result depends on the order of month.days.
 */
#include "OvertimeBands.h"

#include <algorithm>
#include <map>

namespace quorrin {

namespace {

bool HasBands(const OvertimeBands& bands, BandDay day)
{
    return std::any_of(bands.begin(), bands.end(), [&](const OvertimeBand& band) { return band.day == day; });
}

// The kind of day whose bands price the hours; none when the card's rate does.
std::optional<BandDay> PricedAs(const DayTreatment& day, bool hoursAt100, const std::optional<MonthCalendar>& calendar,
                                const OvertimeBands& bands)
{
    if (hoursAt100)
        return HasBands(bands, BandDay::DomingoFeriado) ? std::optional(BandDay::DomingoFeriado) : std::nullopt;
    const bool saturday = calendar && calendar->hasDate(day.row) &&
        std::chrono::weekday{std::chrono::sys_days{calendar->date(day.row)}} == std::chrono::Saturday;
    if (saturday && HasBands(bands, BandDay::Sabado))
        return BandDay::Sabado;
    const BandDay plain = day.kind == DayKind::Overtime50 ? BandDay::Folga : BandDay::Util;
    return HasBands(bands, plain) ? std::optional(plain) : std::nullopt;
}

// Where the count of the kind of day's hours starts again: the day, the week from its
// Monday, or the whole period.
std::int64_t PeriodKey(BandPeriod period, const DayTreatment& day, const std::optional<MonthCalendar>& calendar)
{
    const bool dated = calendar && calendar->hasDate(day.row);
    switch (period) {
    case BandPeriod::Dia: return day.row;
    case BandPeriod::Semana: {
        if (!dated)
            return 0;
        const std::chrono::sys_days date{calendar->date(day.row)};
        // Subtracting chrono weekdays always gives 0 to 6 days, so a Sunday maps back to the
        // Monday six days before it.
        const std::chrono::days sinceMonday = std::chrono::weekday{date} - std::chrono::Monday;
        return (date - sinceMonday).time_since_epoch().count();
    }
    case BandPeriod::Mes: break;
    }
    return 0;
}

struct Piece {
    ExactDuration start;
    ExactDuration end;
    std::optional<std::size_t> band;
};

// The stretch [start, start + hours) of the period's count cut where the bands begin and end.
std::vector<Piece> Cut(ExactDuration start, ExactDuration hours, BandDay day, const OvertimeBands& bands)
{
    const ExactDuration end = start + hours;
    std::vector<ExactDuration> cuts = {start, end};
    for (const OvertimeBand& band : bands) {
        if (band.day != day)
            continue;
        // A band always has a start, but its end is optional; a band with no end runs on without
        // limit.
        for (const std::optional<std::int64_t> limit : {std::optional(band.from), band.to})
            if (limit && ExactDuration::FromSeconds(*limit) > start && ExactDuration::FromSeconds(*limit) < end)
                cuts.push_back(ExactDuration::FromSeconds(*limit));
    }
    std::sort(cuts.begin(), cuts.end());
    // Removing duplicate cuts keeps every slice longer than zero.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        Piece piece{cuts[i], cuts[i + 1], std::nullopt};
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const OvertimeBand& band = bands[b];
            // A slice belongs to the band whose range holds its start. When several bands of the
            // kind do, the one with the highest index wins, because later matches overwrite
            // earlier ones. A slice no band holds keeps no band and gets the card's rate.
            if (band.day == day && ExactDuration::FromSeconds(band.from) <= piece.start &&
                (!band.to || piece.start < ExactDuration::FromSeconds(*band.to)))
                piece.band = b;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace

std::vector<BandShare> AssignBands(const MonthTreatment& month, const std::optional<MonthCalendar>& calendar,
                                   const OvertimeBands& bands)
{
    // Each kind of day counts its own hours: (the period it counts in, the hours so far).
    std::map<BandDay, std::pair<std::int64_t, ExactDuration>> counts;
    std::vector<BandShare> shares;
    for (const DayTreatment& day : month.days) {
        for (const bool at100 : {false, true}) {
            const ExactDuration hours = at100 ? day.overtime100 : day.overtime50;
            const ExactDuration night = at100 ? day.nightOvertime100 : day.nightOvertime50;
            if (hours.isZero())
                continue;
            const std::int64_t cardRate = at100 ? 100 * kPercentHundredths : kMinimumOvertimeRate;
            const std::optional<BandDay> kind = PricedAs(day, at100, calendar, bands);
            if (!kind) {
                shares.push_back({day.row, cardRate, std::nullopt, hours, night});
                continue;
            }
            // This band always exists, because PricedAs returns a kind only when HasBands finds
            // one. The first band of the kind decides the period that restarts the kind's count.
            const auto first = std::find_if(bands.begin(), bands.end(),
                                            [&](const OvertimeBand& band) { return band.day == *kind; });
            const std::int64_t key = PeriodKey(first->period, day, calendar);
            auto [count, added] = counts.try_emplace(*kind, key, ExactDuration{});
            // A new period key resets the kind's count to zero before this day's hours are placed.
            if (count->second.first != key)
                count->second = {key, ExactDuration{}};
            // Cut receives the count before this day's hours are added, so the day occupies
            // [count, count + hours).
            std::vector<Piece> pieces = Cut(count->second.second, hours, *kind, bands);
            count->second.second += hours;

            // One share a band, the lowest first; the night is the day's last hours.
            std::vector<BandShare> day_shares;
            for (const Piece& piece : pieces) {
                const std::int64_t rate = piece.band ? bands[*piece.band].rate : cardRate;
                // Adjacent slices in the same band, or adjacent slices with no band, merge so the
                // day has one share per band.
                if (!day_shares.empty() && day_shares.back().band == piece.band)
                    day_shares.back().hours += piece.end - piece.start;
                else
                    day_shares.push_back({day.row, rate, piece.band, piece.end - piece.start, {}});
            }
            ExactDuration nightLeft = night;
            // Night is handed out from the last share backwards. With shares of 2 h and then 1 h
            // and 1.5 h of night, the last share gets 1 h and the first gets 0.5 h; night beyond
            // the day's hours is dropped.
            for (auto share = day_shares.rbegin(); share != day_shares.rend(); ++share) {
                share->night = std::min(nightLeft, share->hours);
                nightLeft -= share->night;
            }
            shares.insert(shares.end(), day_shares.begin(), day_shares.end());
        }
    }
    return shares;
}

} // namespace quorrin
