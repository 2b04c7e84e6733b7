/*
 * Reads an .xlsx package into a Workbook in stages over its zip parts. xl/workbook.xml gives the
 * date system and the sheets to read, and the workbook relationships map each sheet to a part.
 * Each worksheet part is then streamed by its own SheetHandler, which keeps cells pending with a
 * style index and records shared-text indices instead of texts. After all sheets, styles and the
 * used shared texts are read. Only then are formats, boldness and the 1904 shift applied and cells
 * written, with shared texts filled in last. Every handler reacts to start, end and character
 * events and may call stop() or fail() to end its part early.
 */
#include "DateSerial.h"
#include "ReadFailure.h"
#include "Readers.h"
#include "XmlStream.h"
#include "ZipArchive.h"

#include "timecalc/Ascii.h"
#include "timecalc/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The Office Open XML workbook (.xlsx, .xlsm): the first sheet named in
// xl/workbook.xml and the other sheets asked for, found through the workbook's
// relationships, with the styles and the shared texts their cells use. Names are
// matched by their local part, so both the transitional and the strict dialects read.
namespace quorrin::spreadsheet {

namespace {

// Part names inside the zip package. The Dublin Core namespace is the one place a name is matched
// by namespace as well as local part, to pick the title element of core.xml.
constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
constexpr std::string_view kStylesPart = "xl/styles.xml";
constexpr std::string_view kSharedStringsPart = "xl/sharedStrings.xml";
constexpr std::string_view kCorePart = "docProps/core.xml";
constexpr std::string_view kDublinCore = "http://purl.org/dc/elements/1.1/";

// Accepts the two spellings of a true XML boolean. A null pointer, meaning the attribute is
// absent, reads as false, so a caller that wants absence to mean true must test for null first, as
// the bold check does.
bool IsTrue(const char* value)
{
    return value != nullptr && (std::string_view(value) == "1" || std::string_view(value) == "true");
}

// A whole number of at most `maxValue`; nullopt for anything else.
std::optional<std::uint32_t> ReadIndex(const char* text, std::uint32_t maxValue)
{
    if (text == nullptr)
        return std::nullopt;
    const std::string_view digits = Trim(text);
    std::uint32_t value = 0;
    // The text is trimmed, then from_chars must consume all of it: " 12 " gives 12, while "12a",
    // "-1", "+1" and "4294967296" all give nullopt, since an unsigned from_chars takes no sign and
    // reports the overflow.
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || value > maxValue)
        return std::nullopt;
    return value;
}

// Parses a whole trimmed text as a double with from_chars, which is independent of locale and
// accepts exponents such as "1.5E-3". A leading '+' or trailing text makes it return false.
bool ReadNumber(std::string_view text, double& value)
{
    text = Trim(text);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Returns the value of one hexadecimal digit in either case, or -1 so the escape decoder can
// reject the sequence.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A character escaped as "_xHHHH_" takes 7 bytes: a cell's text is kept this far
// before its escapes are read, so that a longer text still reads as longer than a
// cell allows.
constexpr std::size_t kMaxEscapedTextBytes = 7 * (kMaxCellCharacters + 1);

// Returns the text unchanged when it fits kMaxCellTextBytes. Otherwise it passes the text through
// AppendBounded into an empty string, and that call decides how much is kept.
std::string Bounded(std::string text)
{
    if (text.size() <= kMaxCellTextBytes)
        return text;
    std::string kept;
    AppendBounded(kept, text);
    return kept;
}

// Texts keep characters XML cannot carry as "_xHHHH_" (a carriage return is "_x000D_").
std::string Unescaped(std::string text)
{
    // With no "_x" there is nothing to decode, so the string is returned as given without a copy.
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int code = -1;
        // An escape needs exactly four hex digits between "_x" and a closing '_'. In "a_x000D_b"
        // the escape is found at i=1 with code 0x000D, and i advances by 6 plus the loop's 1,
        // landing on 'b'. "_x00G1_" fails the digit test and is copied byte by byte.
        if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_') {
            code = 0;
            for (std::size_t k = i + 2; k < i + 6 && code >= 0; ++k)
                code = HexDigit(text[k]) < 0 ? -1 : code * 16 + HexDigit(text[k]);
        }
        if (code < 0) {
            out.push_back(text[i]);
            continue;
        }
        // A lone UTF-16 surrogate value cannot be encoded as UTF-8, so it becomes U+FFFD.
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        out += utf8::Encode(std::u32string(1, surrogate ? U'\uFFFD' : static_cast<char32_t>(code)));
        i += 6;
    }
    return out;
}

