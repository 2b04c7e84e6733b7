#include "AfdReader.h"

#include "AfdRefusal.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Ascii.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

// An AFD read from its file: a large file cut into parts that the processors read at
// once, each part parsed on its own and the parts joined in order.
namespace quorrin::afd {

namespace {

constexpr std::size_t kReadPiece = 1 << 18;

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw Error("Não foi possível ler \"" + path + "\": " + spreadsheet::SystemReason(error) + ".");
}

// Below this size one reader is quick enough. Above it the file is cut into parts that
// one reader per processor takes in turn, each the next part as it finishes the last:
// a reader held up by another program on its processor leaves its share to the others
// instead of being waited for. The parts shrink towards the end of the file, so that
// the readers also finish together.
constexpr std::uint64_t kPartsFrom = 8 << 20;
constexpr std::uint64_t kSmallestPart = 1 << 20;
constexpr std::size_t kMostReaders = 4;
constexpr std::uint64_t kToTheEnd = UINT64_MAX;

// The bytes from `begin` to `end` (or to the end of the file) into the parser, through
// `buffer`.
void ReadRange(int fd, bool positioned, std::uint64_t begin, std::uint64_t end, AfdParser& parser,
               const std::string& path, std::span<char> buffer)
{
    for (std::uint64_t at = begin; at < end;) {
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), end - at));
        const ssize_t count =
            positioned ? ::pread(fd, buffer.data(), wanted, static_cast<off_t>(at)) : ::read(fd, buffer.data(), wanted);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            FailOn(path, errno);
        }
        if (count == 0)
            break;
        parser.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        at += static_cast<std::uint64_t>(count);
    }
}

// Where the parts should begin, before they are moved to a line's start: `parts` equal
// parts, or (0) parts that shrink as the file is read, each a share of what is left for
// the readers, none under kSmallestPart.
std::vector<std::uint64_t> PartTargets(std::uint64_t size, unsigned parts, std::size_t readers)
{
    std::vector<std::uint64_t> targets;
    if (parts > 0) {
        for (unsigned k = 1; k < parts; ++k)
            targets.push_back(size / parts * k);
        return targets;
    }
    for (std::uint64_t at = std::max<std::uint64_t>(kSmallestPart, size / (2 * readers)); at + kSmallestPart <= size;
         at += std::max<std::uint64_t>(kSmallestPart, (size - at) / (2 * readers)))
        targets.push_back(at);
    return targets;
}

