#pragma once

#include "Readers.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace quorrin::spreadsheet {

// A zip package held in memory, read part by part. Parts are unpacked as a stream
// and never beyond `maxPartBytes` (kMaxFileBytes unless a reader is told otherwise),
// whatever sizes the package declares.
class ZipArchive {
public:
    // Throws ReadFailure when the bytes are not a readable zip package.
    explicit ZipArchive(std::string_view bytes, std::size_t maxPartBytes = kMaxFileBytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Zip packages begin with a local file header.
    static bool LooksLikeZip(std::string_view bytes);

    bool has(std::string_view name) const;

    // Hands the part's unpacked bytes to `sink` chunk by chunk until the part ends or
    // `sink` returns false. Throws ReadFailure for a missing, damaged or oversized part
    // (one that unpacks beyond `maxPartBytes` is called too large, not damaged).
    void read(std::string_view name, const std::function<bool(std::string_view)>& sink) const;
    // The whole of a small part, at most `maxBytes`.
    std::string readAll(std::string_view name, std::size_t maxBytes) const;

private:
    zip* archive_ = nullptr;
    std::size_t maxPartBytes_;
};

} // namespace quorrin::spreadsheet
