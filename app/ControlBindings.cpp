/*
 * Ties the window's fields to the core's fields by object name and copies their texts both ways.
 * find looks up each control of kControlBindings, in that order, and must run before read or
 * write. Both read and write visit each entry's CoreField. A TimeField pointer goes through the
 * masked time edit's clock text; every other alternative goes through a plain edit's program text.
 * For those, the TextOf overloads pick where in the card or the day the string lives.
 */
#include "ControlBindings.h"

#include "CoreText.h"
#include "MaskedTimeEdit.h"
#include "PlainEdit.h"

#include <QtGlobal>

using quorrin::gui::FromCore;
using quorrin::gui::ToCore;

namespace {

// Joins the lambdas below into one visitor for std::visit.
template <class... Visitor>
struct Overloaded : Visitor... {
    using Visitor::operator()...;
};

// The text a plain edit shows, wherever in the core it lives; const when the card and
// the day are.
template <class Card, class Entry>
auto& TextOf(std::string quorrin::DayFields::*field, Card&, Entry& entry)
{
    return entry.fields.*field;
}

template <class Card, class Entry>
auto& TextOf(std::string quorrin::DayEntry::*field, Card&, Entry& entry)
{
    return entry.*field;
}

template <class Card, class Entry>
auto& TextOf(std::string quorrin::MonthTotals::*field, Card& card, Entry&)
{
    return card.totals.*field;
}

template <class Card, class Entry>
auto& TextOf(std::string quorrin::MonthCard::*field, Card& card, Entry&)
{
    return card.*field;
}

template <class Card, class Entry>
auto& TextOf(std::string quorrin::FolhaFields::*field, Card& card, Entry&)
{
    return card.folha.*field;
}

template <class Card, class Entry>
auto& TextOf(std::string quorrin::TreatmentSettingTexts::*field, Card& card, Entry&)
{
    return card.folha.treatment.*field;
}

template <class Card, class Entry>
auto& TextOf(ScheduleDay day, Card& card, Entry&)
{
    // The weekday index, Seg 0 to Dom 6, picks the contractual times from the schedule through at,
    // which checks the index.
    return card.folha.treatment.schedule.at(day.index);
}

} // namespace

void BoundControls::find(const QWidget& window)
{
    // Cleared first, so finding again does not bind each control twice.
    bound_.clear();
    for (const ControlBinding& binding : kControlBindings) {
        const QString name = FromCore(binding.control);
        // Which kind of control to look for follows from the field: a TimeField needs a
        // MaskedTimeEdit.
        const bool masked = std::holds_alternative<quorrin::TimeField quorrin::DayFields::*>(binding.field);
        QWidget* control = masked ? static_cast<QWidget*>(window.findChild<MaskedTimeEdit*>(name))
                                  : static_cast<QWidget*>(window.findChild<PlainEdit*>(name));
        if (control == nullptr)
            qFatal("The window has no %s named %s", masked ? "MaskedTimeEdit" : "PlainEdit", qPrintable(name));
        bound_.push_back({control, binding.field});
    }
}

void BoundControls::read(quorrin::MonthCard& card, quorrin::DayEntry& entry) const
{
    for (const Bound& bound : bound_)
        std::visit(Overloaded{[&](quorrin::TimeField quorrin::DayFields::*field) {
                                  (entry.fields.*field).set(static_cast<MaskedTimeEdit*>(bound.control)->clockText());
                              },
                              [&](auto field) {
                                  // The generic lambda takes every alternative other than
                                  // TimeField. The TextOf overload for its pointer type gives the
                                  // core's string, which is assigned the control's text.
                                  TextOf(field, card, entry) = ToCore(static_cast<PlainEdit*>(bound.control)->programText());
                              }},
                   bound.field);
}

void BoundControls::write(const quorrin::MonthCard& card, const quorrin::DayEntry& entry) const
{
    for (const Bound& bound : bound_)
        std::visit(
            Overloaded{[&](quorrin::TimeField quorrin::DayFields::*field) {
                           static_cast<MaskedTimeEdit*>(bound.control)->setClockText((entry.fields.*field).text());
                       },
                       [&](auto field) {
                           // The same lookup in reverse, through the const card and day, sets each
                           // plain edit's text.
                           static_cast<PlainEdit*>(bound.control)->setProgramText(FromCore(TextOf(field, card, entry)));
                       }},
            bound.field);
}
