#include "AfdReader.h"

#include "Records.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Ascii.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorrin::afd {

namespace {

constexpr std::string_view kShortRecord = "registro incompleto";
// The trailer's NSR: after it come only the digital signature's lines.
constexpr std::string_view kTrailerNsr = "999999999";
// No field of a record lies past this position: the rest of a longer line is not kept.
constexpr std::size_t kLongestRecordRead = 256;
constexpr std::size_t kReadPiece = 1 << 20;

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
    for (const WorkerMarking& kept : this->kept)
        if (kept.worker == id)
            markings.push_back(kept.marking);
    std::sort(markings.begin(), markings.end());
    markings.erase(std::unique(markings.begin(), markings.end()), markings.end());
    return markings;
}

AfdParser::AfdParser(std::string fileName, MarkingFilter keep) : fileName_(std::move(fileName)), keep_(keep) {}

void AfdParser::feed(std::string_view bytes)
{
    bytes_ += bytes.size();
    if (bytes_ > kMaxAfdBytes)
        refuse(kTooLarge);
    if (std::memchr(bytes.data(), '\0', bytes.size()))
        refuse("tem bytes nulos, não é texto");
    while (!bytes.empty()) {
        const auto* end = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
        const std::size_t length = end ? static_cast<std::size_t>(end - bytes.data()) : bytes.size();
        const std::string_view piece = bytes.substr(0, length);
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
    const Record record = ParseRecord(text);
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

void AfdParser::marking(WorkerId id, IdKind kind, const Marking& marking)
{
    ++contents_.markingCount;
    auto [entry, added] = workerIndex_.try_emplace(id, contents_.workers.size());
    if (added)
        contents_.workers.push_back({id, kind, {}, 0});
    WorkerSummary& worker = contents_.workers[entry->second];
    ++worker.markings;
    if (kind == IdKind::Cpf)
        worker.kind = IdKind::Cpf;

    const int monthKey = MonthKey(marking);
    if (monthKey != lastMonthKey_) {
        lastMonthKey_ = monthKey;
        if (std::find(monthKeys_.begin(), monthKeys_.end(), monthKey) == monthKeys_.end())
            monthKeys_.push_back(monthKey);
    }
    if (keep_.keeps(id, marking))
        contents_.kept.push_back({id, marking});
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
        if (contents_.skippedCount > 0)
            why += " (" + std::to_string(contents_.skippedCount) + " linhas ignoradas)";
        refuse(why);
    }
    std::sort(contents_.workers.begin(), contents_.workers.end(),
              [](const WorkerSummary& a, const WorkerSummary& b) { return a.id < b.id; });
    for (WorkerSummary& worker : contents_.workers)
        if (const auto name = names_.find(worker.id); name != names_.end())
            worker.name = DisplayText(name->second);
    std::sort(monthKeys_.begin(), monthKeys_.end());
    for (const int key : monthKeys_)
        contents_.months.push_back(MonthOfKey(key));
    contents_.company = DisplayText(companyLatin1_);
    return std::move(contents_);
}

AfdContents ReadAfd(const std::string& path, MarkingFilter keep)
{
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        throw Error("Não foi possível abrir \"" + path + "\": " + spreadsheet::SystemReason(errno) + ".");
    AfdParser parser(path, keep);
    struct stat status {};
    if (::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) > kMaxAfdBytes)
        Refuse(path, kTooLarge);
    std::vector<char> buffer(kReadPiece);
    while (true) {
        const ssize_t count = ::read(file.get(), buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            FailOn(path, errno);
        }
        if (count == 0)
            break;
        parser.feed(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
    return parser.finish();
}

} // namespace quorrin::afd
