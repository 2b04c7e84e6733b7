#pragma once

#include "spreadsheet/Workbook.h"

#include <string>

namespace quorrin::registry {

// The empty registry an office fills in for a client company: the sheets "Empresa",
// "Funcionários" and "Horários" with their headers, a note on each header (and on
// each of the company's fields) saying what it takes, one valid example row in each,
// the columns sized, and dates, money and texts formatted so that what is typed later
// keeps its form (a CPF its leading zeros).
spreadsheet::Workbook RegistryTemplate();

// Writes the template as an .xlsx file, whole or not at all. Throws quorrin::Error
// naming the file.
void WriteRegistryTemplate(const std::string& path);

} // namespace quorrin::registry
