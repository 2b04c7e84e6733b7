/*
 * Imports exactly one card and lays the command-line options over its page. It then prices the
 * card and prints the payroll as a four-column table separated by ';'. The table has a header, one
 * row per payroll line, and one row each for total proventos, total descontos and líquido, with
 * unused columns left empty. With --memoria, a blank line and the memória de cálculo follow. A
 * reason that comes with values that are still available goes to the error stream after the table,
 * and the exit code stays kExitOk.
 */
#include "FolhaCommand.h"

#include "PageOptions.h"

#include "exchange/CardImport.h"

#include "apuracao/TreatedPayroll.h"

#include <ostream>
#include <string_view>

namespace quorrin::cli {

namespace {

// Writes one row as four texts joined by ';' and ended by a newline.
void PrintLine(std::ostream& out, std::string_view a, std::string_view b, std::string_view c, std::string_view d)
{
    out << a << ';' << b << ';' << c << ';' << d << '\n';
}

} // namespace

int RunFolha(const Invocation& call)
{
    const std::vector<std::string>& files = call.line.files;
    if (files.empty())
        throw UsageError("\"folha\" pede um arquivo: folha ARQUIVO [--salario 2500,00] …");
    // Names the first extra file in the message.
    if (files.size() > 1)
        throw UsageError("\"folha\" pede um só arquivo; sobrou \"" + files[1] + "\".");
    MonthCard card;
    const ImportResult result = ImportCard(files[0], card);
    if (result.refused)
        throw Error(result.message());
    // Options are laid after the import, so a given option replaces what the workbook's sheet
    // held.
    LayPageOptions(call.line, card);

    const CardResult priced = PriceCard(card);
    const PayrollTexts texts = PayrollTextsOf(priced.payroll);
    // When no value can be given, the reason becomes the thrown Error and nothing is printed.
    if (!texts.available())
        throw Error(texts.reason);
    std::ostream& out = call.out;
    PrintLine(out, "Descrição", "Referência", "Proventos", "Descontos");
    for (const PayrollTextLine& line : texts.lines)
        PrintLine(out, line.descricao, line.referencia, line.proventos, line.descontos);
    PrintLine(out, kTotalProventos, "", texts.totalProventos, "");
    PrintLine(out, kTotalDescontos, "", "", texts.totalDescontos);
    PrintLine(out, kLiquido, "", texts.liquido, "");
    // The memória de cálculo, a block per line, after a blank line.
    if (call.line.has("--memoria")) {
        out << "\nMemória de cálculo\n";
        for (const std::string& line : MemoriaLines(priced))
            out << line << '\n';
    }
    // A non-empty reason here explains the values printed as unknown; it does not change the exit
    // code.
    if (!texts.reason.empty())
        call.err << texts.reason << '\n';
    return kExitOk;
}

} // namespace quorrin::cli
