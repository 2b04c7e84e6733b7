#include "AfdReader.h"

#include "spreadsheet/SystemReason.h"
#include "timecalc/Ascii.h"
#include "timecard/TaxId.h"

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
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorrin::afd {

namespace {

constexpr std::size_t kReadPiece = 1 << 18;

int MonthKey(const ClockMarking& marking)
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

// "4 312": thousands set apart, as the operator reads a count.
std::string Grouped(std::uint64_t number)
{
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ' ');
    return digits;
}

std::string TwoDigits(unsigned value)
{
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// "27/09/2021 16:31".
std::string DateTimeText(const ClockMarking& marking)
{
    const std::chrono::year_month_day date{marking.date()};
    return TwoDigits(static_cast<unsigned>(date.day())) + '/' + TwoDigits(static_cast<unsigned>(date.month())) + '/' +
        std::to_string(static_cast<int>(date.year())) + ' ' + ClockText(marking);
}

// The employer's identifier of the header as the operator reads it: a CNPJ with its
// points, slash and dash (an alphanumeric one with its letters), a CPF with its
// points and dash, anything else as written.
std::string EmployerText(const Record& header)
{
    const std::string_view written = Trim(header.employer, " ");
    if (header.employerKind == '2' && written.size() >= 11 &&
        written.substr(0, written.size() - 11).find_first_not_of('0') == std::string_view::npos)
        return FormatCpf(written.substr(written.size() - 11));
    if (header.employerKind == '1')
        return FormatCnpj(written);
    return std::string(written);
}

// The records of types 2 to 7, by type, as a trailer counts them.
using TypeCounts = std::array<std::uint64_t, 6>;

std::size_t TypeIndex(char type) { return static_cast<std::size_t>(type - '2'); }

bool IsCountedType(char type) { return type >= '2' && type <= '7'; }

struct RecordTypeName {
    std::string_view one, many;
    bool feminine;
};

constexpr RecordTypeName kRecordTypeNames[6] = {
    {"registro de empresa", "registros de empresa", false},
    {"marcação", "marcações", true},
    {"ajuste do relógio", "ajustes do relógio", false},
    {"registro de trabalhador", "registros de trabalhador", false},
    {"evento do relógio", "eventos do relógio", false},
    {"marcação de REP-P", "marcações de REP-P", true},
};

} // namespace

std::string WorkerSummary::markingsText() const
{
    std::string text = Grouped(markings) + (markings == 1 ? " marcação" : " marcações");
    if (repeated > 0)
        text += ", " + Grouped(repeated) + (repeated == 1 ? " repetida" : " repetidas");
    return text;
}

LostMarking SkippedLine::lost() const { return {marking, line, TextsOf(problem).afterMarking}; }

std::string SkippedLine::message() const
{
    const LineProblemTexts& texts = TextsOf(problem);
    std::string text = "Linha " + std::to_string(line) + ": ";
    if (!salvaged)
        return text + std::string(texts.alone) + " — ignorada";
    return text + "marcação de " + DateTimeText(marking) + ", " + (layout == Layout::Portaria671 ? "CPF " : "PIS ") +
        IdDigits(worker) + " — " + std::string(texts.afterMarking) + ", ignorada";
}

std::string TrailerMismatch::message() const
{
    std::string text = "O arquivo parece incompleto: ";
    const std::string trailer = onlyTrailer ? "o trailer" : "o trailer da linha " + Grouped(line);
    bool first = true;
    for (std::size_t t = 0; t < announced.types; ++t) {
        if (announced.records[t] == read.records[t])
            continue;
        const RecordTypeName& name = kRecordTypeNames[t];
        const std::uint64_t promised = announced.records[t], found = read.records[t];
        text += (first ? trailer + " anuncia " : std::string("; anuncia ")) + Grouped(promised) + ' ' +
            std::string(promised == 1 ? name.one : name.many) + (found == 1 ? " e foi " : " e foram ") +
            (name.feminine ? "lida" : "lido") + (found == 1 ? " " : "s ") + Grouped(found);
        first = false;
    }
    return text;
}

MarkingFilter MarkingFilter::OfWorkers(std::vector<WorkerId> sorted)
{
    MarkingFilter filter;
    filter.keepAny = true;
    filter.workers = std::make_shared<const std::vector<WorkerId>>(std::move(sorted));
    return filter;
}

bool MarkingFilter::keepsWorker(WorkerId id) const { return std::binary_search(workers->begin(), workers->end(), id); }

const WorkerSummary* AfdContents::worker(WorkerId id) const
{
    const auto found = std::lower_bound(workers.begin(), workers.end(), id,
                                        [](const WorkerSummary& w, WorkerId value) { return w.id < value; });
    return found != workers.end() && found->id == id ? &*found : nullptr;
}

std::vector<ClockMarking> AfdContents::markingsOf(WorkerId id) const
{
    std::vector<ClockMarking> markings;
    for (const WorkerMarking& one : kept)
        if (one.worker == id)
            markings.push_back(one.marking);
    std::stable_sort(markings.begin(), markings.end());
    markings.erase(std::unique(markings.begin(), markings.end()), markings.end());
    return markings;
}

std::vector<LostMarking> AfdContents::lostMarkingsOf(WorkerId id) const
{
    std::vector<LostMarking> lost;
    for (const SkippedLine& line : keptSkipped)
        if (line.worker == id)
            lost.push_back(line.lost());
    return lost;
}

std::vector<std::string> AfdContents::notes() const
{
    std::vector<std::string> notes;
    std::uint64_t withCrc = 0;
    std::size_t variantsUsed = 0;
    for (const std::uint64_t count : crcCounts) {
        withCrc += count;
        variantsUsed += count > 0 ? 1 : 0;
    }
    for (const CrcVariant variant : kCrcVariants) {
        const std::uint64_t count = crcCounts[static_cast<std::size_t>(variant)];
        if (variant == CrcVariant::Kermit || count == 0)
            continue;
        // The layout asks REP-A and REP-P for KERMIT: another variant is a REP-C's.
        std::string note = "CRC no padrão " + std::string(CrcVariantName(variant)) + " (REP-C)";
        if (variantsUsed > 1)
            note += " em " + Grouped(count) + " de " + Grouped(withCrc) + " marcações";
        notes.push_back(std::move(note));
    }
    for (const TrailerMismatch& mismatch : incomplete)
        notes.push_back(mismatch.message());
    return notes;
}

AfdParser::AfdParser(std::string fileName, MarkingFilter keep)
    : fileName_(std::move(fileName)),
      keep_(std::move(keep)),
      clockStarts_{0}
{
    contents_.clocks.emplace_back();
}

// Once for every marking of the file: inlined where the markings are read.
inline void AfdParser::marking(WorkerId id, TaxId::Kind kind, const ClockMarking& marking, const char* plainLine)
{
    ++contents_.markingCount;
    if (tally_.add(id, kind, marking.time()) && tally_.size() > kMaxWorkers)
        refuse("tem mais de " + Grouped(kMaxWorkers) + " identificadores de trabalhador, não é de um relógio de ponto");
    layoutsSeen_ |= 1u << static_cast<unsigned>(kind);

    if (marking.day != lastDay_) {
        lastDay_ = marking.day;
        const int monthKey = MonthKey(marking);
        if (std::find(monthKeys_.begin(), monthKeys_.end(), monthKey) == monthKeys_.end())
            monthKeys_.push_back(monthKey);
    }
    if (keep_.keeps(id, marking)) {
        WorkerMarking& kept = contents_.kept.emplace_back(WorkerMarking{id, marking});
        kept.marking.clock = clock_;
        // A plain marking's NSR is read only now: most markings are only counted.
        if (plainLine)
            kept.marking.nsr = NsrOf(plainLine);
    }
}

void AfdParser::feed(std::string_view bytes)
{
    bytes_ += bytes.size();
    if (bytes_ > kMaxAfdBytes)
        refuse(kTooLarge);
    if (pendingCr_ && !bytes.empty()) {
        pendingCr_ = false;
        if (bytes.front() == '\n')
            bytes.remove_prefix(1);
    }
    std::array<PlainMarking, 64> plain;
    while (!bytes.empty()) {
        // Nearly every line is a marking as the clock always writes it, read many at
        // once; whatever else comes is read line by line. Such a line holds no NUL:
        // only the others are searched for it.
        if (!inLine_) {
            std::size_t count = 0, used = 0;
            do {
                count = records_.readPlainMarkings(bytes, plain, used);
                for (std::size_t i = 0; i < count; ++i)
                    marking(plain[i].worker, plain[i].kind, plain[i].marking, plain[i].line);
                lineNumber_ += count;
                typeCounts_[TypeIndex('3')] += count;
                afterTrailer_ = afterTrailer_ && count == 0;
                bytes.remove_prefix(used);
            } while (count == plain.size());
            if (bytes.empty())
                return;
        }
        std::size_t length = 0;
        for (; length < bytes.size(); ++length) {
            const char c = bytes[length];
            if (c == '\n' || c == '\r')
                break;
            if (c == '\0')
                refuse("tem bytes nulos, não é texto");
        }
        const std::string_view piece = bytes.substr(0, length);
        if (length == bytes.size()) {
            partial_.append(piece.substr(0, kLongestLine + 1 - std::min(kLongestLine + 1, partial_.size())));
            partialLength_ += length;
            inLine_ = true;
            return;
        }
        if (!inLine_) {
            line(piece, length > kLongestLine);
        } else {
            partial_.append(piece.substr(0, kLongestLine + 1 - std::min(kLongestLine + 1, partial_.size())));
            line(partial_, partialLength_ + length > kLongestLine);
            partial_.clear();
            partialLength_ = 0;
            inLine_ = false;
        }
        std::size_t end = 1;
        if (bytes[length] == '\r') {
            if (length + 1 == bytes.size())
                pendingCr_ = true;
            else if (bytes[length + 1] == '\n')
                end = 2;
        }
        bytes.remove_prefix(length + end);
    }
}

void AfdParser::line(std::string_view text, bool tooLong)
{
    ++lineNumber_;
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return;
    if (text.starts_with("999999999")) {
        trailer(text);
        return;
    }
    // The one line after a trailer that is no record is the trailer's signature.
    const bool signature = std::exchange(afterTrailer_, false);
    if (tooLong) {
        if (!signature)
            skip(LineProblem::LongLine);
        return;
    }
    const Record record = records_.read(text);
    if (signature && (record.kind == Record::Kind::Bad || record.kind == Record::Kind::Other))
        return;
    if (text.size() >= 10 && IsCountedType(text[9]))
        ++typeCounts_[TypeIndex(text[9])];
    switch (record.kind) {
    case Record::Kind::ClockMarking: marking(record.worker, record.idKind(), record.marking, nullptr); return;
    case Record::Kind::Worker:
        // The last name recorded wins; a record without one leaves the name known.
        if (std::string name = DisplayText(record.text, record.textIsUtf8); !name.empty())
            names_[record.worker] = std::move(name);
        return;
    case Record::Kind::Header: header(record); return;
    case Record::Kind::Bad: skip(record.problem, &record); return;
    case Record::Kind::Other:
        if (text.size() < 10)
            skip(LineProblem::ShortRecord);
        return;
    }
}

void AfdParser::header(const Record& record)
{
    ClockHeader clock{record.layout, EmployerText(record), DisplayText(record.text, record.textIsUtf8),
                      std::string(record.rep), 0};
    if (contents_.clocks.size() == 1) // the file's first header
        contents_.company = clock.company;
    if (contents_.clocks.size() < kMaxClocks) {
        contents_.clocks.push_back(std::move(clock));
        clockStarts_.push_back(contents_.markingCount);
        clock_ = static_cast<std::uint16_t>(contents_.clocks.size() - 1);
    }
    // A header begins another clock's records: the counts of a trailer start again.
    typeCounts_ = {};
    boundarySeen_ = true;
}

void AfdParser::trailer(std::string_view text)
{
    if (const std::optional<TrailerCounts> counts = ReadTrailer(text))
        trailers_.push_back({lineNumber_, *counts, typeCounts_, !boundarySeen_});
    typeCounts_ = {};
    boundarySeen_ = true;
    afterTrailer_ = true;
}

void AfdParser::skip(LineProblem problem, const Record* record)
{
    ++contents_.skippedCount;
    ProblemTally& tally = problems_[static_cast<std::size_t>(problem)];
    if (tally.count++ == 0)
        tally.firstLine = lineNumber_;
    SkippedLine skipped;
    skipped.line = lineNumber_;
    skipped.problem = problem;
    if (record && record->salvaged) {
        skipped.salvaged = true;
        skipped.worker = record->worker;
        skipped.layout = record->layout;
        skipped.marking = record->marking;
        skipped.marking.clock = clock_;
        if (keep_.keeps(skipped.worker, skipped.marking))
            contents_.keptSkipped.push_back(skipped);
    }
    if (contents_.skipped.size() < kMaxToldSkips)
        contents_.skipped.push_back(skipped);
}

void AfdParser::refuse(std::string_view why) const { Refuse(fileName_, why); }

void AfdParser::endLine(std::string_view rest)
{
    if (!inLine_)
        return;
    line(rest, partialLength_ > kLongestLine);
    partial_.clear();
    partialLength_ = 0;
    inLine_ = false;
}

AfdContents AfdParser::finish()
{
    endLine(partial_);
    if (contents_.markingCount == 0) {
        if (contents_.skippedCount == 0)
            refuse("não tem nenhuma marcação de ponto");
        // Why each line was left, so that the operator can tell a spoiled file from
        // one that is no AFD.
        std::string why;
        for (std::size_t p = 0; p < problems_.size(); ++p) {
            const ProblemTally& tally = problems_[p];
            if (tally.count == 0)
                continue;
            why += (why.empty() ? "" : "; ") + Grouped(tally.count) + (tally.count == 1 ? " linha " : " linhas ") +
                std::string(TextsOf(static_cast<LineProblem>(p)).counted) + " (primeira: linha " +
                Grouped(tally.firstLine) + ")";
        }
        throw AfdRefused("Nenhuma marcação de ponto do arquivo \"" + fileName_ + "\" pôde ser lida: " + why + ".");
    }
    std::vector<WorkerTally::Count> counts = tally_.counts();
    std::sort(counts.begin(), counts.end(),
              [](const WorkerTally::Count& a, const WorkerTally::Count& b) { return a.id < b.id; });
    contents_.workers.reserve(counts.size());
    for (const WorkerTally::Count& count : counts) {
        WorkerSummary& worker = contents_.workers.emplace_back(
            WorkerSummary{count.id, count.kind, {}, count.markings, count.repeated, IsValidCpfOrPis(count.id)});
        if (const auto name = names_.find(worker.id); name != names_.end())
            worker.name = name->second;
        if (count.backwards)
            contents_.outOfOrder.push_back(count.id);
    }
    std::sort(monthKeys_.begin(), monthKeys_.end());
    for (const int key : monthKeys_)
        contents_.months.push_back(MonthOfKey(key));
    for (const TaxId::Kind kind : {TaxId::Kind::Pis, TaxId::Kind::Cpf})
        if (layoutsSeen_ & (1u << static_cast<unsigned>(kind)))
            contents_.layouts.push_back(kind == TaxId::Kind::Cpf ? Layout::Portaria671 : Layout::Portaria1510);
    contents_.crcCounts = records_.crcCounts();
    for (const TrailerSeen& trailer : trailers_)
        if (trailer.read != trailer.announced.records)
            contents_.incomplete.push_back(
                {trailer.line, trailer.announced, {trailer.read, trailer.announced.types}, trailers_.size() == 1});

    // Each clock's markings; the first, without a header, goes when none came before
    // the file's first header.
    std::vector<ClockHeader>& clocks = contents_.clocks;
    for (std::size_t c = 0; c < clocks.size(); ++c)
        clocks[c].markings = (c + 1 < clocks.size() ? clockStarts_[c + 1] : contents_.markingCount) - clockStarts_[c];
    if (clocks.size() > 1 && clocks[0].markings == 0) {
        clocks.erase(clocks.begin());
        for (WorkerMarking& kept : contents_.kept)
            --kept.marking.clock;
        for (SkippedLine& skipped : contents_.keptSkipped)
            skipped.marking.clock = static_cast<std::uint16_t>(std::max(1, int{skipped.marking.clock}) - 1);
        for (SkippedLine& skipped : contents_.skipped)
            skipped.marking.clock = static_cast<std::uint16_t>(std::max(1, int{skipped.marking.clock}) - 1);
    }
    return std::move(contents_);
}

void AfdParser::append(AfdParser&& next)
{
    endLine(partial_);
    for (SkippedLine skipped : next.contents_.skipped) {
        if (contents_.skipped.size() == kMaxToldSkips)
            break;
        skipped.line += lineNumber_;
        contents_.skipped.push_back(skipped);
    }
    contents_.skippedCount += next.contents_.skippedCount;
    for (std::size_t p = 0; p < problems_.size(); ++p) {
        const ProblemTally& later = next.problems_[p];
        if (later.count > 0 && problems_[p].count == 0)
            problems_[p].firstLine = later.firstLine + lineNumber_;
        problems_[p].count += later.count;
    }
    for (const WorkerTally::Count& count : next.tally_.counts())
        tally_.append(count);
    if (tally_.size() > kMaxWorkers)
        refuse("tem mais de " + Grouped(kMaxWorkers) + " identificadores de trabalhador, não é de um relógio de ponto");
    // The later name recorded wins.
    for (auto& [id, name] : next.names_)
        names_[id] = std::move(name);
    for (const int key : next.monthKeys_)
        if (std::find(monthKeys_.begin(), monthKeys_.end(), key) == monthKeys_.end())
            monthKeys_.push_back(key);

    // The next part's markings before its first header are this part's last clock's;
    // its headers' clocks follow this part's.
    const std::size_t offset = contents_.clocks.size() - 1;
    const auto clockOf = [&](std::uint16_t local) {
        return static_cast<std::uint16_t>(std::min(offset + local, kMaxClocks - 1));
    };
    for (std::size_t c = 1; c < next.contents_.clocks.size(); ++c) {
        if (contents_.clocks.size() == kMaxClocks)
            break;
        if (contents_.clocks.size() == 1)
            contents_.company = next.contents_.clocks[c].company;
        contents_.clocks.push_back(std::move(next.contents_.clocks[c]));
        clockStarts_.push_back(next.clockStarts_[c] + contents_.markingCount);
    }
    clock_ = clockOf(next.clock_);
    for (WorkerMarking& kept : next.contents_.kept) {
        kept.marking.clock = clockOf(kept.marking.clock);
        contents_.kept.push_back(kept);
    }
    for (SkippedLine& skipped : next.contents_.keptSkipped) {
        skipped.line += lineNumber_;
        skipped.marking.clock = clockOf(skipped.marking.clock);
        contents_.keptSkipped.push_back(skipped);
    }

    // The next part's first trailer counts this part's records since its last header
    // or trailer, unless a header came first.
    for (TrailerSeen trailer : next.trailers_) {
        trailer.line += lineNumber_;
        if (trailer.fromPartStart)
            for (std::size_t t = 0; t < typeCounts_.size(); ++t)
                trailer.read[t] += typeCounts_[t];
        trailer.fromPartStart = !boundarySeen_ && trailer.fromPartStart;
        trailers_.push_back(trailer);
    }
    if (next.boundarySeen_) {
        typeCounts_ = next.typeCounts_;
        boundarySeen_ = true;
    } else {
        for (std::size_t t = 0; t < typeCounts_.size(); ++t)
            typeCounts_[t] += next.typeCounts_[t];
    }

    layoutsSeen_ |= next.layoutsSeen_;
    contents_.markingCount += next.contents_.markingCount;
    afterTrailer_ = next.afterTrailer_;
    lineNumber_ += next.lineNumber_;
    bytes_ += next.bytes_;
    partial_ = std::move(next.partial_);
    inLine_ = next.inLine_;
    partialLength_ = next.partialLength_;
    pendingCr_ = next.pendingCr_;
    records_.continueWith(next.records_);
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
