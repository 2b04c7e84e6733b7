#include "MonthCommands.h"

#include "spreadsheet/CardExport.h"
#include "spreadsheet/CardImport.h"

#include <ostream>

namespace quorrin::cli {

namespace {

// Imports into a fresh window's state; false (with the message on `err`) on failure.
bool Import(const std::string& path, FormState& form, std::ostream& err)
{
    try {
        ImportCard(path, form);
        return true;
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
        for (int column = kLabel; column < kCardColumns; ++column)
            out << (column == kLabel ? "" : ";") << form.card.cell(column, row);
        out << '\n';
    }
    return 0;
}

int RunMonth(const std::string& path, std::ostream& out, std::ostream& err)
{
    FormState form;
    if (!Import(path, form, err))
        return 1;
    const MonthTotals& t = form.totals;
    out << "HorasDiretas=" << t.horasDiretas << '\n'
        << "HorasNoturnas=" << t.horasNoturnas << '\n'
        << "HorasNormais=" << t.horasNormais << '\n'
        << "HorasTotais=" << t.horasTotais << '\n'
        << "HExtra=" << t.hExtra << '\n'
        << "edtHE50=" << t.edtHE50 << '\n'
        << "edtHE100=" << t.edtHE100 << '\n'
        << "Falta=" << t.falta << '\n';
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