// The text of a rich text (<si> or <is>): its <t> pieces, phonetic hints left out.
class RichText {
public:
    // phonetic_ counts open rPh elements, so a <t> inside a phonetic run is skipped. Only a <t>
    // outside every rPh turns collection on.
    void start(XmlName name)
    {
        if (name.local == "rPh")
            ++phonetic_;
        else if (name.local == "t" && phonetic_ == 0)
            inText_ = true;
    }
    void end(XmlName name)
    {
        if (name.local == "rPh")
            --phonetic_;
        else if (name.local == "t")
            inText_ = false;
    }
    // Keeps at most kMaxEscapedTextBytes, so the later unescaping and Bounded still see enough to
    // tell that a text is too long.
    void characters(std::string_view text)
    {
        if (inText_)
            AppendBounded(text_, text, kMaxEscapedTextBytes);
    }
    // Resets the state as well as handing back the text. Callers therefore use it both to finish
    // an item and to clear leftovers before a new one. Escapes are decoded before the length bound
    // is applied.
    std::string take()
    {
        inText_ = false;
        phonetic_ = 0;
        return Bounded(Unescaped(std::exchange(text_, {})));
    }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

// A sheet as xl/workbook.xml lists it: its name and the relationship that leads to its part.
struct SheetRef {
    std::string name;
    std::string relationship;
};

// xl/workbook.xml: the date system, the first sheet and the other sheets asked for.
class WorkbookHandler : public XmlHandler {
public:
    explicit WorkbookHandler(const ReadLimits& limits) : limits_(limits) {}

    bool date1904 = false;
    std::vector<SheetRef> sheets;

    // The first sheet element is always kept. A later one is kept only if its name is in
    // otherSheets and no sheet of that name was taken yet, so a repeated name is read once. A
    // missing name is kept as an empty one.
    void startElement(XmlName name, const XmlAttributes& attributes) override
    {
        if (name.local == "workbookPr") {
            date1904 = IsTrue(attributes.findLocal("date1904"));
        } else if (name.local == "sheet") {
            const char* sheetName = attributes.findLocal("name");
            const std::string_view wanted = sheetName == nullptr ? std::string_view() : sheetName;
            if (!sheets.empty() && !isAskedFor(wanted))
                return;
            const char* id = attributes.findLocal("id");
            if (id == nullptr)
                return fail("planilha sem relação");
            sheets.push_back({std::string(wanted), id});
            // When no other sheets are asked for, parsing ends as soon as the first sheet is
            // recorded.
            if (limits_.otherSheets.empty())
                stop();
        }
    }
    void endElement(XmlName name) override
    {
        // Closing <sheets> ends the parse, so nothing after the sheet list is read.
        if (name.local == "sheets")
            stop();
    }
    void characters(std::string_view) override {}

private:
    bool isAskedFor(std::string_view name) const
    {
        return std::find(limits_.otherSheets.begin(), limits_.otherSheets.end(), name) != limits_.otherSheets.end() &&
            std::none_of(sheets.begin(), sheets.end(), [&](const SheetRef& sheet) { return sheet.name == name; });
    }

    const ReadLimits& limits_;
};

// A relationship of xl/workbook.xml: the part it points to and what kind of part it is.
struct Relationship {
    std::string target;
    std::string type;
};

// xl/_rels/workbook.xml.rels: where the relationships of the sheets read point.
class RelationshipsHandler : public XmlHandler {
public:
    // Collects the relationship ids of the sheets being read, in the order workbook.xml listed
    // them.
    explicit RelationshipsHandler(const std::vector<SheetRef>& sheets)
    {
        for (const SheetRef& sheet : sheets)
            wanted_.push_back(sheet.relationship);
    }
    std::map<std::string, Relationship> found;

