#include "MonthCommands.h"

#include "PrintedTotals.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"
#include "spreadsheet/ReplacingFile.h"

#include "timecard/DayText.h"

#include <ostream>

namespace quorrin::cli {

namespace {

// The card of the command's one file, or of the first of `count` files; throws
// UsageError for another number of files, and Error when the file is refused.
MonthCard ImportedCard(const Invocation& call, std::size_t count, std::string_view usage)
{
    if (call.line.files.size() != count)
        throw UsageError(std::string(usage));
    MonthCard card;
    const ImportResult result = ImportCard(call.line.files[0], card);
    if (result.refused)
        throw Error(result.message());
    return card;
}

} // namespace

int RunCard(const Invocation& call)
{
    const MonthCard card = ImportedCard(call, 1, "\"cartao\" pede um arquivo: cartao ARQUIVO.");
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        for (int column = 0; column < kCardColumnCount; ++column)
            call.out << (column == 0 ? "" : ";") << card.days.cell(row, column);
        // Why a day was not worked, after its twelve texts; a card without
        // justifications prints as it always did.
        const CardDay& day = card.days.day(row);
        if (day.justification)
            call.out << ';' << JustificationText(*day.justification);
        else if (day.status == DayStatus::Outside)
            call.out << ";Fora do contrato";
        call.out << '\n';
    }
    return kExitOk;
}

int RunMonth(const Invocation& call)
{
    const MonthCard card = ImportedCard(call, 1, "\"mes\" pede um arquivo: mes ARQUIVO.");
    for (const PrintedTotal& total : kPrintedTotals)
        call.out << total.name << '=' << card.totals.*total.text << '\n';
    return kExitOk;
}

int RunExport(const Invocation& call)
{
    const MonthCard card = ImportedCard(call, 2, "\"exportar\" pede dois arquivos: exportar ARQUIVO SAIDA.xlsx.");
    spreadsheet::RefuseOutputOverInput(call.line.files[1], call.line.files[0]);
    ExportCard(card, call.line.files[1]);
    return kExitOk;
}

} // namespace quorrin::cli
