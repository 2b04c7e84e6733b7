/*
 * Joins a review entry's fields into one line, skipping empty fields and choosing each separator
 * by whether any text precedes it.
 */
#include "Review.h"

namespace quorrin::fechamento {

std::string ReviewEntry::text() const
{
    std::string text = who;
    if (!name.empty())
        text += (text.empty() ? "" : " ") + name;
    if (!date.empty())
        text += (text.empty() ? "" : ", ") + date;
    text += (text.empty() ? "" : ": ") + reason;
    if (!markings.empty())
        text += " — " + markings;
    return text;
}

} // namespace quorrin::fechamento
