#pragma once

#include "ClockMarking.h"
#include "Records.h"
#include "Worker.h"
#include "WorkerTally.h"

#include "timecalc/Error.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorrin::afd {

// A file the program does not take as an AFD at all: not text, too large, naming more
// workers than any clock holds, or without a single marking that can be read. The
// message says which, in the operator's words.
class AfdRefused : public Error {
public:
    using Error::Error;
};

inline constexpr std::uint64_t kMaxAfdBytes = 512ull << 20;
// Only so many skipped lines are told one by one; the rest are counted.
inline constexpr std::size_t kMaxToldSkips = 1000;
// A clock holds a few hundred workers; a file naming more than this many is built to
// hurt (and would make a card for each).
inline constexpr std::size_t kMaxWorkers = 100'000;
// Clocks' files joined into one are kept apart by their headers, up to this many; the
// markings under later headers count as the last one's.
inline constexpr std::size_t kMaxClocks = 1000;

struct WorkerSummary {
    WorkerId id = 0;
    TaxId::Kind kind = TaxId::Kind::Pis;
    std::string name; // UTF-8; empty while the file names nobody with this identifier
    std::uint64_t markings = 0; // those the card uses: two of the same minute are one
    std::uint64_t repeated = 0; // markings of a minute he had already marked
    // A CPF or PIS with the right check digits. A clock writes what it was given: a
    // mistyped number, 12 digits. Such markings are still someone's, listed all the same.
    bool validId = true;

    // "4 marcações", "4 marcações, 1 repetida".
    std::string markingsText() const;

    bool operator==(const WorkerSummary&) const = default;
};

// How a worker whose identifier is no valid CPF or PIS is pointed out.
inline constexpr std::string_view kInvalidId = "identificador inválido";

struct SkippedLine {
    std::uint64_t line = 0;
    LineProblem problem = LineProblem::None;
    // Whether the line still named the worker and the time of its marking (a bad CRC, a
    // line cut after the identifier), and then whose and when it was.
    bool salvaged = false;
    WorkerId worker = 0;
    Layout layout = Layout::Portaria1510;
    ClockMarking marking;

    // The salvaged marking, as the month's plan takes it.
    LostMarking lost() const;

    // "Linha 57: marcação com data inválida — ignorada", or, when salvaged, "Linha
    // 3527: marcação de 27/09/2021 16:31, PIS 130442642340 — CRC não confere, ignorada".
    std::string message() const;
};

struct WorkerMarking {
    WorkerId worker = 0;
    ClockMarking marking;
};

// The clock whose header (type 1) starts the records that follow it.
struct ClockHeader {
    Layout layout = Layout::Portaria1510;
    // The employer's CNPJ ("12.345.678/0001-95", letters kept) or CPF; empty where the
    // file has no header.
    std::string employer;
    std::string company; // UTF-8
    // The REP's number, its 17 characters as written (positions 188 to 204 of a 1510
    // header, 190 to 206 of a 671 one, after a company name of 150 characters).
    std::string rep;
    std::uint64_t markings = 0; // read under this header
};

// A trailer whose counts of records are not those read since the header or trailer
// before it: a file copied while the clock was still writing, a download cut short.
struct TrailerMismatch {
    std::uint64_t line = 0;
    TrailerCounts announced, read;
    bool onlyTrailer = true; // the file has no other trailer

    // "O arquivo parece incompleto: o trailer anuncia 4 312 marcações e foram lidas 4 100".
    std::string message() const;
};

// Which markings the read keeps beside the summary: those of one worker, of some
// workers, of some days, or both. An empty filter keeps none, so a list of the workers
// of any file takes little memory. The skipped lines that still name a worker and a
// time are kept by the same filter.
struct MarkingFilter {
    std::optional<WorkerId> worker;
    std::optional<std::int32_t> firstDay, lastDay; // days since 1970-01-01, both kept
    bool keepAny = false;
    std::shared_ptr<const std::vector<WorkerId>> workers; // sorted

    static MarkingFilter None() { return {}; }
    static MarkingFilter OfWorker(WorkerId id) { return {id, {}, {}, true, {}}; }
    static MarkingFilter OfDays(std::int32_t first, std::int32_t last) { return {{}, first, last, true, {}}; }
    static MarkingFilter OfWorkers(std::vector<WorkerId> sorted);

    bool keeps(WorkerId id, const ClockMarking& marking) const
    {
        return keepAny && (!worker || *worker == id) && (!firstDay || marking.day >= *firstDay) &&
            (!lastDay || marking.day <= *lastDay) && (!workers || keepsWorker(id));
    }

private:
    bool keepsWorker(WorkerId id) const;
};

