#pragma once

#include "Marking.h"
#include "Records.h"
#include "Worker.h"
#include "WorkerTally.h"

#include "timecalc/Error.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorrin::afd {

// A file the program does not take as an AFD at all: not text, too large, or without
// a single marking. The message says which, in the operator's words.
class AfdRefused : public Error {
public:
    using Error::Error;
};

inline constexpr std::uint64_t kMaxAfdBytes = 512ull << 20;
// Only so many skipped lines are told one by one; the rest are counted.
inline constexpr std::size_t kMaxToldSkips = 1000;

struct WorkerSummary {
    WorkerId id = 0;
    IdKind kind = IdKind::Pis;
    std::string name; // UTF-8; empty while the file names nobody with this identifier
    std::uint64_t markings = 0;

    bool operator==(const WorkerSummary&) const = default;
};

struct SkippedLine {
    std::uint64_t line = 0;
    std::string_view problem; // "marcação com data inválida"

    // "Linha 57: marcação com data inválida — ignorada".
    std::string message() const;
};

struct WorkerMarking {
    WorkerId worker = 0;
    Marking marking;
};

// Which markings the read keeps beside the summary: those of one worker, those of
// some days, or both. An empty filter keeps none, so a list of the workers of any
// file takes little memory.
struct MarkingFilter {
    std::optional<WorkerId> worker;
    std::optional<std::int32_t> firstDay, lastDay; // days since 1970-01-01, both kept
    bool keepAny = false;

    static MarkingFilter None() { return {}; }
    static MarkingFilter OfWorker(WorkerId id) { return {id, {}, {}, true}; }
    static MarkingFilter OfDays(std::int32_t first, std::int32_t last) { return {{}, first, last, true}; }

    bool keeps(WorkerId id, const Marking& marking) const
    {
        return keepAny && (!worker || *worker == id) && (!firstDay || marking.day >= *firstDay) &&
            (!lastDay || marking.day <= *lastDay);
    }
};

struct AfdContents {
    std::string company; // UTF-8; empty when the header does not name it
    std::vector<WorkerSummary> workers; // those with markings, by identifier
    std::vector<std::chrono::year_month> months; // of the markings, in order
    std::vector<SkippedLine> skipped; // the first kMaxToldSkips
    std::uint64_t skippedCount = 0;
    std::uint64_t markingCount = 0;
    std::vector<WorkerMarking> kept; // what the filter asked for, in the file's order

    const WorkerSummary* worker(WorkerId id) const;
    // The kept markings of one worker, sorted by time, each minute once.
    std::vector<Marking> markingsOf(WorkerId id) const;
};

// Reads an AFD as it arrives, a piece at a time: memory holds one line, the summary
// and the kept markings, whatever the file's size.
class AfdParser {
public:
    // `fileName` names the file in a refusal.
    explicit AfdParser(std::string fileName, MarkingFilter keep = MarkingFilter::None());

    // Throws AfdRefused once the bytes show that the file is no text or is too large.
    void feed(std::string_view bytes);
    // Takes in the parser of the lines that follow this one's, so that a file read in
    // parts at once reads as if read in one piece. This parser's part ends a line.
    void append(AfdParser&& next);
    // Throws AfdRefused when no marking was read.
    AfdContents finish();

private:
    void line(std::string_view text);
    void marking(WorkerId id, IdKind kind, const Marking& marking);
    void skip(std::string_view problem);
    [[noreturn]] void refuse(std::string_view why) const;

    std::string fileName_;
    MarkingFilter keep_;
    AfdContents contents_;
    std::string partial_; // the start of a line cut between two pieces
    std::uint64_t bytes_ = 0;
    std::uint64_t lineNumber_ = 0;
    bool trailerSeen_ = false;
    RecordReader records_;
    WorkerTally tally_;
    std::unordered_map<WorkerId, std::string> names_; // as written, ISO 8859-1
    std::string companyLatin1_;
    bool headerSeen_ = false;
    std::int32_t lastDay_ = INT32_MIN;
    std::vector<int> monthKeys_;
};

// Reads the file at `path` from start to end. A large file is cut into `parts` parts,
// each ending a line, that one reader per processor takes in turn (0: parts that pay
// off on this machine). Throws AfdRefused, or quorrin::Error when the file cannot be
// opened or read.
AfdContents ReadAfd(const std::string& path, MarkingFilter keep = MarkingFilter::None(), unsigned parts = 0);

} // namespace quorrin::afd
