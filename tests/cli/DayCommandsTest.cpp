/*
 * Runs the dia and dias commands through RunCli. dia takes five time arguments and prints nine
 * NAME=value lines. When the calculation stops, dia still prints the fields as they stood, writes
 * the message to stderr and exits with 1. dias reads semicolon-separated days from stdin and
 * prints one line per input line: the nine values, each followed by ";", then the stop message if
 * any, so one bad day does not stop the rest. Text that is not valid UTF-8 is refused before any
 * calculation, as a usage error for dia and as a refusal line for dias.
 */
#include "RunCli.h"

#include <gtest/gtest.h>

using quorrin::cli::kExitUsage;
using quorrin::testing::RunCli;

TEST(DiaCommand, PrintsTheNineFields)
{
    // The two spans 19:00–23:00 and 23:30–02:00 add to 4:00 + 2:30 = 6:30, the HT1 printed; the
    // second span crosses midnight.
    const auto run = RunCli({"dia", "07:20:00", "19:00:00", "23:00:00", "23:30:00", "02:00:00"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "HT1=06:30:00\nHNT1=04:00:00\nHR1=01:00:00\nRD1=02:30:00\nHN1=03:00:00\n"
              "HS1=07:00:00\nHE50=00:00:00\nHE100=00:00:00\nAus1=00:20:00\n");
    EXPECT_EQ(run.err, "");
}

TEST(DiaCommand, ShowsWhatTheFieldsHoldWhenItStops)
{
    {
        // A blank first argument stops with the jornada message. The fields are printed in their
        // untouched state, where HR1 and RD1 show 0:00 rather than 00:00:00.
        const auto run = RunCli({"dia", "", "08:00", "12:00", "", ""});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out,
                  "HT1=00:00:00\nHNT1=00:00:00\nHR1=0:00\nRD1=0:00\nHN1=00:00:00\n"
                  "HS1=00:00:00\nHE50=00:00:00\nHE100=00:00:00\nAus1=00:00:00\n");
        EXPECT_EQ(run.err, "Digite a Jornada Diária para cálculo das horas extras e ausências!\n");
    }
    { // "8:00" is held as " 8:00:  ", whose seconds are blank.
        const auto run = RunCli({"dia", "08:00:00", "8:00", "12:00:00", "00:00:00", "00:00:00"});
        EXPECT_EQ(run.code, 1);
        // The integer conversion's message is passed through as it is, with exit code 1 rather
        // than a usage error.
        EXPECT_EQ(run.err, "'  ' is not a valid integer value\n");
    }
}

TEST(DiasCommand, OneLinePerDay)
{
    // The first line ends in CRLF and is still read. The next two repeat the two dia stops, and
    // the fourth has six fields and is refused quoting the line.
    const auto run = RunCli({"dias"},
                            "08:00:00;22:00:00;05:00:00;00:00:00;00:00:00\r\n"
                            ";08:00:00;12:00:00;00:00:00;00:00:00\n"
                            "08:00:00;08:00:00;;00:00:00;00:00:00\n"
                            "1;2;3;4;5;6\n");
    // The exit code stays 0 although three of the four days stopped; each stop is carried on its
    // own line of stdout.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out,
              "07:00:00;08:00:00;07:00:00;00:00:00;00:00:00;08:00:00;00:00:00;00:00:00;00:00:00;\n"
              "00:00:00;00:00:00;0:00;0:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;"
              "Digite a Jornada Diária para cálculo das horas extras e ausências!\n"
              "00:00:00;00:00:00;0:00;0:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;"
              "'  ' is not a valid integer value\n"
              "00:00:00;00:00:00;0:00;0:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;"
              "Linha com mais de cinco campos: 1;2;3;4;5;6\n");
}

TEST(DayCommands, RefuseTextThatIsNotUtf8)
{
    // Read leniently, the overlong colons would make 08:30:00 of the entry.
    const std::string overlong = "08\xC0\xBA"
                                 "30\xC0\xBA"
                                 "00";
    const std::string surrogate = "\xED\xA0\x80";
    {
        const auto run = RunCli({"dia", "08:00:00", overlong, "12:00:00", "00:00:00", "00:00:00"});
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.out, "");
        // Unlike a calculation stop, a UTF-8 refusal prints no fields, and the message names the
        // argument by its field name.
        EXPECT_EQ(run.err, "quorrin-cli: o argumento E1 não é texto UTF-8 válido; nada foi calculado.\n");
    }
    {
        const auto run = RunCli({"dia", "08:00:00", "08:00:00", "12:00:00", "00:00:00", surrogate});
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.err, "quorrin-cli: o argumento S1a não é texto UTF-8 válido; nada foi calculado.\n");
    }
    // Only the first and third lines are refused; the middle line is still calculated. 08:00–12:00
    // gives 04:00:00 worked and, against the 08:00:00 jornada, 04:00:00 of absence.
    const auto run = RunCli({"dias"},
                            "08:00:00;" + overlong + ";12:00:00;00:00:00;00:00:00\n" +
                                "08:00:00;08:00:00;12:00:00;00:00:00;00:00:00\n" + "\xFF\n");
    // Refused lines do not change the exit code of dias.
    EXPECT_EQ(run.code, 0);
    const std::string refused = "00:00:00;00:00:00;0:00;0:00;00:00:00;00:00:00;00:00:00;00:00:00;00:00:00;"
                                "Linha que não é texto UTF-8 válido; o dia não foi calculado.\n";
    EXPECT_EQ(run.out,
              refused + "04:00:00;00:00:00;00:00:00;00:00:00;04:00:00;04:00:00;00:00:00;00:00:00;04:00:00;\n" +
                  refused);
}
