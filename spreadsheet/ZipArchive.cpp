/*
 * Opens a zip package held in memory with libzip and hands out its parts by name, matched without
 * regard to case. The constructor first reads the package's own end record to refuse one that
 * announces more than kMaxEntries parts, then opens a read-only archive over the caller's buffer,
 * which libzip does not copy, so the bytes must outlive the object. read streams a part through a
 * 64 KiB buffer to a sink; readAll collects a small part through read.
 */
#include "ZipArchive.h"

#include "Readers.h"
#include "ReadFailure.h"

#include <zip.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace quorrin::spreadsheet {

namespace {

// A workbook has a few dozen parts; a directory of many thousands is hostile and
// would cost memory before a single part is read.
constexpr std::uint64_t kMaxEntries = 10000;

// Reads `size` bytes at `offset` as a little-endian number, last byte first: the bytes 34 12 with
// size 2 give 0x1234. Callers keep offset + size within `bytes`.
std::uint64_t LittleEndian(std::string_view bytes, std::size_t offset, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return value;
}

// The number of parts the package's end record announces, or 0 when there is none.
std::uint64_t DeclaredEntries(std::string_view bytes)
{
    constexpr std::size_t kEndRecord = 22;
    if (bytes.size() < kEndRecord)
        return 0;
    // The end record sits at the very end unless a comment of up to 0xFFFF bytes follows it, so
    // the search runs back from size - 22 and stops at size - 22 - 0xFFFF, or at 0 for a small
    // package.
    const std::size_t lowest = bytes.size() > kEndRecord + 0xFFFF ? bytes.size() - kEndRecord - 0xFFFF : 0;
    for (std::size_t at = bytes.size() - kEndRecord + 1; at-- > lowest;) {
        if (bytes.compare(at, 4, "PK\x05\x06") != 0)
            continue;
        const std::uint64_t entries = LittleEndian(bytes, at + 10, 2);
        // 0xFFFF in the two-byte count means the real count is in the zip64 end record, reached
        // through the 20-byte locator just before; with no locator the 0xFFFF itself is returned,
        // which is above kMaxEntries.
        if (entries != 0xFFFF || at < 20 || bytes.compare(at - 20, 4, "PK\x06\x07") != 0)
            return entries;
        const std::uint64_t zip64End = LittleEndian(bytes, at - 20 + 8, 8);
        // The zip64 end record's fixed part is 56 bytes, and its total entry count sits at offset
        // 32.
        if (bytes.size() < 56 || zip64End > bytes.size() - 56 || bytes.compare(zip64End, 4, "PK\x06\x06") != 0)
            return entries;
        return LittleEndian(bytes, zip64End + 32, 8);
    }
    return 0;
}

// A size as the operator reads it: "64 MiB".
std::string SizeText(std::size_t bytes)
{
    if (bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

ZipArchive::ZipArchive(std::string_view bytes, std::size_t maxPartBytes) : maxPartBytes_(maxPartBytes)
{
    // Checked before libzip opens the package, since opening reads the whole central directory.
    if (DeclaredEntries(bytes) > kMaxEntries)
        ThrowDamaged("pacote zip com partes demais");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // On success the archive owns the source and zip_discard frees it; on failure it is still
        // ours to free.
        if (archive_ == nullptr)
            zip_source_free(source);
    }
    zip_error_fini(&error);
    if (archive_ == nullptr)
        ThrowDamaged("pacote zip ilegível");
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

bool ZipArchive::LooksLikeZip(std::string_view bytes)
{
    return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4);
}

bool ZipArchive::has(std::string_view name) const
{
    return zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

void ZipArchive::read(std::string_view name, const std::function<bool(std::string_view)>& sink) const
{
    const std::string partName(name);
    const zip_int64_t index = zip_name_locate(archive_, partName.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        ThrowDamaged("falta a parte " + partName);
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        ThrowDamaged("parte " + partName + " ilegível");

    std::array<char, 64 * 1024> buffer;
    std::size_t total = 0;
    while (true) {
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            ThrowDamaged("parte " + partName + " ilegível");
        if (got == 0)
            return;
        total += static_cast<std::size_t>(got);
        // Counted on bytes actually unpacked, not on the sizes the package declares, and checked
        // before the sink sees the chunk.
        if (total > maxPartBytes_)
            throw ReadFailure("o arquivo é grande demais: a parte " + partName + " passa de " + SizeText(maxPartBytes_) +
                              " descompactada");
        if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return;
    }
}

std::string ZipArchive::readAll(std::string_view name, std::size_t maxBytes) const
{
    std::string all;
    read(name, [&](std::string_view chunk) {
        // Going past this cap reports the part as damaged, unlike read's maxPartBytes_ limit,
        // which still applies first.
        if (all.size() + chunk.size() > maxBytes)
            ThrowDamaged("parte " + std::string(name) + " grande demais");
        all.append(chunk);
        return true;
    });
    return all;
}

} // namespace quorrin::spreadsheet
