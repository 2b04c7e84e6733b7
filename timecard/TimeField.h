#pragma once

#include "timecalc/MaskedTime.h"

#include <string>
#include <string_view>

namespace quorrin {

// The text held by one masked time field: every text written goes through the
// field's mask, so the program reads back exactly what the field would show.
class TimeField {
public:
    TimeField() : text_(kBlankTime) {}
    explicit TimeField(std::string_view text) : text_(MaskTimeText(text)) {}

    void set(std::string_view text) { text_ = MaskTimeText(text); }
    const std::string& text() const { return text_; }

    bool operator==(const TimeField&) const = default;

private:
    std::string text_;
};

} // namespace quorrin
