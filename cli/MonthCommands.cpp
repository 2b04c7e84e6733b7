#include "MonthCommands.h"

#include "CommandLine.h"
#include "PrintedTotals.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include <ostream>

namespace quorrin::cli {

namespace {

// Imports the file's card; false (with the message on `err`) on failure.
bool Import(const std::string& path, MonthCard& card, std::ostream& err)
{
    try {
        const ImportResult result = ImportCard(path, card);
        if (result.refused)
            err << result.message() << '\n';
        return !result.refused;
    } catch (const Error& e) {
        err << e.what() << '\n';
        return false;
    }
}

} // namespace

int RunCard(const std::string& path, std::ostream& out, std::ostream& err)
{
    MonthCard card;
    if (!Import(path, card, err))
        return 1;
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        for (int column = 0; column < kCardColumnCount; ++column)
            out << (column == 0 ? "" : ";") << card.days.cell(row, column);
        out << '\n';
    }
    return 0;
}

int RunMonth(const std::string& path, std::ostream& out, std::ostream& err)
{
    MonthCard card;
    if (!Import(path, card, err))
        return 1;
    for (const PrintedTotal& total : kPrintedTotals)
        out << total.name << '=' << card.totals.*total.text << '\n';
    return 0;
}

int RunExport(const std::string& path, const std::string& output, std::ostream& err)
{
    if (const std::optional<std::string> clash = OutputOverInput(output, path)) {
        err << *clash << '\n';
        return 1;
    }
    MonthCard card;
    if (!Import(path, card, err))
        return 1;
    try {
        ExportCard(card, output);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quorrin::cli
