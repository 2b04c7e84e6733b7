#include "ReplacingFile.h"

#include "SystemReason.h"

#include "timecalc/Error.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <random>
#include <set>

namespace quorrin::spreadsheet {

namespace {

// ".NAME.quorrin-temporario-XXXXXXXXXXXX": a marker and a length of random letters and
// digits that no operator's backup and no other program's file takes by chance, so that
// the sweep removes only what this program made.
constexpr std::string_view kTemporaryMark = ".quorrin-temporario-";
constexpr std::size_t kRandomLength = 12;
constexpr std::string_view kRandomAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// A temporary file younger than this may have just been made, before its writer
// could lock it.
constexpr std::time_t kStaleAfterSeconds = 60;
// As the system follows them: a longer chain of links is a loop.
constexpr int kMostLinks = 40;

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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, std::string_view name)
{
    return (folder == "/" ? folder : folder + '/') + std::string(name);
}

std::string RandomSuffix()
{
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}());
    const std::lock_guard lock(mutex);
    std::string suffix(kRandomLength, 'x');
    for (char& c : suffix)
        c = kRandomAlphabet[random() % kRandomAlphabet.size()];
    return suffix;
}

// The file a path names once its symbolic links are followed: the path itself when
// it is no link or names nothing yet. -1 in `error` for a loop of links.
std::string FollowLinks(const std::string& path, int& error)
{
    std::string current = path;
    for (int step = 0; step < kMostLinks; ++step) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            error = errno;
            return current;
        }
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : InFolder(FolderOf(current), link);
    }
    error = ELOOP;
    return current;
}

// Each folder's stale temporary files are looked for once per run: a monthly close
// writes hundreds of cards into one folder.
bool FirstWriteTo(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> folders;
    const std::lock_guard lock(mutex);
    return folders.insert(folder).second;
}

bool IsOurTemporary(std::string_view entry)
{
    if (!entry.starts_with('.') || entry.size() < 2 + kTemporaryMark.size() + kRandomLength)
        return false;
    const std::string_view random = entry.substr(entry.size() - kRandomLength);
    return entry.substr(0, entry.size() - kRandomLength).ends_with(kTemporaryMark) &&
        random.find_first_not_of(kRandomAlphabet) == std::string_view::npos;
}

} // namespace

void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(directory)) {
        if (!IsOurTemporary(entry->d_name))
            continue;
        const std::string path = InFolder(folder, entry->d_name);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat info {};
        // A writing still going on holds its lock; a killed one held it no more. Another
        // user's file is never this run's to remove.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            now - info.st_mtime >= kStaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(directory);
}

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target))
{
    int linkError = 0;
    destination_ = FollowLinks(target_, linkError);
    if (linkError != 0)
        fail(SystemReason(linkError));
    struct stat info {};
    if (::stat(destination_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        fail(S_ISDIR(info.st_mode) ? SystemReason(EISDIR) : "já existe e não é um arquivo comum");
    // In the target's folder, so that putting it in place never crosses file systems.
    const std::string folder = FolderOf(destination_);
    if (FirstWriteTo(folder))
        RemoveStaleTemporaries(folder);
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
        temporary_ = "/proc/self/fd/" + std::to_string(fd_);
        if (::access(temporary_.c_str(), W_OK) == 0) {
            unnamed_ = true;
            ::flock(fd_, LOCK_EX | LOCK_NB);
            return;
        }
        ::close(fd_); // no /proc to write it by name
        fd_ = -1;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        fail(SystemReason(errno));
    }
    makeNamedTemporary(folder, NameOf(destination_));
}

void ReplacingFile::makeNamedTemporary(const std::string& folder, const std::string& name)
{
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temporary_ = InFolder(folder, "." + name + std::string(kTemporaryMark) + RandomSuffix());
        fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temporary_.clear();
            fail(SystemReason(error));
        }
    }
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

ReplacingFile::~ReplacingFile()
{
    if (!unnamed_ && !temporary_.empty())
        ::unlink(temporary_.c_str());
    if (fd_ >= 0)
        ::close(fd_);
}

void ReplacingFile::fail(std::string_view reason) const
{
    throw Error("Não foi possível gravar \"" + target_ + "\": " + std::string(reason) + ".");
}

void ReplacingFile::commit()
{
    if (::fchmod(fd_, TargetMode(destination_)) != 0 || ::fsync(fd_) != 0)
        fail(SystemReason(errno));
    if (unnamed_) {
        // A new file is given its name at once; one that exists is replaced by a name
        // given beside it, then renamed over it.
        if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, destination_.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno != EEXIST)
                fail(SystemReason(errno));
            const std::string folder = FolderOf(destination_);
            std::string named;
            for (int attempt = 0;; ++attempt) {
                named = InFolder(folder, "." + NameOf(destination_) + std::string(kTemporaryMark) + RandomSuffix());
                if (::linkat(AT_FDCWD, temporary_.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    break;
                if (errno != EEXIST || attempt == 100)
                    fail(SystemReason(errno));
            }
            if (::rename(named.c_str(), destination_.c_str()) != 0) {
                const int error = errno;
                ::unlink(named.c_str());
                fail(SystemReason(error));
            }
        }
    } else if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
        fail(SystemReason(errno));
    }
    temporary_.clear();
    ::close(fd_);
    fd_ = -1;
}

std::string OutputOverInput(const std::string& output, const std::string& input)
{
    struct stat written {};
    struct stat read {};
    if (::stat(output.c_str(), &written) == 0 && ::stat(input.c_str(), &read) == 0 && written.st_dev == read.st_dev &&
        written.st_ino == read.st_ino)
        return "Não foi possível gravar \"" + output + "\": é o próprio arquivo lido, \"" + input + "\".";
    return {};
}

void RefuseOutputOverInput(const std::string& output, const std::string& input)
{
    if (std::string refusal = OutputOverInput(output, input); !refusal.empty())
        throw Error(std::move(refusal));
}

void SaveFile(const std::string& path, std::string_view bytes)
{
    ReplacingFile file(path);
    if (!WriteAll(file.descriptor(), bytes))
        file.fail(SystemReason(errno));
    file.commit();
}

} // namespace quorrin::spreadsheet