    void startElement(XmlName name, const XmlAttributes& attributes) override
    {
        if (name.local != "Relationship")
            return;
        const char* id = attributes.findLocal("Id");
        // Only the first Relationship carrying a wanted Id counts; ids not wanted and repeats are
        // skipped.
        if (id == nullptr || std::find(wanted_.begin(), wanted_.end(), id) == wanted_.end() || found.contains(id))
            return;
        const char* target = attributes.findLocal("Target");
        const char* type = attributes.findLocal("Type");
        const char* mode = attributes.findLocal("TargetMode");
        // A missing target, or one marked External, fails the whole read instead of skipping the
        // sheet.
        if (target == nullptr || (mode != nullptr && std::string_view(mode) == "External"))
            return fail("planilha fora do pacote");
        found[id] = {target, type == nullptr ? "" : type};
        // Parsing stops once every wanted id has been found.
        if (found.size() == wanted_.size())
            stop();
    }
    void endElement(XmlName) override {}
    void characters(std::string_view) override {}

private:
    std::vector<std::string> wanted_;
};

// The kind of sheet a relationship's type names; every other type is a worksheet's.
SheetKind KindOfRelationship(std::string_view type)
{
    // When the type has no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole type is
    // compared. ".../relationships/chartsheet" gives "chartsheet", and an empty type gives a
    // worksheet.
    const std::string_view last = type.substr(type.rfind('/') + 1);
    if (last == "chartsheet")
        return SheetKind::Chart;
    if (last == "dialogsheet")
        return SheetKind::Dialog;
    if (last == "xlMacrosheet" || last == "xlIntlMacrosheet")
        return SheetKind::Macro;
    return SheetKind::Worksheet;
}

// The two indices the reader uses from a cellXfs entry: a number format id, looked up in
// numberFormats or the built-in formats, and a position in boldFonts.
struct CellStyle {
    std::uint32_t numberFormat = 0;
    std::uint32_t font = 0;
};

// xl/styles.xml: the number formats, which fonts are bold, and the cell formats.
class StylesHandler : public XmlHandler {
public:
    std::map<std::uint32_t, std::string> numberFormats;
    std::vector<bool> boldFonts;
    std::vector<CellStyle> cellStyles;

    // The inFonts_ and inCellXfs_ flags keep font and xf elements found elsewhere in the part from
    // being counted. This way positions in boldFonts and cellStyles match the fontId and s indices
    // that refer to them.
    void startElement(XmlName name, const XmlAttributes& attributes) override
    {
        const std::string_view n = name.local;
        if (n == "numFmt") {
            const auto id = ReadIndex(attributes.findLocal("numFmtId"), 0xFFFF);
            const char* code = attributes.findLocal("formatCode");
            if (id && code != nullptr)
                numberFormats[*id] = code;
        } else if (n == "fonts") {
            inFonts_ = true;
        } else if (n == "font" && inFonts_) {
            boldFonts.push_back(false);
        } else if (n == "b" && inFonts_ && !boldFonts.empty()) {
            const char* value = attributes.findLocal("val");
            boldFonts.back() = value == nullptr || IsTrue(value);
        } else if (n == "cellXfs") {
            inCellXfs_ = true;
        } else if (n == "xf" && inCellXfs_) {
            CellStyle style;
            // A missing or invalid numFmtId or fontId falls back to 0 rather than failing the
            // read.
            style.numberFormat = ReadIndex(attributes.findLocal("numFmtId"), 0xFFFF).value_or(0);
            style.font = ReadIndex(attributes.findLocal("fontId"), 0xFFFFFF).value_or(0);
            cellStyles.push_back(style);
        }
    }
    void endElement(XmlName name) override
    {
        if (name.local == "fonts")
            inFonts_ = false;
        else if (name.local == "cellXfs")
            inCellXfs_ = false;
    }
    void characters(std::string_view) override {}

private:
    bool inFonts_ = false;
    bool inCellXfs_ = false;
};

// A cell whose text is in the shared-strings part.
struct SharedTextUse {
    // The sheet pointer and address say where the text goes once sharedStrings.xml has been read.
    std::uint32_t index;
    Sheet* sheet;
    CellAddress address;
};

// A sheet part: its kind by its root element, the column widths and the cells within
// the limits, whatever the order of their rows.
class SheetHandler : public XmlHandler {
public:
    SheetHandler(Sheet& sheet, ReadLimits limits) : sheet_(sheet), limits_(limits) {}

