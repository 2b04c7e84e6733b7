/*
 * Saves bytes by writing a hidden temporary file beside the target, giving it the target's
 * permissions, syncing and closing it, then renaming it over the target. Only the errno of the
 * first failing step is reported, and on any failure the temporary file is removed.
 */
#include "SavedFile.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorrin::report {

namespace {

[[noreturn]] void ThrowWriteError(const std::string& path, int error)
{
    throw Error("Não foi possível gravar \"" + path + "\": " + spreadsheet::SystemReason(error) + ".");
}

// The permissions a new file gets, or those of the file it replaces.
mode_t TargetMode(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and restored at once; with a mask of
    // 022 a new file gets 0644.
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

void SaveFile(const std::string& path, std::string_view bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Staying in the same folder keeps the rename on one filesystem: "out/a.pdf" becomes
    // "out/.a.pdf.XXXXXX", which mkstemp fills in and creates.
    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        ThrowWriteError(path, errno);

    int error = 0;
    if (!WriteAll(fd, bytes) || ::fchmod(fd, TargetMode(path)) != 0 || ::fsync(fd) != 0)
        error = errno;
    // A close error counts only when no earlier step failed, so the first cause is the one
    // reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error == 0)
        return;
    ::unlink(temporary.c_str());
    ThrowWriteError(path, error);
}

} // namespace quorrin::report
