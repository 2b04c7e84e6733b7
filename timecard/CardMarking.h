#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The markings behind a card, as the treatment program keeps them: every punch the
// clock recorded stays as it was (an original is never edited or deleted, only
// disregarded with a motivo), beside the ones the operator included and the breaks the
// contract pre-assigns.
namespace quorrin {

enum class MarkingType : char {
    Entry = 'E',
    Exit = 'S',
    Disregarded = 'D', // an original the treatment does not count, with its motivo
};

enum class MarkingOrigin : char {
    Original = 'O', // the clock's
    Included = 'I', // typed by the operator, with its motivo
    Preassigned = 'P', // the break of a schedule that pre-assigns it (CLT art. 74 §2)
};

inline constexpr std::size_t kMaxMotivoCharacters = 150;

struct CardMarking {
    std::chrono::year_month_day date; // the marking's own date
    int minute = 0; // of the day, 0 to 1439, wall-clock time as the clock wrote it
    // Minutes east of UTC ("-0300" is -180); none where the clock wrote none (Portaria 1510).
    std::optional<int> zone;
    std::uint32_t nsr = 0; // the clock's record number; 0 for none (included, pre-assigned)
    std::string rep; // the clock's number from its file's header, digits; empty when unknown
    bool softwareClock = false; // written by a REP-P (a type-7 record)
    MarkingType type = MarkingType::Entry;
    MarkingOrigin origin = MarkingOrigin::Original;
    std::string motivo; // why it was disregarded or included
    // The card's day the marking counts in: the first date of its shift, so a shift
    // across midnight stays one day of the card.
    std::chrono::year_month_day shiftDay;

    // Minutes since 1970-01-01 00:00, wall-clock time.
    std::int64_t time() const;
    bool counted() const { return type != MarkingType::Disregarded; }

    bool operator==(const CardMarking&) const = default;
};

// A marking at minutes since 1970-01-01 00:00 (wall clock), counted on `shiftDay`.
CardMarking MarkingAt(std::int64_t time, std::chrono::year_month_day shiftDay);

// "07:58".
std::string MarkingClockText(const CardMarking& marking);
// "-0300", or empty for none.
std::string ZoneText(std::optional<int> zone);
// "-0300", "+0100": a sign and four digits, the minutes below 60 and the offset within
// 14 hours. nullopt for anything else.
std::optional<int> ParseZone(std::string_view text);

// Sorts the markings by time, keeping the order of those of the same minute.
void SortMarkings(std::vector<CardMarking>& markings);

} // namespace quorrin
