#include "CodePage.h"
#include "CompoundFile.h"
#include "LittleEndian.h"
#include "ReadFailure.h"
#include "Readers.h"

#include "timecalc/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// The Excel 97-2003 workbook (.xls, and the Excel 5/95 workbooks before it): the
// "Workbook" (or "Book") stream of the compound file, a sequence of records. The
// workbook globals give the date system, the code page of Excel 5/95 texts, the
// number formats, the cell formats, the shared texts and where each sheet begins; a
// sheet's records give its cells.
namespace quorrin::spreadsheet {

namespace {

enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kWsBool = 0x0081,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kGlobals = 0x0005;
// The kinds of sheet a BOF record begins.
constexpr std::uint16_t kWorksheet = 0x0010;
constexpr std::uint16_t kChartSheet = 0x0020;
constexpr std::uint16_t kMacroSheet = 0x0040;
constexpr std::uint16_t kModuleSheet = 0x0006;
// The WSBOOL flag of a worksheet that is an Excel 5 dialog.
constexpr std::uint16_t kDialogFlag = 0x0010;
constexpr std::size_t kMaxRecord = 8224;

using le::U16;
using le::U32;

double F64(std::string_view bytes, std::size_t at)
{
    std::uint64_t bits =
        static_cast<std::uint64_t>(U32(bytes, at)) | static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed in 32 bits: an integer or the high half of a double, maybe × 100.
double RkValue(std::uint32_t rk)
{
    double value;
    if (rk & 2) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100 : value;
}

std::string_view ErrorCode(std::uint8_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#N/A";
    }
}

// UTF-16 code units to UTF-8; a lone surrogate becomes U+FFFD.
class Utf16Text {
public:
    void add(char16_t unit)
    {
        if (pendingHigh_ != 0) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                put(0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            put(0xFFFD);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh_ = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            put(0xFFFD);
        else
            put(unit);
    }
    std::string take()
    {
        if (pendingHigh_ != 0)
            put(0xFFFD);
        pendingHigh_ = 0;
        return std::move(text_);
    }

private:
    void put(char32_t c)
    {
        if (text_.size() < kMaxCellTextBytes)
            utf8::Append(text_, c);
    }
    std::string text_;
    char16_t pendingHigh_ = 0;
};

// Reads bytes across a record and the CONTINUE records that carry on from it. When
// a text's characters go on in a new record, that record begins with a byte that
// says again whether they are one or two bytes wide.
class ContinuedReader {
public:
    explicit ContinuedReader(std::vector<std::string_view> pieces) : pieces_(std::move(pieces)) {}

    bool atEnd()
    {
        skipEmpty();
        return piece_ >= pieces_.size();
    }

    bool byte(std::uint8_t& value)
    {
        skipEmpty();
        if (piece_ >= pieces_.size())
            return false;
        value = static_cast<std::uint8_t>(pieces_[piece_][pos_++]);
        return true;
    }

    bool u16(std::uint16_t& value)
    {
        std::uint8_t low = 0, high = 0;
        if (!byte(low) || !byte(high))
            return false;
        value = static_cast<std::uint16_t>(low | high << 8);
        return true;
    }

    bool u32(std::uint32_t& value)
    {
        std::uint16_t low = 0, high = 0;
        if (!u16(low) || !u16(high))
            return false;
        value = static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high) << 16;
        return true;
    }

    bool skip(std::uint64_t count)
    {
        while (count > 0) {
            skipEmpty();
            if (piece_ >= pieces_.size())
                return false;
            const std::size_t step =
                static_cast<std::size_t>(std::min<std::uint64_t>(count, pieces_[piece_].size() - pos_));
            pos_ += step;
            count -= step;
        }
        return true;
    }

