/*
 * ReadOds opens the zip package, reads the manifest only to refuse an encrypted file, then streams
 * content.xml through ContentHandler into a Workbook. ContentHandler gets element start, end and
 * text events; while a cell is open every event goes to the cell routines, otherwise table and row
 * elements move the running row and column positions. Each cell's attributes and paragraph text
 * are gathered between startCell and endCell, turned into one Cell by makeCell, and copied to each
 * position its repeats cover within the sheet's limits. Parsing stops once no table asked for
 * remains.
 */
#include "DateSerial.h"
#include "ReadFailure.h"
#include "Readers.h"
#include "XmlStream.h"
#include "ZipArchive.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

// The OpenDocument spreadsheet (.ods): the first table of content.xml and the other
// tables asked for. Rows and cells may stand for many by their repeat counts; those
// counts are never expanded, only the cells within the limits are made. Rows stand
// in the order of their positions, so a table is read no further than its last row
// wanted.
namespace quorrin::spreadsheet {

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kCalcExt = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
constexpr std::string_view kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
constexpr std::string_view kManifestPart = "META-INF/manifest.xml";
constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
// Beyond any sheet; keeps every sum of positions and counts far from overflow.
constexpr std::int64_t kMaxCount = std::int64_t{1} << 40;

// An absent attribute, any non-digit or a zero gives 1; the count is capped at kMaxCount after
// every digit, so a thousand-digit count cannot overflow ("12x" gives 1, "0" gives 1).
std::int64_t RepeatCount(const char* text)
{
    if (text == nullptr)
        return 1;
    std::int64_t count = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return 1;
        count = std::min(kMaxCount, count * 10 + (*c - '0'));
    }
    return std::max<std::int64_t>(count, 1);
}

std::string_view Attribute(const char* value)
{
    return value == nullptr ? std::string_view() : std::string_view(value);
}

class ContentHandler : public XmlHandler {
public:
    ContentHandler(Workbook& book, ReadLimits limits) : book_(book), limits_(limits) {}

    void startElement(XmlName name, const XmlAttributes& attributes) override
    {
        // Elements nested in a cell, even a table inside it, only deepen cellDepth_ and never
        // touch tableDepth_ or the row positions.
        if (inCell_) {
            startInCell(name, attributes);
            return;
        }
        if (name.is(kTable, "table")) {
            // Only an outermost table starts a sheet; rows and cells of nested tables are ignored
            // by the tableDepth_ test below.
            if (tableDepth_++ == 0)
                startTable(Attribute(attributes.find(kTable, "name")));
        } else if (tableDepth_ != 1 || sheet_ == nullptr) {
            return;
        } else if (name.is(kTable, "table-row")) {
            // A row begins where the previous one ended: after a row at 1 repeated 3 times, the
            // next starts at 4.
            rowFirst_ = nextRow_;
            rowCount_ = RepeatCount(attributes.find(kTable, "number-rows-repeated"));
            nextColumn_ = 1;
        } else if (name.is(kTable, "table-cell") || name.is(kTable, "covered-table-cell")) {
            startCell(attributes);
        }
    }

    void endElement(XmlName name) override
    {
        if (inCell_) {
            // A depth of 0 means this end closes the cell element itself.
            if (cellDepth_ == 0) {
                endCell();
            } else {
                --cellDepth_;
                endInCell(name);
            }
            return;
        }
        if (name.is(kTable, "table") && tableDepth_ > 0) {
            if (--tableDepth_ == 0) {
                sheet_ = nullptr;
                if (wanted_.empty())
                    stop();
            }
        } else if (tableDepth_ == 1 && sheet_ != nullptr && name.is(kTable, "table-row")) {
            // With rowFirst_ 5 and rowCount_ 3 the next row is 8.
            nextRow_ = std::min(kMaxCount, rowFirst_ + rowCount_);
            if (nextRow_ > sheetLimits_.lastRow) {
                sheet_ = nullptr; // the rest of the table lies below the rows wanted
                if (wanted_.empty())
                    stop();
            }
        }
    }

    void characters(std::string_view text) override
    {
        // Text counts only inside a paragraph and outside any annotation.
        if (inCell_ && paragraphDepth_ > 0 && annotationDepth_ == 0)
            AppendBounded(text_, text);
    }

private:
    // The first table is always read, a later one when asked for; the others are skipped.
    void startTable(std::string_view name)
    {
        sheet_ = nullptr;
        if (!firstSeen_) {
            firstSeen_ = true;
            // Copied once, at the first table; names are erased as their tables are met.
            wanted_ = limits_.otherSheets;
            sheet_ = &book_.firstSheet();
            sheet_->setName(std::string(name));
            sheetLimits_ = limits_.forSheet(true, name);
        } else if (const auto found = std::find(wanted_.begin(), wanted_.end(), name); found != wanted_.end()) {
            sheet_ = &book_.addSheet(std::string(name));
            sheetLimits_ = limits_.forSheet(false, name);
        }
        // Erasing every copy of the name means a later table with the same name is skipped, and
        // the first table's name cannot be read twice.
        std::erase(wanted_, name);
        // Positions restart at 1 for each table, read or skipped.
        nextRow_ = 1;
        rowFirst_ = 1;
        rowCount_ = 1;
    }

