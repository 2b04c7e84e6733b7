#pragma once

#include "timecard/ReviewDay.h"

#include <ostream>

namespace quorrin {

// A day to review as a failed comparison shows it: {5, "07:58 12:00 13:01", "só 1 marcação"}.
inline void PrintTo(const ReviewDay& day, std::ostream* out)
{
    *out << '{' << day.row << ", \"" << day.markings << "\", \"" << day.reason << "\"}";
}

} // namespace quorrin