    // `count` characters, `wide` telling their width until a record boundary says anew.
    bool characters(std::uint32_t count, bool wide, Utf16Text* out)
    {
        while (count > 0) {
            if (piece_ >= pieces_.size())
                return false;
            if (pos_ == pieces_[piece_].size()) {
                if (++piece_ >= pieces_.size())
                    return false;
                pos_ = 0;
                if (pieces_[piece_].empty())
                    return false;
                wide = (static_cast<std::uint8_t>(pieces_[piece_][pos_++]) & 1) != 0;
                continue;
            }
            const std::string_view piece = pieces_[piece_];
            const std::size_t width = wide ? 2 : 1;
            const std::size_t available = (piece.size() - pos_) / width;
            if (available == 0)
                return false; // a character split across records
            const std::size_t take = std::min<std::size_t>(available, count);
            if (out != nullptr)
                for (std::size_t i = 0; i < take; ++i)
                    out->add(wide ? static_cast<char16_t>(U16(piece, pos_ + 2 * i))
                                  : static_cast<char16_t>(static_cast<unsigned char>(piece[pos_ + i])));
            pos_ += take * width;
            count -= static_cast<std::uint32_t>(take);
        }
        return true;
    }

private:
    void skipEmpty()
    {
        while (piece_ < pieces_.size() && pos_ == pieces_[piece_].size()) {
            ++piece_;
            pos_ = 0;
        }
    }

    std::vector<std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
};

// A BIFF8 text with its 16- or 8-bit length: option flags, then its characters,
// then rich-text runs and phonetic data to be skipped.
bool ReadUnicodeText(ContinuedReader& in, bool longLength, std::string* out)
{
    std::uint32_t count = 0;
    if (longLength) {
        std::uint16_t length = 0;
        if (!in.u16(length))
            return false;
        count = length;
    } else {
        std::uint8_t length = 0;
        if (!in.byte(length))
            return false;
        count = length;
    }
    std::uint8_t flags = 0;
    if (!in.byte(flags))
        return false;
    std::uint16_t runs = 0;
    std::uint32_t phonetic = 0;
    if ((flags & 0x08) && !in.u16(runs))
        return false;
    if ((flags & 0x04) && !in.u32(phonetic))
        return false;
    Utf16Text text;
    if (!in.characters(count, (flags & 0x01) != 0, out != nullptr ? &text : nullptr))
        return false;
    if (!in.skip(4u * runs) || !in.skip(phonetic))
        return false;
    if (out != nullptr)
        *out = text.take();
    return true;
}

// An Excel 5/95 text: 8- or 16-bit length, then bytes of the workbook's code page.
bool ReadByteText(std::string_view data, std::size_t at, bool longLength, const CodePage& codePage, std::string& out)
{
    if (at + (longLength ? 2 : 1) > data.size())
        return false;
    const std::size_t count = longLength ? U16(data, at) : static_cast<unsigned char>(data[at]);
    at += longLength ? 2 : 1;
    if (at + count > data.size())
        return false;
    out.clear();
    for (std::size_t i = 0; i < count && out.size() < kMaxCellTextBytes; ++i)
        codePage.append(out, static_cast<unsigned char>(data[at + i]));
    return true;
}

struct Record {
    std::uint16_t type = 0;
    std::string_view data;
};

class RecordStream {
public:
    RecordStream(std::string_view stream, std::size_t offset) : stream_(stream), pos_(offset) {}

    // The next record; false at the end of the stream. Throws for a record cut short.
    bool next(Record& record)
    {
        if (pos_ + 4 > stream_.size())
            return false;
        record.type = U16(stream_, pos_);
        const std::size_t length = U16(stream_, pos_ + 2);
        if (length > kMaxRecord || pos_ + 4 + length > stream_.size())
            ThrowDamaged("registro incompleto");
        record.data = stream_.substr(pos_ + 4, length);
        pos_ += 4 + length;
        return true;
    }

    // The record that would come next, without taking it.
    std::uint16_t peekType() const
    {
        return pos_ + 4 <= stream_.size() ? U16(stream_, pos_) : static_cast<std::uint16_t>(kEof);
    }

private:
    std::string_view stream_;
    std::size_t pos_;
};

// Records that may stand between a formula and the STRING record of its text result.
bool IsFormulaCompanion(std::uint16_t type)
{
    return type == 0x04BC || type == 0x0221 || type == 0x0236; // shared formula, array, table
}

void Require(const Record& record, std::size_t size)
{
    if (record.data.size() < size)
        ThrowDamaged("registro curto demais");
}

// A sheet entry of the workbook globals: where the sheet's records begin, its kind
// as the entry gives it (0 worksheet or dialog, 1 Excel 4 macro sheet, 2 chart,
// 6 Visual Basic module) and its name.
struct SheetEntry {
    std::uint32_t offset = 0;
    std::uint8_t type = 0;
    std::string name;
};

struct Globals {
    std::uint16_t version = kBiff8;
    bool date1904 = false;
    CodePage codePage = CodePage::Windows1252();
    std::map<std::uint16_t, std::string> formats;
    std::vector<std::uint16_t> cellFormats; // the number format of each cell format
    std::vector<std::string_view> sharedTexts; // the SST record and its CONTINUE records
    // The first sheet, then those of the other sheets asked for that the file has.
    std::vector<SheetEntry> sheets;

