/*
 * Builds test inputs on disk and a few readers for checking results. TempFolder makes a randomly
 * named folder and deletes it on destruction. WriteXlsx and WriteOds build minimal packages as XML
 * strings and hand them to WriteZip. BiffWorkbook builds an Excel 97-2003 stream from BiffRecord
 * and the little-endian encoders U16, U32 and F64, and CompoundFileWith wraps such a stream in a
 * one-stream compound file. ParseJson reads expected results.
 */
#include "TestFiles.h"

#include <zip.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace quorrin::testing {

// QUORRIN_SHEET_FIXTURES is a compile-time macro holding the folder of the shared fixtures.
std::string Fixture(const std::string& name) { return std::string(QUORRIN_SHEET_FIXTURES) + "/" + name; }

TempFolder::TempFolder()
{
    std::random_device random;
    // The folder name carries one random number, e.g. "quorrin-test-1234567".
    root_ = std::filesystem::temp_directory_path() / ("quorrin-test-" + std::to_string(random()));
    std::filesystem::create_directories(root_);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Restores owner permissions first, so a test that made the folder unreadable or unwritable
    // does not stop remove_all. Errors are swallowed because a destructor must not throw.
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(root_, ignored);
}

std::vector<std::string> TempFolder::entries() const
{
    std::vector<std::string> names;
    // Lists only the top level, with no recursion and in whatever order the system gives, so tests
    // compare counts or search for names rather than rely on order.
    for (const auto& entry : std::filesystem::directory_iterator(root_))
        names.push_back(entry.path().filename().string());
    return names;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts, bool deflate)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        throw std::runtime_error("zip_open failed");
    for (const auto& [name, content] : parts) {
        // The source keeps a pointer: the parts outlive the archive until zip_close.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated part name replace the earlier part instead of failing.
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The entries are compressed and written only here, which is why the buffers must still be
    // alive at this point.
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close failed");
}

namespace {

// The folder under xl/ that holds a sheet part of one kind, and the relationship type the workbook
// uses to point at it.
struct XlsxKind {
    std::string folder;
    std::string relationship;
};

XlsxKind KindOf(const std::string& kind)
{
    const std::string office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    if (kind == "macrosheet")
        return {"macrosheets", "http://schemas.microsoft.com/office/2006/relationships/xlMacrosheet"};
    // Plural folder plus the office namespace, e.g. "chartsheet" gives folder "chartsheets" and
    // type office + "chartsheet". Only a macro sheet uses another namespace.
    return {kind + "s", office + kind};
}

std::string SheetPart(const std::string& main, const XlsxSheet& sheet)
{
    const std::string data = "<sheetData>" + sheet.rows + "</sheetData>";
    if (sheet.kind == "worksheet")
        return "<worksheet xmlns=\"" + main + "\">" + data + "</worksheet>";
    if (sheet.kind == "macrosheet")
        return "<xm:macrosheet xmlns=\"" + main +
            "\" xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\">" + data + "</xm:macrosheet>";
    // Any other kind, such as a chartsheet or dialogsheet, gets only a sheet view, and its rows
    // are dropped.
    return "<" + sheet.kind + " xmlns=\"" + main + "\"><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews></" +
        sheet.kind + ">";
}

} // namespace

void WriteXlsx(const std::string& path, const XlsxParts& parts)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    std::string numFmts;
    for (const auto& [id, code] : parts.numFmts)
        numFmts += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + code + "\"/>";
    std::string xfs;
    for (const int id : parts.xfFormats)
        xfs += "<xf numFmtId=\"" + std::to_string(id) + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    std::string sst;
    for (const std::string& text : parts.sharedStrings)
        sst += "<si><t xml:space=\"preserve\">" + text + "</t></si>";

    // The first sheet comes from the flat fields of XlsxParts, and the extra sheets follow in
    // order.
    std::vector<XlsxSheet> sheets = {{parts.firstSheetName, parts.rows, parts.firstSheetKind}};
    sheets.insert(sheets.end(), parts.moreSheets.begin(), parts.moreSheets.end());
    std::string entries, relationships;
    std::vector<std::pair<std::string, std::string>> sheetParts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // Relationship ids start at rId7. For the second sheet as a chartsheet: sheetId "2", id
        // "rId8", part xl/chartsheets/sheet2.xml.
        const std::string id = "rId" + std::to_string(i + 7);
        const XlsxKind kind = KindOf(sheets[i].kind);
        entries += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + number + "\" r:id=\"" + id + "\"/>";
        relationships += "<Relationship Id=\"" + id + "\" Type=\"" + kind.relationship + "\" Target=\"" + kind.folder +
            "/sheet" + number + ".xml\"/>";
        sheetParts.push_back({"xl/" + kind.folder + "/sheet" + number + ".xml", SheetPart(main, sheets[i])});
    }

    std::vector<std::pair<std::string, std::string>> files = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
        {"xl/workbook.xml",
         "<workbook xmlns=\"" + main +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
             (parts.date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>") + "<sheets>" + entries +
             "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + relationships +
             "</Relationships>"},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"" + main + "\"><numFmts>" + numFmts + "</numFmts><fonts><font/></fonts><cellXfs>" + xfs +
             "</cellXfs></styleSheet>"},
    };
    files.insert(files.end(), sheetParts.begin(), sheetParts.end());
    // The shared string part is added only when there are strings.
    if (!parts.sharedStrings.empty())
        files.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sst + "</sst>"});
    WriteZip(path, files);
}

