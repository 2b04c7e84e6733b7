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

// An .xlsx of one sheet whose <sheetData> is `rows`; the styles' cellXfs hold one
// xf per number format id of `xfFormats` (custom codes in `numFmts`, id >= 164).
struct XlsxParts {
    std::string rows;
    bool date1904 = false;
    std::vector<int> xfFormats = {0};
    std::map<int, std::string> numFmts;
    std::vector<std::string> sharedStrings;
};
void WriteXlsx(const std::string& path, const XlsxParts& parts);

// An .ods whose first table is `tableXml` (rows and cells).
void WriteOds(const std::string& path, const std::string& tableXml);

// Records of an Excel 97-2003 workbook stream, and the compound file around it.
std::string BiffRecord(std::uint16_t type, const std::string& data);
std::string U16(std::uint16_t value);
std::string U32(std::uint32_t value);
std::string F64(double value);
// The stream of a BIFF8 workbook: globals (with `globalsExtra` records before the
// sheet entry, which may hold DATEMODE, FORMAT, XF or SST records) and one sheet
// whose records are `cells`.
std::string BiffWorkbook(const std::string& globalsExtra, const std::string& cells);
// A compound file with one stream "Workbook" holding `stream`.
std::string CompoundFileWith(const std::string& stream);

// A tiny reader for the expected-card JSON: objects, arrays and strings only.
struct Json {
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;
    const Json& operator[](const std::string& key) const { return members.at(key); }
};
Json ParseJson(const std::string& source);

} // namespace quorrin::testing
