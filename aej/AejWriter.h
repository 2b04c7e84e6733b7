#pragma once

#include "Aej.h"

#include <string>
#include <string_view>

namespace quorrin::aej {

// The line that ends the file, where the detached signature (.p7s) stands for the
// signature itself.
inline constexpr std::string_view kSignatureLine = "ASSINATURA_DIGITAL_EM_ARQUIVO_P7S";
inline constexpr std::size_t kSignatureLineWidth = 100;

// The file's bytes: records 01, 02, 03, 04, 05, 06, 07, 08 and 99, then the signature
// line padded with spaces to 100 characters; ISO 8859-1, every line ending in CR LF,
// fields separated by "|" (none after a record's last). Texts are made fit for the
// file (Latin1Field). Throws quorrin::Error naming the record when a field is not as
// the layout has it: BuildAej checks them all first, so that is a slip of the program.
std::string AejText(const Aej& aej);

// "AEJ_11222333000181_20260601_20260630.txt": the employer's CNPJ or CPF and the period.
std::string AejFileName(const Header& header);

// A UTF-8 text as one field of the file, in ISO 8859-1: a "|" becomes "/", line ends
// and other control characters spaces, typographic quotes and dashes their plain forms,
// and a character the code page lacks "?"; blanks at either end dropped.
std::string Latin1Field(std::string_view text);

// The characters of a UTF-8 text that Latin1Field writes as "?", each once, in the order
// met; empty when the file holds the text whole.
std::u32string UnwritableCharacters(std::string_view text);

} // namespace quorrin::aej