// Where each part begins: at a line's start from each target on, after a line with
// text that is no trailer, so that no part begins with what may be a trailer's
// signature. The line before the start is seen whole, and a CR LF is never cut apart.
std::vector<std::uint64_t> PartStarts(int fd, std::uint64_t size, const std::vector<std::uint64_t>& targets)
{
    std::vector<std::uint64_t> starts{0};
    std::vector<char> window(8 << 10);
    for (const std::uint64_t wanted : targets) {
        const std::uint64_t target = std::max(starts.back(), wanted);
        const ssize_t count = ::pread(fd, window.data(), window.size(), static_cast<off_t>(target));
        if (count <= 0)
            break;
        const std::string_view bytes(window.data(), static_cast<std::size_t>(count));
        std::optional<std::size_t> start;
        // The first line in the window may have begun before it.
        for (std::size_t at = 0, lines = 0; !start; ++lines) {
            const std::size_t end = bytes.find_first_of("\r\n", at);
            if (end == std::string_view::npos || end + 1 >= bytes.size())
                break;
            const std::size_t next = end + (bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
            const std::string_view text = bytes.substr(at, end - at);
            if (lines > 0 && !Trim(text, " \t").empty() && !text.starts_with("999999999"))
                start = next;
            at = next;
        }
        if (!start || target + *start >= size)
            break; // lines this long are no records: one reader takes the rest
        starts.push_back(target + *start);
    }
    return starts;
}

// The processors this process may run on, by number.
std::vector<int> UsableProcessors()
{
    std::vector<int> processors;
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (std::size_t cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                processors.push_back(static_cast<int>(cpu));
#endif
    if (processors.empty())
        processors.assign(std::max(1u, std::thread::hardware_concurrency()), -1);
    return processors;
}

// Keeps `thread` on `processor` (-1: anywhere). A part's reader is placed on a processor
// of its own as it is made: left to itself, the scheduler may start it beside the
// thread that made it and move it away only milliseconds later, a good share of the
// whole reading.
void PlaceOn(std::jthread& thread, int processor)
{
#ifdef __linux__
    if (processor < 0)
        return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<std::size_t>(processor), &one);
    ::pthread_setaffinity_np(thread.native_handle(), sizeof one, &one); // a hint: on failure it runs anywhere
#else
    (void)thread;
    (void)processor;
#endif
}

AfdContents ReadOnce(const std::string& path, const MarkingFilter& keep, unsigned parts)
{
    // Not blocking: a FIFO would wait for a writer before it even opened.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        throw Error("Não foi possível abrir \"" + path + "\": " + spreadsheet::SystemReason(errno) + ".");
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        FailOn(path, errno);
    if (S_ISDIR(status.st_mode))
        FailOn(path, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw Error("Não foi possível ler \"" + path + "\": " + std::string(spreadsheet::kNotARegularFile) + ".");
    const bool regular = true;
    const std::uint64_t size = regular ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (size > kMaxAfdBytes)
        RefuseAfd(path, kAfdTooLarge);
    const std::vector<int> processors = UsableProcessors();
    const std::size_t readers = std::min(processors.size(), kMostReaders);
    const bool inParts = regular && (parts > 1 || (parts == 0 && size >= kPartsFrom && readers > 1));
    const std::vector<std::uint64_t> starts =
        inParts ? PartStarts(file.get(), size, PartTargets(size, parts, readers)) : std::vector<std::uint64_t>{0};

    std::vector<AfdParser> parsers(starts.size(), AfdParser(path, keep));
    std::vector<std::exception_ptr> failures(starts.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    // Parts are taken in order, so when one fails every part before it is already being
    // read: no later part needs to be.
    const auto readParts = [&] {
        const std::unique_ptr<char[]> buffer(new char[kReadPiece]);
        for (std::size_t i = 0; !failed && (i = next++) < starts.size();) {
            try {
                ReadRange(file.get(), i > 0 || regular, starts[i], i + 1 < starts.size() ? starts[i + 1] : kToTheEnd,
                          parsers[i], path, std::span<char>(buffer.get(), kReadPiece));
            } catch (...) {
                failures[i] = std::current_exception();
                failed = true;
            }
        }
    };
    {
        // The other readers on the processors after this thread's.
#ifdef __linux__
        const int here = ::sched_getcpu();
#else
        const int here = -1;
#endif
        const auto mine = std::find(processors.begin(), processors.end(), here);
        const std::size_t first = mine == processors.end() ? 0 : static_cast<std::size_t>(mine - processors.begin());
        std::vector<std::jthread> others;
        for (std::size_t r = 1; r < std::min(readers, starts.size()); ++r) {
            try {
                others.emplace_back(readParts);
            } catch (const std::system_error&) {
                break; // no more threads to be had: the readers there are take it all
            }
            PlaceOn(others.back(), processors[(first + r) % processors.size()]);
        }
        readParts();
    }
    // The first part's failure is the one a reading from the start meets first.
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    for (std::size_t i = 1; i < parsers.size(); ++i)
        parsers[0].append(std::move(parsers[i]));
    return parsers[0].finish();
}

// A batch of the recount below: as many markings kept at once as a busy clock's month.
constexpr std::uint64_t kRecountBatch = 1 << 19;

// Counts again, exactly, the markings of the workers whose markings went back in time
// in the file, where a repeated minute may be far from the one it repeats: a reading
// keeps their markings, a batch of workers at a time, so that memory stays bounded.
void CountOutOfOrder(const std::string& path, unsigned parts, AfdContents& contents)
{
    std::vector<WorkerId> batch;
    std::uint64_t batchMarkings = 0;
    const auto recount = [&] {
        const AfdContents again = ReadOnce(path, MarkingFilter::OfWorkers(batch), parts);
        std::unordered_map<WorkerId, std::vector<std::int64_t>> times;
        for (const WorkerMarking& kept : again.kept)
            times[kept.worker].push_back(kept.marking.time());
        for (auto& [id, minutes] : times) {
            std::sort(minutes.begin(), minutes.end());
            const auto distinct =
                static_cast<std::uint64_t>(std::unique(minutes.begin(), minutes.end()) - minutes.begin());
            if (WorkerSummary* worker = contents.worker(id)) {
                worker->repeated = minutes.size() - distinct;
                worker->markings = distinct;
            }
        }
        batch.clear();
        batchMarkings = 0;
    };
    for (const WorkerId id : contents.outOfOrder) {
        const WorkerSummary* worker = contents.worker(id);
        const std::uint64_t markings = worker ? worker->markings + worker->repeated : 0;
        if (!batch.empty() && batchMarkings + markings > kRecountBatch)
            recount();
        batch.push_back(id);
        batchMarkings += markings;
    }
    if (!batch.empty())
        recount();
}

} // namespace

AfdContents ReadAfd(const std::string& path, MarkingFilter keep, unsigned parts)
{
    AfdContents contents = ReadOnce(path, keep, parts);
    if (!contents.outOfOrder.empty())
        CountOutOfOrder(path, parts, contents);
    return contents;
}

} // namespace quorrin::afd
