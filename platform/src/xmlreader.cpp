/*
 * Turns a document held in memory into events that the caller pulls one at a time with Next(). The
 * constructor sets up the libxml2 reader and scans the prolog for a document type declaration;
 * what it finds wrong surfaces at the first Next(). Each event leaves its data in the name, text,
 * attribute and line members, which later calls overwrite. Failure and end are final: once
 * reached, every further call gives the same answer without touching the parser.
 */
#include "platform/xmlreader.h"

#include "platform/src/xmlrefusals.h"
#include "platform/textrules.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>

#include <climits>
#include <string>

namespace platform {

namespace {

using namespace xmlrefusals;

std::string TextOf(const xmlChar* text) { return text ? std::string(reinterpret_cast<const char*>(text)) : std::string(); }

void KeepFirstError(void* context, ErrorPointer error) { static_cast<FirstError*>(context)->Note(error); }

} // namespace

struct XmlPullReader::Impl
{
    xmlTextReaderPtr reader = nullptr;
    // The reader's error handler is given this member's address, so it sits in the heap-allocated
    // Impl and lives as long as the reader.
    FirstError firstError;
};

XmlPullReader::XmlPullReader(std::string_view text) : m_impl(std::make_unique<Impl>())
{
    // libxml2 takes the length as an int. A longer text leaves the reader null, which Next()
    // answers with kTooLarge.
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
        return Fail(kTooLarge);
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
            const FirstError& first = m_impl->firstError;
            // An error without a line keeps the line of the last node read.
            if (first.line > 0)
                m_line = first.line;
            return Fail(first.reason.empty() ? kMalformed : first.reason);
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
            // The attribute loop leaves the reader on the last attribute, where the emptiness test
            // below answers 0; `<a x="1"/>` would then lose its end event.
            xmlTextReaderMoveToElement(reader);
            // libxml2 reports no end for `<a/>`, so the next call supplies it, with m_name still
            // holding "a".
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
            return Fail(kNoEntity);
        default:   // comments, processing instructions, white space
            continue;
        }
    }
}

} // namespace platform
