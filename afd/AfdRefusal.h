#pragma once

#include <string>
#include <string_view>

// What refuses a file as no AFD, said the same by the reader of its parts and its
// parser.
namespace quorrin::afd {

// Throws AfdRefused naming the file and why.
[[noreturn]] void RefuseAfd(const std::string& fileName, std::string_view why);

inline constexpr std::string_view kAfdTooLarge = "passa de 512 MiB";

} // namespace quorrin::afd
