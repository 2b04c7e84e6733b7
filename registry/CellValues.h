#pragma once

#include "spreadsheet/Cell.h"

#include "timecalc/Money.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry's cells read as offices type them: a number where a text was meant, a
// date typed as a text, money in the Brazilian form, a CPF whose leading zeros the
// spreadsheet dropped. Each reader gives the value or, in `why`, what follows the
// cell's value in a refusal ("não é um valor em reais").
namespace quorrin::registry {

// A header or field name as it is compared: letters without accents and in lower
// case, digits and "%"; blanks and punctuation left out ("Adicional noturno %" and
// "ADICIONAL NOTURNO%" are the same).
std::string FoldedKey(std::string_view text);

// What a cell holds as a refusal quotes it: the text (cut after 60 characters, a
// control character as "\uFFFD"), the number as typed ("2500,5", and "1E+300" beyond
// any value), the date ("01/03/2024"), "VERDADEIRO", "#N/D".
std::string ShownValue(const spreadsheet::Cell& cell);

// Empty, or a text of blanks only.
bool IsBlank(const spreadsheet::Cell& cell);

// A text, trimmed; a number that is no date as it is typed ("150"). Never empty, and
// never with a control character (a line break, a tab, an escape) inside.
std::optional<std::string> ReadText(const spreadsheet::Cell& cell, std::string& why);

// A money cell, or a text "2.500,00", "2500,5", "R$ 2.500,00", in centavos. A number
// cell is rounded to the centavo; a text takes at most two decimals.
std::optional<Centavos> ReadMoney(const spreadsheet::Cell& cell, std::string& why);

// A date cell, or a text "dd/mm/aaaa".
std::optional<std::chrono::year_month_day> ReadDate(const spreadsheet::Cell& cell, std::string& why);

// A number kept exactly: a number cell (a percent cell as its percent, 0,2 → 20) or a
// text "220", "36,5", "20 %".
std::optional<Decimal> ReadDecimal(const spreadsheet::Cell& cell, std::string& why);

// A whole number from `min` to `max`.
std::optional<int> ReadWholeNumber(const spreadsheet::Cell& cell, int min, int max, std::string& why);

// The characters of a CPF, PIS, CNPJ, CAEPF or CNO: a text without its points, dashes,
// slashes and blanks (letters in upper case), or a whole number padded back with the
// zeros a spreadsheet drops to `digits` characters. The check is the caller's.
std::optional<std::string> ReadInscription(const spreadsheet::Cell& cell, std::size_t digits, std::string& why);

// "Sim"/"S", "Não"/"Nao"/"N", or a boolean cell.
std::optional<bool> ReadYesNo(const spreadsheet::Cell& cell, std::string& why);

// A list of recurring days "25/01, 09/07" (commas, semicolons or blanks between
// them), or a date cell (a spreadsheet turns a lone "25/01" into a date).
std::optional<std::vector<std::chrono::month_day>> ReadDayMonthList(const spreadsheet::Cell& cell, std::string& why);

// A list of dates "17/02/2026, 04/06/2026", or a date cell.
std::optional<std::vector<std::chrono::year_month_day>> ReadDateList(const spreadsheet::Cell& cell, std::string& why);

} // namespace quorrin::registry
