#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>

namespace quorrin::cli {

// Standard output written to its file descriptor through a buffer of our own, which
// remembers why a write failed (a full disk, a reader that closed the pipe): the
// command's output is then incomplete, and the tool must say so. On a terminal each
// line is written as it ends, so that a long command shows its progress.
class StandardOutput : public std::streambuf {
public:
    StandardOutput();

    // The system's error of the first write that failed; 0 while none did.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool write(const char* from, std::size_t count);

    std::array<char, 1 << 16> buffer_;
    bool byLine_;
    std::size_t lineLength_ = 0; // by line, what the buffer holds
    int error_ = 0;
};

// Runs `command` with standard output through a StandardOutput; a write that failed
// (a full disk, a closed pipe, which then no longer kills the program) is told on
// standard error and ends with kExitFailed, whatever the command returned.
int WithCheckedStandardOutput(const std::function<int(std::ostream& out)>& command);

} // namespace quorrin::cli
