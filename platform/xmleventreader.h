// A one-pass reader of an XML document from outside that hands each element, end and run of text
// to a handler as it reads them, with the line each stands on. It refuses what XmlPullReader
// refuses, by the same rules and with the same reasons and lines: it never reaches the network,
// never loads or reads a document type declaration and never expands an entity of the
// document's own. Names and texts are views valid only during the call that hands them over.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class XmlEventHandler
{
public:
    using Attribute = std::pair<std::string_view, std::string_view>;

    virtual ~XmlEventHandler() = default;
    // Each answers false to end the reading there; the reader then reports no fault of its own.
    // The line of an end is the line of its element's start.
    virtual bool OnStartElement(std::string_view name, std::span<const Attribute> attributes, int line) = 0;
    virtual bool OnEndElement(std::string_view name, int line) = 0;
    // Character data that is not only white space; one run may come in several calls, the line
    // being that of the run.
    virtual bool OnText(std::string_view text, int line) = 0;
};

class XmlEventReader
{
public:
    enum class Outcome
    {
        Ended,     // the document was read to its end, well formed
        Stopped,   // the handler ended the reading
        Failed,    // ErrorText() and Line() say why and where
    };

    // The text must outlive the call.
    Outcome Read(std::string_view text, XmlEventHandler& handler);
    const std::string& ErrorText() const { return m_error; }
    int Line() const { return m_line; }

    struct Session;

private:
    Outcome Fail(std::string reason, int line);
    // A document in another encoding than UTF-8, handed over as the pull reader reads it.
    Outcome ReadThroughPullReader(std::string_view text, XmlEventHandler& handler);
    // A plainly UTF-8 document given to the parser piece by piece.
    Outcome ReadPushed(std::string_view text, XmlEventHandler& handler);

    std::string m_error;
    int m_line = 0;
};

} // namespace platform
