#pragma once

#include <array>
#include <streambuf>

namespace quorrin::cli {

// Standard output written to its file descriptor through a buffer of our own, which
// remembers why a write failed (a full disk, a reader that closed the pipe): the
// command's output is then incomplete, and the tool must say so.
class StandardOutput : public std::streambuf {
public:
    StandardOutput();

    // The system's error of the first write that failed; 0 while none did.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeBuffer();

    std::array<char, 1 << 16> buffer_;
    int error_ = 0;
};

} // namespace quorrin::cli
