#include "platform/xmlreader.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <climits>
#include <string>

namespace platform {

namespace {

// No network, no external subset, no attribute defaults from a declaration, entities left as
// references (which are then refused), and no warnings on standard error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;

constexpr const char* kNoDeclaration = "a document type declaration is not accepted";

std::string TextOf(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

#if LIBXML_VERSION >= 21200
void KeepFirstError(void* context, const xmlError* error)
#else
void KeepFirstError(void* context, xmlErrorPtr error)
#endif
{
    auto* first = static_cast<std::pair<std::string, int>*>(context);
    if (!error || !first->first.empty() || error->level < XML_ERR_ERROR)
        return;
    first->first = Trimmed(error->message ? error->message : "malformed XML");
    first->second = error->line;
}

// The line of a document type declaration in the prolog (before the first element), 0 when
// there is none. The parser would only report it after reading all of it.
int DeclarationLine(std::string_view text)
{
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '<' || at + 1 >= text.size())
            return 0;
        std::string_view end;
        if (text.compare(at, 4, "<!--") == 0)
            end = "-->";
        else if (text[at + 1] == '?')
            end = "?>";
        else if (text.compare(at, 9, "<!DOCTYPE") == 0)
            return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        else
            return 0;
        at = text.find(end, at + 2);
        if (at == std::string_view::npos)
            return 0;
        at += end.size();
    }
}

} // namespace

struct XmlPullReader::Impl
{
    xmlTextReaderPtr reader = nullptr;
    std::pair<std::string, int> firstError;   // the parser's reason and line
};

XmlPullReader::XmlPullReader(std::string_view text) : m_impl(std::make_unique<Impl>())
{
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return;
    m_impl->reader = xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions);
    m_declarationLine = DeclarationLine(text);
    if (m_impl->reader)
        xmlTextReaderSetStructuredErrorHandler(m_impl->reader, &KeepFirstError, &m_impl->firstError);
}

XmlPullReader::~XmlPullReader()
{
    if (m_impl->reader)
        xmlFreeTextReader(m_impl->reader);
}

XmlPullReader::Event XmlPullReader::Fail(std::string reason)
{
    m_failed = true;
    m_error = std::move(reason);
    return Event::Error;
}

XmlPullReader::Event XmlPullReader::Next()
{
    if (m_failed)
        return Event::Error;
    if (m_ended)
        return Event::End;
    if (!m_impl->reader)
        return Fail("the document is too large to read");
    if (m_declarationLine > 0) {
        m_line = m_declarationLine;
        return Fail(kNoDeclaration);
    }
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return Event::EndElement;
    }
    xmlTextReaderPtr reader = m_impl->reader;
    for (;;) {
        const int status = xmlTextReaderRead(reader);
        if (status == 0) {
            m_ended = true;
            return Event::End;
        }
        if (status < 0) {
            const auto& [reason, line] = m_impl->firstError;
            if (line > 0)
                m_line = line;
            return Fail(reason.empty() ? "malformed XML" : reason);
        }
        xmlNodePtr node = xmlTextReaderCurrentNode(reader);
        const long line = node ? xmlGetLineNo(node) : -1;
        m_line = line > 0 ? static_cast<int>(line) : xmlTextReaderGetParserLineNumber(reader);
        switch (xmlTextReaderNodeType(reader)) {
        case XML_READER_TYPE_ELEMENT: {
            m_name = TextOf(xmlTextReaderConstName(reader));
            m_attributes.clear();
            while (xmlTextReaderMoveToNextAttribute(reader) == 1)
                m_attributes.emplace_back(TextOf(xmlTextReaderConstName(reader)), TextOf(xmlTextReaderConstValue(reader)));
            xmlTextReaderMoveToElement(reader);
            m_pendingEnd = xmlTextReaderIsEmptyElement(reader) == 1;
            return Event::StartElement;
        }
        case XML_READER_TYPE_END_ELEMENT:
            m_name = TextOf(xmlTextReaderConstName(reader));
            return Event::EndElement;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA:
            m_text = TextOf(xmlTextReaderConstValue(reader));
            if (IsBlank(m_text))
                continue;
            return Event::Text;
        case XML_READER_TYPE_DOCUMENT_TYPE:
            return Fail(kNoDeclaration);
        case XML_READER_TYPE_ENTITY_REFERENCE:
        case XML_READER_TYPE_ENTITY:
            return Fail("an entity reference is not accepted");
        default:   // comments, processing instructions, white space
            continue;
        }
    }
}

} // namespace platform
