#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

// The file system's failures a test brings about on purpose: a folder the process may
// not write, a disk that fills up.
namespace quorrin::testing {

// The file system's refusals as an ordinary user meets them: root ignores the
// permission bits, so a test run as root acts as "nobody" for a while.
class ActingAsNobody {
public:
    ActingAsNobody() : wasRoot_(::geteuid() == 0)
    {
        if (wasRoot_ && ::seteuid(65534) != 0)
            ADD_FAILURE() << "seteuid(nobody) failed";
    }
    ~ActingAsNobody()
    {
        if (wasRoot_ && ::seteuid(0) != 0)
            std::abort();
    }
    ActingAsNobody(const ActingAsNobody&) = delete;
    ActingAsNobody& operator=(const ActingAsNobody&) = delete;

private:
    bool wasRoot_;
};

// A disk that fills up after `bytes`: writing beyond fails with EFBIG instead of
// ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace quorrin::testing
