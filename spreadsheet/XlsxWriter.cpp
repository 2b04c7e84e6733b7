#include "ReplacingFile.h"
#include "SystemReason.h"
#include "Workbook.h"

#include "timecalc/Error.h"
#include "timecalc/Utf8.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Writes a Workbook as an .xlsx file through libxlsxwriter.
namespace quorrin::spreadsheet {

namespace {

[[noreturn]] void ThrowWriteError(const std::string& path, std::string_view reason)
{
    throw Error("Não foi possível gravar \"" + path + "\": " + std::string(reason) + ".");
}

// libxlsxwriter prints numbers with the C library, which follows the process's
// locale: under a Brazilian locale it would write "0,5" into the file. The writing
// runs with the C locale's numbers on this thread only.
class CNumericLocale {
public:
    CNumericLocale() : locale_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
    {
        if (locale_ != nullptr)
            previous_ = uselocale(locale_);
    }
    ~CNumericLocale()
    {
        if (locale_ != nullptr) {
            uselocale(previous_);
            freelocale(locale_);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

// libxlsxwriter prints its own "[ERROR]" lines on the standard error, in English,
// beside the reason it returns, which the program says in Portuguese: while it works,
// the standard error goes nowhere. The process writes nothing else meanwhile.
class QuietLibrary {
public:
    QuietLibrary()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0)
            quiet_ = ::dup2(nowhere, STDERR_FILENO) >= 0;
        if (nowhere >= 0)
            ::close(nowhere);
    }
    ~QuietLibrary()
    {
        std::fflush(stderr);
        if (quiet_)
            ::dup2(saved_, STDERR_FILENO);
        if (saved_ >= 0)
            ::close(saved_);
    }
    QuietLibrary(const QuietLibrary&) = delete;
    QuietLibrary& operator=(const QuietLibrary&) = delete;

private:
    int saved_ = -1;
    bool quiet_ = false;
};

constexpr char kNoMemory[] = "memória insuficiente";

// What a spreadsheet refuses, in the operator's words (the library's own are English).
std::string LibraryReason(lxw_error error)
{
    std::string reason;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: reason = kNoMemory; break;
    case LXW_ERROR_CREATING_XLSX_FILE: reason = "não foi possível criar o arquivo"; break;
    case LXW_ERROR_CREATING_TMPFILE: reason = "não foi possível criar um arquivo temporário"; break;
    case LXW_ERROR_READING_TMPFILE: reason = "não foi possível ler um arquivo temporário"; break;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: reason = "falha ao compactar a pasta de trabalho"; break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: reason = "texto com mais de 32 767 caracteres"; break;
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED: reason = "nome com mais de 31 caracteres"; break;
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER: reason = "nome com um dos caracteres [ ] : * ? / \\"; break;
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE: reason = "nome que começa ou termina com apóstrofo"; break;
    case LXW_ERROR_SHEETNAME_ALREADY_USED: reason = "nome de outra planilha da pasta"; break;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE: reason = "fora dos limites de uma planilha"; break;
    default: reason = "a biblioteca de planilhas recusou o valor (erro " + std::to_string(error) + ")"; break;
    }
    return reason;
}

bool IsValidUtf8(const std::string& text) { return utf8::IsAscii(text) || utf8::Encode(utf8::Decode(text)) == text; }

// "AB" for column 28.
std::string ColumnLetters(int column)
{
    std::string name = CellName(1, column);
    name.pop_back();
    return name;
}

std::string SheetPlace(const Sheet& sheet) { return "na planilha \"" + sheet.name() + "\""; }

std::string CellPlace(const Sheet& sheet, int row, int column)
{
    return "na célula " + CellName(row, column) + " da planilha \"" + sheet.name() + "\"";
}

// One .xlsx file being assembled by libxlsxwriter. Every call's result is checked:
// the first refusal ends the writing with the reason, so the export never reports
// success for a workbook with a cell or a sheet missing.
class XlsxAssembly {
public:
    XlsxAssembly(const std::string& file, const std::string& target) : target_(target)
    {
        book_ = workbook_new(file.c_str());
        if (book_ == nullptr)
            fail(kNoMemory);
    }
    ~XlsxAssembly()
    {
        if (book_ != nullptr)
            lxw_workbook_free(book_);
    }
    XlsxAssembly(const XlsxAssembly&) = delete;
    XlsxAssembly& operator=(const XlsxAssembly&) = delete;

