/*
 * Reads the card's period, settings and pay from its page "Folha" and salary, then builds the
 * contract from the settings' schedule and that period's calendar.
 */
#include "CardContext.h"

namespace quorrin {

CardContext ContextOfPage(const MonthCard& card)
{
    CardContext context;
    context.period = ReadFolhaPeriod(card.folha);
    context.settings = ReadTreatmentSettings(card.folha.treatment);
    context.pay = ReadPayParameters(card.salary, card.folha);
    context.contract = std::make_shared<WeeklyContract>(context.settings.settings.schedule, context.period.calendar);
    return context;
}

} // namespace quorrin
