/*
 * Validates tax ids by first reducing the typed text to its significant characters, then checking
 * the length, numbers made of one repeated character, and which characters are allowed, and
 * finally comparing modulo-11 check digits. CPF and CNPJ share one routine that takes the length
 * and the weight cap; PIS has its own check with a single digit. CheckCpfOrPis uses the text's
 * punctuation to choose between CPF and PIS. Formatting reduces the text the same way and hands
 * the result to TaxId::formatted, which returns the number unchanged when its length or characters
 * do not fit the kind.
 */
#include "TaxId.h"

#include "timecalc/Ascii.h"

#include <string>

namespace quorrin {

namespace {

// The characters that count, separators left out, letters in upper case; false
// when a character is neither a separator, a digit nor a letter.
bool Significant(std::string_view text, std::string& characters)
{
    // Separators are skipped wherever they stand, so "5.2-9" reads like "529"; any other character
    // rejects the text, leaving `characters` partly filled.
    for (const char c : text) {
        if (c == '.' || c == '-' || c == '/' || c == ' ')
            continue;
        if (IsDigit(c) || (c >= 'A' && c <= 'Z'))
            characters.push_back(c);
        else if (c >= 'a' && c <= 'z')
            characters.push_back(static_cast<char>(c - 'a' + 'A'));
        else
            return false;
    }
    return true;
}

// The modulo-11 check digit of the first `count` characters, weighted from the right
// by 2, 3, … up to `maxWeight` and then again from 2.
int CheckDigit(const std::string& characters, std::size_t count, int maxWeight)
{
    int sum = 0;
    int weight = 2;
    for (std::size_t i = count; i-- > 0;) {
        // A letter of an alphanumeric CNPJ weighs its ASCII code minus 48 here, just as a digit
        // weighs its own value.
        sum += (characters[i] - '0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    // Worked example, CPF 529.982.247-25: the first nine digits, weighted 10 down to 2, sum to
    // 295; 295 % 11 = 9, so the digit is 11 − 9 = 2. The ten digits with weights 11 down to 2 sum
    // to 347; the remainder is 6, so the digit is 5.
    return remainder < 2 ? 0 : 11 - remainder;
}

// Reached only after the length check has passed, so characters[0] exists.
bool AllSame(const std::string& characters) { return characters.find_first_not_of(characters[0]) == std::string::npos; }

CheckDigits Check(std::string_view text, std::size_t length, int maxWeight, bool lettersAllowed)
{
    if (Trim(text, " ").empty())
        return CheckDigits::Empty;
    std::string characters;
    if (!Significant(text, characters) || characters.size() != length || AllSame(characters))
        return CheckDigits::Invalid;
    // Letters are refused everywhere unless they are allowed, and always in the last two places,
    // which hold the check digits.
    for (std::size_t i = 0; i < length; ++i)
        if (!IsDigit(characters[i]) && (!lettersAllowed || i >= length - 2))
            return CheckDigits::Invalid;
    // The first check digit covers the characters before it; the second covers those characters
    // plus the first check digit.
    const bool first = CheckDigit(characters, length - 2, maxWeight) == characters[length - 2] - '0';
    const bool second = CheckDigit(characters, length - 1, maxWeight) == characters[length - 1] - '0';
    return first && second ? CheckDigits::Valid : CheckDigits::Invalid;
}

} // namespace

CheckDigits CheckCpf(std::string_view text) { return Check(text, 11, 11, false); }

CheckDigits CheckCpfOrPis(std::string_view text)
{
    // Written with its points and dash, the number says which it is: 000.000.000-00 is a
    // CPF, 000.00000.00-0 a PIS; eleven plain digits may be either.
    const std::string_view written = Trim(text, " ");
    const bool punctuated = written.find_first_of(".-") != std::string_view::npos;
    // True for "120.52613.38-4", where the dash stands just before the last character; in
    // "529.982.247-25" it stands one place earlier.
    const bool writtenAsPis = written.size() >= 2 && written[written.size() - 2] == '-';
    const CheckDigits cpf = CheckCpf(text);
    // An empty or valid CPF is returned as it is. Punctuated text laid out as a CPF is judged only
    // as a CPF, while plain digits or PIS punctuation fall through to the PIS check.
    if (cpf != CheckDigits::Invalid || (punctuated && !writtenAsPis))
        return cpf;
    return CheckPis(text);
}

CheckDigits CheckPis(std::string_view text)
{
    if (Trim(text, " ").empty())
        return CheckDigits::Empty;
    std::string characters;
    if (!Significant(text, characters) || characters.size() != 11 || AllSame(characters) ||
        characters.find_first_not_of("0123456789") != std::string::npos)
        return CheckDigits::Invalid;
    // Weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2: from the right 2 to 9, then again.
    return CheckDigit(characters, 10, 9) == characters[10] - '0' ? CheckDigits::Valid : CheckDigits::Invalid;
}

CheckDigits CheckCnpj(std::string_view text) { return Check(text, 14, 9, true); }

std::string TaxId::formatted() const
{
    const auto piece = [this](std::size_t from, std::size_t count) { return number.substr(from, count); };
    // CPF and PIS are punctuated only when all eleven characters are digits; a CNPJ needs only its
    // length, and its letters are raised to upper case.
    const bool digits = number.find_first_not_of("0123456789") == std::string::npos;
    switch (kind) {
    case Kind::Cnpj:
        if (number.size() == 14) {
            std::string upper = number;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            return upper.substr(0, 2) + "." + upper.substr(2, 3) + "." + upper.substr(5, 3) + "/" +
                upper.substr(8, 4) + "-" + upper.substr(12, 2);
        }
        break;
    case Kind::Cpf:
        if (number.size() == 11 && digits)
            return piece(0, 3) + "." + piece(3, 3) + "." + piece(6, 3) + "-" + piece(9, 2);
        break;
    case Kind::Pis:
        if (number.size() == 11 && digits)
            return piece(0, 3) + "." + piece(3, 5) + "." + piece(8, 2) + "-" + piece(10, 1);
        break;
    }
    return number;
}

std::string FormatCpf(std::string_view text)
{
    // Text that is not eleven digits once the separators are removed comes back trimmed, without
    // punctuation added.
    std::string characters;
    if (!Significant(text, characters) || characters.size() != 11 ||
        characters.find_first_not_of("0123456789") != std::string::npos)
        return std::string(Trim(text, " "));
    return TaxId{TaxId::Kind::Cpf, characters}.formatted();
}

std::string FormatCnpj(std::string_view text)
{
    std::string characters;
    // Unlike FormatCpf, letters pass here, since a CNPJ may carry them.
    if (!Significant(text, characters) || characters.size() != 14)
        return std::string(Trim(text, " "));
    return TaxId{TaxId::Kind::Cnpj, characters}.formatted();
}

} // namespace quorrin
