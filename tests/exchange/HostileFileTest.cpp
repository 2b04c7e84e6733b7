/*
 * Writes malformed workbooks (zip packages, .xlsx parts, .ods content and compound .xls files)
 * into a temporary folder and imports each through OpenWorkbook and ImportCard, expecting one
 * exact text per file. Outcome reduces whatever comes back to a single reason: the refusal detail,
 * the reason cut out of an open error's message, or "importado". Every refused or failed case must
 * also leave the card exactly as it was before.
 */
#include "TestFiles.h"

#include "exchange/CardImport.h"
#include "spreadsheet/Readers.h"
#include "spreadsheet/WorkbookFile.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorrin;
using namespace quorrin::testing;

namespace {

// What the import makes of a file, read within the card's limits but for the unpacked
// size of a part: the open error's reason, or the refusal.
std::string Outcome(const std::string& path, std::size_t maxPartBytes)
{
    // Starts from the card's own limits so that only the unpacked part size can differ between
    // cases; the zip bomb case lowers it, and every other case keeps the default.
    spreadsheet::ReadLimits limits = kCardReadLimits;
    limits.maxPartBytes = maxPartBytes;
    MonthCard card;
    // Copy taken before the import, so a refusal or open error that had already written any day
    // shows up as a mismatch.
    const MonthCard before = card;
    try {
        const ImportResult result = ImportCard(spreadsheet::OpenWorkbook(path, limits), card);
        // No case expects this text, so a hostile file that imports fails the comparison in the
        // loop.
        if (!result.refused)
            return "importado";
        EXPECT_EQ(card, before);
        return result.detail;
    } catch (const spreadsheet::OpenError& e) {
        EXPECT_EQ(card, before);
        const std::string message = e.what();
        // The open error's message reads as the path in quotes, a colon, the reason and a final
        // period. The slice starts three characters past the closing quote, colon and space, and
        // drops the period: for ...abrir "f": vazio. it returns vazio.
        return message.substr(message.find("\": ") + 3, message.size() - message.find("\": ") - 4);
    }
}

} // namespace

