#include "AfdReader.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Ascii.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorrin::afd {

namespace {

constexpr std::string_view kShortRecord = "registro incompleto";
// The trailer's NSR: after it come only the digital signature's lines.
constexpr std::string_view kTrailerNsr = "999999999";
// No field of a record lies past this position: the rest of a longer line is not kept.
constexpr std::size_t kLongestRecordRead = 256;
constexpr std::size_t kReadPiece = 1 << 18;

int MonthKey(const Marking& marking)
{
    const std::chrono::year_month_day date{marking.date()};
    return static_cast<int>(date.year()) * 12 + static_cast<int>(static_cast<unsigned>(date.month())) - 1;
}

std::chrono::year_month MonthOfKey(int key)
{
    return std::chrono::year{key / 12} / std::chrono::month{static_cast<unsigned>(key % 12 + 1)};
}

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

[[noreturn]] void Refuse(const std::string& fileName, std::string_view why)
{
    throw AfdRefused("O arquivo \"" + fileName + "\" não é um AFD: " + std::string(why) + ".");
}

constexpr std::string_view kTooLarge = "passa de 512 MiB";

[[noreturn]] void FailOn(const std::string& path, int error)
{
    throw Error("Não foi possível ler \"" + path + "\": " + spreadsheet::SystemReason(error) + ".");
}

} // namespace

std::string SkippedLine::message() const
{
    return "Linha " + std::to_string(line) + ": " + std::string(problem) + " — ignorada";
}

const WorkerSummary* AfdContents::worker(WorkerId id) const
{
    const auto found = std::lower_bound(workers.begin(), workers.end(), id,
                                        [](const WorkerSummary& w, WorkerId value) { return w.id < value; });
    return found != workers.end() && found->id == id ? &*found : nullptr;
}

std::vector<Marking> AfdContents::markingsOf(WorkerId id) const
{
    std::vector<Marking> markings;
    for (const WorkerMarking& one : kept)
        if (one.worker == id)
            markings.push_back(one.marking);
    std::sort(markings.begin(), markings.end());
    markings.erase(std::unique(markings.begin(), markings.end()), markings.end());
    return markings;
}

AfdParser::AfdParser(std::string fileName, MarkingFilter keep) : fileName_(std::move(fileName)), keep_(keep) {}

// Once for every marking of the file: inlined where the markings are read.
inline void AfdParser::marking(WorkerId id, IdKind kind, const Marking& marking)
{
    ++contents_.markingCount;
    tally_.add(id, kind);

    if (marking.day != lastDay_) {
        lastDay_ = marking.day;
        const int monthKey = MonthKey(marking);
        if (std::find(monthKeys_.begin(), monthKeys_.end(), monthKey) == monthKeys_.end())
            monthKeys_.push_back(monthKey);
    }
    if (keep_.keeps(id, marking))
        contents_.kept.push_back({id, marking});
}

void AfdParser::feed(std::string_view bytes)
{
    bytes_ += bytes.size();
    if (bytes_ > kMaxAfdBytes)
        refuse(kTooLarge);
    std::array<PlainMarking, 64> plain;
    while (!bytes.empty()) {
        // Nearly every line is a marking as the clock always writes it, read many at
        // once; whatever else comes is read line by line. Such a line holds no NUL:
        // only the others are searched for it.
        if (partial_.empty()) {
            std::size_t count = 0, used = 0;
            do {
                count = records_.readPlainMarkings(bytes, plain, used);
                for (std::size_t i = 0; i < count; ++i)
                    marking(plain[i].worker, plain[i].kind, plain[i].marking);
                lineNumber_ += count;
                bytes.remove_prefix(used);
            } while (count == plain.size());
            if (bytes.empty())
                return;
        }
        const auto* end = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
        const std::size_t length = end ? static_cast<std::size_t>(end - bytes.data()) : bytes.size();
        const std::string_view piece = bytes.substr(0, length);
        if (std::memchr(piece.data(), '\0', piece.size()))
            refuse("tem bytes nulos, não é texto");
        if (!end) {
            partial_.append(piece.substr(0, kLongestRecordRead - std::min(kLongestRecordRead, partial_.size())));
            return;
        }
        if (partial_.empty()) {
            line(piece);
        } else {
            partial_.append(piece.substr(0, kLongestRecordRead - std::min(kLongestRecordRead, partial_.size())));
            line(partial_);
            partial_.clear();
        }
        bytes.remove_prefix(length + 1);
    }
}

void AfdParser::line(std::string_view text)
{
    ++lineNumber_;
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (text.find_first_not_of(" \t\r") == std::string_view::npos)
        return;
    if (text.starts_with(kTrailerNsr)) {
        trailerSeen_ = true;
        return;
    }
    const Record record = records_.read(text);
    switch (record.kind) {
    case Record::Kind::Marking: marking(record.worker, record.idKind(), record.marking); return;
    case Record::Kind::Worker:
        // The last name recorded wins; a record without one leaves the name known.
        if (!Trim(record.text, " ").empty())
            names_[record.worker] = std::string(record.text);
        return;
    case Record::Kind::Header:
        if (!headerSeen_)
            companyLatin1_ = std::string(record.text);
        headerSeen_ = true;
        return;
    case Record::Kind::Bad:
        if (!trailerSeen_)
            skip(record.problem);
        return;
    case Record::Kind::Other:
        if (text.size() < 10 && !trailerSeen_)
            skip(kShortRecord);
        return;
    }
}

