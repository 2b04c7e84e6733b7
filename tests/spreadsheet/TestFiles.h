#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Small workbook files made on the spot, for the cases the shared fixtures do not
// show, and a folder that disappears with the test.
namespace quorrin::testing {

std::string Fixture(const std::string& name);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string path(const std::string& name) const { return (root_ / name).string(); }
    // The names of the files in the folder.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path root_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// A zip package of the named parts, deflated or stored.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts,
              bool deflate = true);

// A sheet of an .xlsx: its name, its kind ("worksheet", "chartsheet", "dialogsheet"
// or "macrosheet") and, for a worksheet or macro sheet, its <sheetData>.
struct XlsxSheet {
    std::string name;
    std::string rows;
    std::string kind = "worksheet";
};

// An .xlsx whose first sheet's <sheetData> is `rows` (its part
// xl/worksheets/sheet1.xml when it is a worksheet), followed by `moreSheets`; the
// styles' cellXfs hold one xf per number format id of `xfFormats` (custom codes in
// `numFmts`, id >= 164).
struct XlsxParts {
    std::string rows;
    bool date1904 = false;
    std::vector<int> xfFormats = {0};
    std::map<int, std::string> numFmts;
    std::vector<std::string> sharedStrings;
    std::string firstSheetName = "Plan1";
    std::string firstSheetKind = "worksheet";
    std::vector<XlsxSheet> moreSheets;
};
void WriteXlsx(const std::string& path, const XlsxParts& parts);

// An .ods whose first table, "Plan1", is `tableXml` (rows and cells).
void WriteOds(const std::string& path, const std::string& tableXml);
// An .ods of the tables named and made of rows and cells, in that order.
void WriteOds(const std::string& path, const std::vector<std::pair<std::string, std::string>>& tables);

// Records of an Excel 97-2003 workbook stream, and the compound file around it.
std::string BiffRecord(std::uint16_t type, const std::string& data);
std::string U16(std::uint16_t value);
std::string U32(std::uint32_t value);
std::string F64(double value);
// The stream of a BIFF8 workbook: globals (with `globalsExtra` records before the
// sheet entry, which may hold DATEMODE, FORMAT, XF or SST records) and one sheet
// whose records are `cells`.
std::string BiffWorkbook(const std::string& globalsExtra, const std::string& cells);

// One sheet of a workbook stream: its name as the file stores it (Latin-1 in BIFF8,
// the code page's bytes in BIFF5), the records between its BOF and EOF, the kind its
// BOF gives (0x0010 worksheet, 0x0020 chart, 0x0040 macro sheet, 0x0006 module) and
// the one its sheet entry gives (0 worksheet or dialog, 1 macro sheet, 2 chart,
// 6 module).
struct BiffSheet {
    std::string name = "Plan1";
    std::string records;
    std::uint16_t substream = 0x0010;
    std::uint8_t entryType = 0;
};
// The stream of a workbook of `version` (0x0600 BIFF8, 0x0500 Excel 5/95) with
// these sheets.
std::string BiffWorkbook(const std::string& globalsExtra, const std::vector<BiffSheet>& sheets,
                         std::uint16_t version = 0x0600);
// A compound file with one stream, "Workbook" unless named, holding `stream`.
std::string CompoundFileWith(const std::string& stream, const std::u16string& name = u"Workbook");

// A tiny reader for the expected-card JSON: objects, arrays and strings only.
struct Json {
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;
    const Json& operator[](const std::string& key) const { return members.at(key); }
};
Json ParseJson(const std::string& source);

} // namespace quorrin::testing
