#include "Records.h"

#include "spreadsheet/CodePage.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <bit>
#include <tuple>
#include <utility>

namespace quorrin::afd {

namespace {

using namespace std::chrono;

// The trailer's NSR: the line is no marking, whatever follows.
constexpr std::string_view kTrailerNsr = "999999999";

// Fields by their 1-based first position and length, as the layouts number them.
constexpr std::size_t kTypePosition = 10;
constexpr std::size_t kLayoutMarkPosition = 15; // "-" of "AAAA-MM-dd" in Portaria 671

// Portaria 671 marking (type 3; type 7 has the same first fields).
constexpr std::size_t k671DateTime = 11, k671DateLength = 10, k671DateTimeLength = 24;
constexpr std::size_t k671Cpf = 35;
constexpr std::size_t k671Crc = 47, k671CrcLength = 4;
// Portaria 1510 marking; some clocks add a CRC of four hexadecimal digits.
constexpr std::size_t k1510Date = 11, k1510DateLength = 8, k1510Time = 19, k1510Pis = 23;
constexpr std::size_t kIdLength = 12;
// Worker records.
constexpr std::size_t k1510WorkerId = 24, k1510WorkerName = 36;
constexpr std::size_t k671WorkerId = 36, k671WorkerName = 48;
constexpr std::size_t kNameLength = 52;
// Header: the employer's identifier, then the company name after a CEI of 12 (1510) or
// a CNO/CAEPF of 14 (671), then the REP's number.
constexpr std::size_t kEmployerKind = 11, kEmployer = 12, kEmployerLength = 14;
constexpr std::size_t k1510Company = 38, k671Company = 40, kCompanyLength = 150;
constexpr std::size_t kRepLength = 17;
// Trailer: nine digits for each record type from 2, then "9".
constexpr std::size_t kTrailerCounts = 10, kCountLength = 9;

constexpr LineProblemTexts kProblemTexts[kLineProblemCount] = {
    {"", "", ""},
    {"marcação incompleta", "incompleta", "com marcação incompleta"},
    {"marcação com NSR inválido", "NSR inválido", "com NSR inválido"},
    {"marcação com data inválida", "data inválida", "com data inválida"},
    {"marcação com hora inválida", "hora inválida", "com hora inválida"},
    {"marcação com fuso horário inválido", "fuso horário inválido", "com fuso horário inválido"},
    {"marcação com CPF inválido", "CPF inválido", "com CPF inválido"},
    {"marcação com PIS inválido", "PIS inválido", "com PIS inválido"},
    {"marcação com CRC que não confere", "CRC não confere", "com CRC que não confere"},
    {"registro de trabalhador incompleto", "incompleto", "com registro de trabalhador incompleto"},
    {"registro de trabalhador com CPF inválido", "CPF inválido", "de trabalhador com CPF inválido"},
    {"registro de trabalhador com PIS inválido", "PIS inválido", "de trabalhador com PIS inválido"},
    {"registro incompleto", "incompleto", "com registro incompleto"},
    {"linha com mais de 1 KiB", "linha longa demais", "com mais de 1 KiB"},
};

inline std::string_view Field(std::string_view line, std::size_t position, std::size_t length)
{
    if (position - 1 >= line.size())
        return {};
    return line.substr(position - 1, length);
}

bool Number(std::string_view text, int& value)
{
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

// Two digits at `p`; the common case of every date and time field.
bool TwoDigits(const char* p, int& value)
{
    const unsigned tens = static_cast<unsigned char>(p[0]) - '0';
    const unsigned units = static_cast<unsigned char>(p[1]) - '0';
    value = static_cast<int>(tens * 10 + units);
    return tens <= 9 && units <= 9;
}

// NSR: a number, left-aligned and padded with blanks or zeros.
inline bool ValidNsr(std::string_view nsr)
{
    WorkerId ignored = 0;
    if (detail::EightDigits(nsr.data(), ignored) && IsDigit(nsr[8]))
        return true; // padded with zeros, as nearly every clock writes it
    bool digit = false;
    for (const char c : nsr) {
        if (IsDigit(c))
            digit = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

bool DayNumber(int y, int m, int d, std::int32_t& number)
{
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !date.ok())
        return false;
    number = DaysSinceEpoch(sys_days{date});
    return true;
}

bool SetTime(int h, int m, ClockMarking& marking)
{
    if (h > 23 || m > 59)
        return false;
    marking.minute = static_cast<std::int16_t>(h * 60 + m);
    return true;
}

// "AAAA-MM-dd".
bool Read671Date(std::string_view text, std::int32_t& day)
{
    int y = 0, m = 0, d = 0;
    return text[4] == '-' && text[7] == '-' && Number(text.substr(0, 4), y) && TwoDigits(&text[5], m) &&
        TwoDigits(&text[8], d) && DayNumber(y, m, d, day);
}

// "ddmmaaaa".
bool Read1510Date(std::string_view text, std::int32_t& day)
{
    int y = 0, m = 0, d = 0;
    return TwoDigits(&text[0], d) && TwoDigits(&text[2], m) && Number(text.substr(4, 4), y) && DayNumber(y, m, d, day);
}

// "Thh:mm:ssZZZZZ", after the date.
LineProblem Read671Time(std::string_view text, ClockMarking& marking)
{
    int h = 0, mi = 0, s = 0, zh = 0, zm = 0;
    if (text[0] != 'T' || text[3] != ':' || text[6] != ':' || !TwoDigits(&text[1], h) || !TwoDigits(&text[4], mi) ||
        !TwoDigits(&text[7], s) || s > 59 || !SetTime(h, mi, marking))
        return LineProblem::BadTime;
    const char sign = text[9];
    if ((sign != '-' && sign != '+') || !TwoDigits(&text[10], zh) || !TwoDigits(&text[12], zm) || zh > 23 || zm > 59)
        return LineProblem::BadZone;
    marking.zone = static_cast<std::int16_t>((sign == '-' ? -1 : 1) * (zh * 60 + zm));
    return LineProblem::None;
}

// The value of each character as a hexadecimal digit, or -1.
constexpr std::array<std::int8_t, 256> kHexDigits = [] {
    std::array<std::int8_t, 256> digits{};
    digits.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        digits[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        digits[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::int8_t>(c - 'A' + 10);
    }
    return digits;
}();

// The four hexadecimal digits at `p`, in either case, or -1.
int HexWord(const char* p)
{
    int value = 0, invalid = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = kHexDigits[static_cast<unsigned char>(p[i])];
        invalid |= digit;
        value = value * 16 + (digit & 0xF);
    }
    return invalid < 0 ? -1 : value;
}

// The CRC of a 671 marking as clocks write it, four hexadecimal digits in capitals or
// in small letters: the CRC worked out is spelled both ways and compared as one word.
bool PlainCrcMatches(const char* line, CrcVariant variant)
{
    const std::uint32_t crc = Crc16OfMarking(variant, line);
    // One digit a byte, the first digit in the first byte.
    const std::uint32_t digits = (crc >> 12) | ((crc >> 8 & 0xF) << 8) | ((crc >> 4 & 0xF) << 16) | ((crc & 0xF) << 24);
    // From '0', and seven further on from 10, where 'A' comes after '9'.
    const std::uint32_t capitals = digits + 0x30303030 + ((digits + 0x06060606) >> 4 & 0x01010101) * 7;
    std::uint32_t written = 0;
    std::memcpy(&written, line + k671Crc - 1, sizeof written);
    if constexpr (std::endian::native == std::endian::big)
        written = __builtin_bswap32(written);
    // Digits have the small letters' bit already.
    return written == capitals || written == (capitals | 0x20202020);
}

// Each reader fills the record and answers the problem that stops it, or None. A
// marking that is stopped is still read as far as it goes, so that a skipped line can
// say whose and when it was.

LineProblem Marking671(std::string_view line, bool software, DateMemo& memo, Record& record)
{
    record.kind = Record::Kind::ClockMarking;
    record.layout = Layout::Portaria671;
    record.marking.softwareClock = software;
    if (line.size() < k671DateTime + k671DateTimeLength - 1)
        return LineProblem::ShortMarking;
    const bool nsr = ValidNsr(line.substr(0, kTypePosition - 1));
    const bool date = memo.day(Field(line, k671DateTime, k671DateLength), Read671Date, record.marking.day);
    const LineProblem time =
        Read671Time(Field(line, k671DateTime + k671DateLength, k671DateTimeLength - k671DateLength), record.marking);
    const bool id = line.size() >= k671Cpf + kIdLength - 1 && ReadIdField(&line[k671Cpf - 1], record.worker);
    record.salvaged = date && time != LineProblem::BadTime && id;
    if (nsr)
        record.marking.nsr = NsrOf(line.data());
    // A software clock signs its markings with a hash instead of a CRC.
    if (line.size() < (software ? k671Cpf + kIdLength - 1 : k671Crc + k671CrcLength - 1))
        return LineProblem::ShortMarking;
    if (!nsr)
        return LineProblem::BadNsr;
    if (!date)
        return LineProblem::BadDate;
    if (time != LineProblem::None)
        return time;
    if (!id)
        return LineProblem::BadCpf;
    return LineProblem::None;
}

LineProblem Marking1510(std::string_view line, DateMemo& memo, Record& record)
{
    record.kind = Record::Kind::ClockMarking;
    if (line.size() < k1510Pis + kIdLength - 1)
        return LineProblem::ShortMarking;
    const bool nsr = ValidNsr(line.substr(0, kTypePosition - 1));
    const bool date = memo.day(Field(line, k1510Date, k1510DateLength), Read1510Date, record.marking.day);
    int h = 0, mi = 0;
    const bool time =
        TwoDigits(&line[k1510Time - 1], h) && TwoDigits(&line[k1510Time + 1], mi) && SetTime(h, mi, record.marking);
    const bool id = ReadIdField(&line[k1510Pis - 1], record.worker);
    record.salvaged = date && time && id;
    if (!nsr)
        return LineProblem::BadNsr;
    record.marking.nsr = NsrOf(line.data());
    if (!date)
        return LineProblem::BadDate;
    if (!time)
        return LineProblem::BadTime;
    if (!id)
        return LineProblem::BadPis;
    return LineProblem::None;
}

bool Is671(std::string_view line) { return line.size() >= kLayoutMarkPosition && line[kLayoutMarkPosition - 1] == '-'; }

// A text field of `characters` characters from `position`. Files re-saved by other
// programs arrive in UTF-8, where a character may take several bytes: bytes that are
// UTF-8 with a character beyond ASCII are read as UTF-8, any others as one byte each.
// Answers the bytes the field takes and whether they are UTF-8.
std::pair<std::string_view, bool> TextField(std::string_view line, std::size_t position, std::size_t characters)
{
    if (position - 1 >= line.size())
        return {};
    const std::string_view rest = line.substr(position - 1);
    std::size_t at = 0;
    bool beyondAscii = false;
    for (std::size_t count = 0; count < characters && at < rest.size(); ++count) {
        const auto lead = static_cast<unsigned char>(rest[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (at + length > rest.size() || !utf8::IsValid(rest.substr(at, length)))
            return {rest.substr(0, characters), false};
        at += length;
        beyondAscii = true;
    }
    return beyondAscii ? std::pair{rest.substr(0, at), true} : std::pair{rest.substr(0, characters), false};
}

LineProblem WorkerRecord(std::string_view line, Record& record)
{
    const bool is671 = Is671(line);
    const std::size_t idPosition = is671 ? k671WorkerId : k1510WorkerId;
    if (line.size() < idPosition + kIdLength - 1)
        return LineProblem::ShortWorker;
    if (!ReadIdField(&line[idPosition - 1], record.worker))
        return is671 ? LineProblem::BadWorkerCpf : LineProblem::BadWorkerPis;
    record.kind = Record::Kind::Worker;
    record.layout = is671 ? Layout::Portaria671 : Layout::Portaria1510;
    std::tie(record.text, record.textIsUtf8) = TextField(line, is671 ? k671WorkerName : k1510WorkerName, kNameLength);
    return LineProblem::None;
}

bool BlankOrDigit(char c) { return c == ' ' || IsDigit(c); }

void Header(std::string_view line, Record& record)
{
    // The 671 header has two more positions of CNO/CAEPF where the 1510 header's
    // company name begins: digits or blanks there mean the longer layout.
    const bool is671 = line.size() >= k671Company && BlankOrDigit(line[k1510Company - 1]) &&
        BlankOrDigit(line[k1510Company]) && !Trim(Field(line, k671Company, kCompanyLength), " ").empty();
    record.kind = Record::Kind::Header;
    record.layout = is671 ? Layout::Portaria671 : Layout::Portaria1510;
    record.employerKind = line.size() >= kEmployerKind ? line[kEmployerKind - 1] : '\0';
    record.employer = Field(line, kEmployer, kEmployerLength);
    const std::size_t company = is671 ? k671Company : k1510Company;
    std::tie(record.text, record.textIsUtf8) = TextField(line, company, kCompanyLength);
    // The REP's number follows the company's name, however many bytes that took.
    record.rep = Field(line, company + std::max(record.text.size(), kCompanyLength), kRepLength);
}

// A plain marking line, position by position: '#' a digit, '?' a position its reader
// checks on its own, any other character itself.
constexpr std::string_view kPlain671 = "#########3####-##-##T##:##:##?####?##########?????";
constexpr std::string_view kPlain1510 = "#########3############?##########?";

// Sixteen bytes tested at once; the compiler makes them SIMD registers where the
// machine has them and plain bytes elsewhere.
using Lanes = unsigned char __attribute__((vector_size(16)));

Lanes LoadLanes(const void* p)
{
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    return lanes;
}

// A pattern as the lowest byte and the span each position takes: a digit from '0'
// with 9 above it, a fixed character with none, any byte from 0 with 255.
template <std::size_t N>
struct LinePattern {
    std::array<unsigned char, N> lowest{}, span{};

    constexpr explicit LinePattern(std::string_view pattern)
    {
        for (std::size_t i = 0; i < N; ++i) {
            const char c = pattern[i];
            lowest[i] = c == '#' ? '0' : c == '?' ? 0 : static_cast<unsigned char>(c);
            span[i] = c == '#' ? 9 : c == '?' ? 255 : 0;
        }
    }

    // Whether the N bytes at `line` fit, all at once.
    bool fits(const char* line) const
    {
        static_assert(N >= sizeof(Lanes));
        // Sixteen bytes from `at`: above the lowest by no more than the span.
        const auto fit = [&](std::size_t at) {
            const Lanes above = LoadLanes(line + at) - LoadLanes(lowest.data() + at);
            return std::bit_cast<Lanes>(above <= LoadLanes(span.data() + at));
        };
        // Whole sixteens, the last one reaching back to end with the line.
        Lanes all = ~Lanes{};
        [&]<std::size_t... K>(std::index_sequence<K...>)
        {
            ((all &= fit(std::min(K * sizeof(Lanes), N - sizeof(Lanes)))), ...);
        }
        (std::make_index_sequence<(N + sizeof(Lanes) - 1) / sizeof(Lanes)>{});
        std::uint64_t halves[2];
        std::memcpy(halves, &all, sizeof halves);
        return (halves[0] & halves[1]) == ~std::uint64_t{0};
    }
};

constexpr LinePattern<kPlain671.size()> kPattern671{kPlain671};
constexpr LinePattern<kPlain1510.size()> kPattern1510{kPlain1510};

// Two digits already checked.
int TwoDigitsAt(const char* p) { return (p[0] - '0') * 10 + (p[1] - '0'); }

bool IsTrailer(const char* line) { return std::string_view(line, kTrailerNsr.size()) == kTrailerNsr; }

// The identifier field whose ten middle digits are checked, as ReadIdField reads it,
// or kNoPlainId when it is no identifier.
constexpr WorkerId kNoPlainId = UINT64_MAX;

inline WorkerId PlainId(const char* field)
{
    const unsigned first = static_cast<unsigned char>(field[0]) - '0';
    const unsigned last = static_cast<unsigned char>(field[11]) - '0';
    if (last <= 9) {
        // Padded on the left with a blank or a zero, or 12 digits.
        if (field[0] == ' ')
            return detail::ElevenDigitsValue(field + 1);
        if (first <= 9)
            return first * kTwelveDigitIds + detail::ElevenDigitsValue(field + 1);
    } else if (field[11] == ' ' && first <= 9) {
        return detail::ElevenDigitsValue(field); // padded on the right
    }
    return kNoPlainId;
}

// The marking's fields are stored one by one: a marking copied whole right after its
// parts were written would wait for those writes to land.
void SetMarking(PlainMarking& read, const char* line, WorkerId worker, TaxId::Kind kind, std::int32_t day, int minute,
                int zone)
{
    read.worker = worker;
    read.marking.day = day;
    read.marking.minute = static_cast<std::int16_t>(minute);
    read.marking.zone = static_cast<std::int16_t>(zone);
    read.kind = kind;
    read.line = line;
}

bool Plain671(const char* line, CrcVariant variant, DateMemo& memo, PlainMarking& read)
{
    if (!kPattern671.fits(line) || IsTrailer(line))
        return false;
    const char* time = line + k671DateTime + k671DateLength - 1; // "Thh:mm:ss±hhmm"
    const int h = TwoDigitsAt(time + 1), mi = TwoDigitsAt(time + 4), s = TwoDigitsAt(time + 7);
    const int zh = TwoDigitsAt(time + 10), zm = TwoDigitsAt(time + 12);
    const char sign = time[9];
    const WorkerId worker = PlainId(line + k671Cpf - 1);
    std::int32_t day = 0;
    if (h > 23 || mi > 59 || s > 59 || zh > 23 || zm > 59 || (sign != '-' && sign != '+') || worker == kNoPlainId ||
        !PlainCrcMatches(line, variant) ||
        !memo.day(std::string_view(line + k671DateTime - 1, k671DateLength), Read671Date, day))
        return false;
    SetMarking(read, line, worker, TaxId::Kind::Cpf, day, h * 60 + mi, (sign == '-' ? -1 : 1) * (zh * 60 + zm));
    return true;
}

bool Plain1510(const char* line, DateMemo& memo, PlainMarking& read)
{
    if (!kPattern1510.fits(line) || IsTrailer(line))
        return false;
    const int h = TwoDigitsAt(line + k1510Time - 1), mi = TwoDigitsAt(line + k1510Time + 1);
    const WorkerId worker = PlainId(line + k1510Pis - 1);
    std::int32_t day = 0;
    if (h > 23 || mi > 59 || worker == kNoPlainId ||
        !memo.day(std::string_view(line + k1510Date - 1, k1510DateLength), Read1510Date, day))
        return false;
    SetMarking(read, line, worker, TaxId::Kind::Pis, day, h * 60 + mi, ClockMarking::kNoZone);
    return true;
}

// The length of the line end at `at` (LF, CR LF or CR alone), or 0: none there, or a
// CR at the end of `bytes`, whose LF may come in the next piece.
std::size_t LineEndAt(std::string_view bytes, std::size_t at)
{
    if (bytes.size() <= at + 1)
        return bytes.size() == at + 1 && bytes[at] == '\n' ? 1 : 0;
    if (bytes[at] == '\n')
        return 1;
    if (bytes[at] == '\r')
        return bytes[at + 1] == '\n' ? 2 : 1;
    return 0;
}

// The length of the plain marking line at the start of `bytes` with its line end, or 0.
std::size_t PlainMarkingLine(std::string_view bytes, CrcVariant variant, DateMemo& memo, PlainMarking& read)
{
    if (bytes.size() <= kPlain1510.size() || bytes[kTypePosition - 1] != '3')
        return 0;
    const bool is671 = bytes[kLayoutMarkPosition - 1] == '-';
    std::size_t length = is671 ? kPlain671.size() : kPlain1510.size();
    // The line end where the layout puts it: one byte past it is a longer line.
    std::size_t end = LineEndAt(bytes, length);
    if (end == 0 && !is671 && bytes.size() > length + 4 && HexWord(bytes.data() + length) >= 0) {
        length += 4; // a 1510 marking with a CRC of its own
        end = LineEndAt(bytes, length);
    }
    if (end == 0)
        return 0;
    return (is671 ? Plain671(bytes.data(), variant, memo, read) : Plain1510(bytes.data(), memo, read)) ? length + end
                                                                                                       : 0;
}

} // namespace

const LineProblemTexts& TextsOf(LineProblem problem) { return kProblemTexts[static_cast<std::size_t>(problem)]; }

std::uint32_t NsrOf(const char* line)
{
    std::uint32_t nsr = 0;
    for (int i = 0; i < 9; ++i)
        if (IsDigit(line[i]))
            nsr = nsr * 10 + static_cast<std::uint32_t>(line[i] - '0');
    return nsr;
}

std::optional<TrailerCounts> ReadTrailer(std::string_view line)
{
    if (!line.starts_with(kTrailerNsr))
        return std::nullopt;
    // The 671 trailer first: the 1510 one would take its digits for a shorter trailer.
    for (const std::size_t types : {6u, 4u}) {
        const std::size_t end = kTrailerCounts - 1 + types * kCountLength;
        if (line.size() <= end || line[end] != '9')
            continue;
        TrailerCounts counts;
        counts.types = types;
        bool digits = true;
        for (std::size_t t = 0; t < types && digits; ++t) {
            int high = 0, low = 0;
            const std::string_view field = line.substr(kTrailerCounts - 1 + t * kCountLength, kCountLength);
            digits = Number(field.substr(0, 4), high) && Number(field.substr(4), low);
            counts.records[t] = static_cast<std::uint64_t>(high) * 100'000 + static_cast<std::uint64_t>(low);
        }
        if (digits)
            return counts;
    }
    return std::nullopt;
}

bool RecordReader::crcMatches(const char* line)
{
    const int written = HexWord(line + k671Crc - 1);
    if (written < 0)
        return false;
    static_assert(k671Crc - 1 == kMarkingCrcSpan);
    if (Crc16OfMarking(variant_, line) == written) {
        ++crcCounts_[static_cast<std::size_t>(variant_)];
        return true;
    }
    for (const CrcVariant variant : kCrcVariants)
        if (variant != variant_ && Crc16OfMarking(variant, line) == written) {
            variant_ = variant;
            ++crcCounts_[static_cast<std::size_t>(variant)];
            return true;
        }
    return false;
}

std::size_t RecordReader::readPlainMarkings(std::string_view bytes, std::span<PlainMarking> markings, std::size_t& used)
{
    std::size_t count = 0;
    std::uint64_t with671Crc = 0;
    used = 0;
    for (std::size_t length = 0; count < markings.size() &&
         (length = PlainMarkingLine(bytes.substr(used), variant_, memo_, markings[count])) != 0;
         ++count) {
        used += length;
        with671Crc += markings[count].kind == TaxId::Kind::Cpf;
    }
    crcCounts_[static_cast<std::size_t>(variant_)] += with671Crc;
    return count;
}

void RecordReader::continueWith(const RecordReader& next)
{
    for (std::size_t i = 0; i < crcCounts_.size(); ++i)
        crcCounts_[i] += next.crcCounts_[i];
    memo_ = next.memo_;
    variant_ = next.variant_;
}

Record RecordReader::read(std::string_view line)
{
    // One record filled in place: the reading of every line of a large file.
    Record record;
    if (line.size() < kTypePosition)
        return record;
    LineProblem problem = LineProblem::None;
    switch (line[kTypePosition - 1]) {
    case '3':
        problem = Is671(line) ? Marking671(line, false, memo_, record) : Marking1510(line, memo_, record);
        if (problem == LineProblem::None && record.layout == Layout::Portaria671 && !crcMatches(line.data()))
            problem = LineProblem::BadCrc;
        break;
    case '7': problem = Marking671(line, true, memo_, record); break; // a software clock's, also in a 1510 file
    case '5': problem = WorkerRecord(line, record); break;
    case '1': Header(line, record); break;
    default: break;
    }
    if (problem != LineProblem::None) {
        record.kind = Record::Kind::Bad;
        record.problem = problem;
    }
    return record;
}

Record ParseRecord(std::string_view line) { return RecordReader().read(line); }

std::string DisplayText(std::string_view bytes, bool utf8)
{
    static const spreadsheet::CodePage kWindows1252 = spreadsheet::CodePage::Windows1252();
    std::string text;
    text.reserve(bytes.size());
    // Control characters are no part of a name.
    const auto append = [&text](char32_t c) {
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            text += ' ';
        else
            utf8::Append(text, c);
    };
    if (utf8) {
        for (const char32_t c : utf8::Decode(bytes))
            append(c);
    } else {
        for (const char c : bytes) {
            const auto code = static_cast<unsigned char>(c);
            if (code >= 0x80 && code < 0xA0)
                kWindows1252.append(text, code);
            else
                append(code);
        }
    }
    return std::string(Trim(text, " "));
}

} // namespace quorrin::afd
