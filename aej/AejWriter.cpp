/*
 * AejText writes an Aej as the file's text, record type by record type in a fixed order, checking
 * each field against the layout as it goes. A Record appends its type, then each field after a
 * "|", and the line end when it is destroyed, so each record must end before the next begins.
 * Checks throws an Error naming the record and field; texts pass through Latin1Field, which yields
 * one byte per character, so lengths are checked after conversion. The 99 record counts the other
 * records, and a padded signature line ends the text.
 */
#include "AejWriter.h"

#include "timecalc/Ascii.h"
#include "timecalc/Error.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <cstdlib>

namespace quorrin::aej {

namespace {

using namespace std::chrono;

constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Writes the absolute value, zero-padded to width; the sign is dropped and longer numbers are not
// cut: Digits(7, 2) is "07".
std::string Digits(long long value, int width)
{
    std::string text = std::to_string(std::llabs(value));
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

// The file's date form, "2026-06-03".
std::string DateText(year_month_day date)
{
    return Digits(static_cast<int>(date.year()), 4) + "-" + Digits(static_cast<unsigned>(date.month()), 2) + "-" +
        Digits(static_cast<unsigned>(date.day()), 2);
}

std::string CompactDate(year_month_day date)
{
    std::string text = DateText(date);
    std::erase(text, '-');
    return text;
}

// hhmm: 485 gives "0805"; also writes a zone, where 180 gives "0300".
std::string HourText(int minuteOfDay) { return Digits(minuteOfDay / 60, 2) + Digits(minuteOfDay % 60, 2); }

// "2026-06-03T07:58:00-0300".
std::string DateTimeText(const ZonedMinute& at)
{
    // Floor division, so a time before 1970 still lands on the right day: -1 gives day -1 and
    // minute 1439.
    const std::int64_t day = at.time / kMinutesPerDay - (at.time % kMinutesPerDay < 0 ? 1 : 0);
    const int minute = static_cast<int>(at.time - day * kMinutesPerDay);
    const year_month_day date{sys_days{days{day}}};
    return DateText(date) + "T" + Digits(minute / 60, 2) + ":" + Digits(minute % 60, 2) + ":00" +
        (at.zone < 0 ? "-" : "+") + HourText(std::abs(at.zone));
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

// The file's code of an employer's or developer's inscription: 1 a CNPJ, 2 a CPF.
int KindCode(const TaxId& id) { return id.kind == TaxId::Kind::Cpf ? 2 : 1; }

// A CPF must be 11 digits; a CNPJ 14 characters, the first 12 digits or capital letters and the
// last 2 digits.
bool IsEmployerId(const TaxId& taxId)
{
    const std::string_view id = taxId.number;
    if (taxId.kind == TaxId::Kind::Cpf)
        return id.size() == 11 && AllDigits(id);
    return id.size() == 14 && AllDigits(id.substr(12)) &&
        std::all_of(id.begin(), id.begin() + 12, [](char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z'); });
}

// One record, its fields joined by "|" and its line ended.
class Record {
public:
    // The type goes out now and CR LF in the destructor, so a temporary Record ends its line at
    // the end of its statement; copying is deleted so one record cannot end twice.
    Record(std::string& out, std::string_view type) : out_(out) { out_ += type; }
    ~Record() { out_ += "\r\n"; }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    Record& operator<<(std::string_view field)
    {
        out_ += '|';
        out_ += field;
        return *this;
    }
    // A number is written as its decimal text.
    Record& operator<<(long long number) { return *this << std::string_view(std::to_string(number)); }

private:
    std::string& out_;
};

// The checks of a record's fields, each naming the record and the field.
class Checks {
public:
    explicit Checks(std::string_view record) : record_(record) {}

    void require(bool ok, std::string_view field) const
    {
        if (!ok)
            throw Error("AEJ, registro " + std::string(record_) + ": campo " + std::string(field) +
                        " fora do leiaute.");
    }
    // A text field of `min` to `max` characters, as the file writes it.
    std::string text(std::string_view value, std::size_t min, std::size_t max, std::string_view field) const
    {
        // The length is that of the converted text, so "…" counts as three characters and trimmed
        // blanks do not count.
        std::string written = Latin1Field(value);
        require(written.size() >= min && written.size() <= max, field);
        return written;
    }

private:
    std::string_view record_;
};

// The plain form of a typographic character the code page lacks; empty for any other.
std::string_view PlainForm(char32_t c)
{
    switch (c) {
    // "|" would split the field, so it becomes "/".
    case U'|': return "/";
    case U'\u2018':
    case U'\u2019':
    case U'\u00B4': return "'";
    case U'\u201C':
    case U'\u201D': return "\"";
    case U'\u2013':
    case U'\u2014': return "-";
    case U'\u2026': return "...";
    default: return {};
    }
}

} // namespace

// Order matters: plain forms first, then C0 controls and DEL through the C1 range become spaces,
// code points above 0xFF become "?", and the rest map one-to-one to their Latin-1 byte. Only
// spaces are trimmed.
std::string Latin1Field(std::string_view text)
{
    std::string out;
    for (const char32_t c : utf8::Decode(text)) {
        if (const std::string_view plain = PlainForm(c); !plain.empty())
            out += plain;
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            out += ' ';
        else if (c > 0xFF)
            out += '?';
        else
            out += static_cast<char>(static_cast<unsigned char>(c));
    }
    return std::string(Trim(out, " "));
}

// Excludes characters that have a plain form, so this lists exactly what Latin1Field turns into
// "?".
std::u32string UnwritableCharacters(std::string_view text)
{
    std::u32string lost;
    for (const char32_t c : utf8::Decode(text))
        if (c > 0xFF && PlainForm(c).empty() && lost.find(c) == std::u32string::npos)
            lost += c;
    return lost;
}

std::string AejFileName(const Header& header)
{
    return "AEJ_" + header.employer.number + "_" + CompactDate(header.first) + "_" + CompactDate(header.last) + ".txt";
}

std::string AejText(const Aej& aej)
{
    std::string out;
    {
        const Header& h = aej.header;
        const Checks check("01");
        check.require(IsEmployerId(h.employer), "idtEmpregador");
        // CAEPF and CNO are optional; when present they must be all digits of their exact width.
        check.require(h.caepf.empty() || (h.caepf.size() == 14 && AllDigits(h.caepf)), "caepf");
        check.require(h.cno.empty() || (h.cno.size() == 12 && AllDigits(h.cno)), "cno");
        check.require(sys_days{h.first} <= sys_days{h.last}, "dataFinalAej");
        Record(out, "01") << KindCode(h.employer) << h.employer.number << h.caepf << h.cno
                          << check.text(h.name, 1, 150, "razaoOuNome") << DateText(h.first) << DateText(h.last)
                          << DateTimeText(h.generated) << kLayoutVersion;
    }
    for (const Rep& rep : aej.reps) {
        Checks("02").require(rep.number.size() == 17 && AllDigits(rep.number), "nrRep");
        Record(out, "02") << rep.id << static_cast<int>(rep.kind) << rep.number;
    }
    for (const Bond& bond : aej.bonds) {
        const Checks check("03");
        check.require(bond.cpf.size() == 11 && AllDigits(bond.cpf), "cpf");
        Record(out, "03") << bond.id << bond.cpf << check.text(bond.name, 1, 150, "nomeEmp");
    }
    for (const ContractSchedule& schedule : aej.schedules) {
        const Checks check("04");
        // The second period's two fields are written empty when the schedule has one.
        check.require(!schedule.periods.empty() && schedule.periods.size() <= 2, "hrEntrada01");
        Record record(out, "04");
        record << check.text(schedule.code, 1, 30, "codHorContratual") << schedule.minutes;
        for (std::size_t i = 0; i < 2; ++i) {
            if (i < schedule.periods.size())
                record << HourText(schedule.periods[i].first) << HourText(schedule.periods[i].second);
            else
                record << ""
                       << "";
        }
    }
    for (const MarkingRecord& marking : aej.markings) {
        const Checks check("05");
        // With no motivo needed, the limits 0 and 0 require it to be empty after conversion.
        const bool needsMotivo = marking.type == 'D' || marking.source == 'I';
        check.require(std::string_view("ESD").find(marking.type) != std::string_view::npos, "tpMarc");
        check.require(std::string_view("OIP").find(marking.source) != std::string_view::npos, "fonteMarc");
        // A clock id is written exactly when the marking is original.
        check.require(marking.rep.has_value() == (marking.source == 'O'), "idRepAej");
        // A disregarded marking has no pair; every other marking must have one.
        check.require((marking.pair > 0) == (marking.type != 'D'), "seqEntSaida");
        Record(out, "05") << marking.bond << DateTimeText(marking.at)
                          << (marking.rep ? std::to_string(*marking.rep) : std::string())
                          << std::string_view(&marking.type, 1)
                          << (marking.pair > 0 ? std::to_string(marking.pair) : std::string())
                          << std::string_view(&marking.source, 1)
                          << (marking.schedule.empty() ? std::string()
                                                       : check.text(marking.schedule, 1, 30, "codHorContratual"))
                          << check.text(marking.motivo, needsMotivo ? 1 : 0, needsMotivo ? 150 : 0, "motivo");
    }
    // Record 06 follows all the 05 records and exists only for a person with more than one
    // vínculo.
    for (const Bond& bond : aej.bonds)
        if (bond.severalBonds)
            Record(out, "06") << bond.id << Checks("06").text(bond.matricula, 1, 30, "matEsocial");
    // The record's last two fields are always written empty.
    for (const Absence& absence : aej.absences)
        Record(out, "07") << absence.bond << static_cast<int>(absence.kind) << DateText(absence.date) << ""
                          << "";
    {
        const Program& p = aej.program;
        const Checks check("08");
        check.require(IsEmployerId(p.developer), "idtDesenv");
        Record(out, "08") << check.text(p.name, 1, 150, "nomeProg") << check.text(p.version, 1, 150, "versaoProg")
                          << KindCode(p.developer) << p.developer.number
                          << check.text(p.developerName, 1, 150, "razaoNomeDesenv")
                          << check.text(p.developerEmail, 1, 150, "emailDesenv");
    }
    const auto severalBonds =
        std::count_if(aej.bonds.begin(), aej.bonds.end(), [](const Bond& b) { return b.severalBonds; });
    // The trailer counts each record type in file order; 01 and 08 are always one each.
    Record(out, "99") << 1LL << static_cast<long long>(aej.reps.size()) << static_cast<long long>(aej.bonds.size())
                      << static_cast<long long>(aej.schedules.size()) << static_cast<long long>(aej.markings.size())
                      << static_cast<long long>(severalBonds) << static_cast<long long>(aej.absences.size()) << 1LL;
    std::string signature(kSignatureLine);
    // Pads the signature text with spaces to the fixed 100-character width.
    signature.resize(kSignatureLineWidth, ' ');
    out += signature + "\r\n";
    return out;
}

} // namespace quorrin::aej