    void setTitle(const std::string& title)
    {
        if (title.empty())
            return;
        if (!IsValidUtf8(title))
            fail("o título da pasta de trabalho não é texto UTF-8 válido");
        lxw_doc_properties properties{};
        properties.title = const_cast<char*>(title.c_str());
        check(workbook_set_properties(book_, &properties), "nas propriedades da pasta de trabalho");
    }

    void addSheet(const Sheet& source)
    {
        // libxlsxwriter would take an empty name for its own default, and lets an
        // invalid one through with only a warning on the terminal.
        if (source.name().empty())
            fail("há uma planilha sem nome");
        if (!IsValidUtf8(source.name()))
            fail("o nome de uma planilha não é texto UTF-8 válido");
        check(workbook_validate_sheet_name(book_, source.name().c_str()), SheetPlace(source));
        lxw_worksheet* sheet = workbook_add_worksheet(book_, source.name().c_str());
        if (sheet == nullptr)
            fail(SheetPlace(source) + std::string(", ") + kNoMemory);

        writeColumns(sheet, source);
        for (const auto& [address, cell] : source.cells())
            writeCell(sheet, source, address, cell);
        for (const auto& [address, text] : source.comments())
            writeComment(sheet, source, address, text);
        if (source.frozenRows() > 0)
            worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(source.frozenRows()), 0);
        writePrintSetup(sheet, source);
        for (const BarChart& chart : source.charts())
            writeChart(sheet, source, chart);
    }

    // Writes the file; the workbook is gone afterwards, whatever the outcome.
    void close()
    {
        errno = 0;
        const lxw_error error = workbook_close(std::exchange(book_, nullptr));
        if (error == LXW_NO_ERROR)
            return;
        // Creating, writing and zipping fail on the file system: its reason first.
        if (errno != 0 && error != LXW_ERROR_MEMORY_MALLOC_FAILED)
            fail(SystemReason(errno));
        fail(LibraryReason(error));
    }

private:
    [[noreturn]] void fail(std::string_view reason) const { ThrowWriteError(target_, reason); }

    void check(lxw_error error, const std::string& place) const
    {
        if (error != LXW_NO_ERROR)
            fail(place + ", " + LibraryReason(error));
    }

    // A column's width and its format for what is typed into it later, in one call.
    void writeColumns(lxw_worksheet* sheet, const Sheet& source)
    {
        std::map<int, std::pair<double, std::string>> columns;
        for (const auto& [column, width] : source.columnWidths())
            columns[column] = {width, {}};
        for (const auto& [column, numberFormat] : source.columnFormats()) {
            auto [entry, added] = columns.try_emplace(column, LXW_DEF_COL_WIDTH, numberFormat);
            if (!added)
                entry->second.second = numberFormat;
        }
        for (const auto& [column, style] : columns) {
            const std::string place = SheetPlace(source) + ", coluna " + ColumnLetters(column);
            const auto index = static_cast<lxw_col_t>(column - 1);
            const double width = style.first == 0 ? LXW_DEF_COL_WIDTH : style.first;
            lxw_format* format = style.second.empty() ? nullptr : formatFor(false, style.second, [&] { return place; });
            check(worksheet_set_column(sheet, index, index, width, format), place);
        }
    }

    // The library's box for a note is a few words wide; a longer note gets a box tall
    // enough to be read without resizing it.
    void writeComment(lxw_worksheet* sheet, const Sheet& source, CellAddress address, const std::string& text)
    {
        const std::string place = CellPlace(source, address.row, address.column) + ", nota";
        checkText(text, place);
        constexpr std::size_t kCharactersPerLine = 44;
        std::size_t lines = 0;
        for (std::size_t start = 0; start <= text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            const std::size_t characters = utf8::Decode(std::string_view(text).substr(start, end - start)).size();
            lines += std::max<std::size_t>(1, (characters + kCharactersPerLine - 1) / kCharactersPerLine);
            start = end + 1;
        }
        lxw_comment_options options{};
        options.width = 288;
        options.height = static_cast<std::uint16_t>(std::min<std::size_t>(16 + 12 * lines, 600));
        check(worksheet_write_comment_opt(sheet, static_cast<lxw_row_t>(address.row - 1),
                                          static_cast<lxw_col_t>(address.column - 1), text.c_str(), &options),
              place);
    }

