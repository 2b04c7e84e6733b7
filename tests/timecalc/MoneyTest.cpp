#include "timecalc/Money.h"
#include "timecalc/NumberText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorrin;

TEST(Money, ReadsTheSalaryFieldsFormToTheCentavo)
{
    const std::pair<const char*, std::optional<Centavos>> cases[] = {
        {"2500,00", 250000},
        {"0,00", 0},
        {" 1500,5 ", 150050},
        {"7", 700},
        {",5", 50},
        {"-2,5", -250},
        {"2,5e3", 250000},
        {"1e-30", 0},
        // Half a centavo goes away from zero, decided on the text, not on a double
        // (0,015 as a double lies below the half).
        {"0,015", 2},
        {"0,005", 1},
        {"-0,005", -1},
        {"0,0049999", 0},
        {"1234,565", 123457},
        {"2500,0000000000000000000", 250000},
        // What the salary field does not take.
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.500,00", std::nullopt},
        {"1500.00", std::nullopt},
        {"1e", std::nullopt},
        {"12345678901234567890", std::nullopt},
        {"1e17", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseMoney(text), expected) << text;
}

TEST(Money, TakesEveryTextTheSalaryFieldTakes)
{
    // Soma Cartão checks the salary with the number conversion; the payroll must never
    // refuse a text that passed there as "not a number", nor take one that did not.
    for (const char* text : {"0,00", ",", "-,", "5,", " +3 ", "1E2", "2,5e-1", "1e400", "1,5x", "--1", " ", "1 0"}) {
        double ignored = 0;
        EXPECT_EQ(ParseDecimal(text).has_value(), TryStrToFloat(text, ignored)) << text;
    }
}

TEST(Money, KeepsDecimalsExactlyAsWritten)
{
    const std::pair<const char*, Decimal> cases[] = {
        {"220", {220, 0}},  {"220,5", {2205, 1}},   {"220,50", {2205, 1}}, {"2,2e2", {220, 0}},
        {"0,0001", {1, 4}}, {"-12,25", {-1225, 2}}, {"1000", {1000, 0}},   {"000,0", {0, 0}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseDecimal(text), expected) << text;
        EXPECT_EQ(ParseDecimal(FormatDecimal(expected)), expected) << text; // written back the same
    }
    EXPECT_EQ(FormatDecimal({2205, 1}), "220,5");
    EXPECT_EQ(FormatDecimal({1, 4}), "0,0001");
    EXPECT_EQ(FormatDecimal({-1225, 2}), "-12,25");
}

TEST(Money, WritesAmountsTheBrazilianWay)
{
    const std::pair<Centavos, const char*> cases[] = {
        {0, "0,00"},
        {5, "0,05"},
        {-50, "-0,50"},
        {100000, "1.000,00"},
        {123456, "1.234,56"},
        {99999, "999,99"},
        {123456789012, "1.234.567.890,12"},
        {-123456789, "-1.234.567,89"},
        {INT64_MIN, "-92.233.720.368.547.758,08"},
    };
    for (const auto& [amount, expected] : cases)
        EXPECT_EQ(FormatMoney(amount), expected) << amount;
}
