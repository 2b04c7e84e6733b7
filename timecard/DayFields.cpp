#include "DayFields.h"

namespace quorrin {

void DayFields::clearTimeFields()
{
    for (TimeField* field : {&jornada, &e1, &s1, &e1a, &s1a, &ht1, &hnt1, &hn1, &hs1, &aus1, &he50, &he100})
        field->set(kZeroTime);
}

} // namespace quorrin
