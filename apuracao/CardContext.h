#pragma once

#include "OvertimeBands.h"
#include "TreatmentSettings.h"

#include "timecard/FolhaPeriod.h"
#include "timecard/MonthCard.h"
#include "timecard/PayParameters.h"
#include "timecard/WorkContract.h"

#include <memory>
#include <optional>

namespace quorrin {

// What a card is treated and priced under, read or built once for it: the period's
// calendar, the apuração's settings, the pay parameters, the worker's contract and the
// overtime bands. The window, `quorrin-cli folha` and `espelho` read it from the card's
// own page "Folha" (ContextOfPage); the monthly close builds it from the registry, typed.
struct CardContext {
    FolhaPeriod period;
    TreatmentSettingsReading settings;
    PayParametersResult pay;
    std::shared_ptr<const WorkContract> contract; // never null
    // The collective agreement's overtime bands; none: the card's 50 % and 100 %.
    OvertimeBands bands;

    const std::optional<MonthCalendar>& calendar() const { return period.calendar; }
};

// From the page "Folha" and the salary as the card holds them: what does not read is
// left out with why, as each reading says.
CardContext ContextOfPage(const MonthCard& card);

} // namespace quorrin