// The single-table form names its table "Plan1".
void WriteOds(const std::string& path, const std::string& tableXml) { WriteOds(path, {{"Plan1", tableXml}}); }

void WriteOds(const std::string& path, const std::vector<std::pair<std::string, std::string>>& tables)
{
    std::string body;
    for (const auto& [name, xml] : tables)
        body += "<table:table table:name=\"" + name + "\">" + xml + "</table:table>";
    const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
        "<office:body><office:spreadsheet>" +
        body + "</office:spreadsheet></office:body></office:document-content>";
    // The mimetype part goes first; the parts are deflated by the default of WriteZip.
    WriteZip(path, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

// Little-endian: 0x0809 becomes the bytes 0x09, 0x08.
std::string U16(std::uint16_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }

std::string U32(std::uint32_t value)
{
    return U16(static_cast<std::uint16_t>(value & 0xFFFF)) + U16(static_cast<std::uint16_t>(value >> 16));
}

std::string F64(double value)
{
    std::uint64_t bits;
    // memcpy takes the IEEE bits without aliasing. The low 32 bits are written first, giving an
    // 8-byte little-endian double.
    std::memcpy(&bits, &value, sizeof bits);
    return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}

std::string BiffRecord(std::uint16_t type, const std::string& data)
{
    // Header of type then length, both 16 bits. Data over 65535 bytes would wrap the length.
    return U16(type) + U16(static_cast<std::uint16_t>(data.size())) + data;
}

std::string BiffWorkbook(const std::string& globalsExtra, const std::string& cells)
{
    return BiffWorkbook(globalsExtra, {BiffSheet{"Plan1", cells}});
}

std::string BiffWorkbook(const std::string& globalsExtra, const std::vector<BiffSheet>& sheets, std::uint16_t version)
{
    const bool biff8 = version == 0x0600;
    const auto bof = [&](std::uint16_t type) {
        // The BOF payload is version, substream type and zeros: 16 bytes in BIFF8, 8 in BIFF5.
        return BiffRecord(0x0809, U16(version) + U16(type) + std::string(biff8 ? 12 : 4, '\0'));
    };
    const std::string eof = BiffRecord(0x000A, "");
    const auto boundSheet = [&](std::uint32_t offset, const BiffSheet& sheet) {
        const std::string length(1, static_cast<char>(sheet.name.size()));
        return BiffRecord(0x0085,
                          U32(offset) + '\0' + static_cast<char>(sheet.entryType) + length +
                              (biff8 ? std::string(1, '\0') : "") + sheet.name);
    };
    // A sheet entry is the same size whatever its offset, so measuring with offset 0 gives where
    // the first substream starts. That start is globals BOF + extras + all entries + EOF.
    std::size_t offset = bof(0x0005).size() + globalsExtra.size() + eof.size();
    for (const BiffSheet& sheet : sheets)
        offset += boundSheet(0, sheet).size();
    std::string entries, substreams;
    for (const BiffSheet& sheet : sheets) {
        // Each entry points at its own substream, i.e. the first substream's start plus the
        // substreams already appended.
        entries += boundSheet(static_cast<std::uint32_t>(offset + substreams.size()), sheet);
        substreams += bof(sheet.substream) + sheet.records + eof;
    }
    return bof(0x0005) + globalsExtra + entries + eof + substreams;
}

std::string CompoundFileWith(const std::string& stream, const std::u16string& name)
{
    constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
    // A stream below 4096 bytes would live in the mini stream: pad it past that.
    std::string data = stream;
    if (data.size() < 4096)
        data.resize(4096, '\0');
    // Rounds up to whole 512-byte sectors, e.g. 5000 bytes become 10 sectors, padded to 5120.
    const std::uint32_t sectors = static_cast<std::uint32_t>((data.size() + 511) / 512);
    data.resize(sectors * 512, '\0');

    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // Minor version 0x3E, version 3, byte order 0xFFFE, 512-byte sectors (shift 9), 64-byte mini
    // sectors (shift 6).
    header += std::string(16, '\0') + U16(0x3E) + U16(3) + U16(0xFFFE) + U16(9) + U16(6) + std::string(6, '\0');
    // One FAT sector, directory at sector 1, mini cutoff 4096, and no mini FAT or extra FAT
    // sectors.
    header += U32(0) + U32(1) + U32(1) + U32(0) + U32(4096) + U32(kEnd) + U32(0) + U32(kEnd) + U32(0);
    header += U32(0); // the allocation table is sector 0
    for (int i = 1; i < 109; ++i)
        header += U32(kFree);

    // Sector 0 is marked as the FAT itself, and sector 1, the directory, is a one-sector chain.
    std::string fat = U32(kFatSector) + U32(kEnd);
    for (std::uint32_t s = 0; s < sectors; ++s)
        fat += U32(s + 1 < sectors ? s + 3 : kEnd);
    while (fat.size() < 512)
        fat += U32(kFree);

    // A 128-byte directory entry: 64 bytes of UTF-16 name, the name's byte length counting the
    // terminator, the type, colour 1, no siblings, the child, 36 zero bytes, then start sector,
    // size and a zero high size.
    auto entry = [](const std::u16string& entryName, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                    std::uint32_t size) {
        std::string e;
        for (const char16_t c : entryName)
            e += U16(c);
        e.resize(64, '\0');
        e += U16(static_cast<std::uint16_t>(entryName.empty() ? 0 : 2 * (entryName.size() + 1)));
        e += static_cast<char>(type);
        e += '\x01';
        e += U32(0xFFFFFFFF) + U32(0xFFFFFFFF) + U32(child);
        e += std::string(36, '\0');
        e += U32(start) + U32(size) + U32(0);
        return e;
    };
    // The root (type 5) has the stream as its child. The stream (type 2) starts at sector 2 with
    // its padded size, so it never falls under the mini cutoff.
    std::string directory = entry(u"Root Entry", 5, 1, kEnd, 0) +
        entry(name, 2, 0xFFFFFFFF, 2, static_cast<std::uint32_t>(stream.size() < 4096 ? 4096 : stream.size()));
    // Two empty entries fill the directory sector to 4 × 128 = 512 bytes.
    directory += entry(u"", 0, 0xFFFFFFFF, 0, 0) + entry(u"", 0, 0xFFFFFFFF, 0, 0);
    // One FAT sector maps 128 sectors, which must cover the data plus the FAT and directory
    // sectors.
    if (sectors + 2 > 128)
        throw std::runtime_error("stream too large for the test compound file");
    return header + fat + directory + data;
}

namespace {

void SkipBlanks(const std::string& s, std::size_t& pos)
{
    while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos])))
        ++pos;
}

