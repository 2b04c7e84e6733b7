#include "XmlStream.h"

#include "ReadFailure.h"
#include "ZipArchive.h"

#include <expat.h>

#include <cstring>

namespace quorrin::spreadsheet {

namespace {

// Names arrive as "namespace<separator>local".
constexpr char kSeparator = '\x01';
// Workbook parts nest a dozen levels; far deeper is hostile.
constexpr int kMaxDepth = 256;

XmlName SplitName(const char* name)
{
    const std::string_view full(name);
    const std::size_t cut = full.find(kSeparator);
    if (cut == std::string_view::npos)
        return {{}, full};
    return {full.substr(0, cut), full.substr(cut + 1)};
}

} // namespace

struct XmlStream::Parser {
    XML_Parser expat;
};

const char* XmlAttributes::find(std::string_view space, std::string_view local) const
{
    for (const char** a = list_; *a != nullptr; a += 2)
        if (SplitName(a[0]).is(space, local))
            return a[1];
    return nullptr;
}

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
    if (parser_->expat == nullptr) {
        delete parser_;
        throw std::bad_alloc();
    }
    handler_.stream_ = this;
    XML_SetUserData(parser_->expat, this);
    XML_SetElementHandler(parser_->expat, &XmlStream::OnStart, &XmlStream::OnEnd);
    XML_SetCharacterDataHandler(parser_->expat, &XmlStream::OnText);
    XML_SetStartDoctypeDeclHandler(parser_->expat, &XmlStream::OnDoctype);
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
    if (stopped_)
        return false;
    const XML_Status status =
        XML_Parse(parser_->expat, chunk.data(), static_cast<int>(chunk.size()), last ? XML_TRUE : XML_FALSE);
    if (!failure_.empty())
        ThrowDamaged(failure_ + " em " + partName_);
    if (stopped_)
        return false;
    if (status != XML_STATUS_OK) {
        const XML_Error code = XML_GetErrorCode(parser_->expat);
        ThrowDamaged("XML inválido em " + partName_ + ", linha " +
                     std::to_string(XML_GetCurrentLineNumber(parser_->expat)) + ": " + XML_ErrorString(code));
    }
    return true;
}

void XmlStream::stop()
{
    if (!stopped_) {
        stopped_ = true;
        XML_StopParser(parser_->expat, XML_FALSE);
    }
}

void XmlStream::fail(std::string detail)
{
    if (failure_.empty())
        failure_ = std::move(detail);
    stop();
}

void XmlStream::OnStart(void* self, const char* name, const char** attributes)
{
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->stopped_)
        return;
    if (++stream->depth_ > kMaxDepth) {
        stream->fail("elementos aninhados demais");
        return;
    }
    stream->handler_.startElement(SplitName(name), XmlAttributes(attributes));
}

void XmlStream::OnEnd(void* self, const char* name)
{
    auto* stream = static_cast<XmlStream*>(self);
    if (stream->stopped_)
        return;
    --stream->depth_;
    stream->handler_.endElement(SplitName(name));
}

void XmlStream::OnText(void* self, const char* text, int length)
{
    auto* stream = static_cast<XmlStream*>(self);
    if (!stream->stopped_)
        stream->handler_.characters(std::string_view(text, static_cast<std::size_t>(length)));
}

void XmlStream::OnDoctype(void* self, const char*, const char*, const char*, int)
{
    static_cast<XmlStream*>(self)->fail("declaração de tipo de documento não permitida");
}

void ParsePart(const ZipArchive& zip, std::string_view partName, XmlHandler& handler)
{
    XmlStream stream(handler, std::string(partName));
    bool going = true;
    zip.read(partName, [&](std::string_view chunk) { return going = stream.feed(chunk); });
    if (going)
        stream.feed({}, true);
}

} // namespace quorrin::spreadsheet
