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
    };
    for (const auto& [written, read] : cases)
        EXPECT_EQ(MaskTimeText(written), read) << '"' << written << '"';
}