    bool biff8() const { return version == kBiff8; }

    // A text of a cell or a format: Unicode in BIFF8, the code page's bytes before.
    bool readText(std::string_view data, std::size_t at, bool longLength, std::string& out) const
    {
        if (biff8()) {
            ContinuedReader in({data.substr(std::min(at, data.size()))});
            return ReadUnicodeText(in, longLength, &out);
        }
        return ReadByteText(data, at, longLength, codePage, out);
    }
};

bool Wanted(const Globals& globals, const ReadLimits& limits, const std::string& name)
{
    if (globals.sheets.empty())
        return true;
    if (std::find(limits.otherSheets.begin(), limits.otherSheets.end(), name) == limits.otherSheets.end())
        return false;
    return std::none_of(globals.sheets.begin(), globals.sheets.end(),
                        [&](const SheetEntry& sheet) { return sheet.name == name; });
}

Globals ReadGlobals(std::string_view stream, const ReadLimits& limits)
{
    RecordStream records(stream, 0);
    Record record;
    if (!records.next(record) || record.type != kBof)
        throw ReadFailure("formato de planilha antigo não suportado (anterior ao Excel 5)");
    Require(record, 4);
    Globals globals;
    globals.version = U16(record.data, 0);
    if (globals.version != kBiff8 && globals.version != kBiff5)
        throw ReadFailure("versão de planilha do Excel não suportada");
    if (U16(record.data, 2) != kGlobals)
        ThrowDamaged("início da pasta de trabalho");

    while (records.next(record)) {
        switch (record.type) {
        case kEof: return globals;
        case kFilePass: throw ReadFailure("o arquivo está protegido por senha");
        case kCodePage: {
            Require(record, 2);
            const std::uint16_t number = U16(record.data, 0);
            if (globals.biff8())
                break; // BIFF8 texts are Unicode whatever the code page
            const std::optional<CodePage> codePage = CodePage::FromNumber(number);
            if (!codePage)
                throw ReadFailure("a pasta de trabalho do Excel 5/95 usa a página de código " + std::to_string(number) +
                                  ", que este programa não lê; salve-a como .xlsx");
            globals.codePage = *codePage;
            break;
        }
        case kDateMode:
            Require(record, 2);
            globals.date1904 = U16(record.data, 0) == 1;
            break;
        case kFormat: {
            Require(record, 3);
            std::string code;
            if (!globals.readText(record.data, 2, globals.biff8(), code))
                ThrowDamaged("formato de número");
            globals.formats[U16(record.data, 0)] = std::move(code);
            break;
        }
        case kXf:
            Require(record, 4);
            globals.cellFormats.push_back(U16(record.data, 2));
            break;
        case kBoundSheet: {
            Require(record, 7);
            SheetEntry entry{U32(record.data, 0), static_cast<std::uint8_t>(record.data[5]), {}};
            if (!globals.readText(record.data, 6, false, entry.name))
                ThrowDamaged("nome de planilha");
            if (Wanted(globals, limits, entry.name))
                globals.sheets.push_back(std::move(entry));
            break;
        }
        case kSst:
            globals.sharedTexts = {record.data};
            while (records.peekType() == kContinue && records.next(record))
                globals.sharedTexts.push_back(record.data);
            break;
        default: break;
        }
    }
    ThrowDamaged("fim da pasta de trabalho ausente");
}

// Where texts from the shared table go once it is read.
using SharedTextUses = std::map<std::uint32_t, std::vector<std::pair<Sheet*, CellAddress>>>;

// Reads one sheet's records: every one of them, whatever the order of their rows,
// keeping the cells within the limits.
class SheetReader {
public:
    SheetReader(const Globals& globals, Sheet& sheet, ReadLimits limits, SharedTextUses& sharedTextUses)
        : globals_(globals),
          sheet_(sheet),
          limits_(limits),
          sharedTextUses_(sharedTextUses)
    {
    }