    // A sheet that says how it prints goes on A4, the paper of Brazil's offices; the
    // others keep the printer's.
    void writePrintSetup(lxw_worksheet* sheet, const Sheet& source)
    {
        const PrintSetup& setup = source.printSetup();
        if (!setup.landscape && setup.pagesWide <= 0 && setup.repeatedRows <= 0)
            return;
        worksheet_set_paper(sheet, 9);
        if (setup.landscape)
            worksheet_set_landscape(sheet);
        if (setup.pagesWide > 0)
            worksheet_fit_to_pages(sheet, static_cast<std::uint16_t>(std::min(setup.pagesWide, 32767)), 0);
        if (setup.repeatedRows > 0)
            check(worksheet_repeat_rows(sheet, 0, static_cast<lxw_row_t>(std::min(setup.repeatedRows, kMaxRows) - 1)),
                  SheetPlace(source) + ", linhas repetidas na impressão");
    }

    // The library takes a chart's texts and ranges without a word of refusal (its
    // setters return nothing): what it would take wrongly is refused here first.
    void writeChart(lxw_worksheet* sheet, const Sheet& source, const BarChart& chart)
    {
        const std::string place = SheetPlace(source) + ", gráfico \"" + chart.title + "\"";
        checkText(chart.title, place);
        const auto rows = [](CellAddress first, CellAddress last) { return last.row - first.row; };
        const auto column = [](CellAddress first, CellAddress last) { return first.column == last.column; };
        const auto inside = [](CellAddress address) {
            return address.row >= 1 && address.row <= kMaxRows && address.column >= 1 && address.column <= kMaxColumns;
        };
        const bool categoriesFit = column(chart.firstCategory, chart.lastCategory) &&
            rows(chart.firstCategory, chart.lastCategory) >= 0 && inside(chart.firstCategory) &&
            inside(chart.lastCategory) && inside(chart.at);
        if (!categoriesFit || chart.series.empty())
            fail(place + ", intervalo de dados inválido");
        for (const BarChart::Series& series : chart.series) {
            checkText(series.name, place);
            if (!column(series.first, series.last) ||
                rows(series.first, series.last) != rows(chart.firstCategory, chart.lastCategory) ||
                !inside(series.first) || !inside(series.last))
                fail(place + ", intervalo de dados inválido");
        }
        if (chart.valueFormat.size() >= LXW_FORMAT_FIELD_LEN)
            fail(place + ", formato de número longo demais");

        lxw_chart* drawn = workbook_add_chart(book_, chart.series.size() > 1 ? LXW_CHART_BAR_STACKED : LXW_CHART_BAR);
        if (drawn == nullptr)
            fail(place + std::string(", ") + kNoMemory);
        if (!chart.title.empty())
            chart_title_set_name(drawn, chart.title.c_str());
        const char* name = source.name().c_str();
        const auto row = [](CellAddress address) { return static_cast<lxw_row_t>(address.row - 1); };
        const auto col = [](CellAddress address) { return static_cast<lxw_col_t>(address.column - 1); };
        for (const BarChart::Series& series : chart.series) {
            lxw_chart_series* bars = chart_add_series(drawn, nullptr, nullptr);
            if (bars == nullptr)
                fail(place + std::string(", ") + kNoMemory);
            chart_series_set_categories(bars, name, row(chart.firstCategory), col(chart.firstCategory),
                                        row(chart.lastCategory), col(chart.lastCategory));
            chart_series_set_values(bars, name, row(series.first), col(series.first), row(series.last),
                                    col(series.last));
            chart_series_set_name(bars, series.name.c_str());
        }
        // In the library's bar chart the x axis is the one across, the values', and the y
        // axis the names'. The names read from the top down, as the sheet lists them, and
        // the values' axis stays at the foot, where the bars start from the left.
        lxw_chart_axis* values = drawn->x_axis;
        lxw_chart_axis* names = drawn->y_axis;
        chart_axis_set_reverse(names);
        chart_axis_set_crossing_max(names);
        if (!chart.valueFormat.empty())
            chart_axis_set_num_format(values, chart.valueFormat.c_str());
        chart_axis_set_min(values, 0);
        if (std::isfinite(chart.valueStep) && chart.valueStep > 0)
            chart_axis_set_major_unit(values, chart.valueStep);
        chart_axis_major_gridlines_set_visible(values, LXW_TRUE);
        chart_legend_set_position(drawn, LXW_CHART_LEGEND_TOP);

        // The library's chart is 480 by 288 pixels: 8 columns of 64 and 15 rows of 20.
        lxw_chart_options options{};
        options.x_scale = std::max(1, chart.widthInColumns) / 7.5;
        options.y_scale = std::max(1, chart.heightInRows) / 14.4;
        check(worksheet_insert_chart_opt(sheet, row(chart.at), col(chart.at), drawn, &options), place + ", ao inserir");
    }

