// The tree reader and schema check on libxml2.
#include "platform/xmltree.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <climits>
#include <memory>

namespace platform {

namespace {

// Entities are not substituted and no external DTD is loaded; CDATA sections become ordinary text
// nodes.
constexpr int kTreeParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// This and the next three are deleters, so that every early return releases its libxml2 object
// with the matching function.
struct DocFree
{
    void operator()(xmlDocPtr document) const { xmlFreeDoc(document); }
};
struct SchemaParserFree
{
    void operator()(xmlSchemaParserCtxtPtr context) const { xmlSchemaFreeParserCtxt(context); }
};
struct SchemaFree
{
    void operator()(xmlSchemaPtr schema) const { xmlSchemaFree(schema); }
};
struct SchemaValidFree
{
    void operator()(xmlSchemaValidCtxtPtr context) const { xmlSchemaFreeValidCtxt(context); }
};

// Faults go to the caller as outcomes, never to standard error.
void Silent(void*, const char*, ...) {}

std::string TextOf(const xmlChar* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The first fault the schema check reports, with its line.
void KeepFirstSchemaError(void* context, const xmlError* error)
{
    // Points at the caller's firstError. A non-empty string means a fault is already kept, so
    // CheckAgainstSchema must clear it before validating.
    auto* first = static_cast<std::string*>(context);
    if (!first->empty() || !error)
        return;
    std::string message = error->message ? error->message : "invalid";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    *first = "line " + std::to_string(error->line) + ": " + message;
}

// The signature older libxml2 releases declare (a non-const error).
void KeepFirstSchemaErrorMutable(void* context, xmlError* error) { KeepFirstSchemaError(context, error); }

// Gives the node itself if it is an element, else the next sibling that is one, passing over text
// and comments; null when there is none.
xmlNodePtr ElementFrom(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

} // namespace

// Owns the whole tree. An XmlTreeElement holds a bare pointer into it, so it must not be used
// after the next Parse or once the document is destroyed.
struct XmlTreeDocument::Impl
{
    std::unique_ptr<xmlDoc, DocFree> document;
};

XmlTreeDocument::XmlTreeDocument() : m_impl(std::make_unique<Impl>()) {}

XmlTreeDocument::~XmlTreeDocument() = default;

XmlTreeDocument::Outcome XmlTreeDocument::Parse(std::string_view bytes, const std::string& name)
{
    // The old tree and error line go first, so after a failed Parse, Root() gives an empty element
    // and not the previous document's.
    m_impl->document.reset();
    m_errorLine.reset();
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Outcome::Malformed;
    xmlSetGenericErrorFunc(nullptr, Silent);
    // The last error outlives a parse; without the reset, m_errorLine could come from an earlier
    // document.
    xmlResetLastError();
    m_impl->document.reset(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr, kTreeParseOptions));
    if (!m_impl->document) {
        if (const xmlError* error = xmlGetLastError())
            m_errorLine = error->line;
        return Outcome::Malformed;
    }
    // Even a bare `<!DOCTYPE a>` creates an internal subset, so it is refused too. The tree is
    // dropped, leaving nothing to walk.
    if (m_impl->document->intSubset || m_impl->document->extSubset) {
        m_impl->document.reset();
        return Outcome::DeclaresDocumentType;
    }
    return Outcome::Read;
}

XmlTreeElement XmlTreeDocument::Root() const
{
    return XmlTreeElement(m_impl->document ? xmlDocGetRootElement(m_impl->document.get()) : nullptr);
}

XmlTreeDocument::SchemaCheck XmlTreeDocument::CheckAgainstSchema(const std::string& schemaPath,
                                                                 std::string& firstError) const
{
    firstError.clear();
    xmlSetGenericErrorFunc(nullptr, Silent);
    std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree> parser(xmlSchemaNewParserCtxt(schemaPath.c_str()));
    if (!parser)
        return SchemaCheck::SchemaUnreadable;
    xmlSchemaSetParserErrors(parser.get(), Silent, Silent, nullptr);
    std::unique_ptr<xmlSchema, SchemaFree> schema(xmlSchemaParse(parser.get()));
    if (!schema)
        return SchemaCheck::SchemaMalformed;
    // The validator refers to the schema, so it is declared after it and thereby destroyed before
    // it.
    std::unique_ptr<xmlSchemaValidCtxt, SchemaValidFree> validator(xmlSchemaNewValidCtxt(schema.get()));
    if (!validator)
        return SchemaCheck::CheckerUnavailable;
    xmlSchemaSetValidStructuredErrors(validator.get(), KeepFirstSchemaErrorMutable, &firstError);
    // With no document parsed the answer is Invalid, and firstError stays empty.
    if (!m_impl->document || xmlSchemaValidateDoc(validator.get(), m_impl->document.get()) != 0)
        return SchemaCheck::Invalid;
    return SchemaCheck::Valid;
}

std::string XmlTreeElement::Name() const
{
    return m_node ? TextOf(static_cast<xmlNodePtr>(m_node)->name) : std::string();
}

long XmlTreeElement::Line() const
{
    return m_node ? xmlGetLineNo(static_cast<xmlNodePtr>(m_node)) : 0;
}

// Attributes come in document order. Namespace declarations are not among them, since libxml2
// keeps those in a separate list.
std::vector<std::pair<std::string, std::string>> XmlTreeElement::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> attributes;
    if (!m_node)
        return attributes;
    for (xmlAttrPtr attribute = static_cast<xmlNodePtr>(m_node)->properties; attribute; attribute = attribute->next) {
        // The returned string is a fresh allocation, copied and then freed here. It can be null
        // for an empty value, which TextOf turns into an empty string.
        xmlChar* value = xmlNodeListGetString(attribute->doc, attribute->children, 1);
        attributes.emplace_back(TextOf(attribute->name), TextOf(value));
        xmlFree(value);
    }
    return attributes;
}

// Joins the text of all descendants, not just the element's own: `<a>x<b>y</b></a>` gives "xy".
std::string XmlTreeElement::Content() const
{
    if (!m_node)
        return std::string();
    xmlChar* content = xmlNodeGetContent(static_cast<xmlNodePtr>(m_node));
    std::string text = TextOf(content);
    xmlFree(content);
    return text;
}

XmlTreeElement XmlTreeElement::FirstChildElement() const
{
    return XmlTreeElement(m_node ? ElementFrom(static_cast<xmlNodePtr>(m_node)->children) : nullptr);
}

// Together with FirstChildElement this walks an element's children in order; the walk ends at an
// element without a node, on which both calls again give an empty one.
XmlTreeElement XmlTreeElement::NextSiblingElement() const
{
    return XmlTreeElement(m_node ? ElementFrom(static_cast<xmlNodePtr>(m_node)->next) : nullptr);
}

} // namespace platform