    // `which` names the sheet in a failure ("primeira planilha").
    void read(std::string_view stream, const SheetEntry& entry, const std::string& which)
    {
        switch (entry.type) {
        case 1: return sheet_.setKind(SheetKind::Macro);
        case 2: return sheet_.setKind(SheetKind::Chart);
        case 6: return sheet_.setKind(SheetKind::Module);
        default: break;
        }
        if (entry.offset >= stream.size())
            ThrowDamaged(which + " fora do arquivo");
        RecordStream records(stream, entry.offset);
        Record record;
        if (!records.next(record) || record.type != kBof)
            ThrowDamaged("início da " + which);
        Require(record, 4);
        switch (U16(record.data, 2)) {
        case kWorksheet: break;
        case kChartSheet: return sheet_.setKind(SheetKind::Chart);
        case kMacroSheet: return sheet_.setKind(SheetKind::Macro);
        case kModuleSheet: return sheet_.setKind(SheetKind::Module);
        default: ThrowDamaged("tipo da " + which);
        }
        int depth = 1; // charts drawn on the sheet nest their own records
        while (records.next(record)) {
            if (record.type == kBof) {
                ++depth;
            } else if (record.type == kEof) {
                if (--depth == 0)
                    return;
            } else if (depth == 1 && record.type == kWsBool) {
                Require(record, 2);
                if (U16(record.data, 0) & kDialogFlag)
                    return sheet_.setKind(SheetKind::Dialog);
            } else if (depth == 1) {
                cellRecord(record, records);
            }
        }
    }

private:
    void cellRecord(const Record& record, RecordStream& records)
    {
        const std::string_view d = record.data;
        switch (record.type) {
        case kNumber: Require(record, 14); return number(d, F64(d, 6));
        case kRk: Require(record, 10); return number(d, RkValue(U32(d, 6)));
        case kMulRk: {
            Require(record, 6);
            const int row = U16(d, 0) + 1;
            const int first = U16(d, 2) + 1;
            if (row > limits_.lastRow)
                return;
            const std::size_t count = (d.size() - 6) / 6;
            for (std::size_t i = 0; i < count; ++i) {
                Cell cell;
                cell.kind = CellKind::Number;
                cell.number = RkValue(U32(d, 4 + 6 * i + 2));
                store(row, first + static_cast<int>(i), U16(d, 4 + 6 * i), std::move(cell));
            }
            return;
        }
        case kLabelSst: {
            Require(record, 10);
            const int row = U16(d, 0) + 1;
            const int column = U16(d, 2) + 1;
            Cell cell;
            cell.kind = CellKind::Text;
            if (store(row, column, U16(d, 4), std::move(cell)))
                sharedTextUses_[U32(d, 6)].push_back({&sheet_, {row, column}});
            return;
        }
        case kLabel:
        case kRString: {
            Require(record, 8);
            Cell cell;
            cell.kind = CellKind::Text;
            if (!globals_.readText(d, 6, true, cell.text))
                ThrowDamaged("texto de célula");
            return text(d, std::move(cell));
        }
        case kBoolErr: {
            Require(record, 8);
            Cell cell;
            if (d[7] != 0) {
                cell.kind = CellKind::Error;
                cell.text = ErrorCode(static_cast<std::uint8_t>(d[6]));
            } else {
                cell.kind = CellKind::Boolean;
                cell.number = d[6] != 0 ? 1 : 0;
            }
            return text(d, std::move(cell));
        }
        case kFormula: Require(record, 20); return formula(d, records);
        default: return;
        }
    }

    void number(std::string_view d, double value)
    {
        Cell cell;
        cell.kind = CellKind::Number;
        cell.number = value;
        store(U16(d, 0) + 1, U16(d, 2) + 1, U16(d, 4), std::move(cell));
    }

    void text(std::string_view d, Cell cell) { store(U16(d, 0) + 1, U16(d, 2) + 1, U16(d, 4), std::move(cell)); }

