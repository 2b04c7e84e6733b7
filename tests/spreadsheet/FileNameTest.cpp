/*
 * Checks that a name made into a file name loses its path separators, leading dots and blanks, and
 * NUL bytes, and that a long name is cut before its accented letters.
 */
#include "spreadsheet/FileName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using quorrin::spreadsheet::SafeFileName;

TEST(SafeFileName, KeepsNamesInTheirFolder)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Ana Lima", "Ana Lima"},
        {"../../etc/passwd", "etc_passwd"},
        {"..", ""},
        {" .oculto", "oculto"},
        {std::string("a\0b", 3), "a_b"},
        {"C:\\Windows", "C:_Windows"},
        {std::string(79, 'x') + "ção", std::string(79, 'x')},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(SafeFileName(name), safe) << name;
}
