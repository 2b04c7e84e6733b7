#include "Records.h"

#include "Crc16.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <bit>
#include <utility>

namespace quorrin::afd {

namespace {

using namespace std::chrono;

constexpr std::string_view kShort = "marcação incompleta";
constexpr std::string_view kBadNsr = "marcação com NSR inválido";
constexpr std::string_view kBadDate = "marcação com data inválida";
constexpr std::string_view kBadTime = "marcação com hora inválida";
constexpr std::string_view kBadZone = "marcação com fuso horário inválido";
constexpr std::string_view kBadCpf = "marcação com CPF inválido";
constexpr std::string_view kBadPis = "marcação com PIS inválido";
constexpr std::string_view kBadCrc = "marcação com CRC que não confere";
constexpr std::string_view kShortWorker = "registro de trabalhador incompleto";
constexpr std::string_view kBadWorkerCpf = "registro de trabalhador com CPF inválido";
constexpr std::string_view kBadWorkerPis = "registro de trabalhador com PIS inválido";
// The trailer's NSR: the line is no marking, whatever follows.
constexpr std::string_view kTrailerNsr = "999999999";

// Fields by their 1-based first position and length, as the layouts number them.
constexpr std::size_t kTypePosition = 10;
constexpr std::size_t kLayoutMarkPosition = 15; // "-" of "AAAA-MM-dd" in Portaria 671

// Portaria 671 marking (type 3; type 7 has the same first fields).
constexpr std::size_t k671DateTime = 11, k671DateLength = 10, k671DateTimeLength = 24;
constexpr std::size_t k671Cpf = 35;
constexpr std::size_t k671Crc = 47, k671CrcLength = 4;
// Portaria 1510 marking.
constexpr std::size_t k1510Date = 11, k1510DateLength = 8, k1510Time = 19, k1510Pis = 23;
constexpr std::size_t kIdLength = 12;
// Worker records.
constexpr std::size_t k1510WorkerId = 24, k1510WorkerName = 36;
constexpr std::size_t k671WorkerId = 36, k671WorkerName = 48;
constexpr std::size_t kNameLength = 52;
// Header: the company name, after a CEI of 12 (1510) or a CNO/CAEPF of 14 (671).
constexpr std::size_t k1510Company = 38, k671Company = 40, kCompanyLength = 150;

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

bool SetTime(int h, int m, Marking& marking)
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
std::string_view Read671Time(std::string_view text, Marking& marking)
{
    int h = 0, mi = 0, s = 0, zh = 0, zm = 0;
    if (text[0] != 'T' || text[3] != ':' || text[6] != ':' || !TwoDigits(&text[1], h) || !TwoDigits(&text[4], mi) ||
        !TwoDigits(&text[7], s) || s > 59 || !SetTime(h, mi, marking))
        return kBadTime;
    const char sign = text[9];
    if ((sign != '-' && sign != '+') || !TwoDigits(&text[10], zh) || !TwoDigits(&text[12], zm) || zh > 23 || zm > 59)
        return kBadZone;
    marking.zone = static_cast<std::int16_t>((sign == '-' ? -1 : 1) * (zh * 60 + zm));
    return {};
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

// The four hexadecimal digits of a 671 marking's CRC against the CRC of what comes
// before them; `line` has all four.
bool CrcMatches(const char* line)
{
    unsigned value = 0;
    int invalid = 0;
    for (std::size_t i = k671Crc - 1; i < k671Crc - 1 + k671CrcLength; ++i) {
        const int digit = kHexDigits[static_cast<unsigned char>(line[i])];
        invalid |= digit;
        value = value * 16 + static_cast<unsigned>(digit & 0xF);
    }
    static_assert(k671Crc - 1 == kMarkingCrcSpan);
    return invalid >= 0 && Crc16KermitOfMarking(line) == value;
}

// The CRC of a 671 marking as clocks write it, four capital hexadecimal digits: the
// CRC worked out is spelled the same way and compared as one word. Small letters are
// left to CrcMatches.
bool PlainCrcMatches(const char* line)
{
    const std::uint32_t crc = Crc16KermitOfMarking(line);
    // One digit a byte, the first digit in the first byte.
    const std::uint32_t digits = (crc >> 12) | ((crc >> 8 & 0xF) << 8) | ((crc >> 4 & 0xF) << 16) | ((crc & 0xF) << 24);
    // From '0', and seven further on from 10, where 'A' comes after '9'.
    const std::uint32_t spelled = digits + 0x30303030 + ((digits + 0x06060606) >> 4 & 0x01010101) * 7;
    std::uint32_t written = 0;
    std::memcpy(&written, line + k671Crc - 1, sizeof written);
    if constexpr (std::endian::native == std::endian::big)
        written = __builtin_bswap32(written);
    return spelled == written;
}

// Each reader fills the record and answers the problem that stops it, or nothing.

std::string_view Marking671(std::string_view line, bool checkCrc, DateMemo& memo, Record& record)
{
    const std::size_t end = checkCrc ? k671Crc + k671CrcLength - 1 : k671Cpf + kIdLength - 1;
    if (line.size() < end)
        return kShort;
    record.kind = Record::Kind::Marking;
    record.layout = Layout::Portaria671;
    if (!ValidNsr(line.substr(0, kTypePosition - 1)))
        return kBadNsr;
    if (!memo.day(Field(line, k671DateTime, k671DateLength), Read671Date, record.marking.day))
        return kBadDate;
    if (const std::string_view problem = Read671Time(
            Field(line, k671DateTime + k671DateLength, k671DateTimeLength - k671DateLength), record.marking);
        !problem.empty())
        return problem;
    if (!ReadIdField(&line[k671Cpf - 1], record.worker))
        return kBadCpf;
    if (checkCrc && !CrcMatches(line.data()))
        return kBadCrc;
    return {};
}

std::string_view Marking1510(std::string_view line, DateMemo& memo, Record& record)
{
    if (line.size() < k1510Pis + kIdLength - 1)
        return kShort;
    record.kind = Record::Kind::Marking;
    if (!ValidNsr(line.substr(0, kTypePosition - 1)))
        return kBadNsr;
    if (!memo.day(Field(line, k1510Date, k1510DateLength), Read1510Date, record.marking.day))
        return kBadDate;
    int h = 0, mi = 0;
    if (!TwoDigits(&line[k1510Time - 1], h) || !TwoDigits(&line[k1510Time + 1], mi) || !SetTime(h, mi, record.marking))
        return kBadTime;
    if (!ReadIdField(&line[k1510Pis - 1], record.worker))
        return kBadPis;
    return {};
}

bool Is671(std::string_view line) { return line.size() >= kLayoutMarkPosition && line[kLayoutMarkPosition - 1] == '-'; }

std::string_view WorkerRecord(std::string_view line, Record& record)
{
    const bool is671 = Is671(line);
    const std::size_t idPosition = is671 ? k671WorkerId : k1510WorkerId;
    if (line.size() < idPosition + kIdLength - 1)
        return kShortWorker;
    if (!ReadIdField(&line[idPosition - 1], record.worker))
        return is671 ? kBadWorkerCpf : kBadWorkerPis;
    record.kind = Record::Kind::Worker;
    record.layout = is671 ? Layout::Portaria671 : Layout::Portaria1510;
    record.text = Field(line, is671 ? k671WorkerName : k1510WorkerName, kNameLength);
    return {};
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
    record.text = Field(line, is671 ? k671Company : k1510Company, kCompanyLength);
}

// A plain marking line, position by position: '#' a digit, '?' a position its reader
// checks on its own, any other character itself.
constexpr std::string_view kPlain671 = "#########3####-##-##T##:##:##?####?###########????";
constexpr std::string_view kPlain1510 = "#########3############?###########";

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

// The identifier field whose eleven digits are checked, padded on the left as clocks
// write it, or kNoPlainId: padded on the right, it is left to ReadIdField.
constexpr WorkerId kNoPlainId = UINT64_MAX;

inline WorkerId PlainId(const char* field)
{
    return field[0] == ' ' || field[0] == '0' ? detail::ElevenDigitsValue(field + 1) : kNoPlainId;
}

// The marking's fields are stored one by one: a marking copied whole right after its
// parts were written would wait for those writes to land.
void SetMarking(PlainMarking& read, WorkerId worker, IdKind kind, std::int32_t day, int minute, int zone)
{
    read.worker = worker;
    read.marking.day = day;
    read.marking.minute = static_cast<std::int16_t>(minute);
    read.marking.zone = static_cast<std::int16_t>(zone);
    read.kind = kind;
}

bool Plain671(const char* line, DateMemo& memo, PlainMarking& read)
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
        !PlainCrcMatches(line) ||
        !memo.day(std::string_view(line + k671DateTime - 1, k671DateLength), Read671Date, day))
        return false;
    SetMarking(read, worker, IdKind::Cpf, day, h * 60 + mi, (sign == '-' ? -1 : 1) * (zh * 60 + zm));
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
    SetMarking(read, worker, IdKind::Pis, day, h * 60 + mi, Marking::kNoZone);
    return true;
}

// The length of the plain marking line at the start of `bytes` with its line end, or 0.
std::size_t PlainMarkingLine(std::string_view bytes, DateMemo& memo, PlainMarking& read)
{
    if (bytes.size() <= kPlain1510.size() || bytes[kTypePosition - 1] != '3')
        return 0;
    const bool is671 = bytes[kLayoutMarkPosition - 1] == '-';
    const std::size_t length = is671 ? kPlain671.size() : kPlain1510.size();
    // The line end where the layout puts it: one byte past it is a longer line.
    std::size_t end = 0;
    if (bytes.size() > length && bytes[length] == '\n')
        end = length + 1;
    else if (bytes.size() > length + 1 && bytes[length] == '\r' && bytes[length + 1] == '\n')
        end = length + 2;
    else
        return 0;
    return (is671 ? Plain671(bytes.data(), memo, read) : Plain1510(bytes.data(), memo, read)) ? end : 0;
}

} // namespace

