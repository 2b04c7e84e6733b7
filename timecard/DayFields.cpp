/*
 * Sets every masked time field, the jornada included, to 00:00:00; the night-of-period texts keep
 * their values.
 */
#include "DayFields.h"

namespace quorrin {

void DayFields::clearTimeFields()
{
    for (TimeField* field : {&jornada, &entry1, &exit1, &entry2, &exit2, &directHours, &nightHours, &dayHours,
                             &totalHours, &absence, &overtime50, &overtime100})
        field->set(kZeroTime);
}

} // namespace quorrin
