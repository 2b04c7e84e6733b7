#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

// A single-byte code page, as an Excel 5/95 workbook names it in its CODEPAGE record:
// the Windows and DOS code pages of Latin languages that Brazilian files carry.
class CodePage {
public:
    // Windows Latin 1, what a workbook that names no code page was written in.
    static CodePage Windows1252();
    // The code page of that number (1252, 850, 437, 10000 for the Macintosh, 367 for
    // plain ASCII); nullopt for any other.
    static std::optional<CodePage> FromNumber(std::uint16_t number);

    // Appends the character of `byte` as UTF-8; bytes the code page leaves undefined
    // give U+FFFD.
    void append(std::string& out, unsigned char byte) const;

    // A UTF-8 text in this code page's bytes, for a file another program reads in it;
    // nullopt when a character has no byte here (or the text is no valid UTF-8).
    std::optional<std::string> encode(std::string_view text) const;

private:
    explicit CodePage(const char16_t* high) : high_(high) {}
    const char16_t* high_; // the characters of bytes 0x80 to 0xFF
};

} // namespace quorrin::spreadsheet
