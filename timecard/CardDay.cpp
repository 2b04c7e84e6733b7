/*
 * Gives a CardDay's eleven time columns one index space. value maps a column to the times array or
 * the figures array, and punched and takesPart read the day through it and through the kept texts.
 */
#include "CardDay.h"

#include "timecalc/MaskedTime.h"

#include <algorithm>
#include <utility>

namespace quorrin {

namespace {

// Entrada 1 is the first of the eleven time columns, Direta the first figure.
constexpr int kFirstFigure = Index(CardColumn::Direta);

} // namespace

const std::optional<std::int64_t>& CardDay::value(CardColumn column) const
{
    const int index = Index(column);
    // A column before Direta with index i reads times[i − 1]; from Direta on, a column reads
    // figures[i − index of Direta].
    return index < kFirstFigure ? times.at(static_cast<std::size_t>(index - 1))
                                : figures.at(static_cast<std::size_t>(index - kFirstFigure));
}

std::optional<std::int64_t>& CardDay::value(CardColumn column)
{
    // Reuses the const lookup. Casting the constness away is sound here because this overload is
    // only reached on a non-const day.
    return const_cast<std::optional<std::int64_t>&>(std::as_const(*this).value(column));
}

const std::string* CardDay::keptText(CardColumn column) const
{
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const KeptText& k) { return k.column == column; });
    return found == kept.end() ? nullptr : &found->text;
}

bool CardDay::punched() const
{
    // An entry of 00:00:00 counts as unpunched, the same as an empty one.
    return std::any_of(times.begin(), times.end(), [](const auto& time) { return time.value_or(0) != 0; });
}

bool CardDay::takesPart() const
{
    // A Direta value counts, even 0. Without one, only a kept Direta text that is neither empty
    // nor the blank time field counts.
    if (value(CardColumn::Direta))
        return true;
    const std::string* text = keptText(CardColumn::Direta);
    return text != nullptr && !text->empty() && *text != kBlankTime;
}

} // namespace quorrin