    // A formula's stored result: a number, or a marker of a text (in the STRING
    // record that follows), a boolean, an error or an empty text.
    void formula(std::string_view d, RecordStream& records)
    {
        if (U16(d, 12) != 0xFFFF)
            return number(d, F64(d, 6));
        Cell cell;
        switch (static_cast<std::uint8_t>(d[6])) {
        case 0: {
            Record record;
            while (IsFormulaCompanion(records.peekType()) && records.next(record)) {
            }
            if (records.peekType() == kString && records.next(record)) {
                cell.kind = CellKind::Text;
                if (!globals_.readText(record.data, 0, true, cell.text))
                    ThrowDamaged("resultado de fórmula");
            } else {
                cell.uncalculatedFormula = true; // a text result the file does not carry
            }
            break;
        }
        case 1:
            cell.kind = CellKind::Boolean;
            cell.number = d[8] != 0 ? 1 : 0;
            break;
        case 2:
            cell.kind = CellKind::Error;
            cell.text = ErrorCode(static_cast<std::uint8_t>(d[8]));
            break;
        default: cell.kind = CellKind::Text; break;
        }
        return text(d, std::move(cell));
    }

    // Keeps the cell if it lies within the limits; true when kept.
    bool store(int row, int column, std::uint16_t cellFormat, Cell cell)
    {
        if (row > limits_.lastRow || column > limits_.lastColumn)
            return false;
        if (cell.kind == CellKind::Number && cellFormat < globals_.cellFormats.size()) {
            const std::uint16_t id = globals_.cellFormats[cellFormat];
            const auto custom = globals_.formats.find(id);
            cell.numberFormat =
                custom != globals_.formats.end() ? custom->second : std::string(BuiltInNumberFormat(id));
            const FormatKind kind = ClassifyNumberFormat(cell.numberFormat);
            cell.dateTime = kind.dateTime;
            if (kind.date && globals_.date1904)
                cell.number += kDays1904;
        }
        sheet_.cellToWrite(row, column) = std::move(cell);
        if (sheet_.cells().size() > kMaxStoredCells)
            ThrowTooManyCells(sheet_.name());
        return true;
    }

    const Globals& globals_;
    Sheet& sheet_;
    ReadLimits limits_;
    SharedTextUses& sharedTextUses_;
};

// Fills in the texts of the shared table that the sheets' cells use, reading the
// table no further than the last of them.
void ReadSharedTexts(const Globals& globals, const SharedTextUses& uses)
{
    if (uses.empty())
        return;
    if (globals.sharedTexts.empty())
        ThrowDamaged("tabela de textos ausente");
    ContinuedReader in(globals.sharedTexts);
    std::uint32_t total = 0, unique = 0;
    if (!in.u32(total) || !in.u32(unique))
        ThrowDamaged("tabela de textos");
    const std::uint32_t last = uses.rbegin()->first;
    auto next = uses.begin();
    for (std::uint32_t index = 0; index <= last; ++index) {
        const bool wanted = next->first == index;
        std::string text;
        if (in.atEnd() || !ReadUnicodeText(in, true, wanted ? &text : nullptr))
            ThrowDamaged("texto compartilhado inexistente");
        if (wanted) {
            for (const auto& [sheet, address] : next->second)
                sheet->cellToWrite(address.row, address.column).text = text;
            ++next;
        }
    }
}

} // namespace

Workbook ReadXls(std::string_view bytes, ReadLimits limits)
{
    const CompoundFile file(bytes);
    std::optional<std::string> stream = file.rootStream("Workbook");
    if (!stream)
        stream = file.rootStream("Book");
    if (!stream) {
        if (file.hasRootEntry("EncryptedPackage"))
            throw ReadFailure("o arquivo está protegido por senha");
        throw ReadFailure("o arquivo não contém uma pasta de trabalho do Excel");
    }
    const Globals globals = ReadGlobals(*stream, limits);
    if (globals.sheets.empty())
        ThrowDamaged("pasta de trabalho sem planilhas");
    Workbook book;
    SharedTextUses sharedTextUses;
    for (std::size_t i = 0; i < globals.sheets.size(); ++i) {
        const SheetEntry& entry = globals.sheets[i];
        Sheet& sheet = i == 0 ? book.firstSheet() : book.addSheet(entry.name);
        sheet.setName(entry.name);
        SheetReader reader(globals, sheet, limits.forSheet(i == 0, entry.name), sharedTextUses);
        reader.read(*stream, entry, i == 0 ? "primeira planilha" : "planilha \"" + entry.name + "\"");
    }
    ReadSharedTexts(globals, sharedTextUses);
    return book;
}

} // namespace quorrin::spreadsheet
