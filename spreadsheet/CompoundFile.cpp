/*
 * Reads a compound file held in memory. The constructor checks the header, gathers the allocation
 * table's sectors from the header and their continuation chain, and builds the table. It then
 * reads the directory into entries and, when present, the mini table and the mini stream kept by
 * the root entry. chain() follows a table from a start sector and collects its units. rootStream
 * finds a stream among the root's children by name, ignoring case, and reads it through the mini
 * table below the cutoff, else through the main one. Every chain, count and size is bounded, so
 * damage ends in ThrowDamaged.
 */
#include "CompoundFile.h"
#include "LittleEndian.h"

#include "Readers.h"
#include "ReadFailure.h"

#include <algorithm>

namespace quorrin::spreadsheet {

namespace {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kHeaderSize = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::size_t kEntrySize = 128;
// A workbook file holds a handful of streams; tens of thousands are hostile.
constexpr std::size_t kMaxEntries = 65536;
constexpr std::uint8_t kStorage = 1;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRoot = 5;

using le::U16;
using le::U32;

// Only a to z fold, so names compare without case but every other character must match exactly.
char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameName(const std::u16string& entry, std::string_view ascii)
{
    if (entry.size() != ascii.size())
        return false;
    for (std::size_t i = 0; i < ascii.size(); ++i)
        if (Folded(entry[i]) != Folded(static_cast<char16_t>(static_cast<unsigned char>(ascii[i]))))
            return false;
    return true;
}

} // namespace

bool CompoundFile::LooksLikeCompoundFile(std::string_view bytes)
{
    return bytes.substr(0, kSignature.size()) == kSignature;
}

CompoundFile::CompoundFile(std::string_view bytes) : bytes_(bytes)
{
    if (bytes.size() < kHeaderSize || !LooksLikeCompoundFile(bytes))
        ThrowDamaged("cabeçalho do arquivo composto");
    const std::uint16_t shift = U16(bytes, 30);
    // Only sectors of 512 or 4096 bytes are taken, with mini sectors of 2^6 = 64 bytes, matching
    // kMiniSectorSize.
    if ((shift != 9 && shift != 12) || U16(bytes, 32) != 6)
        ThrowDamaged("tamanho de setor do arquivo composto");
    // Sector n starts at (n + 1) * sectorSize_, because the first block is the header.
    sectorSize_ = 1u << shift;
    if (bytes.size() <= sectorSize_)
        ThrowDamaged("arquivo composto sem setores");
    // A last sector cut short by the writer is read as far as it goes.
    sectorCount_ = static_cast<std::uint32_t>((bytes.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_);
    miniCutoff_ = U32(bytes, 56);

    // The sectors of the allocation table: 109 named in the header, the rest in a chain.
    std::vector<std::uint32_t> fatSectors;
    const std::uint32_t fatSectorCount = U32(bytes, 44);
    if (fatSectorCount > sectorCount_)
        ThrowDamaged("tabela de alocação maior que o arquivo");
    for (std::size_t i = 0; i < 109 && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(U32(bytes, 76 + 4 * i));
    std::uint32_t difat = U32(bytes, 68);
    // Each continuation sector holds sectorSize_ / 4 - 1 numbers (127 for 512 bytes) and the next
    // such sector in its last slot. steps bounds a looping chain, and numbers past the file's end
    // read as free.
    for (std::uint32_t steps = 0; fatSectors.size() < fatSectorCount; ++steps) {
        if (difat >= sectorCount_ || steps > sectorCount_)
            ThrowDamaged("cadeia da tabela de alocação");
        const std::size_t base = static_cast<std::size_t>(difat + 1) * sectorSize_;
        const std::uint32_t perSector = sectorSize_ / 4 - 1;
        for (std::uint32_t i = 0; i < perSector && fatSectors.size() < fatSectorCount; ++i)
            fatSectors.push_back(base + 4 * i + 4 <= bytes.size() ? U32(bytes, base + 4 * i) : kFreeSector);
        difat = base + sectorSize_ <= bytes.size() ? U32(bytes, base + 4 * perSector) : kEndOfChain;
    }

    // Only the entries of sectors that exist in the file are ever needed.
    fat_.assign(sectorCount_, kFreeSector);
    const std::uint32_t perFatSector = sectorSize_ / 4;
    for (std::size_t s = 0; s < fatSectors.size(); ++s) {
        const std::uint32_t sector = fatSectors[s];
        if (sector >= sectorCount_)
            ThrowDamaged("setor da tabela de alocação");
        const std::size_t base = static_cast<std::size_t>(sector + 1) * sectorSize_;
        for (std::uint32_t i = 0; i < perFatSector; ++i) {
            const std::size_t index = s * perFatSector + i;
            if (index >= sectorCount_)
                break;
            if (base + 4 * i + 4 <= bytes.size())
                fat_[index] = U32(bytes, base + 4 * i);
        }
    }

    // The directory declares no size, so it is read to the end of its chain, still bounded by
    // steps and kMaxFileBytes.
    const std::string directory = chain(fat_, U32(bytes, 48), UINT64_MAX, false);
    if (directory.size() / kEntrySize > kMaxEntries)
        ThrowDamaged("diretório do arquivo composto grande demais");
    for (std::size_t at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
        const std::string_view raw(directory.data() + at, kEntrySize);
        Entry entry;
        // The stored length counts bytes including the terminator and is capped at the 64-byte
        // field; an odd last byte is ignored and trailing nulls are trimmed.
        const std::size_t nameBytes = std::min<std::size_t>(U16(raw, 64), 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2)
            entry.name.push_back(static_cast<char16_t>(U16(raw, i)));
        while (!entry.name.empty() && entry.name.back() == u'\0')
            entry.name.pop_back();
        entry.type = static_cast<std::uint8_t>(raw[66]);
        entry.left = U32(raw, 68);
        entry.right = U32(raw, 72);
        entry.child = U32(raw, 76);
        entry.start = U32(raw, 116);
        entry.size = U32(raw, 120);
        if (sectorSize_ == 4096) // the high half is only meaningful with 4096-byte sectors
            entry.size |= static_cast<std::uint64_t>(U32(raw, 124)) << 32;
        entries_.push_back(std::move(entry));
    }
    if (entries_.empty() || entries_[0].type != kRoot)
        ThrowDamaged("diretório do arquivo composto");

    if (U32(bytes, 64) > 0) {
        // The mini table's sector count times the sector size is its byte length; the mini stream
        // is the root entry's own chain.
        const std::string table =
            chain(fat_, U32(bytes, 60), static_cast<std::uint64_t>(U32(bytes, 64)) * sectorSize_, false);
        for (std::size_t at = 0; at + 4 <= table.size(); at += 4)
            miniFat_.push_back(U32(table, at));
        miniStream_ = chain(fat_, entries_[0].start, entries_[0].size, false);
    }
}

std::string CompoundFile::chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                                bool mini) const
{
    const std::uint32_t unit = mini ? kMiniSectorSize : sectorSize_;
    const std::string_view source = mini ? std::string_view(miniStream_) : bytes_;
    // Mini sectors are counted from the start of the mini stream, with no header block before
    // them.
    const std::size_t offset = mini ? 0 : sectorSize_;
    std::string data;
    std::uint32_t sector = start;
    std::size_t steps = 0;
    // A size of zero reads nothing and touches no table; otherwise units are appended until the
    // end of the chain or the size is reached.
    while (sector != kEndOfChain && data.size() < size) {
        // steps counts every sector taken, so a chain longer than the table must be looping; a
        // free-sector mark lies past the table and fails too.
        if (sector >= table.size() || ++steps > table.size())
            ThrowDamaged("cadeia de setores");
        const std::size_t at = offset + static_cast<std::size_t>(sector) * unit;
        if (at >= source.size())
            ThrowDamaged("setor fora do arquivo");
        data.append(source.substr(at, unit));
        if (data.size() > kMaxFileBytes)
            ThrowDamaged("fluxo grande demais");
        sector = table[sector];
    }
    // The last unit may run past the declared size and is trimmed: 1000 bytes over 512-byte
    // sectors read 1024 and keep 1000.
    if (size != UINT64_MAX) {
        if (data.size() < size)
            ThrowDamaged("fluxo mais curto que o declarado");
        data.resize(static_cast<std::size_t>(size));
    }
    return data;
}

std::vector<std::uint32_t> CompoundFile::rootChildren() const
{
    // The root's children form a tree through their left and right siblings.
    std::vector<std::uint32_t> children;
    std::vector<bool> seen(entries_.size(), false);
    // The walk marks seen ids, so a sibling link back into the tree cannot loop; children come in
    // walk order, not by name.
    std::vector<std::uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry || id >= entries_.size() || seen[id])
            continue;
        seen[id] = true;
        children.push_back(id);
        pending.push_back(entries_[id].left);
        pending.push_back(entries_[id].right);
    }
    return children;
}

const CompoundFile::Entry* CompoundFile::findRootEntry(std::string_view name) const
{
    for (const std::uint32_t id : rootChildren()) {
        const Entry& entry = entries_[id];
        // Storages match too, so hasRootEntry finds a storage name as well as a stream.
        if ((entry.type == kStream || entry.type == kStorage) && SameName(entry.name, name))
            return &entry;
    }
    return nullptr;
}

bool CompoundFile::hasRootEntry(std::string_view name) const { return findRootEntry(name) != nullptr; }

std::optional<std::string> CompoundFile::rootStream(std::string_view name) const
{
    const Entry* entry = findRootEntry(name);
    if (entry == nullptr || entry->type != kStream)
        return std::nullopt;
    if (entry->size > kMaxFileBytes)
        ThrowDamaged("fluxo grande demais");
    // With a cutoff of 4096, a 3000-byte stream is read in 64-byte units from the mini stream, and
    // a 5000-byte one in sectors of the file.
    if (entry->size < miniCutoff_)
        return chain(miniFat_, entry->start, entry->size, true);
    return chain(fat_, entry->start, entry->size, false);
}

} // namespace quorrin::spreadsheet
