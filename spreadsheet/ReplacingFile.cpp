#include "ReplacingFile.h"

#include "SystemReason.h"

#include "timecalc/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorrin::spreadsheet {

namespace {

// The permissions a new file gets, or those of the file it replaces.
mode_t TargetMode(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target))
{
    // Hidden and beside the target, so the rename never crosses file systems.
    const std::size_t slash = target_.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    temporary_ = target_.substr(0, nameStart) + "." + target_.substr(nameStart) + ".XXXXXX";
    const int fd = ::mkstemp(temporary_.data());
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        fail(SystemReason(error));
    }
    ::close(fd);
}

ReplacingFile::~ReplacingFile()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacingFile::fail(std::string_view reason) const
{
    throw Error("Não foi possível gravar \"" + target_ + "\": " + std::string(reason) + ".");
}

void ReplacingFile::commit()
{
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    int error = 0;
    if (fd < 0 || ::fchmod(fd, TargetMode(target_)) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0)
        fail(SystemReason(error));
    temporary_.clear();
}

void SaveFile(const std::string& path, std::string_view bytes)
{
    ReplacingFile file(path);
    const int fd = ::open(file.temporaryPath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int error = 0;
    if (fd < 0 || !WriteAll(fd, bytes))
        error = errno;
    if (fd >= 0 && ::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        file.fail(SystemReason(error));
    file.commit();
}

} // namespace quorrin::spreadsheet