    Sheet& sheet() { return sheet_; }

    struct PendingCell {
        CellAddress address;
        Cell cell;
        std::uint32_t style = 0;
    };
    std::vector<PendingCell> cells;
    std::vector<SharedTextUse> sharedTexts;

    // The first element is the root. Any root other than worksheet sets that kind on the sheet and
    // stops the parse.
    void startElement(XmlName name, const XmlAttributes& attributes) override
    {
        const std::string_view n = name.local;
        if (!rootSeen_) {
            rootSeen_ = true;
            const SheetKind kind = n == "chartsheet" ? SheetKind::Chart
                : n == "dialogsheet"                 ? SheetKind::Dialog
                : n == "macrosheet"                  ? SheetKind::Macro
                                                     : SheetKind::Worksheet;
            if (kind != SheetKind::Worksheet) {
                sheet_.setKind(kind);
                return stop(); // its cells, if any, are no worksheet's
            }
            return;
        }
        // Inside a cell only v, f and is matter. Inside is, every other element goes to the
        // RichText, which picks out its <t> pieces.
        if (inCell_) {
            if (n == "v") {
                inValue_ = true;
                hasValue_ = true;
            } else if (n == "f") {
                hasFormula_ = true;
            } else if (n == "is") {
                inInline_ = true;
            } else if (inInline_) {
                inline_.start(name);
            }
            return;
        }
        if (n == "sheetData") {
            inData_ = true;
        } else if (n == "row" && inData_) {
            startRow(attributes);
        } else if (n == "c" && inRow_) {
            startCell(attributes);
        } else if (n == "col" && !inData_) {
            readColumnWidth(attributes);
        }
    }

    void endElement(XmlName name) override
    {
        const std::string_view n = name.local;
        if (inCell_) {
            if (n == "c")
                endCell();
            else if (n == "v")
                inValue_ = false;
            else if (n == "is")
                inInline_ = false;
            else if (inInline_)
                inline_.end(name);
            return;
        }
        if (n == "row")
            inRow_ = false;
        else if (n == "sheetData")
            stop();
    }

    void characters(std::string_view text) override
    {
        if (inValue_)
            AppendBounded(value_, text, kMaxEscapedTextBytes);
        else if (inInline_)
            inline_.characters(text);
    }

private:
    // An explicit r jumps to that row and must lie in 1..kMaxRows. Without r, the row is one past
    // the previous one, so rows with no r after r="5" become 6 and 7. The column count restarts at
    // 0 in every row.
    void startRow(const XmlAttributes& attributes)
    {
        const char* r = attributes.findLocal("r");
        if (r != nullptr) {
            const auto number = ReadIndex(r, kMaxRows);
            if (!number || *number == 0)
                return fail("número de linha inválido");
            row_ = static_cast<int>(*number);
        } else {
            ++row_;
        }
        // When inRow_ is false, the row's cells are skipped, but the row number has still
        // advanced.
        inRow_ = row_ <= limits_.lastRow; // a later row may still come back to the rows wanted
        column_ = 0;
    }

    // With an r, the reference must parse and lie in the current row. Without one, the column is
    // one past the previous cell's, so the first cell of a row with no r is column 1.
    void startCell(const XmlAttributes& attributes)
    {
        const char* r = attributes.findLocal("r");
        if (r != nullptr) {
            const auto address = TryParseCellName(r);
            if (!address)
                return fail("referência de célula inválida");
            if (address->row != row_)
                return fail("célula fora da sua linha");
            column_ = address->column;
        } else {
            ++column_;
            if (column_ > kMaxColumns)
                return fail("colunas demais");
        }
        const char* t = attributes.findLocal("t");
        // A missing t means a number, as "n".
        type_ = t == nullptr ? "n" : t;
        style_ = ReadIndex(attributes.findLocal("s"), 0xFFFFFF).value_or(0);
        inCell_ = true;
        hasValue_ = false;
        hasFormula_ = false;
        value_.clear();
        // Clears any inline text left over from an earlier cell.
        inline_.take();
    }

