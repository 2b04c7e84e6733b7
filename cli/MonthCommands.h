#pragma once

#include <iosfwd>
#include <string>

namespace quorrin::cli {

// `cartao ARQUIVO`: imports the file as the window does and writes days 1 to 31,
// one line each, the twelve grid texts separated by ";". Returns the exit code; a
// refused import or a file that does not open goes to `err` with code 1.
int RunCard(const std::string& path, std::ostream& out, std::ostream& err);

// `mes ARQUIVO`: imports the file and writes the eight month-total fields as
// "NAME=text" lines.
int RunMonth(const std::string& path, std::ostream& out, std::ostream& err);

// `exportar ARQUIVO SAIDA.xlsx`: imports the file and writes the export's workbook
// of that card.
int RunExport(const std::string& path, const std::string& output, std::ostream& err);

} // namespace quorrin::cli
