#pragma once

#include "DayFields.h"

#include <string>

namespace quorrin {

// The day the operator is typing, beside the card: its fields and the number of the
// day it will be recorded on, both as typed.
struct DayEntry {
    DayFields fields;
    std::string dayNumber = "01";

    bool operator==(const DayEntry&) const = default;
};

} // namespace quorrin