// Files from outside may be built to hurt: each is refused or reported, promptly
// and within bounded memory.
TEST(HostileFile, IsRefusedOrReportedNeverFollowed)
{
    // One hostile file: a writer that builds it at a given path, and the exact text Outcome must
    // return for it.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> write;
        const char* outcome;
        // The program's own limit; a bomb shows the same refusal at a smaller one.
        std::size_t maxPartBytes = spreadsheet::kMaxFileBytes;
    };
    // Four nested entities, each ten times the one before: a holds 10 characters, b 100, c 1,000
    // and d 10,000. The expected outcome refuses the document type declaration itself, so none of
    // them expands.
    const std::string laughs =
        "<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>";
    const Case cases[] = {
        {"entity expansion",
         [&](const std::string& path) {
             // B3 points at shared text 0, so reading the sheet needs the shared strings part,
             // which is where the declaration sits.
             const std::string rows = "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c></row>";
             WriteZip(
                 path,
                 {{"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet r:id=\"rId1\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels",
                   "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                  {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
                  {"xl/sharedStrings.xml", "<?xml version=\"1.0\"?>" + laughs + "<sst><si><t>&d;</t></si></sst>"}});
         },
         "o arquivo está danificado (declaração de tipo de documento não permitida em xl/sharedStrings.xml)"},
        {"external entity",
         [](const std::string& path) {
             // Here the declaration sits in the workbook part. The expected reason names the
             // declaration and that part, not anything from the referenced file.
             WriteZip(path,
                      {{"xl/workbook.xml",
                        "<!DOCTYPE w [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><workbook>&e;</workbook>"}});
         },
         "o arquivo está danificado (declaração de tipo de documento não permitida em xl/workbook.xml)"},
        {"absurd row",
         [](const std::string& path) {
             XlsxParts parts;
             // 99999999999 is beyond the range of a 32-bit integer. The outcome reports the row
             // number, not the A1 reference inside the row.
             parts.rows = "<row r=\"99999999999\"><c r=\"A1\"><v>1</v></c></row>";
             WriteXlsx(path, parts);
         },
         "o arquivo está danificado (número de linha inválido em xl/worksheets/sheet1.xml)"},
        {"absurd column",
         [](const std::string& path) {
             XlsxParts parts;
             // Counted in letters, ZZZZ is column 26·26³ + 26·26² + 26·26 + 26 = 475,254. The
             // whole reference is reported as invalid.
             parts.rows = "<row r=\"3\"><c r=\"ZZZZ3\"><v>1</v></c></row>";
             WriteXlsx(path, parts);
         },
         "o arquivo está danificado (referência de célula inválida em xl/worksheets/sheet1.xml)"},
        {"shared text beyond the table",
         [](const std::string& path) {
             XlsxParts parts;
             // 4,000,000,000 exceeds the largest signed 32-bit value, and the table holds only one
             // entry. This is reported as an invalid index in the sheet part.
             parts.rows = "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>4000000000</v></c></row>";
             parts.sharedStrings = {"x"};
             WriteXlsx(path, parts);
         },
         "o arquivo está danificado (índice de texto compartilhado inválido em xl/worksheets/sheet1.xml)"},
        {"shared text missing from the table",
         [](const std::string& path) {
             XlsxParts parts;
             // Index 5 reads as a number, but the two-entry table has no such entry. That gives a
             // different reason, one that names no part.
             parts.rows = "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>5</v></c></row>";
             parts.sharedStrings = {"x", "y"};
             WriteXlsx(path, parts);
         },
         "o arquivo está danificado (texto compartilhado inexistente)"},
        {"deep nesting",
         [](const std::string& path) {
             std::string deep;
             // 100,000 opening tags and no closing ones. The expected reason is the depth of
             // nesting, not the unclosed tags.
             for (int i = 0; i < 100000; ++i)
                 deep += "<x>";
             XlsxParts parts;
             parts.rows = "<row r=\"3\"><c r=\"B3\"><v>" + deep + "</v></c></row>";
             WriteXlsx(path, parts);
         },
         "o arquivo está danificado (elementos aninhados demais em xl/worksheets/sheet1.xml)"},
        {"zip bomb",
         [](const std::string& path) {
             XlsxParts parts;
             // 3u << 20 is 3 MiB of spaces. It packs into a small zip but unpacks past the 2 MiB
             // limit this case sets.
             parts.rows = "<row r=\"3\"><c r=\"B3\"><v>0.5" + std::string(3u << 20, ' ') + "</v></c></row>";
             WriteXlsx(path, parts);
         },
         "o arquivo é grande demais: a parte xl/worksheets/sheet1.xml passa de 2 MiB descompactada", 2u << 20},
        {"huge repeat counts",
         [](const std::string& path) {
             // Both repeat counts exceed the 64-bit unsigned range. The expected outcome is an
             // ordinary refusal of B3, the first time cell of day 1, which holds the text "x".
             WriteOds(path,
                      "<table:table-row table:number-rows-repeated=\"99999999999999999999\">"
                      "<table:table-cell table:number-columns-repeated=\"99999999999999999999\""
                      " office:value-type=\"string\"><text:p>x</text:p></table:table-cell></table:table-row>");
         },
         "Célula B3: \"x\""},
        {"cyclic sector chain",
         [](const std::string& path) {
             std::string file = CompoundFileWith(BiffWorkbook("", ""));
             file.replace(512 + 4 * 1, 4, U32(1)); // the directory's sector follows itself
             WriteFile(path, file);
         },
         "o arquivo está danificado (cadeia de setores)"},
        {"sheet outside the stream",
         [](const std::string& path) {
             std::string stream = BiffWorkbook("", "");
             stream.replace(20 + 4, 4, U32(0x7FFFFFFF)); // the sheet entry's offset
             WriteFile(path, CompoundFileWith(stream));
         },
         "o arquivo está danificado (primeira planilha fora do arquivo)"},
    };
    // Every case uses the same file name in one temporary folder.
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.path("hostil");
        c.write(path);
        // The case name tags any mismatch.
        EXPECT_EQ(Outcome(path, c.maxPartBytes), c.outcome) << c.name;
    }
}
