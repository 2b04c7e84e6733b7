/*
 * Tests utf8::IsValid, Decode and Encode. Decode turns each bad sequence into one U+FFFD, and
 * Encode writes U+FFFD for any value that is not a Unicode scalar. So whatever Decode returns,
 * encoding it again gives text that passes IsValid.
 */
#include "timecalc/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace quorrin;

TEST(Utf8, AcceptsWellFormedTextOnly)
{
    struct Case {
        const char* bytes;
        bool valid;
        std::u32string decoded;
    };
    // A sequence cut short uses up only the bytes read so far, so in the "\xC3" "A" case the A
    // still decodes after the replacement.
    const Case cases[] = {
        {"", true, U""},
        {"Sa\xC3\xAD"
         "da",
         true, U"Saída"},
        {"\xE2\x82\xAC", true, U"\u20AC"},
        {"\xF0\x9F\x95\x90", true, U"\U0001F550"},
        {"\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
        {"\xED\x9F\xBF", true, U"\uD7FF"},
        // Overlong forms of ":" and of U+FFFF.
        {"\xC0\xBA", false, U"\uFFFD"},
        {"\xE0\x80\xBA", false, U"\uFFFD"},
        {"\xF0\x8F\xBF\xBF", false, U"\uFFFD"},
        {"\xC1\xBF", false, U"\uFFFD"},
        // Surrogates, and code points past U+10FFFF.
        {"\xED\xA0\x80", false, U"\uFFFD"},
        {"\xED\xBF\xBF", false, U"\uFFFD"},
        {"\xF4\x90\x80\x80", false, U"\uFFFD"},
        {"\xF5\x80\x80\x80", false, U"\uFFFD"},
        // Sequences cut short, bytes out of place.
        {"\xC3", false, U"\uFFFD"},
        {"\xC3"
         "A",
         false, U"\uFFFDA"},
        {"\xE2\x82", false, U"\uFFFD"},
        {"\x80:", false, U"\uFFFD:"},
        {"\xFF", false, U"\uFFFD"},
        {"08\xC0\xBA"
         "30\xC0\xBA"
         "00",
         false, U"08\uFFFD30\uFFFD00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(utf8::IsValid(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(utf8::Decode(c.bytes), c.decoded) << c.bytes;
        // For every input, decoding and then encoding again gives valid UTF-8.
        EXPECT_TRUE(utf8::IsValid(utf8::Encode(utf8::Decode(c.bytes)))) << c.bytes;
        // Only valid input comes back byte for byte; invalid input comes back with replacement
        // characters.
        if (c.valid) {
            EXPECT_EQ(utf8::Encode(c.decoded), c.bytes);
        }
    }
}

TEST(Utf8, WritesOnlyCharacters)
{
    EXPECT_EQ(utf8::Encode(U"\uFFFD"), "\xEF\xBF\xBD");
    // Both ends of the surrogate range and values past U+10FFFF, up to the largest char32_t, are
    // all written as the three bytes of U+FFFD.
    for (const char32_t noCharacter : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}, char32_t{0xFFFFFFFF}})
        EXPECT_EQ(utf8::Encode(std::u32string(1, noCharacter)), "\xEF\xBF\xBD")
            << std::hex << static_cast<std::uint32_t>(noCharacter);
}
