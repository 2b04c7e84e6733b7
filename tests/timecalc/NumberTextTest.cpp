/*
 * Tests the number-text helpers: StrToInt and StrToFloat with their error messages, the digit
 * patterns of FormatFloat, and the ordering of CompareStr.
 */
#include "timecalc/Error.h"
#include "timecalc/NumberText.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quorrin;

TEST(StrToInt, ReadsWholeNumbers)
{
    // Leading blanks and a sign are allowed, but trailing blanks are not. "$", "0x" or "x" after
    // the sign make the rest hexadecimal, as in "-$10".
    const std::pair<const char*, int> cases[] = {
        {"08", 8},
        {" 8", 8},
        {"-5", -5},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"0x10", 16},
        {"x0a", 10},
        {"-$10", -16},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrToInt(text), expected) << text;
}

TEST(StrToInt, RefusesWhatIsNotAWholeNumber)
{
    // Values outside the 32-bit range, such as 2147483648, are refused rather than wrapped.
    for (const char* text : {"", "  ", "8 ", "8:", "- 5", "2147483648", "-2147483649", "$", "0x", "1.0", "1,0"})
        EXPECT_EQ(ErrorOf([&] { StrToInt(text); }), "'" + std::string(text) + "' is not a valid integer value") << text;
}

TEST(StrToFloat, ReadsTheBrazilianForm)
{
    // The decimal separator is a comma, and a point is refused. An exponent that underflows reads
    // as zero, while 1e400, which overflows, is refused.
    const std::pair<const char*, double> cases[] = {
        {"0,00", 0},      {"1500,50", 1500.5}, {" -2,5 ", -2.5}, {"1e3", 1000},
        {"2,5E-1", 0.25}, {",5", 0.5},         {"7", 7},         {"1e-400", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(StrToFloat(text), expected) << text;
}

TEST(StrToFloat, RefusesOtherForms)
{
    for (const char* text : {"", "abc", "1.5", "1.500,00", "1e", "+", "1e400", "1,5x", "--1"})
        EXPECT_EQ(ErrorOf([&] { StrToFloat(text); }), "'" + std::string(text) + "' is not a valid floating point value")
            << text;
}

TEST(FormatFloat, WritesByPattern)
{
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    };
    // "0" always writes a digit and "#" writes one only when needed, so zero under "##" writes
    // nothing. Halves round away from zero, 2.5 to 03 and -1.5 to -02, and a value that rounds to
    // zero loses its sign.
    const Case cases[] = {
        {"00", 5, "05"},
        {"00", 0, "00"},
        {"00", 2.5, "03"},
        {"00", 99.5, "100"},
        {"00", 100, "100"},
        {"00", 123, "123"},
        {"00", -1.5, "-02"},
        {"00", -0.4, "00"},
        {"00", 2.4999999999999996, "02"},
        {"00:", 8, "08:"},
        {"##", 1, "1"},
        {"##", 31, "31"},
        {"##", 0, ""},
        {"##0.00", 1234.567, "1234,57"},
        {"##0.00", 0.5, "0,50"},
        {"##0.00", 0, "0,00"},
        {"##0.00", 1500, "1500,00"},
        {"##0.00", -0.001, "0,00"},
        {"##0.00", 0.125, "0,13"},
        {"##0.00", 1e20, "100000000000000000000,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

TEST(CompareStr, OrdersByCharacterCode)
{
    EXPECT_LT(CompareStr("08:00:00", "12:00:00"), 0);
    EXPECT_EQ(CompareStr("08:00:00", "08:00:00"), 0);
    EXPECT_LT(CompareStr(" 8:00:00", "07:00:00"), 0); // a blank sorts before every digit
    EXPECT_GT(CompareStr("9:00:00", "10:00:00"), 0);
    EXPECT_LT(CompareStr("08:00", "08:00:00"), 0); // the shorter text first
    // Bytes compare as unsigned, so the lead byte 0xC3 sorts after 'z'.
    EXPECT_GT(CompareStr("\xC3\xA1", "z"), 0); // codes above 127 sort last
}