void AfdParser::skip(std::string_view problem)
{
    ++contents_.skippedCount;
    if (contents_.skipped.size() < kMaxToldSkips)
        contents_.skipped.push_back({lineNumber_, problem});
}

void AfdParser::refuse(std::string_view why) const { Refuse(fileName_, why); }

AfdContents AfdParser::finish()
{
    if (!partial_.empty()) {
        line(partial_);
        partial_.clear();
    }
    if (contents_.markingCount == 0) {
        std::string why = "não tem nenhuma marcação de ponto que se possa ler";
        if (contents_.skippedCount == 1)
            why += " (1 linha ignorada)";
        else if (contents_.skippedCount > 1)
            why += " (" + std::to_string(contents_.skippedCount) + " linhas ignoradas)";
        refuse(why);
    }
    std::vector<WorkerTally::Count> counts = tally_.counts();
    std::sort(counts.begin(), counts.end(),
              [](const WorkerTally::Count& a, const WorkerTally::Count& b) { return a.id < b.id; });
    contents_.workers.reserve(counts.size());
    for (const WorkerTally::Count& count : counts) {
        WorkerSummary& worker = contents_.workers.emplace_back(WorkerSummary{count.id, count.kind, {}, count.markings});
        if (const auto name = names_.find(worker.id); name != names_.end())
            worker.name = DisplayText(name->second);
    }
    std::sort(monthKeys_.begin(), monthKeys_.end());
    for (const int key : monthKeys_)
        contents_.months.push_back(MonthOfKey(key));
    contents_.company = DisplayText(companyLatin1_);
    return std::move(contents_);
}

void AfdParser::append(AfdParser&& next)
{
    if (!partial_.empty()) {
        line(partial_);
        partial_.clear();
    }
    // Lines after the trailer are the signature's: nothing of them is told.
    if (!trailerSeen_) {
        for (SkippedLine skipped : next.contents_.skipped) {
            if (contents_.skipped.size() == kMaxToldSkips)
                break;
            skipped.line += lineNumber_;
            contents_.skipped.push_back(skipped);
        }
        contents_.skippedCount += next.contents_.skippedCount;
    }
    for (const WorkerTally::Count& count : next.tally_.counts())
        tally_.add(count.id, count.kind, count.markings);
    // The later name recorded wins.
    for (auto& [id, name] : next.names_)
        names_[id] = std::move(name);
    if (!headerSeen_ && next.headerSeen_) {
        headerSeen_ = true;
        companyLatin1_ = std::move(next.companyLatin1_);
    }
    for (const int key : next.monthKeys_)
        if (std::find(monthKeys_.begin(), monthKeys_.end(), key) == monthKeys_.end())
            monthKeys_.push_back(key);
    contents_.kept.insert(contents_.kept.end(), next.contents_.kept.begin(), next.contents_.kept.end());
    contents_.markingCount += next.contents_.markingCount;
    trailerSeen_ = trailerSeen_ || next.trailerSeen_;
    lineNumber_ += next.lineNumber_;
    bytes_ += next.bytes_;
    partial_ = std::move(next.partial_);
    records_ = next.records_;
}

namespace {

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

// Where each part begins: just after the first line end from each target on.
std::vector<std::uint64_t> PartStarts(int fd, std::uint64_t size, const std::vector<std::uint64_t>& targets)
{
    std::vector<std::uint64_t> starts{0};
    std::vector<char> window(4 << 10);
    for (const std::uint64_t wanted : targets) {
        const std::uint64_t target = std::max(starts.back(), wanted);
        const ssize_t count = ::pread(fd, window.data(), window.size(), static_cast<off_t>(target));
        if (count <= 0)
            break;
        const auto* end = static_cast<const char*>(std::memchr(window.data(), '\n', static_cast<std::size_t>(count)));
        if (!end || target + static_cast<std::uint64_t>(end - window.data()) + 1 >= size)
            break; // a line this long is no record: one reader takes it all
        starts.push_back(target + static_cast<std::uint64_t>(end - window.data()) + 1);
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

} // namespace

AfdContents ReadAfd(const std::string& path, MarkingFilter keep, unsigned parts)
{
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw Error("Não foi possível abrir \"" + path + "\": " + spreadsheet::SystemReason(errno) + ".");
    struct stat status {};
    const bool regular = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    const std::uint64_t size = regular ? static_cast<std::uint64_t>(status.st_size) : 0;
    if (size > kMaxAfdBytes)
        Refuse(path, kTooLarge);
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

} // namespace quorrin::afd