// What a reading of the file gives. The list of workers takes little memory whatever
// the file's size; the markings asked for (MarkingFilter) come with where each stands
// among the clock's records (ClockMarking: its NSR, its clock, whether a software clock
// wrote it as a type-7 record), for the AEJ and the espelho, and several files of one
// company can be read as one stream of markings: markingsOf counts a repeated minute
// once. Identifiers are kept as the clocks wrote them (Worker.h: 12 digits apart from
// 11), a wrong check digit flagged per worker (WorkerSummary::validId).
struct AfdContents {
    std::string company; // the first header's, UTF-8; empty when no header names it
    // One per header, in the file's order, with the employer, the company and the REP
    // each marking was read under (ClockMarking::clock); the first has no header when
    // markings come before any.
    std::vector<ClockHeader> clocks;
    std::vector<Layout> layouts; // of the markings, 1510 before 671
    std::vector<WorkerSummary> workers; // those with markings, by identifier
    std::vector<std::chrono::year_month> months; // of the markings, in order
    std::vector<SkippedLine> skipped; // the first kMaxToldSkips
    std::uint64_t skippedCount = 0;
    std::uint64_t markingCount = 0; // every marking read, repetitions too
    CrcCounts crcCounts{}; // the 671 markings read with each CRC variant
    std::vector<TrailerMismatch> incomplete;
    // Workers some of whose markings come before an earlier marking of theirs in the
    // file (a clock set back, files joined out of order), by identifier.
    std::vector<WorkerId> outOfOrder;
    std::vector<WorkerMarking> kept; // what the filter asked for, in the file's order
    std::vector<SkippedLine> keptSkipped; // the salvaged skipped lines the filter asked for

    const WorkerSummary* worker(WorkerId id) const;
    WorkerSummary* worker(WorkerId id) { return const_cast<WorkerSummary*>(std::as_const(*this).worker(id)); }
    // The kept markings of one worker, sorted by time, each minute once.
    std::vector<ClockMarking> markingsOf(WorkerId id) const;
    // The kept skipped lines of one worker, as markings the card could not use.
    std::vector<LostMarking> lostMarkingsOf(WorkerId id) const;
    // What is told once for the whole file: a CRC of another variant than the layout's
    // ("CRC no padrão MODBUS (REP-C)"), a trailer whose counts were not all read.
    std::vector<std::string> notes() const;
};

// Reads an AFD as it arrives, a piece at a time: memory holds one line, the summary
// and the kept markings, whatever the file's size. Lines end in LF, CR LF or CR.
class AfdParser {
public:
    // `fileName` names the file in a refusal.
    explicit AfdParser(std::string fileName, MarkingFilter keep = MarkingFilter::None());

    // Throws AfdRefused once the bytes show that the file is no text, too large or
    // naming too many workers.
    void feed(std::string_view bytes);
    // Takes in the parser of the lines that follow this one's, so that a file read in
    // parts at once reads as if read in one piece. This parser's part ends a line, and
    // the next part does not begin with the line after a trailer.
    void append(AfdParser&& next);
    // Throws AfdRefused when no marking was read. A worker whose markings go back in
    // time is counted with each marking that does not repeat the one before it; ReadAfd
    // counts him exactly.
    AfdContents finish();

private:
    struct TrailerSeen {
        std::uint64_t line;
        TrailerCounts announced;
        std::array<std::uint64_t, 6> read;
        bool fromPartStart; // no header or trailer before it in this part
    };
    struct ProblemTally {
        std::uint64_t count = 0;
        std::uint64_t firstLine = 0;
    };

    void line(std::string_view text, bool tooLong);
    void endLine(std::string_view rest);
    void marking(WorkerId id, TaxId::Kind kind, const ClockMarking& marking, const char* plainLine);
    void header(const Record& record);
    void trailer(std::string_view text);
    void skip(LineProblem problem, const Record* record = nullptr);
    [[noreturn]] void refuse(std::string_view why) const;

    std::string fileName_;
    MarkingFilter keep_;
    AfdContents contents_;
    std::string partial_; // the start of a line cut between two pieces, up to kLongestLine + 1 bytes
    bool inLine_ = false; // `partial_` holds a line's start
    std::uint64_t partialLength_ = 0; // of the whole line so far
    bool pendingCr_ = false; // the last piece ended in a CR: an LF first in the next is its
    std::uint64_t bytes_ = 0;
    std::uint64_t lineNumber_ = 0;
    bool afterTrailer_ = false; // the next line with text may be the trailer's signature
    RecordReader records_;
    WorkerTally tally_;
    std::unordered_map<WorkerId, std::string> names_; // UTF-8
    std::vector<std::uint64_t> clockStarts_; // markingCount at each clock's header
    std::uint16_t clock_ = 0;
    bool boundarySeen_ = false; // a header or trailer in this part
    std::array<std::uint64_t, 6> typeCounts_{}; // of records of types 2 to 7 since the last header or trailer
    std::vector<TrailerSeen> trailers_;
    std::array<ProblemTally, kLineProblemCount> problems_{};
    unsigned layoutsSeen_ = 0; // a bit for each TaxId::Kind of the markings
    std::int32_t lastDay_ = INT32_MIN;
    std::vector<int> monthKeys_;
};

// Reads the file at `path` from start to end. A large file is cut into `parts` parts,
// each ending a line, that one reader per processor takes in turn (0: parts that pay
// off on this machine). Throws AfdRefused, or quorrin::Error when the file cannot be
// opened or read.
AfdContents ReadAfd(const std::string& path, MarkingFilter keep = MarkingFilter::None(), unsigned parts = 0);

} // namespace quorrin::afd
