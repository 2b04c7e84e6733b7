/*
 * Sends the program's standard output through its own buffer straight to the file descriptor. On a
 * terminal each line is written when it ends; otherwise the 64 KiB buffer is written when it fills
 * or on flush. write() keeps the first system error and writes nothing after it, so
 * WithCheckedStandardOutput can tell, once the command returns, whether its output was cut short.
 */
#include "StandardOutput.h"

#include "Command.h"

#include "spreadsheet/SystemReason.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

namespace quorrin::cli {

StandardOutput::StandardOutput() : byLine_(::isatty(STDOUT_FILENO) == 1)
{
    // By line, every character comes to overflow(); otherwise only a full buffer does.
    if (!byLine_)
        setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::int_type StandardOutput::overflow(int_type c)
{
    if (byLine_) {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        // No put area is set when writing by line, so each character lands here. The buffer is
        // written on a newline or once it is full, which keeps lineLength_ within its size.
        buffer_[lineLength_++] = traits_type::to_char_type(c);
        if (c != '\n' && lineLength_ < buffer_.size())
            return c;
        return sync() == 0 ? c : traits_type::eof();
    }
    // The put area is full: it is written out and reset, and then c starts the fresh buffer.
    if (sync() != 0)
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync()
{
    bool written = true;
    if (byLine_) {
        written = write(buffer_.data(), lineLength_);
        lineLength_ = 0;
    } else {
        written = write(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    return written ? 0 : -1;
}

bool StandardOutput::write(const char* from, std::size_t count)
{
    // Loops over partial writes and retries after EINTR; once error_ is set, nothing more is
    // written.
    while (error_ == 0 && count > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, from, count);
        if (written >= 0) {
            from += written;
            count -= static_cast<std::size_t>(written);
        } else if (errno != EINTR) {
            error_ = errno;
        }
    }
    return error_ == 0;
}

int WithCheckedStandardOutput(const std::function<int(std::ostream& out)>& command)
{
    // A reader that closes the pipe early is a failed write like a full disk: told and
    // ended with kExitFailed, not a silent death by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    StandardOutput output;
    std::ostream out(&output);
    const int code = command(out);
    // The flush writes what the buffer still holds, so a failure in the last bytes is caught too.
    out.flush();
    if (output.error() != 0) {
        std::cerr << "Não foi possível escrever na saída padrão: " << spreadsheet::SystemReason(output.error())
                  << ".\n";
        return kExitFailed;
    }
    return code;
}

} // namespace quorrin::cli
