/*
 * Tests XmlStream, which passes parsed XML to an XmlHandler and turns malformed XML into a
 * ReadFailure. Recorder keeps each element name and throws std::bad_alloc at "falha". FailureOf
 * parses one whole document under a worksheet part name and returns the failure text, or "(lido)"
 * if the document parses.
 */
#include "spreadsheet/ReadFailure.h"
#include "spreadsheet/XmlStream.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace quorrin::spreadsheet;

namespace {

// Counts the elements it sees and, like a handler short of memory, throws at the
// element named "falha".
class Recorder : public XmlHandler {
public:
    std::vector<std::string> seen;

    void startElement(XmlName name, const XmlAttributes&) override
    {
        seen.emplace_back(name.local);
        // The name is recorded before the throw, so "falha" is the last entry in seen.
        if (name.local == "falha")
            throw std::bad_alloc();
    }
    void endElement(XmlName) override {}
    void characters(std::string_view) override {}
};

std::string FailureOf(const std::string& document)
{
    Recorder handler;
    XmlStream stream(handler, "xl/worksheets/sheet1.xml");
    try {
        // Passing true marks this chunk as the end of the document, so elements left open are
        // reported here.
        stream.feed(document, true);
    } catch (const ReadFailure& failure) {
        return failure.what();
    }
    return "(lido)";
}

} // namespace

// A handler's exception never runs through the parser's own frames: the parse is
// stopped, and the exception comes out of feed once the parser has returned.
TEST(XmlStream, HandlerExceptionEndsTheParseAndComesOutOfFeed)
{
    Recorder handler;
    XmlStream stream(handler, "parte.xml");
    EXPECT_THROW(stream.feed("<raiz><a/><falha/><b/>"), std::bad_alloc);
    // After a handler has thrown, the stream stays stopped: later chunks reach no handler and feed
    // returns false, so neither "b" nor "c" is recorded.
    EXPECT_FALSE(stream.feed("<c/></raiz>", true));
    EXPECT_EQ(handler.seen, (std::vector<std::string>{"raiz", "a", "falha"}));
}

TEST(XmlStream, MalformedXmlIsReportedInPortuguese)
{
    struct Case {
        const char* document;
        const char* message;
    };
    const Case cases[] = {
        {"<worksheet><x:c/></worksheet>",
         "o arquivo está danificado (XML inválido em xl/worksheets/sheet1.xml, linha 1: prefixo de espaço de nomes "
         "não declarado)"},
        {"<worksheet>\n<c <</worksheet>",
         "o arquivo está danificado (XML inválido em xl/worksheets/sheet1.xml, linha 2: XML mal formado)"},
        {"<worksheet><c></worksheet>",
         "o arquivo está danificado (XML inválido em xl/worksheets/sheet1.xml, linha 1: marca de fim sem a marca de "
         "início correspondente)"},
        {"<worksheet><c>",
         "o arquivo está danificado (XML inválido em xl/worksheets/sheet1.xml, linha 1: o documento termina antes de "
         "fechar seus elementos)"},
        {"<worksheet>&nada;</worksheet>",
         "o arquivo está danificado (XML inválido em xl/worksheets/sheet1.xml, linha 1: entidade não definida)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.document), c.message) << c.document;
}