std::size_t RecordReader::readPlainMarkings(std::string_view bytes, std::span<PlainMarking> markings, std::size_t& used)
{
    std::size_t count = 0;
    used = 0;
    for (std::size_t length = 0;
         count < markings.size() && (length = PlainMarkingLine(bytes.substr(used), memo_, markings[count])) != 0;
         ++count)
        used += length;
    return count;
}

Record RecordReader::read(std::string_view line)
{
    // One record filled in place: the reading of every line of a large file.
    Record record;
    if (line.size() < kTypePosition)
        return record;
    std::string_view problem;
    switch (line[kTypePosition - 1]) {
    case '3': problem = Is671(line) ? Marking671(line, true, memo_, record) : Marking1510(line, memo_, record); break;
    case '7':
        problem = Is671(line) ? Marking671(line, false, memo_, record) : line.size() < k671DateTime ? kShort : kBadDate;
        break;
    case '5': problem = WorkerRecord(line, record); break;
    case '1': Header(line, record); break;
    default: break;
    }
    if (!problem.empty()) {
        record = Record{};
        record.kind = Record::Kind::Bad;
        record.problem = problem;
    }
    return record;
}

Record ParseRecord(std::string_view line) { return RecordReader().read(line); }

std::string DisplayText(std::string_view latin1)
{
    std::string text;
    text.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        // C0 and C1 controls are no part of a name.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0))
            text += ' ';
        else
            utf8::Append(text, code);
    }
    return std::string(Trim(text, " "));
}

} // namespace quorrin::afd