    // A cell's elements were all consumed before this point, so a column beyond the limit is
    // dropped only now.
    void endCell()
    {
        inCell_ = false;
        inValue_ = false;
        inInline_ = false;
        if (column_ > limits_.lastColumn)
            return;
        PendingCell pending{{row_, column_}, {}, style_};
        Cell& cell = pending.cell;
        // Some libraries write a formula with no <v>, or an empty one, leaving its
        // result to be calculated by whoever opens the file.
        const bool noResult = type_ == "str" ? !hasValue_ : Trim(value_).empty();
        // inlineStr is excluded because its text lives in <is>, not in <v>.
        if (hasFormula_ && noResult && type_ != "inlineStr") {
            cell.uncalculatedFormula = true;
        } else if (type_ == "s") {
            // Only the index is recorded here. The text is filled in later from sharedStrings.xml.
            const auto index = ReadIndex(value_.c_str(), 0x7FFFFFFF);
            if (!index)
                return fail("índice de texto compartilhado inválido");
            cell.kind = CellKind::Text;
            sharedTexts.push_back({*index, &sheet_, pending.address});
        } else if (type_ == "str") {
            cell.kind = CellKind::Text;
            cell.text = Bounded(Unescaped(std::move(value_)));
        } else if (type_ == "inlineStr") {
            cell.text = inline_.take();
            if (!cell.text.empty()) // an empty one is what some writers make of ""
                cell.kind = CellKind::Text;
        } else if (type_ == "b") {
            // Any value other than "1" or "true", an empty one included, reads as false.
            const std::string_view v = Trim(value_);
            cell.kind = CellKind::Boolean;
            cell.number = (v == "1" || v == "true") ? 1 : 0;
        } else if (type_ == "e") {
            cell.kind = CellKind::Error;
            // The error text is kept as written, trimmed, such as "#DIV/0!".
            cell.text = Trim(value_);
        } else if (type_ == "d") {
            // An empty t="d" value leaves the cell empty. Otherwise the value must parse as an ISO
            // date-time into the cell's number, and dateTime set here keeps the later format pass
            // from touching it.
            if (!value_.empty()) {
                if (!ParseIsoDateTime(Trim(value_), cell.number))
                    return fail("data inválida");
                cell.kind = CellKind::Number;
                cell.dateTime = true;
            }
        } else if (type_ == "n") {
            // A blank number leaves the cell empty; anything else must parse in full.
            if (!Trim(value_).empty()) {
                if (!ReadNumber(value_, cell.number))
                    return fail("número inválido");
                cell.kind = CellKind::Number;
            }
        } else {
            // An unknown t value fails the whole read.
            return fail("tipo de célula desconhecido");
        }
        // A cell that holds only its formatting (a border drawn down the sheet) is no
        // value and counts toward no limit; as many are kept as values may be, for their
        // look, and the rest let go.
        if (cell.kind == CellKind::Empty && !cell.uncalculatedFormula) {
            if (blanks_ < kMaxStoredCells) {
                ++blanks_;
                cells.push_back(std::move(pending));
            }
            return;
        }
        cells.push_back(std::move(pending));
        // Only value and formula cells count toward the limit, and the cell past kMaxStoredCells
        // throws. Blanks are capped separately and silently.
        if (++values_ > kMaxStoredCells)
            ThrowTooManyCells(sheet_.name());
    }

    // Ignores a col whose min, max or width is missing or invalid, or whose width is outside (0,
    // 1000). The range starts no lower than column 1 and ends at lastColumn, so min > max writes
    // nothing.
    void readColumnWidth(const XmlAttributes& attributes)
    {
        const auto min = ReadIndex(attributes.findLocal("min"), kMaxColumns);
        const auto max = ReadIndex(attributes.findLocal("max"), kMaxColumns);
        double width = 0;
        const char* w = attributes.findLocal("width");
        if (!min || !max || w == nullptr || !ReadNumber(w, width) || !(width > 0 && width < 1000))
            return;
        const int last = std::min(static_cast<int>(*max), limits_.lastColumn);
        // Stored widths carry the cell padding: 5 pixels over digits 7 pixels wide.
        const double characters = (std::round(width * 7) - 5) / 7;
        for (int column = std::max(1, static_cast<int>(*min)); column <= last; ++column)
            sheet_.setColumnWidth(column, std::round(characters * 100) / 100);
    }

