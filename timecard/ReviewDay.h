#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin {

// A day whose clock markings could not be made into the day's work periods (an odd
// number of them, more than four, two shifts): the row stays empty and the day stays
// on the card's list until the operator records it. The markings are kept as the
// clock recorded them, so that the day can be worked out and the worker can see them.
struct ReviewDay {
    int row = 0; // the card's row, the day of the month
    // "07:58 12:00 13:01"; a marking of the next day carries its day, "05:00 (06)".
    std::string markings;
    std::string reason; // "3 marcações, número ímpar"

    bool operator==(const ReviewDay&) const = default;
};

// The review day of a row among the card's, or nullptr.
const ReviewDay* FindReviewDay(const std::vector<ReviewDay>& days, int row);

// The clock times of a markings text, in order, "HH:MM:00" each; nullopt when the
// text is not a list of markings ("07:58 12:00", "22:00 02:00 (06)"). An empty text
// is an empty list.
std::optional<std::vector<std::string>> MarkingTimes(std::string_view markings);

} // namespace quorrin
