/*
 * Tests MaskTimeText, which fits any text into the "  :  :  " mask. The text is split at colons,
 * each part keeps its last two characters right-aligned with blanks, and missing parts stay blank,
 * so "123:4:56789" becomes "23: 4:89".
 */
#include "timecalc/MaskedTime.h"

#include <gtest/gtest.h>

using namespace quorrin;

TEST(MaskTimeText, PlacesEachPartRightAligned)
{
    const std::pair<const char*, const char*> cases[] = {
        {"00:00:00", "00:00:00"},
        {"7:30:00", " 7:30:00"},
        {"08:00", "08:00:  "},
        {"", "  :  :  "},
        {"  :  :  ", "  :  :  "},
        {" 7:30:00", " 7:30:00"},
        {"8", " 8:  :  "},
        {"123:4:56789", "23: 4:89"},
        {"8:00:", " 8:00:  "},
        {"::", "  :  :  "},
        {"\xC3\xA1:00:00", " \xC3\xA1:00:00"},
        // An overlong ":" is no separator, and a surrogate no character.
        {"08\xC0\xBA"
         "30\xC0\xBA"
         "00",
         "00:  :  "},
        {"\xED\xA0\x80:00:00", " \xEF\xBF\xBD:00:00"},
    };
    for (const auto& [written, read] : cases)
        EXPECT_EQ(MaskTimeText(written), read) << '"' << written << '"';
}