    // The library reads a C string: a NUL would cut the text short unseen.
    void checkText(const std::string& text, const std::string& place) const
    {
        if (text.find('\0') != std::string::npos)
            fail(place + ", texto com o caractere nulo");
        if (!IsValidUtf8(text))
            fail(place + ", texto que não é UTF-8 válido");
    }

    void writeCell(lxw_worksheet* sheet, const Sheet& source, CellAddress address, const Cell& cell)
    {
        const auto row = static_cast<lxw_row_t>(address.row - 1);
        const auto column = static_cast<lxw_col_t>(address.column - 1);
        const auto place = [&] { return CellPlace(source, address.row, address.column); };
        lxw_format* format = formatOf(cell, place);
        lxw_error error = LXW_NO_ERROR;
        switch (cell.kind) {
        case CellKind::Empty:
            if (format != nullptr)
                error = worksheet_write_blank(sheet, row, column, format);
            break;
        case CellKind::Number:
            if (!std::isfinite(cell.number))
                fail(place() + ", número que uma planilha não guarda");
            error = worksheet_write_number(sheet, row, column, cell.number, format);
            break;
        case CellKind::Text:
        case CellKind::Error:
            checkText(cell.text, place());
            error = worksheet_write_string(sheet, row, column, cell.text.c_str(), format);
            break;
        case CellKind::Boolean: error = worksheet_write_boolean(sheet, row, column, cell.number != 0, format); break;
        }
        check(error, place());
    }

    template <class Place>
    lxw_format* formatOf(const Cell& cell, const Place& place)
    {
        const bool number = cell.kind == CellKind::Number && !cell.numberFormat.empty();
        if (!cell.bold && !number)
            return nullptr;
        return formatFor(cell.bold, number ? cell.numberFormat : std::string(), place);
    }

    // One format of the workbook per boldness and number format, made on first use.
    template <class Place>
    lxw_format* formatFor(bool bold, const std::string& numberFormat, const Place& place)
    {
        auto& format = formats_[std::make_pair(bold, numberFormat)];
        if (format == nullptr) {
            // The library keeps a number format in a fixed field and would cut a
            // longer one short without a word.
            if (numberFormat.size() >= LXW_FORMAT_FIELD_LEN)
                fail(place() + ", formato de número longo demais");
            format = workbook_add_format(book_);
            if (format == nullptr)
                fail(place() + std::string(", ") + kNoMemory);
            if (bold)
                format_set_bold(format);
            if (!numberFormat.empty())
                format_set_num_format(format, numberFormat.c_str());
        }
        return format;
    }

    std::string target_;
    lxw_workbook* book_ = nullptr;
    std::map<std::pair<bool, std::string>, lxw_format*> formats_;
};

void WriteXlsx(const Workbook& workbook, const std::string& file, const std::string& target)
{
    const CNumericLocale cNumbers;
    const QuietLibrary quiet;
    XlsxAssembly assembly(file, target);
    assembly.setTitle(workbook.title());
    for (const Sheet& sheet : workbook.sheets())
        assembly.addSheet(sheet);
    assembly.close();
}

} // namespace

void Workbook::saveAs(const std::string& path) const
{
    ReplacingFile file(path);
    WriteXlsx(*this, file.temporaryPath(), path);
    file.commit();
}

} // namespace quorrin::spreadsheet
