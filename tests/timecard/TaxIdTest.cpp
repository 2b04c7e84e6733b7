#include "timecard/TaxId.h"

#include <gtest/gtest.h>

#include <utility>

using namespace quorrin;

TEST(TaxId, ChecksTheCheckDigits)
{
    const std::pair<const char*, CheckDigits> cpfs[] = {
        {"529.982.247-25", CheckDigits::Valid},
        {"52998224725", CheckDigits::Valid},
        {" 529 982 247 25 ", CheckDigits::Valid},
        {"529.982.247-52", CheckDigits::Invalid}, // digits swapped
        {"529.982.247-35", CheckDigits::Invalid}, // first check digit wrong
        {"529.982.247-2", CheckDigits::Invalid},
        {"111.111.111-11", CheckDigits::Invalid},
        {"529.982.247-2a", CheckDigits::Invalid},
        {"ABC.982.247-25", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
        {"   ", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : cpfs)
        EXPECT_EQ(CheckCpf(text), expected) << text;

    // A clock of the older layout gives the worker's PIS instead.
    const std::pair<const char*, CheckDigits> identifiers[] = {
        {"529.982.247-25", CheckDigits::Valid},
        {"120.52613.38-4", CheckDigits::Valid},
        {"12052613384", CheckDigits::Valid},
        {"000.10000.00-3", CheckDigits::Valid},
        {"120.52613.38-5", CheckDigits::Invalid},
        {"000.10000.00-0", CheckDigits::Invalid},
        // Written as a CPF, it is checked as one even where its digits make a PIS.
        {"529.982.247-26", CheckDigits::Invalid},
        {"52998224726", CheckDigits::Valid},
        {"111.11111.11-1", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : identifiers)
        EXPECT_EQ(CheckCpfOrPis(text), expected) << text;
    // A column of PIS numbers takes no CPF, however written.
    EXPECT_EQ(CheckPis("120.52613.38-4"), CheckDigits::Valid);
    EXPECT_EQ(CheckPis("52998224725"), CheckDigits::Invalid);
    EXPECT_EQ(CheckPis(" "), CheckDigits::Empty);

    const std::pair<const char*, CheckDigits> cnpjs[] = {
        {"11.222.333/0001-81", CheckDigits::Valid},
        {"11222333000181", CheckDigits::Valid},
        {"11.222.333/0001-18", CheckDigits::Invalid},
        {"11.222.333/0001-8", CheckDigits::Invalid},
        {"00.000.000/0000-00", CheckDigits::Invalid},
        // The alphanumeric CNPJ: letters weigh their code less 48.
        {"12.ABC.345/01DE-35", CheckDigits::Valid},
        {"12.abc.345/01de-35", CheckDigits::Valid},
        {"12.ABC.345/01DE-53", CheckDigits::Invalid},
        {"12.ABC.345/01DE-3A", CheckDigits::Invalid},
        {"", CheckDigits::Empty},
    };
    for (const auto& [text, expected] : cnpjs)
        EXPECT_EQ(CheckCnpj(text), expected) << text;
}

TEST(TaxId, FormatsAsPrinted)
{
    const std::pair<const char*, const char*> cnpjs[] = {
        {"11222333000181", "11.222.333/0001-81"},       {"12abc34501de35", "12.ABC.345/01DE-35"},
        {" 11.222.333/0001-81 ", "11.222.333/0001-81"}, {"1122233300018", "1122233300018"},
        {"11222333000181X", "11222333000181X"},
    };
    for (const auto& [text, printed] : cnpjs)
        EXPECT_EQ(FormatCnpj(text), printed) << text;
    EXPECT_EQ(FormatCpf("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormatCpf("5299822472A"), "5299822472A");
}

// One printed form whoever holds the number: the registry's employer, the clock's worker
// (a CPF, or the PIS of the older clocks), the AEJ's developer.
TEST(TaxId, PrintsEachKindItsOwnWay)
{
    const std::pair<TaxId, const char*> cases[] = {
        {{TaxId::Kind::Cpf, "52998224725"}, "529.982.247-25"},
        {{TaxId::Kind::Pis, "12052613384"}, "120.52613.38-4"},
        {{TaxId::Kind::Cnpj, "11222333000181"}, "11.222.333/0001-81"},
        {{TaxId::Kind::Cnpj, "12abc34501de35"}, "12.ABC.345/01DE-35"},
        {{TaxId::Kind::Cpf, "123456789012"}, "123456789012"}, // a clock's twelve digits
        {{TaxId::Kind::Cpf, "5299822472A"}, "5299822472A"},
        {{TaxId::Kind::Cnpj, "1122233300018"}, "1122233300018"},
    };
    for (const auto& [id, printed] : cases)
        EXPECT_EQ(id.formatted(), printed) << id.number;
}
