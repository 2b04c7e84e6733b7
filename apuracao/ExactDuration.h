#pragma once

#include <compare>
#include <cstdint>

namespace quorrin {

// A length of working time kept in sevenths of a second. A night second counts 8/7 of a
// second (the reduced night hour of 52 min 30 s), so clock time, reduced night time and
// every sum of them stay exact: no binary floating point ever touches a figure that is
// paid.
class ExactDuration {
public:
    static constexpr std::int64_t kSeventhsPerSecond = 7;

    constexpr ExactDuration() = default;

    static constexpr ExactDuration FromSevenths(std::int64_t sevenths) { return ExactDuration(sevenths); }
    // Clock seconds, counted as they pass.
    static constexpr ExactDuration FromSeconds(std::int64_t seconds) { return ExactDuration(seconds * 7); }
    // Clock seconds of night, counted reduced: each is worth 8/7 of a second.
    static constexpr ExactDuration FromNightSeconds(std::int64_t seconds) { return ExactDuration(seconds * 8); }
    static constexpr ExactDuration FromMinutes(std::int64_t minutes) { return FromSeconds(minutes * 60); }

    constexpr std::int64_t sevenths() const { return sevenths_; }
    // Whole seconds, half up. A seventh never falls on the half second, so this is the
    // nearest second whichever way the half would be taken.
    constexpr std::int64_t roundedSeconds() const
    {
        const std::int64_t doubled = 2 * sevenths_ + 7;
        return doubled >= 0 ? doubled / 14 : -((-doubled + 13) / 14);
    }
    constexpr bool isZero() const { return sevenths_ == 0; }

    constexpr ExactDuration& operator+=(ExactDuration other)
    {
        sevenths_ += other.sevenths_;
        return *this;
    }
    constexpr ExactDuration& operator-=(ExactDuration other)
    {
        sevenths_ -= other.sevenths_;
        return *this;
    }
    friend constexpr ExactDuration operator+(ExactDuration a, ExactDuration b) { return a += b; }
    friend constexpr ExactDuration operator-(ExactDuration a, ExactDuration b) { return a -= b; }
    friend constexpr auto operator<=>(ExactDuration, ExactDuration) = default;

private:
    constexpr explicit ExactDuration(std::int64_t sevenths) : sevenths_(sevenths) {}

    std::int64_t sevenths_ = 0;
};

} // namespace quorrin
