#include "SystemReason.h"
#include "Workbook.h"

#include "timecalc/Error.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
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

// The temporary file beside the target; removed unless it became the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
    {
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        path_ = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
        const int fd = ::mkstemp(path_.data());
        if (fd < 0)
            ThrowWriteError(target, SystemReason(errno));
        ::close(fd);
    }
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    void committed() { path_.clear(); }

private:
    std::string path_;
};

// The permissions a new file gets, or those of the file it replaces.
mode_t TargetMode(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : book_(book) {}

    lxw_format* get(const Cell& cell)
    {
        const bool number = cell.kind == CellKind::Number && !cell.numberFormat.empty();
        if (!cell.bold && !number)
            return nullptr;
        const auto key = std::make_pair(cell.bold, number ? cell.numberFormat : std::string());
        auto& format = formats_[key];
        if (format == nullptr) {
            format = workbook_add_format(book_);
            if (cell.bold)
                format_set_bold(format);
            if (number)
                format_set_num_format(format, cell.numberFormat.c_str());
        }
        return format;
    }

private:
    lxw_workbook* book_;
    std::map<std::pair<bool, std::string>, lxw_format*> formats_;
};

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Cell& cell, lxw_format* format)
{
    switch (cell.kind) {
    case CellKind::Empty:
        if (format != nullptr)
            worksheet_write_blank(sheet, row, column, format);
        break;
    case CellKind::Number: worksheet_write_number(sheet, row, column, cell.number, format); break;
    case CellKind::Text:
    case CellKind::Error: worksheet_write_string(sheet, row, column, cell.text.c_str(), format); break;
    case CellKind::Boolean: worksheet_write_boolean(sheet, row, column, cell.number != 0, format); break;
    }
}

void WriteXlsx(const Workbook& workbook, const std::string& file, const std::string& target)
{
    const CNumericLocale cNumbers;
    lxw_workbook* book = workbook_new(file.c_str());
    if (book == nullptr)
        ThrowWriteError(target, "memória insuficiente");
    lxw_doc_properties properties{};
    const std::string title = workbook.title();
    properties.title = const_cast<char*>(title.c_str());
    if (!title.empty())
        workbook_set_properties(book, &properties);

    FormatCache formats(book);
    for (const Sheet& source : workbook.sheets()) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, source.name().c_str());
        for (const auto& [column, width] : source.columnWidths())
            worksheet_set_column(sheet, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1), width,
                                 nullptr);
        for (const auto& [address, cell] : source.cells())
            WriteCell(sheet, static_cast<lxw_row_t>(address.row - 1), static_cast<lxw_col_t>(address.column - 1), cell,
                      formats.get(cell));
    }

    errno = 0;
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR)
        ThrowWriteError(target,
                        errno != 0 ? SystemReason(errno)
                                   : std::string("falha ao montar a planilha (") + lxw_strerror(error) + ")");
}

void SyncFile(const std::string& file, const std::string& target)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        ThrowWriteError(target, SystemReason(error));
    }
    ::close(fd);
}

} // namespace

void Workbook::saveAs(const std::string& path) const
{
    TemporaryFile temporary(path);
    WriteXlsx(*this, temporary.path(), path);
    SyncFile(temporary.path(), path);
    if (::chmod(temporary.path().c_str(), TargetMode(path)) != 0 ||
        ::rename(temporary.path().c_str(), path.c_str()) != 0)
        ThrowWriteError(path, SystemReason(errno));
    temporary.committed();
}

} // namespace quorrin::spreadsheet