    Sheet& sheet_;
    ReadLimits limits_;
    // The position of the current row and cell; both are 0 before any has been read.
    int row_ = 0;
    int column_ = 0;
    bool rootSeen_ = false;
    bool inData_ = false;
    bool inRow_ = false;
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    bool hasValue_ = false;
    bool hasFormula_ = false;
    // type_, style_ and value_ describe the open cell and are reset in startCell.
    std::string type_;
    std::uint32_t style_ = 0;
    std::string value_;
    RichText inline_;
    std::size_t values_ = 0; // cells with a value, or a formula
    std::size_t blanks_ = 0; // cells of formatting only
};

// xl/sharedStrings.xml: only the texts the wanted cells use, read up to the last of them.
class SharedStringsHandler : public XmlHandler {
public:
    // The map is ordered, so its last key is the highest index any cell uses.
    explicit SharedStringsHandler(std::map<std::uint32_t, std::optional<std::string>>& wanted) : wanted_(wanted)
    {
        last_ = wanted.empty() ? 0 : wanted.rbegin()->first;
    }

    void startElement(XmlName name, const XmlAttributes&) override
    {
        // Each si element begins a new item, so take() here drops any state left from the previous
        // one.
        if (name.local == "si") {
            inItem_ = true;
            text_.take();
        } else if (inItem_) {
            text_.start(name);
        }
    }
    void endElement(XmlName name) override
    {
        // index_ counts si items from 0 in document order, and a wanted index receives its text.
        // The parse stops after item last_, so items past the highest used index are never read.
        // If the part has fewer items, some entries stay empty for ReadXlsx to report.
        if (name.local == "si") {
            inItem_ = false;
            const auto found = wanted_.find(index_);
            if (found != wanted_.end())
                found->second = text_.take();
            if (index_ == last_)
                return stop();
            ++index_;
        } else if (inItem_) {
            text_.end(name);
        }
    }
    void characters(std::string_view text) override
    {
        if (inItem_)
            text_.characters(text);
    }

private:
    std::map<std::uint32_t, std::optional<std::string>>& wanted_;
    std::uint32_t last_ = 0;
    std::uint32_t index_ = 0;
    bool inItem_ = false;
    RichText text_;
};

// docProps/core.xml: the document title.
class CoreHandler : public XmlHandler {
public:
    std::string title;

