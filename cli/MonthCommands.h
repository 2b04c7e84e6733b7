#pragma once

#include "Command.h"

namespace quorrin::cli {

// `cartao ARQUIVO`: imports the file as the window does and writes days 1 to 31,
// one line each, the twelve grid texts separated by ";". A refused import or a file
// that does not open goes to standard error with kExitFailed.
int RunCard(const Invocation& call);

// `mes ARQUIVO`: imports the file and writes the eight month totals as "NAME=text"
// lines, under the names of the window's fields.
int RunMonth(const Invocation& call);

// `exportar ARQUIVO SAIDA.xlsx`: imports the file and writes the export's workbook
// of that card.
int RunExport(const Invocation& call);

} // namespace quorrin::cli