std::string ParseString(const std::string& s, std::size_t& pos)
{
    std::string out;
    ++pos; // opening quote
    // s.at throws out_of_range on an unterminated string. A backslash keeps the next character
    // literally, so "\n" reads as 'n'.
    while (s.at(pos) != '"') {
        if (s[pos] == '\\')
            ++pos;
        out += s.at(pos++);
    }
    ++pos;
    return out;
}

Json ParseValue(const std::string& s, std::size_t& pos)
{
    SkipBlanks(s, pos);
    Json value;
    if (s.at(pos) == '"') {
        value.text = ParseString(s, pos);
    } else if (s[pos] == '[' || s[pos] == '{') {
        const bool object = s[pos] == '{';
        ++pos;
        SkipBlanks(s, pos);
        // Commas are skipped only if present, so missing or trailing commas are accepted.
        while (s.at(pos) != (object ? '}' : ']')) {
            if (object) {
                std::string key = ParseString(s, pos);
                SkipBlanks(s, pos);
                // The colon is skipped without being checked.
                ++pos; // colon
                value.members[key] = ParseValue(s, pos);
            } else {
                value.items.push_back(ParseValue(s, pos));
            }
            SkipBlanks(s, pos);
            if (s.at(pos) == ',')
                ++pos;
            SkipBlanks(s, pos);
        }
        ++pos;
    } else {
        // Numbers, true, false and null are not read and end up here.
        throw std::runtime_error("unexpected JSON");
    }
    return value;
}

} // namespace

Json ParseJson(const std::string& source)
{
    std::size_t pos = 0;
    // Text after the first complete value is ignored.
    return ParseValue(source, pos);
}

} // namespace quorrin::testing
