#include "MonthCommands.h"

#include "exchange/CardExport.h"
#include "exchange/CardImport.h"

#include <ostream>

namespace quorrin::cli {

namespace {

// Imports into a fresh window's state; false (with the message on `err`) on failure.
bool Import(const std::string& path, FormState& form, std::ostream& err)
{
    try {
        const ImportResult result = ImportCard(path, form);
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
    FormState form;
    if (!Import(path, form, err))
        return 1;
    for (int row = kFirstDay; row <= kLastDay; ++row) {
        for (int column = 0; column < kCardColumnCount; ++column)
            out << (column == 0 ? "" : ";") << form.card.cell(row, column);
        out << '\n';
    }
    return 0;
}

int RunMonth(const std::string& path, std::ostream& out, std::ostream& err)
{
    FormState form;
    if (!Import(path, form, err))
        return 1;
    for (const MonthTotalField& field : kMonthTotalFields)
        out << field.name << '=' << form.totals.*field.text << '\n';
    return 0;
}

int RunExport(const std::string& path, const std::string& output, std::ostream& err)
{
    FormState form;
    if (!Import(path, form, err))
        return 1;
    try {
        ExportCard(form, output);
    } catch (const Error& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace quorrin::cli