    void startCell(const XmlAttributes& attributes)
    {
        inCell_ = true;
        cellDepth_ = 0;
        paragraphDepth_ = 0;
        annotationDepth_ = 0;
        paragraphs_ = 0;
        text_.clear();
        // Covered cells also advance the column, so cells after a merged area keep their
        // positions.
        columnFirst_ = nextColumn_;
        columnCount_ = RepeatCount(attributes.find(kTable, "number-columns-repeated"));
        valueType_ = Attribute(attributes.find(kOffice, "value-type"));
        extType_ = Attribute(attributes.find(kCalcExt, "value-type"));
        value_ = Attribute(attributes.find(kOffice, "value"));
        dateValue_ = Attribute(attributes.find(kOffice, "date-value"));
        timeValue_ = Attribute(attributes.find(kOffice, "time-value"));
        booleanValue_ = Attribute(attributes.find(kOffice, "boolean-value"));
        const char* stringValue = attributes.find(kOffice, "string-value");
        hasStringValue_ = stringValue != nullptr;
        stringValue_.clear();
        AppendBounded(stringValue_, Attribute(stringValue));
        hasFormula_ = attributes.find(kTable, "formula") != nullptr;
    }

    void startInCell(XmlName name, const XmlAttributes& attributes)
    {
        ++cellDepth_;
        // Every element inside an annotation deepens annotationDepth_, so the comment's own
        // paragraphs add nothing to the text.
        if (name.is(kOffice, "annotation") || annotationDepth_ > 0) {
            ++annotationDepth_; // a comment on the cell is not its content
        } else if (name.is(kText, "p") && paragraphDepth_ == 0) {
            // Paragraphs after the first are joined with a newline.
            if (paragraphs_++ > 0)
                AppendBounded(text_, "\n");
            ++paragraphDepth_;
        } else if (paragraphDepth_ > 0) {
            ++paragraphDepth_;
            if (name.is(kText, "s")) {
                // A text:s without a count stands for one space; the spaces are capped by the room
                // left below kMaxCellTextBytes.
                const std::int64_t spaces = RepeatCount(attributes.find(kText, "c"));
                const std::size_t room = kMaxCellTextBytes - std::min(kMaxCellTextBytes, text_.size());
                text_.append(static_cast<std::size_t>(std::min<std::int64_t>(spaces, static_cast<std::int64_t>(room))),
                             ' ');
            } else if (name.is(kText, "tab")) {
                AppendBounded(text_, "\t");
            } else if (name.is(kText, "line-break")) {
                AppendBounded(text_, "\n");
            }
        }
    }

    void endInCell(XmlName)
    {
        if (annotationDepth_ > 0)
            --annotationDepth_;
        else if (paragraphDepth_ > 0)
            --paragraphDepth_;
    }

    void endCell()
    {
        inCell_ = false;
        // Advanced before the cell is judged, so an empty or skipped cell still takes up its
        // columns.
        nextColumn_ = std::min(kMaxCount, columnFirst_ + columnCount_);
        Cell cell;
        // Empty cells are not stored unless they mark a formula with no result.
        if (!makeCell(cell) || (cell.kind == CellKind::Empty && !cell.uncalculatedFormula))
            return;
        // Repeats are clipped to the limits: a row from 10 repeated 1000 times with lastRow 50
        // fills rows 10 to 50; a start past the limit fills nothing.
        const std::int64_t lastRow = std::min<std::int64_t>(rowFirst_ + rowCount_ - 1, sheetLimits_.lastRow);
        const std::int64_t lastColumn =
            std::min<std::int64_t>(columnFirst_ + columnCount_ - 1, sheetLimits_.lastColumn);
        for (std::int64_t row = rowFirst_; row <= lastRow; ++row)
            for (std::int64_t column = columnFirst_; column <= lastColumn; ++column) {
                sheet_->cellToWrite(static_cast<int>(row), static_cast<int>(column)) = cell;
                // Checked after each write, so a huge repeat throws as soon as the sheet passes
                // kMaxStoredCells.
                if (sheet_->cells().size() > kMaxStoredCells)
                    ThrowTooManyCells(sheet_->name());
            }
    }

    // A formula whose file keeps no result: no value of its type, and no text
    // standing for it either.
    bool uncalculated() const
    {
        if (!hasFormula_)
            return false;
        if (valueType_ == "float" || valueType_ == "percentage" || valueType_ == "currency")
            return value_.empty();
        if (valueType_ == "date")
            return dateValue_.empty();
        if (valueType_ == "time")
            return timeValue_.empty();
        if (valueType_ == "boolean")
            return booleanValue_.empty();
        // With no value type, a formula is uncalculated only when it has neither shown text nor a
        // string-value.
        return valueType_.empty() && text_.empty() && !hasStringValue_;
    }

