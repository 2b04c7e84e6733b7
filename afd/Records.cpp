#include "Records.h"

#include "Crc16.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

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

std::string_view Field(std::string_view line, std::size_t position, std::size_t length)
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
bool ValidNsr(std::string_view nsr)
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

std::optional<std::int32_t> DayNumber(int y, int m, int d)
{
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (y < 1 || !date.ok())
        return std::nullopt;
    return sys_days{date}.time_since_epoch().count();
}

bool SetTime(int h, int m, Marking& marking)
{
    if (h > 23 || m > 59)
        return false;
    marking.minute = static_cast<std::int16_t>(h * 60 + m);
    return true;
}

// "AAAA-MM-dd".
std::optional<std::int32_t> Read671Date(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    if (text[4] != '-' || text[7] != '-' || !Number(text.substr(0, 4), y) || !TwoDigits(&text[5], m) ||
        !TwoDigits(&text[8], d))
        return std::nullopt;
    return DayNumber(y, m, d);
}

// "ddmmaaaa".
std::optional<std::int32_t> Read1510Date(std::string_view text)
{
    int y = 0, m = 0, d = 0;
    if (!TwoDigits(&text[0], d) || !TwoDigits(&text[2], m) || !Number(text.substr(4, 4), y))
        return std::nullopt;
    return DayNumber(y, m, d);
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

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool CrcMatches(std::string_view line)
{
    const std::string_view written = Field(line, k671Crc, k671CrcLength);
    unsigned value = 0;
    for (const char c : written) {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return Crc16Kermit(line.substr(0, k671Crc - 1)) == value;
}

Record Bad(std::string_view problem)
{
    Record record;
    record.kind = Record::Kind::Bad;
    record.problem = problem;
    return record;
}

Record Marking671(std::string_view line, bool checkCrc, DateMemo& memo)
{
    const std::size_t end = checkCrc ? k671Crc + k671CrcLength - 1 : k671Cpf + kIdLength - 1;
    if (line.size() < end)
        return Bad(kShort);
    Record record;
    record.kind = Record::Kind::Marking;
    record.layout = Layout::Portaria671;
    if (!ValidNsr(line.substr(0, kTypePosition - 1)))
        return Bad(kBadNsr);
    const auto day = memo.day(Field(line, k671DateTime, k671DateLength), Read671Date);
    if (!day)
        return Bad(kBadDate);
    record.marking.day = *day;
    if (const std::string_view problem = Read671Time(
            Field(line, k671DateTime + k671DateLength, k671DateTimeLength - k671DateLength), record.marking);
        !problem.empty())
        return Bad(problem);
    if (!ReadIdField(&line[k671Cpf - 1], record.worker))
        return Bad(kBadCpf);
    if (checkCrc && !CrcMatches(line))
        return Bad(kBadCrc);
    return record;
}

Record Marking1510(std::string_view line, DateMemo& memo)
{
    if (line.size() < k1510Pis + kIdLength - 1)
        return Bad(kShort);
    Record record;
    record.kind = Record::Kind::Marking;
    if (!ValidNsr(line.substr(0, kTypePosition - 1)))
        return Bad(kBadNsr);
    const auto day = memo.day(Field(line, k1510Date, k1510DateLength), Read1510Date);
    if (!day)
        return Bad(kBadDate);
    record.marking.day = *day;
    int h = 0, mi = 0;
    if (!TwoDigits(&line[k1510Time - 1], h) || !TwoDigits(&line[k1510Time + 1], mi) || !SetTime(h, mi, record.marking))
        return Bad(kBadTime);
    if (!ReadIdField(&line[k1510Pis - 1], record.worker))
        return Bad(kBadPis);
    return record;
}

bool Is671(std::string_view line) { return line.size() >= kLayoutMarkPosition && line[kLayoutMarkPosition - 1] == '-'; }

Record WorkerRecord(std::string_view line)
{
    const bool is671 = Is671(line);
    const std::size_t idPosition = is671 ? k671WorkerId : k1510WorkerId;
    if (line.size() < idPosition + kIdLength - 1)
        return Bad(kShortWorker);
    const auto id = ParseIdField(Field(line, idPosition, kIdLength));
    if (!id)
        return Bad(is671 ? kBadWorkerCpf : kBadWorkerPis);
    Record record;
    record.kind = Record::Kind::Worker;
    record.layout = is671 ? Layout::Portaria671 : Layout::Portaria1510;
    record.worker = *id;
    record.text = Field(line, is671 ? k671WorkerName : k1510WorkerName, kNameLength);
    return record;
}

bool BlankOrDigit(char c) { return c == ' ' || IsDigit(c); }

Record Header(std::string_view line)
{
    // The 671 header has two more positions of CNO/CAEPF where the 1510 header's
    // company name begins: digits or blanks there mean the longer layout.
    const bool is671 = line.size() >= k671Company && BlankOrDigit(line[k1510Company - 1]) &&
        BlankOrDigit(line[k1510Company]) && !Trim(Field(line, k671Company, kCompanyLength), " ").empty();
    Record record;
    record.kind = Record::Kind::Header;
    record.layout = is671 ? Layout::Portaria671 : Layout::Portaria1510;
    record.text = Field(line, is671 ? k671Company : k1510Company, kCompanyLength);
    return record;
}

} // namespace

Record RecordReader::read(std::string_view line)
{
    if (line.size() < kTypePosition)
        return {};
    switch (line[kTypePosition - 1]) {
    case '3': return Is671(line) ? Marking671(line, true, memo_) : Marking1510(line, memo_);
    case '7': return Is671(line) ? Marking671(line, false, memo_) : Bad(line.size() < k671DateTime ? kShort : kBadDate);
    case '5': return WorkerRecord(line);
    case '1': return Header(line);
    default: return {};
    }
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