    // Any start tag sets or clears inTitle_, and the end of the title stops the parse, so only the
    // text directly inside the title element is collected.
    void startElement(XmlName name, const XmlAttributes&) override { inTitle_ = name.is(kDublinCore, "title"); }
    void endElement(XmlName name) override
    {
        if (name.is(kDublinCore, "title"))
            stop();
    }
    void characters(std::string_view text) override
    {
        if (inTitle_)
            AppendBounded(title, text);
    }

private:
    bool inTitle_ = false;
};

// The part a relationship of xl/workbook.xml points to: absolute from the package's
// root, or relative to xl/.
std::string ResolveTarget(std::string_view target)
{
    // A leading '/' means the package root; otherwise the path starts under xl. ".." removes a
    // segment but never goes above the root, while "." and empty segments are dropped.
    // "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "../x.xml" gives "x.xml".
    std::vector<std::string_view> segments;
    std::string_view rest = target;
    if (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    else
        segments.push_back("xl");
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string path;
    for (const std::string_view segment : segments) {
        if (!path.empty())
            path += '/';
        path += segment;
    }
    return path;
}

} // namespace

// The stages run in a fixed order: sheets are read before styles and shared strings, because only
// the pending cells tell which shared texts are needed.
Workbook ReadXlsx(std::string_view bytes, ReadLimits limits)
{
    const ZipArchive zip(bytes, limits.maxPartBytes);
    if (!zip.has(kWorkbookPart))
        ThrowDamaged("falta a parte " + std::string(kWorkbookPart));

    WorkbookHandler workbookInfo(limits);
    ParsePart(zip, kWorkbookPart, workbookInfo);
    if (workbookInfo.sheets.empty())
        ThrowDamaged("pasta de trabalho sem planilhas");

    RelationshipsHandler relationships(workbookInfo.sheets);
    ParsePart(zip, kWorkbookRelsPart, relationships);

    Workbook book;
    // The handlers are kept until the end, since their pending cells and shared-text uses are
    // applied only after styles and shared strings are read.
    std::vector<std::unique_ptr<SheetHandler>> sheetReaders;
    for (const SheetRef& ref : workbookInfo.sheets) {
        const bool first = sheetReaders.empty();
        const auto found = relationships.found.find(ref.relationship);
        if (found == relationships.found.end())
            ThrowDamaged(first ? "a primeira planilha não está no pacote"
                               : "a planilha \"" + ref.name + "\" não está no pacote");
        // The first entry always fills the book's first sheet; the others are added under their
        // own names.
        Sheet& sheet = first ? book.firstSheet() : book.addSheet(ref.name);
        sheet.setName(ref.name);
        // The kind comes from the relationship type, and only worksheets are parsed. A worksheet
        // part whose root names another kind still gets that kind from its handler.
        sheet.setKind(KindOfRelationship(found->second.type));
        sheetReaders.push_back(std::make_unique<SheetHandler>(sheet, limits.forSheet(first, ref.name)));
        if (sheet.kind() == SheetKind::Worksheet)
            ParsePart(zip, ResolveTarget(found->second.target), *sheetReaders.back());
    }

    // Without a styles part, cellStyles stays empty, so no cell gets a number format or bold.
    StylesHandler styles;
    if (zip.has(kStylesPart))
        ParsePart(zip, kStylesPart, styles);

    std::map<std::uint32_t, std::optional<std::string>> sharedTexts;
    for (const auto& reader : sheetReaders)
        for (const SharedTextUse& use : reader->sharedTexts)
            sharedTexts[use.index];
    if (!sharedTexts.empty()) {
        SharedStringsHandler reader(sharedTexts);
        // The shared-strings part is required only when some cell uses it.
        if (!zip.has(kSharedStringsPart))
            ThrowDamaged("falta a parte " + std::string(kSharedStringsPart));
        ParsePart(zip, kSharedStringsPart, reader);
        // An index still without text lies beyond the items in the part.
        for (const auto& [index, text] : sharedTexts)
            if (!text)
                ThrowDamaged("texto compartilhado inexistente");
    }

    for (const auto& reader : sheetReaders) {
        Sheet& sheet = reader->sheet();
        for (auto& pending : reader->cells) {
            Cell& cell = pending.cell;
            // A style index past the cellXfs list leaves the cell's format and boldness as Cell's
            // defaults.
            if (pending.style < styles.cellStyles.size()) {
                const CellStyle& style = styles.cellStyles[pending.style];
                const auto custom = styles.numberFormats.find(style.numberFormat);
                // A custom format with the same id takes precedence over the built-in one.
                cell.numberFormat = custom != styles.numberFormats.end()
                    ? custom->second
                    : std::string(BuiltInNumberFormat(static_cast<int>(style.numberFormat)));
                cell.bold = style.font < styles.boldFonts.size() && styles.boldFonts[style.font];
            }
            // A number not already typed by t="d" takes its date-time status from its format. Only
            // cells whose format is a date, in a 1904 workbook, are shifted by kDays1904.
            if (cell.kind == CellKind::Number && !cell.dateTime) {
                const FormatKind kind = ClassifyNumberFormat(cell.numberFormat);
                cell.dateTime = kind.dateTime;
                if (kind.date && workbookInfo.date1904)
                    cell.number += kDays1904;
            }
            sheet.cellToWrite(pending.address.row, pending.address.column) = std::move(cell);
        }
        // Shared texts are written after the cells, onto cells already stored with kind Text.
        // endCell records a use only after its column passed the limit check.
        for (const SharedTextUse& use : reader->sharedTexts)
            use.sheet->cellToWrite(use.address.row, use.address.column).text = *sharedTexts[use.index];
    }

    if (zip.has(kCorePart)) {
        // The title is a courtesy: a damaged properties part does not stop the reading.
        try {
            CoreHandler core;
            ParsePart(zip, kCorePart, core);
            book.setTitle(std::move(core.title));
        } catch (const ReadFailure&) {
        }
    }
    return book;
}

} // namespace quorrin::spreadsheet