    bool makeCell(Cell& cell)
    {
        if (uncalculated()) {
            cell.uncalculatedFormula = true;
            return true;
        }
        // Tested before the value types, so an error result wins over any number stored with it;
        // the shown text is kept, "#N/A" when there is none.
        if (extType_ == "error") {
            cell.kind = CellKind::Error;
            cell.text = text_.empty() ? "#N/A" : text_;
            return true;
        }
        if (valueType_ == "float" || valueType_ == "percentage" || valueType_ == "currency") {
            const auto [ptr, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), cell.number);
            // The whole value must be a number; makeCell returns false after fail, so endCell
            // stores nothing.
            if (value_.empty() || ec != std::errc() || ptr != value_.data() + value_.size()) {
                fail("número inválido");
                return false;
            }
            cell.kind = CellKind::Number;
            // The file keeps its formats apart, in styles this reader does not follow; a
            // percent says what its number means (0,2 is 20 %), as the other readers'
            // formats say it.
            if (valueType_ == "percentage")
                cell.numberFormat = "0%";
        } else if (valueType_ == "date" || valueType_ == "time") {
            // A date is read from date-value as a date and time, a time from time-value as a
            // duration, both in days.
            const bool read = valueType_ == "date" ? ParseIsoDateTime(dateValue_, cell.number)
                                                   : ParseIsoDuration(timeValue_, cell.number);
            if (!read) {
                fail(valueType_ == "date" ? "data inválida" : "hora inválida");
                return false;
            }
            cell.kind = CellKind::Number;
            cell.dateTime = true;
        } else if (valueType_ == "boolean") {
            cell.kind = CellKind::Boolean;
            // Only the exact text "true" gives 1.
            cell.number = booleanValue_ == "true" ? 1 : 0;
        } else if (hasStringValue_) {
            cell.kind = CellKind::Text;
            cell.text = stringValue_;
        } else if (!valueType_.empty() || !text_.empty()) {
            cell.kind = CellKind::Text;
            cell.text = text_;
        }
        return true;
    }

    Workbook& book_;
    ReadLimits limits_;
    ReadLimits sheetLimits_; // those of the table being read
    // The table being read; nullptr while skipping a table or the rest of one.
    Sheet* sheet_ = nullptr;
    bool firstSeen_ = false;
    std::vector<std::string> wanted_; // the tables asked for not yet met
    int tableDepth_ = 0;
    // The first row of the next row element.
    std::int64_t nextRow_ = 1;
    // The first row and repeat count of the open row element.
    std::int64_t rowFirst_ = 1;
    std::int64_t rowCount_ = 1;
    std::int64_t nextColumn_ = 1;
    // The first column and repeat count of the open cell element.
    std::int64_t columnFirst_ = 1;
    std::int64_t columnCount_ = 1;

    bool inCell_ = false;
    // Elements open inside the current cell.
    int cellDepth_ = 0;
    int paragraphDepth_ = 0;
    int annotationDepth_ = 0;
    int paragraphs_ = 0;
    std::string text_;
    std::string valueType_;
    std::string extType_;
    std::string value_;
    std::string dateValue_;
    std::string timeValue_;
    std::string booleanValue_;
    std::string stringValue_;
    bool hasStringValue_ = false;
    bool hasFormula_ = false;
};

// META-INF/manifest.xml: whether any part is encrypted, as a password makes them.
class ManifestHandler : public XmlHandler {
public:
    // Set by the first encryption-data element, at which parsing stops.
    bool encrypted = false;

    void startElement(XmlName name, const XmlAttributes&) override
    {
        if (name.is(kManifest, "encryption-data")) {
            encrypted = true;
            stop();
        }
    }
    void endElement(XmlName) override {}
    void characters(std::string_view) override {}
};

} // namespace

bool IsOdsPackage(const ZipArchive& zip)
{
    if (!zip.has("mimetype"))
        return false;
    // At most 256 bytes are read; trailing newlines, returns and blanks are trimmed before the
    // exact comparison.
    std::string mimeType = zip.readAll("mimetype", 256);
    while (!mimeType.empty() && (mimeType.back() == '\n' || mimeType.back() == '\r' || mimeType.back() == ' '))
        mimeType.pop_back();
    return mimeType == kMimeType;
}

Workbook ReadOds(std::string_view bytes, ReadLimits limits)
{
    // Each part unpacks to no more than maxPartBytes.
    const ZipArchive zip(bytes, limits.maxPartBytes);
    // The manifest only tells whether a password hides the content: a damaged one
    // leaves the content to speak for itself.
    ManifestHandler manifest;
    // A missing or unreadable manifest counts as unencrypted; only content.xml's own failures are
    // thrown.
    try {
        if (zip.has(kManifestPart))
            ParsePart(zip, kManifestPart, manifest);
    } catch (const ReadFailure&) {
    }
    if (manifest.encrypted)
        throw ReadFailure("o arquivo está protegido por senha");
    Workbook book;
    ContentHandler content(book, limits);
    // Any ReadFailure from content.xml reaches the caller.
    ParsePart(zip, "content.xml", content);
    return book;
}

} // namespace quorrin::spreadsheet
