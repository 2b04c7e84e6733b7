#include "FolderLock.h"

#include "spreadsheet/SystemReason.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace quorrin::fechamento {

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 10;

// A process's start as the system counts it, in clock ticks since the computer started
// (/proc/PID/stat, field 22): with the process's number, what tells it from a later
// process given the same number.
std::optional<unsigned long long> StartTicks(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return std::nullopt;
    const std::size_t name = line.rfind(')'); // the program's name may hold blanks
    if (name == std::string::npos || name + 2 > line.size())
        return std::nullopt;
    std::istringstream fields(line.substr(name + 2));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return std::nullopt;
    return ticks;
}

// When this process started, on the computer's clock: "12/06/2026 às 10:32:05".
std::string StartedText(unsigned long long ticks)
{
    std::ifstream stat("/proc/stat");
    long long booted = -1;
    for (std::string word; stat >> word;)
        if (word == "btime") {
            stat >> booted;
            break;
        }
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    std::time_t started = booted >= 0 && perSecond > 0
        ? static_cast<std::time_t>(booted + static_cast<long long>(ticks / static_cast<unsigned long long>(perSecond)))
        : std::time(nullptr);
    std::tm local{};
    localtime_r(&started, &local);
    char text[40];
    std::strftime(text, sizeof text, "%d/%m/%Y às %H:%M:%S", &local);
    return text;
}

// Who holds a lock, as its file says: the process, its start and when that was.
struct Holder {
    long pid = 0;
    unsigned long long ticks = 0;
    std::string started;
};

std::string HolderText(const Holder& holder)
{
    return "processo=" + std::to_string(holder.pid) + "\ninicio=" + std::to_string(holder.ticks) +
        "\niniciado=" + holder.started + "\n";
}

std::optional<Holder> ReadHolder(int fd)
{
    std::string text(512, '\0');
    const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
    if (read <= 0)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(read));
    Holder holder;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        try {
            if (key == "processo")
                holder.pid = std::stol(value);
            else if (key == "inicio")
                holder.ticks = std::stoull(value);
            else if (key == "iniciado")
                holder.started = value;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (holder.pid <= 0)
        return std::nullopt;
    return holder;
}

// The process the file names still runs: the same number, started at the same tick.
bool StillRuns(const std::optional<Holder>& holder)
{
    return holder && StartTicks(holder->pid) == holder->ticks;
}

std::string BusyRefusal(const std::string& folder, const std::optional<Holder>& holder)
{
    const std::string who = holder ? "pelo processo " + std::to_string(holder->pid) +
            (holder->started.empty() ? std::string() : ", iniciado em " + holder->started)
                                   : std::string("por outro processo");
    return "A pasta \"" + folder + "\" já está sendo fechada " + who + "; espere ele terminar.";
}

// The folders that do not exist yet on the way to `folder`, deepest first.
std::vector<std::string> Missing(const fs::path& folder)
{
    std::vector<std::string> missing;
    std::error_code error;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        if (fs::exists(fs::symlink_status(at, error)) || at == at.parent_path())
            break;
        missing.push_back(at.string());
    }
    return missing;
}

void RemoveMade(const std::vector<std::string>& made)
{
    for (const std::string& folder : made)
        ::rmdir(folder.c_str()); // only while empty: nothing written there is removed
}

} // namespace

FolderLock::FolderLock(int fd, std::string path, std::vector<std::string> made)
    : fd_(fd),
      path_(std::move(path)),
      made_(std::move(made))
{
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      made_(std::move(other.made_))
{
}

FolderLock::~FolderLock()
{
    if (fd_ < 0)
        return;
    // Removed while still held, so that no close takes a file on its way out.
    ::unlink(path_.c_str());
    ::close(fd_);
    RemoveMade(made_);
}

std::optional<FolderLock> TakeFolderLock(const std::string& folder, std::string& refusal, bool make)
{
    std::vector<std::string> made;
    if (make) {
        made = Missing(folder);
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            refusal = "Não foi possível criar a pasta \"" + folder + "\": " +
                spreadsheet::MakeFolderReason(error.value()) + ".";
            RemoveMade(made);
            return std::nullopt;
        }
    }
    const std::string path = (fs::path(folder) / kLockFile).string();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Never through a link: the lock's file is the folder's own.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            refusal = "Não foi possível travar a pasta \"" + folder + "\" para o fechamento: " +
                spreadsheet::SystemReason(errno) + ".";
            RemoveMade(made);
            return std::nullopt;
        }
        // The system lets go of a lock when its process ends, however it ends: a close
        // that was killed holds nothing. Where the file system has no locks, the file's
        // process is looked for.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            const std::optional<Holder> holder = ReadHolder(fd);
            if (held || StillRuns(holder)) {
                ::close(fd);
                refusal = BusyRefusal(folder, holder);
                RemoveMade(made);
                return std::nullopt;
            }
        }
        // A close that ended between the opening and the lock removed the file it held:
        // the lock is then on a file no longer there, and taken again.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        Holder self;
        self.pid = ::getpid();
        self.ticks = StartTicks(self.pid).value_or(0);
        self.started = StartedText(self.ticks);
        const std::string text = HolderText(self);
        if (::ftruncate(fd, 0) != 0 ||
            ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            refusal = "Não foi possível travar a pasta \"" + folder + "\" para o fechamento: " +
                spreadsheet::SystemReason(error) + ".";
            RemoveMade(made);
            return std::nullopt;
        }
        return FolderLock(fd, path, std::move(made));
    }
    refusal = BusyRefusal(folder, std::nullopt);
    RemoveMade(made);
    return std::nullopt;
}

} // namespace quorrin::fechamento
