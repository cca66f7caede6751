#include "platform/xmleventreader.h"

#include "platform/src/xmlrefusals.h"
#include "platform/textrules.h"
#include "platform/xmlreader.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <vector>

namespace platform {

namespace {

using namespace xmlrefusals;

std::string_view ViewOf(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : std::string_view(); }

// Without entity substitution the parser hands an attribute value over with each '&' it stands
// for written as this reference; nothing else in a value can start with '&' once declarations
// are refused.
constexpr std::string_view kEscapedAmpersand = "&#38;";

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool SameLetters(std::string_view text, std::string_view other)
{
    return std::equal(text.begin(), text.end(), other.begin(), other.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Whether the document is plainly UTF-8 text that starts with an element or an XML declaration
// (after a UTF-8 byte order mark, if any), and its declaration, if any, names no encoding but
// UTF-8. The parser reads such a document from its bytes as they are, with no converter (which
// would copy the whole text once more) and exactly as the pull reader reads it. The pull reader
// takes other documents in the encoding they declare or their first bytes show; those are read
// through it.
bool IsPlainUtf8(std::string_view text)
{
    if (text.starts_with(kUtf8Mark))
        text.remove_prefix(kUtf8Mark.size());
    constexpr std::size_t kBytesTellingTheEncoding = 4;
    if (!text.starts_with('<') || text.substr(0, kBytesTellingTheEncoding).find('\0') != std::string_view::npos)
        return false;
    if (!text.starts_with("<?xml"))
        return true;
    const std::string_view declaration = text.substr(0, text.find("?>"));
    const std::size_t encoding = declaration.find("encoding");
    if (encoding == std::string_view::npos)
        return true;
    const std::size_t open = declaration.find_first_of("\"'", encoding);
    if (open == std::string_view::npos)
        return false;
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return close != std::string_view::npos && SameLetters(declaration.substr(open + 1, close - open - 1), "UTF-8");
}

// The text is given to the parser in pieces of this size, which it copies into a buffer of its
// own: large enough that the calls cost nothing to speak of, small enough that the parser's
// buffer stays small rather than holding a second copy of the whole text.
constexpr std::size_t kPieceBytes = 256 * 1024;

} // namespace

// One reading: the parser's context, the handler and what is gathered between two events.
struct XmlEventReader::Session
{
    enum class Run
    {
        None,
        Text,
        Data,   // a CDATA section: a run of its own, as the pull reader sees it
    };

    Session(xmlParserCtxtPtr parser, XmlEventHandler& eventHandler) : context(parser), handler(eventHandler) {}

    static Session& Of(void* context) { return *static_cast<Session*>(static_cast<xmlParserCtxtPtr>(context)->_private); }

    int CurrentLine() const { return context->input ? context->input->line : 0; }
    bool Active() const { return !stopped && !failed; }

    void Stop()
    {
        stopped = true;
        xmlStopParser(context);
    }
    void Refuse(const char* reason)
    {
        refusal = reason;
        refusalLine = CurrentLine();
        failed = true;
        xmlStopParser(context);
    }

    // Names come as prefix and local part; the pull reader names them as written.
    std::string_view QualifiedName(const xmlChar* localName, const xmlChar* prefix, std::string* storage)
    {
        if (!prefix)
            return ViewOf(localName);
        *storage = ViewOf(prefix);
        *storage += ':';
        *storage += ViewOf(localName);
        return *storage;
    }

    std::string_view AttributeValue(const xmlChar* begin, const xmlChar* end, std::string* storage)
    {
        const std::string_view value(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
        if (value.find('&') == std::string_view::npos)
            return value;
        storage->clear();
        for (std::size_t at = 0; at < value.size();) {
            if (value.compare(at, kEscapedAmpersand.size(), kEscapedAmpersand) == 0) {
                *storage += '&';
                at += kEscapedAmpersand.size();
            } else {
                *storage += value[at++];
            }
        }
        return *storage;
    }

    void AddToRun(Run kind, const xmlChar* text, int length)
    {
        if (!Active())
            return;
        if (run != kind) {
            FlushRun();
            run = kind;
            runLine = CurrentLine();
        }
        runText.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    }
    // Hands the gathered run to the handler unless it is only white space; false when stopped.
    bool FlushRun()
    {
        if (run == Run::None || !Active()) {
            run = Run::None;
            runText.clear();
            return Active();
        }
        run = Run::None;
        const bool handed = IsBlank(runText) || handler.OnText(runText, runLine);
        lastLine = runLine;
        runText.clear();
        if (!handed)
            Stop();
        return handed;
    }

    void StartElement(const xmlChar* localName, const xmlChar* prefix, int namespaceCount, const xmlChar** namespaces,
                      int attributeCount, const xmlChar** attributeFields)
    {
        if (!FlushRun())
            return;
        // The parser fed in pieces leaves the depth of elements unbounded; it is bounded here as
        // when the parser reads a text held whole.
        if (startLines.size() > kMaxDepth) {
            Refuse(kTooDeep);
            return;
        }
        // Declarations of name spaces first, then the attributes, as the pull reader lists them;
        // the storage is sized first so that no view into it moves.
        const auto count = static_cast<std::size_t>(namespaceCount + attributeCount);
        attributes.clear();
        if (ownedTexts.size() < 2 * count + 1)
            ownedTexts.resize(2 * count + 1);
        std::size_t owned = 1;
        for (int index = 0; index < namespaceCount; ++index) {
            const xmlChar* declared = namespaces[2 * index];
            const std::string_view name = declared ? QualifiedName(declared, BAD_CAST "xmlns", &ownedTexts[owned++])
                                                   : std::string_view("xmlns");
            attributes.emplace_back(name, ViewOf(namespaces[2 * index + 1]));
        }
        for (int index = 0; index < attributeCount; ++index) {
            const xmlChar** fields = attributeFields + 5 * index;   // local name, prefix, URI, value, value end
            const std::string_view name = QualifiedName(fields[0], fields[1], &ownedTexts[owned++]);
            attributes.emplace_back(name, AttributeValue(fields[3], fields[4], &ownedTexts[owned++]));
        }
        const int line = CurrentLine();
        startLines.push_back(line);
        lastLine = line;
        if (!handler.OnStartElement(QualifiedName(localName, prefix, &ownedTexts[0]), attributes, line))
            Stop();
    }

    void EndElement(const xmlChar* localName, const xmlChar* prefix)
    {
        if (!FlushRun())
            return;
        const int line = startLines.empty() ? CurrentLine() : startLines.back();
        if (!startLines.empty())
            startLines.pop_back();
        lastLine = line;
        if (!handler.OnEndElement(QualifiedName(localName, prefix, &ownedTexts[0]), line))
            Stop();
    }

    xmlParserCtxtPtr context;
    XmlEventHandler& handler;
    FirstError firstError;
    bool stopped = false;   // by the handler
    bool failed = false;    // by a refusal or the parser's first error
    const char* refusal = nullptr;
    int refusalLine = 0;
    int lastLine = 0;   // of the last event handed over
    std::vector<int> startLines;   // of the open elements
    Run run = Run::None;
    std::string runText;
    int runLine = 0;
    std::vector<XmlEventHandler::Attribute> attributes;
    std::vector<std::string> ownedTexts;   // element name, then attribute names and values built here
};

namespace {

using Session = XmlEventReader::Session;

void OnStartElementNs(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* /*uri*/,
                      int namespaceCount, const xmlChar** namespaces, int attributeCount, int /*defaulted*/,
                      const xmlChar** attributes)
{
    Session::Of(context).StartElement(localName, prefix, namespaceCount, namespaces, attributeCount, attributes);
}

void OnEndElementNs(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* /*uri*/)
{
    Session::Of(context).EndElement(localName, prefix);
}

void OnCharacters(void* context, const xmlChar* text, int length)
{
    Session::Of(context).AddToRun(Session::Run::Text, text, length);
}

void OnCData(void* context, const xmlChar* text, int length)
{
    Session::Of(context).AddToRun(Session::Run::Data, text, length);
}

// A comment or processing instruction ends a run of text, as it ends a text node.
void OnComment(void* context, const xmlChar* /*text*/) { Session::Of(context).FlushRun(); }
void OnInstruction(void* context, const xmlChar* /*target*/, const xmlChar* /*data*/) { Session::Of(context).FlushRun(); }

void OnDeclaration(void* context, const xmlChar* /*name*/, const xmlChar* /*publicId*/, const xmlChar* /*systemId*/)
{
    Session::Of(context).Refuse(kNoDeclaration);
}

void OnEntityReference(void* context, const xmlChar* /*name*/) { Session::Of(context).Refuse(kNoEntity); }

// The first error ends the reading: the pull reader hands over nothing after it either.
void OnError(void* context, ErrorPointer error)
{
    Session& session = Session::Of(context);
    session.firstError.Note(error);
    if (!session.firstError.reason.empty())
        session.failed = true;
}

// Only the events we hand over and the refusals: no document is built, nothing is loaded.
xmlSAXHandler EventHandlers()
{
    xmlSAXHandler handlers;
    std::memset(&handlers, 0, sizeof handlers);
    handlers.initialized = XML_SAX2_MAGIC;
    handlers.startElementNs = &OnStartElementNs;
    handlers.endElementNs = &OnEndElementNs;
    handlers.characters = &OnCharacters;
    handlers.ignorableWhitespace = &OnCharacters;
    handlers.cdataBlock = &OnCData;
    handlers.comment = &OnComment;
    handlers.processingInstruction = &OnInstruction;
    handlers.internalSubset = &OnDeclaration;
    handlers.externalSubset = &OnDeclaration;
    handlers.reference = &OnEntityReference;
    handlers.serror = &OnError;
    return handlers;
}

} // namespace

XmlEventReader::Outcome XmlEventReader::Fail(std::string reason, int line)
{
    m_error = std::move(reason);
    m_line = line;
    return Outcome::Failed;
}

XmlEventReader::Outcome XmlEventReader::ReadThroughPullReader(std::string_view text, XmlEventHandler& handler)
{
    XmlPullReader reader(text);
    std::vector<XmlEventHandler::Attribute> attributes;
    for (;;) {
        switch (reader.Next()) {
        case XmlPullReader::Event::StartElement:
            attributes.assign(reader.Attributes().begin(), reader.Attributes().end());
            if (!handler.OnStartElement(reader.Name(), attributes, reader.Line()))
                return Outcome::Stopped;
            break;
        case XmlPullReader::Event::EndElement:
            if (!handler.OnEndElement(reader.Name(), reader.Line()))
                return Outcome::Stopped;
            break;
        case XmlPullReader::Event::Text:
            if (!handler.OnText(reader.Text(), reader.Line()))
                return Outcome::Stopped;
            break;
        case XmlPullReader::Event::End:
            return Outcome::Ended;
        case XmlPullReader::Event::Error:
            return Fail(reader.ErrorText(), reader.Line());
        }
    }
}

XmlEventReader::Outcome XmlEventReader::Read(std::string_view text, XmlEventHandler& handler)
{
    m_error.clear();
    m_line = 0;
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return Fail(kTooLarge, 0);
    if (const int line = DeclarationLine(text))
        return Fail(kNoDeclaration, line);
    if (text.empty())
        return Fail(kEmpty, 0);
    if (!IsPlainUtf8(text))
        return ReadThroughPullReader(text, handler);
    return ReadPushed(text, handler);
}

XmlEventReader::Outcome XmlEventReader::ReadPushed(std::string_view text, XmlEventHandler& handler)
{
    xmlSAXHandler handlers = EventHandlers();
    // The parser keeps a copy of the handlers. It takes a UTF-8 byte order mark from the first
    // piece, given here.
    std::string_view piece = text.substr(0, kPieceBytes);
    text.remove_prefix(piece.size());
    xmlParserCtxtPtr context =
        xmlCreatePushParserCtxt(&handlers, nullptr, piece.data(), static_cast<int>(piece.size()), nullptr);
    if (!context)
        return Fail(kTooLarge, 0);
    // UTF-8 whatever the declaration says (it names UTF-8 or nothing), and the first bytes
    // are not looked at for another encoding.
    xmlCtxtUseOptions(context, kParseOptions | XML_PARSE_IGNORE_ENC);
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF8);
    if (!context->encoding)
        context->encoding = xmlStrdup(BAD_CAST "UTF-8");
    Session session(context, handler);
    context->_private = &session;

    xmlParseChunk(context, nullptr, 0, text.empty() ? 1 : 0);
    while (!text.empty() && session.Active()) {
        piece = text.substr(0, kPieceBytes);
        text.remove_prefix(piece.size());
        xmlParseChunk(context, piece.data(), static_cast<int>(piece.size()), text.empty() ? 1 : 0);
    }
    session.FlushRun();
    const bool wellFormed = context->wellFormed != 0;
    if (context->myDoc)
        xmlFreeDoc(context->myDoc);
    xmlFreeParserCtxt(context);

    if (session.refusal)
        return Fail(session.refusal, session.refusalLine);
    if (session.stopped)
        return Outcome::Stopped;
    if (session.failed || !wellFormed) {
        const FirstError& first = session.firstError;
        return Fail(first.reason.empty() ? kMalformed : first.reason, first.line > 0 ? first.line : session.lastLine);
    }
    return Outcome::Ended;
}

} // namespace platform
