/*
 * Streams one part of a zip archive through the expat parser into an XmlHandler and turns every
 * refusal into an exception. XmlStream owns the expat parser, which reports names as namespace and
 * local name. feed passes each chunk to XML_Parse, and expat calls back OnStart, OnEnd, OnText and
 * OnDoctype, each through Deliver. A handler ends the parse through stop or fail, both of which
 * halt expat. An exception from a handler is held in thrown_ and rethrown by feed, so it never
 * crosses expat's C frames. ParsePart feeds chunks until feed returns false, then sends the
 * closing empty chunk.
 */
#include "XmlStream.h"

#include "ReadFailure.h"
#include "ZipArchive.h"

#include <expat.h>

#include <cstring>
#include <new>
#include <utility>

namespace quorrin::spreadsheet {

namespace {

// Names arrive as "namespace<separator>local".
constexpr char kSeparator = '\x01';
// Workbook parts nest a dozen levels; far deeper is hostile.
constexpr int kMaxDepth = 256;

// A name without the separator has no namespace: it comes back with an empty namespace and the
// whole name as its local part.
XmlName SplitName(const char* name)
{
    const std::string_view full(name);
    const std::size_t cut = full.find(kSeparator);
    if (cut == std::string_view::npos)
        return {{}, full};
    return {full.substr(0, cut), full.substr(cut + 1)};
}

// The parser's reason, in the operator's language.
std::string_view ErrorText(XML_Error code)
{
    switch (code) {
    case XML_ERROR_NO_ELEMENTS:
    case XML_ERROR_UNCLOSED_TOKEN:
    case XML_ERROR_PARTIAL_CHAR: return "o documento termina antes de fechar seus elementos";
    case XML_ERROR_TAG_MISMATCH: return "marca de fim sem a marca de início correspondente";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "atributo repetido";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "conteúdo depois do fim do documento";
    case XML_ERROR_UNDEFINED_ENTITY:
    case XML_ERROR_PARAM_ENTITY_REF:
    case XML_ERROR_RECURSIVE_ENTITY_REF:
    case XML_ERROR_ASYNC_ENTITY:
    case XML_ERROR_BINARY_ENTITY_REF:
    case XML_ERROR_ATTRIBUTE_EXTERNAL_ENTITY_REF:
    case XML_ERROR_EXTERNAL_ENTITY_HANDLING: return "entidade não definida";
    case XML_ERROR_BAD_CHAR_REF: return "referência a um caractere inválido";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING: return "codificação de caracteres desconhecida ou incorreta";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return "seção CDATA não fechada";
    case XML_ERROR_UNBOUND_PREFIX: return "prefixo de espaço de nomes não declarado";
    case XML_ERROR_UNDECLARING_PREFIX:
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI: return "declaração de espaço de nomes inválida";
    case XML_ERROR_MISPLACED_XML_PI:
    case XML_ERROR_XML_DECL:
    case XML_ERROR_TEXT_DECL: return "declaração XML fora do lugar ou inválida";
    case XML_ERROR_AMPLIFICATION_LIMIT_BREACH: return "entidades que se multiplicam além do razoável";
    default: return "XML mal formado";
    }
}

} // namespace

struct XmlStream::Parser {
    XML_Parser expat;
};

const char* XmlAttributes::find(std::string_view space, std::string_view local) const
{
    // Expat lists attributes as name and value pairs ended by a null name, hence the step of two.
    for (const char** a = list_; *a != nullptr; a += 2)
        if (SplitName(a[0]).is(space, local))
            return a[1];
    return nullptr;
}

// Ignores the namespace, so the first attribute with that local name wins.
const char* XmlAttributes::findLocal(std::string_view local) const
{
    for (const char** a = list_; *a != nullptr; a += 2)
        if (SplitName(a[0]).local == local)
            return a[1];
    return nullptr;
}

void XmlHandler::stop() { stream_->stop(); }

void XmlHandler::fail(std::string detail) { stream_->fail(std::move(detail)); }

XmlStream::XmlStream(XmlHandler& handler, std::string partName)
    : parser_(new Parser{XML_ParserCreateNS(nullptr, kSeparator)}),
      handler_(handler),
      partName_(std::move(partName))
{
    // The destructor never runs for a constructor that throws, so the holder is deleted here.
    if (parser_->expat == nullptr) {
        delete parser_;
        throw std::bad_alloc();
    }
    // Lets the handler's stop and fail reach this stream; the destructor clears the link.
    handler_.stream_ = this;
    XML_SetUserData(parser_->expat, this);
    XML_SetElementHandler(parser_->expat, &XmlStream::OnStart, &XmlStream::OnEnd);
    XML_SetCharacterDataHandler(parser_->expat, &XmlStream::OnText);
    XML_SetStartDoctypeDeclHandler(parser_->expat, &XmlStream::OnDoctype);
    // Parameter entities are never expanded; together with the refusal of any DOCTYPE, no entity
    // can be declared.
    XML_SetParamEntityParsing(parser_->expat, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream()
{
    handler_.stream_ = nullptr;
    XML_ParserFree(parser_->expat);
    delete parser_;
}

bool XmlStream::feed(std::string_view chunk, bool last)
{
    // Chunks after a stop are ignored, and false tells the reader to stop sending them.
    if (stopped_)
        return false;
    const XML_Status status =
        XML_Parse(parser_->expat, chunk.data(), static_cast<int>(chunk.size()), last ? XML_TRUE : XML_FALSE);
    // A handler's exception comes first, then its failure, then its stop. A stopped parser returns
    // an error status, so a deliberate stop must be seen before the status, or it would be
    // reported as invalid XML.
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
    if (!failure_.empty())
        ThrowDamaged(failure_ + " em " + partName_);
    if (stopped_)
        return false;
    if (status != XML_STATUS_OK) {
        const XML_Error code = XML_GetErrorCode(parser_->expat);
        if (code == XML_ERROR_NO_MEMORY)
            throw std::bad_alloc();
        ThrowDamaged("XML inválido em " + partName_ + ", linha " +
                     std::to_string(XML_GetCurrentLineNumber(parser_->expat)) + ": " + std::string(ErrorText(code)));
    }
    return true;
}

void XmlStream::stop()
{
    if (!stopped_) {
        stopped_ = true;
        // XML_FALSE makes the stop final; the parse cannot be resumed.
        XML_StopParser(parser_->expat, XML_FALSE);
    }
}

void XmlStream::fail(std::string detail)
{
    // Only the first failure is reported; later ones only repeat the stop.
    if (failure_.empty())
        failure_ = std::move(detail);
    stop();
}

template <typename Event>
void XmlStream::Deliver(void* self, Event&& event) noexcept
{
    auto* stream = static_cast<XmlStream*>(self);
    // Events that expat delivers after a stop are dropped, so the handler sees nothing past a stop
    // or a failure.
    if (stream->stopped_)
        return;
    try {
        event(*stream);
    } catch (...) {
        // The exception is held for feed to rethrow, because it must not unwind through expat's C
        // code.
        stream->thrown_ = std::current_exception();
        stream->stop();
    }
}

void XmlStream::OnStart(void* self, const char* name, const char** attributes)
{
    Deliver(self, [&](XmlStream& stream) {
        // The depth is counted before the handler is called. A start element past 256 levels never
        // reaches the handler, and neither does its end, because the stream is stopped by then.
        if (++stream.depth_ > kMaxDepth)
            return stream.fail("elementos aninhados demais");
        stream.handler_.startElement(SplitName(name), XmlAttributes(attributes));
    });
}

void XmlStream::OnEnd(void* self, const char* name)
{
    Deliver(self, [&](XmlStream& stream) {
        --stream.depth_;
        stream.handler_.endElement(SplitName(name));
    });
}

void XmlStream::OnText(void* self, const char* text, int length)
{
    Deliver(self, [&](XmlStream& stream) {
        // Expat may split one run of text into several calls, so the handler has to join the
        // pieces.
        stream.handler_.characters(std::string_view(text, static_cast<std::size_t>(length)));
    });
}

void XmlStream::OnDoctype(void* self, const char*, const char*, const char*, int)
{
    Deliver(self, [](XmlStream& stream) { stream.fail("declaração de tipo de documento não permitida"); });
}

void ParsePart(const ZipArchive& zip, std::string_view partName, XmlHandler& handler)
{
    XmlStream stream(handler, std::string(partName));
    bool going = true;
    // going keeps feed's latest answer, which is false once the stream has stopped.
    zip.read(partName, [&](std::string_view chunk) { return going = stream.feed(chunk); });
    // The empty final chunk tells expat the document has ended, so elements left open are
    // reported. It is skipped after a stop.
    if (going)
        stream.feed({}, true);
}

} // namespace quorrin::spreadsheet
