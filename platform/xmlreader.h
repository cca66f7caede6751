// A forward-only reader of an XML document from outside: elements with their attributes, one at
// a time, with the line each starts on. It never reaches the network, never loads or reads a
// document type declaration and never expands an entity of the document's own; a document that
// holds a declaration or such an entity is refused like a malformed one.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class XmlPullReader
{
public:
    enum class Event
    {
        StartElement,   // Name() and Attributes() describe it
        EndElement,     // also follows an empty element's start
        Text,           // character data that is not only white space
        End,            // the document ended well formed
        Error,          // ErrorText() says why; every later call answers Error too
    };
    using Attribute = std::pair<std::string, std::string>;

    // The text is read in place and must outlive the reader.
    explicit XmlPullReader(std::string_view text);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    Event Next();
    const std::string& Name() const { return m_name; }
    const std::vector<Attribute>& Attributes() const { return m_attributes; }
    const std::string& Text() const { return m_text; }
    // The line of the current event (1 for the first), or of the fault.
    int Line() const { return m_line; }
    const std::string& ErrorText() const { return m_error; }

    struct Impl;

private:
    Event Fail(std::string reason);

    std::unique_ptr<Impl> m_impl;
    std::string m_name;
    std::vector<Attribute> m_attributes;
    std::string m_text;
    std::string m_error;
    int m_line = 0;
    int m_declarationLine = 0;
    bool m_pendingEnd = false;
    bool m_failed = false;
    bool m_ended = false;
};

} // namespace platform
