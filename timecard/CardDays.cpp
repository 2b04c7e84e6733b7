/*
 * Keeps the card as typed CardDay rows plus one row of heading texts. Texts are read out through
 * DayCellText and TextsOfDay and written back through DayOfTexts, so each day holds the only
 * record of its row. Row 0 is the headings; row r ≥ 1 is days_[r − 1], which grows as rows are
 * written, up to kMaxRows.
 */
#include "CardDays.h"

#include "DayText.h"

#include "timecalc/Error.h"

namespace quorrin {

namespace {

// Returned by reference for any row not held, so reading never grows days_.
const CardDay kNoDay;
// Far more rows than any command writes; a bound keeps a wild row number from
// taking all memory.
constexpr int kMaxRows = 1 << 16;

} // namespace

CardDays::CardDays()
{
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        headings_[static_cast<std::size_t>(Index(kDayColumns[i]))] = kCardHeadings[i];
    days_.resize(kLastDay);
}

void CardDays::check(int row, int column) const
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kCardColumnCount)
        throw Error("List index out of bounds (" + std::to_string(row < 0 || row >= kMaxRows ? row : column) + ")");
}

const CardDay& CardDays::day(int row) const
{
    if (row < 1 || static_cast<std::size_t>(row) > days_.size())
        return kNoDay;
    return days_[static_cast<std::size_t>(row) - 1];
}

void CardDays::setDay(int row, CardDay day)
{
    check(row, 0);
    // Row 0 turns the day into texts and keeps them as headings; no day is stored.
    if (row == 0) {
        for (const CardColumn column : kDayColumns)
            headings_[static_cast<std::size_t>(Index(column))] = DayCellText(day, row, column);
        return;
    }
    if (static_cast<std::size_t>(row) > days_.size())
        days_.resize(static_cast<std::size_t>(row));
    days_[static_cast<std::size_t>(row) - 1] = std::move(day);
}

void CardDays::replaceDay(int row, CardDay day)
{
    check(row, 0);
    if (row == 0) {
        setDay(row, std::move(day));
        return;
    }
    // Any label the new day carries is dropped, and the row's current kept label is put back
    // first. A label that its value gives back is kept by neither.
    std::erase_if(day.kept, [](const KeptText& kept) { return kept.column == CardColumn::Label; });
    if (const std::string* label = this->day(row).keptText(CardColumn::Label))
        day.kept.insert(day.kept.begin(), {CardColumn::Label, *label});
    setDay(row, std::move(day));
}

std::string CardDays::cell(int row, int column) const
{
    // Never throws: an out-of-range column or negative row gives empty text, and an unwritten row
    // reads through the empty day.
    if (row < 0 || column < 0 || column >= kCardColumnCount)
        return {};
    if (row == 0)
        return headings_[static_cast<std::size_t>(column)];
    return DayCellText(day(row), row, static_cast<CardColumn>(column));
}

DayTexts CardDays::texts(int row) const
{
    if (row == 0)
        return headings_;
    return TextsOfDay(day(row), row);
}

void CardDays::setCell(int row, int column, std::string text)
{
    check(row, column);
    if (row == 0) {
        headings_[static_cast<std::size_t>(column)] = std::move(text);
        return;
    }
    // Reads the whole row as texts, changes one, and parses all twelve back, so a single edit goes
    // through DayOfTexts the same way a full row does.
    DayTexts row_ = texts(row);
    row_[static_cast<std::size_t>(column)] = std::move(text);
    setTexts(row, row_);
}

void CardDays::setTexts(int row, const DayTexts& texts)
{
    check(row, 0);
    if (row == 0) {
        headings_ = texts;
        return;
    }
    setDay(row, DayOfTexts(row, texts));
}

} // namespace quorrin
