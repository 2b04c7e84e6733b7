/*
 * Opens a spreadsheet by path. ReadFile loads the whole file after checking, through its
 * descriptor, that it is a regular file within the size limit. ReadWorkbook then picks a reader by
 * the bytes' content, not by the file's extension. A ReadFailure or an allocation failure is
 * rethrown as an OpenError that names the path. Two helpers for the readers sit here as well: the
 * too-many-cells failure and appending text within a byte limit.
 */
#include "WorkbookFile.h"

#include "CompoundFile.h"
#include "ReadFailure.h"
#include "Readers.h"
#include "SystemReason.h"
#include "ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quorrin::spreadsheet {

namespace {

constexpr std::string_view kNotASpreadsheet =
    "não é uma planilha do Excel (.xlsx, .xlsm, .xls) nem do OpenDocument (.ods)";

[[noreturn]] void ThrowOpenError(const std::string& path, std::string_view reason)
{
    throw OpenError("Não foi possível abrir \"" + path + "\": " + std::string(reason) + ".");
}

std::string ReadFile(const std::string& path)
{
    // Not blocking: a FIFO would wait for a writer before it even opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        ThrowOpenError(path, SystemReason(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    // The checks use the opened descriptor, not the path, so they apply to the very file that will
    // be read; a folder can be opened read-only, hence the EISDIR test.
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        ThrowOpenError(path, SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        ThrowOpenError(path, SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowOpenError(path, kNotARegularFile);
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes)
        ThrowOpenError(path, "o arquivo passa de 64 MiB, grande demais para um cartão de ponto");

    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // If the file shrinks after fstat, the loop ends at a read of 0 and resize keeps only what
    // arrived. If it grows, it is read only up to its size at fstat.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowOpenError(path, SystemReason(errno));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

void ThrowTooManyCells(const std::string& sheet)
{
    // "100.000", as a number of things is printed.
    const std::string digits = std::to_string(kMaxStoredCells);
    // A dot goes before each digit that starts a group of three counted from the right: "1234567"
    // becomes "1.234.567".
    std::string count;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            count += '.';
        count += digits[i];
    }
    throw ReadFailure("a planilha \"" + sheet + "\" tem mais de " + count +
                      " células preenchidas, o máximo que o programa lê");
}

void AppendBounded(std::string& text, std::string_view more, std::size_t limit)
{
    if (text.size() >= limit)
        return;
    std::size_t take = std::min(more.size(), limit - text.size());
    // With a 9-byte text, a limit of 10 and more starting with é (two bytes), take is 1 and then
    // grows to 2, so the text ends at 11 bytes.
    while (take < more.size() && (static_cast<unsigned char>(more[take]) & 0xC0) == 0x80)
        ++take; // the whole of the character that reaches the limit
    text.append(more.substr(0, take));
}

Workbook ReadWorkbook(std::string_view bytes, ReadLimits limits)
{
    if (bytes.empty())
        throw ReadFailure("o arquivo está vazio");
    // The xlsx part is looked for first, then an ODS package. A zip with only the .xlsb part is
    // refused with advice, and any other zip is not a spreadsheet.
    if (ZipArchive::LooksLikeZip(bytes)) {
        const ZipArchive zip(bytes, limits.maxPartBytes);
        if (zip.has("xl/workbook.xml"))
            return ReadXlsx(bytes, limits);
        if (IsOdsPackage(zip))
            return ReadOds(bytes, limits);
        if (zip.has("xl/workbook.bin"))
            throw ReadFailure("pastas de trabalho binárias do Excel (.xlsb) não são lidas; salve-a como .xlsx");
        throw ReadFailure(std::string(kNotASpreadsheet));
    }
    if (CompoundFile::LooksLikeCompoundFile(bytes))
        return ReadXls(bytes, limits);
    throw ReadFailure(std::string(kNotASpreadsheet));
}

Workbook OpenWorkbook(const std::string& path, ReadLimits limits)
{
    // ReadFile stays outside the try because it throws OpenError itself; exceptions of other types
    // pass through unchanged.
    const std::string bytes = ReadFile(path);
    try {
        return ReadWorkbook(bytes, limits);
    } catch (const ReadFailure& failure) {
        ThrowOpenError(path, failure.what());
    } catch (const std::bad_alloc&) {
        ThrowOpenError(path, "memória insuficiente para ler o arquivo");
    }
}

} // namespace quorrin::spreadsheet
