#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrin::spreadsheet {

// The compound file that holds an Excel 97-2003 workbook: sectors chained by an
// allocation table, a directory of storages and streams. Every chain and index is
// checked against the file's real size before it is followed.
class CompoundFile {
public:
    // Throws ReadFailure when the header or the tables do not hold together.
    explicit CompoundFile(std::string_view bytes);

    static bool LooksLikeCompoundFile(std::string_view bytes);

    // The names of the root storage's direct entries.
    bool hasRootEntry(std::string_view name) const;
    // The bytes of a stream directly in the root storage (name compared without
    // regard to case); nullopt when there is none. Throws ReadFailure.
    std::optional<std::string> rootStream(std::string_view name) const;

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::string chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                      bool mini) const;
    std::vector<std::uint32_t> rootChildren() const;
    const Entry* findRootEntry(std::string_view name) const;

    std::string_view bytes_;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;
    std::string miniStream_;
};

} // namespace quorrin::spreadsheet
