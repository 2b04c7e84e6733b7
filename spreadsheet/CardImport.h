#pragma once

#include "Application.h"

#include "timecalc/Error.h"
#include "timecard/FormState.h"

#include <string>
#include <string_view>

namespace quorrin {

inline constexpr std::string_view kMsgImportRefused = "ERRO ao importar arquivo EXCEL. Leiaute inválido!";

// The sheet does not hold a card the import can take: a cell that does not read, or
// month totals that do not sum. The message is kMsgImportRefused and, on a second
// line, the cell and what it holds (Célula D10: "abc") or the totals' message.
// The window shows it in the informational box, not in the error box: catch it
// before quorrin::Error.
class ImportRefused : public Error {
public:
    explicit ImportRefused(const std::string& detail);
    const std::string& detail() const { return detail_; }

private:
    std::string detail_;
};

// What the import reads of the first sheet: rows 3 to 33, columns A to L.
inline constexpr spreadsheet::ReadLimits kCardReadLimits{33, 12};

// "Importar Excel": reads days 1 to 31 of the card from the first sheet of the
// workbook file `path` (.xlsx, .xlsm, .xls or .ods), then runs the month totals.
// Every cell is read and the totals are summed aside; only when all of it succeeds
// are days 1 to 31 of the card, the month totals and the values sheet replaced.
// On failure `form` is unchanged. Throws ImportRefused, or spreadsheet::OpenError
// (a quorrin::Error naming the file) when the file cannot be read as a workbook.
void ImportCard(const std::string& path, FormState& form);

// The same over a sheet already read.
void ImportCard(const spreadsheet::Sheet& sheet, FormState& form);

} // namespace quorrin
