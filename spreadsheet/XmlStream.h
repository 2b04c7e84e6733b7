#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace quorrin::spreadsheet {

class XmlStream;
class ZipArchive;

// An element's or attribute's name: the namespace it belongs to and its local name.
struct XmlName {
    std::string_view space;
    std::string_view local;
    bool is(std::string_view s, std::string_view l) const { return local == l && space == s; }
};

// The attributes of a start tag, looked up by name.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** list) : list_(list) {}
    // The value of the attribute, or nullptr when the tag has none of that name.
    const char* find(std::string_view space, std::string_view local) const;
    // The same, by local name alone, whatever its namespace.
    const char* findLocal(std::string_view local) const;

private:
    const char** list_;
};

// Receives the events of one part as it is parsed. A handler stops the parse when it
// has what it needs, or fails it when the content is unusable. Should it throw (short
// of memory, say), the parse stops there and the exception comes out of
// XmlStream::feed once the parser has returned.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void startElement(XmlName name, const XmlAttributes& attributes) = 0;
    virtual void endElement(XmlName name) = 0;
    virtual void characters(std::string_view text) = 0;

protected:
    void stop();
    void fail(std::string detail);

private:
    friend class XmlStream;
    XmlStream* stream_ = nullptr;
};

// A streaming XML parser for the parts of a workbook package. Documents with a
// type declaration (and so with entities of their own) are refused, and so is
// nesting deeper than a workbook ever needs.
class XmlStream {
public:
    XmlStream(XmlHandler& handler, std::string partName);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses the next piece of the document; `last` ends it. Returns false once the
    // handler has stopped the parse (or a handler threw: nothing more is parsed).
    // Throws ReadFailure for a document that is not well formed or that the handler
    // failed, and what a handler threw.
    bool feed(std::string_view chunk, bool last = false);

    void stop();
    void fail(std::string detail);

private:
    static void OnStart(void* self, const char* name, const char** attributes);
    static void OnEnd(void* self, const char* name);
    static void OnText(void* self, const char* text, int length);
    static void OnDoctype(void* self, const char*, const char*, const char*, int);
    // Runs one event inside the parser's callback: nothing may unwind through its frames.
    template <typename Event>
    static void Deliver(void* self, Event&& event) noexcept;

    struct Parser;
    Parser* parser_;
    XmlHandler& handler_;
    std::string partName_;
    std::string failure_;
    std::exception_ptr thrown_;
    int depth_ = 0;
    bool stopped_ = false;
};

// Parses one part of the package through `handler`, streaming it as it unpacks.
void ParsePart(const ZipArchive& zip, std::string_view partName, XmlHandler& handler);

} // namespace quorrin::spreadsheet
