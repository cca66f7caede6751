/*
 * Builds an XML document in memory on libxml2 and writes it out as UTF-8 text. The document makes
 * elements and attributes as loose nodes, and its light handles carry the owning document and the
 * node. A node takes effect only once it is placed, as the root, as a child or in an attribute
 * map; text and CDATA go straight into an element. Handles are usable only while their document
 * lives. Misuse and library failures are mostly raised as _com_error.
 */
#include "platform/xmldom.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <climits>
#include <vector>

namespace platform {

namespace {

constexpr const char* kSource = "XML document";

// It never returns, so code after a failed check can rely on the condition without an else branch.
[[noreturn]] void Raise(HRESULT code, const char* description)
{
    throw _com_error(code, kSource, description);
}

const xmlChar* XmlText(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

} // namespace

bool IsXmlName(const char* name)
{
    // The library returns 0 for a valid name, and its second argument of 0 forbids surrounding
    // spaces. So "a:b" passes, while "1a", " a" and an empty name do not.
    return name && *name && xmlValidateName(XmlText(name), 0) == 0;
}

struct XmlDocument::Impl
{
    xmlDocPtr document = nullptr;
    // Nodes made but not (yet) placed are freed with the document.
    std::vector<xmlNodePtr> made;
};

XmlDocument::XmlDocument() : m_impl(std::make_unique<Impl>())
{
    m_impl->document = xmlNewDoc(XmlText("1.0"));
    if (!m_impl->document)
        Raise(E_FAIL, "The document could not be made.");
}

XmlDocument::~XmlDocument()
{
    for (xmlNodePtr node : m_impl->made)
        if (!node->parent)
            xmlFreeNode(node);
    xmlFreeDoc(m_impl->document);
}

XmlElement XmlDocument::CreateElement(const char* name)
{
    if (!IsXmlName(name))
        Raise(E_INVALIDARG, "An element name is no XML name.");
    // No name space is attached: a name such as "a:b" is kept whole, prefix included.
    xmlNodePtr node = xmlNewDocNode(m_impl->document, nullptr, XmlText(name), nullptr);
    if (!node)
        Raise(E_FAIL, "The element could not be made.");
    m_impl->made.push_back(node);
    return XmlElement(this, node);
}

XmlAttribute XmlDocument::CreateAttribute(const char* name)
{
    if (!IsXmlName(name))
        Raise(E_INVALIDARG, "An attribute name is no XML name.");
    xmlAttrPtr attribute = xmlNewDocProp(m_impl->document, XmlText(name), nullptr);
    if (!attribute)
        Raise(E_FAIL, "The attribute could not be made.");
    // The cast works because libxml2's attribute and node structures begin with the same fields,
    // among them the type and the parent.
    m_impl->made.push_back(reinterpret_cast<xmlNodePtr>(attribute));
    return XmlAttribute(this, attribute);
}

void XmlDocument::SetDocumentElement(const XmlElement& element)
{
    // An element of another document is refused because that document keeps it in its own list and
    // would free it too.
    if (element.IsNull() || element.m_document != this)
        Raise(E_INVALIDARG, "The root is no element of this document.");
    // The root gets the document as its parent and so counts as placed. A former root is unlinked,
    // which leaves it without a parent again.
    xmlDocSetRootElement(m_impl->document, static_cast<xmlNodePtr>(element.m_node));
}

std::string XmlDocument::Xml() const
{
    xmlChar* text = nullptr;
    int size = 0;
    // The final 0 turns indentation off, so no white space is added between elements. If the dump
    // fails, the text stays null and the result is an empty string rather than an exception.
    xmlDocDumpFormatMemoryEnc(m_impl->document, &text, &size, "UTF-8", 0);
    std::string result = text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : "";
    xmlFree(text);
    return result;
}

void XmlAttribute::SetTypedValue(const char* text)
{
    if (IsNull())
        Raise(E_INVALIDARG, "No attribute.");
    // This replaces any earlier value on the node itself, so it works both before and after the
    // attribute is placed. Null text counts as empty.
    xmlNodeSetContent(static_cast<xmlNodePtr>(m_node), XmlText(text ? text : ""));
}

void XmlAttribute::SetTypedValue(int number)
{
    SetTypedValue(std::to_string(number).c_str());
}

void XmlAttributeMap::SetNamedItem(const XmlAttribute& attribute)
{
    auto* element = static_cast<xmlNodePtr>(m_element);
    auto* node = static_cast<xmlNodePtr>(attribute.m_node);
    // A node with a parent is already in use, and linking it a second time would corrupt the lists
    // of both elements.
    if (!element || !node || attribute.m_document != m_document || node->parent)
        Raise(E_INVALIDARG, "The attribute cannot be set on this element.");
    // A same-named attribute is replaced, as a named map does; the document frees it later.
    if (xmlAttrPtr old = xmlHasProp(element, node->name))
        xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(old));
    // For an attribute node this links into the element's attributes, not its children. The old
    // one must be unlinked first, since the library would otherwise free it while the document's
    // list still points to it.
    if (!xmlAddChild(element, node))
        Raise(E_FAIL, "The attribute could not be set.");
}

XmlElement XmlElement::AppendChild(const XmlElement& child)
{
    auto* parent = static_cast<xmlNodePtr>(m_node);
    auto* node = static_cast<xmlNodePtr>(child.m_node);
    // A placed child is not moved but refused, and that includes the root, whose parent is the
    // document.
    if (!parent || !node || child.m_document != m_document || node->parent)
        Raise(E_INVALIDARG, "The child cannot be appended here.");
    if (!xmlAddChild(parent, node))
        Raise(E_FAIL, "The child could not be appended.");
    return child;
}

void XmlElement::SetAttribute(const char* name, const char* value)
{
    if (IsNull())
        Raise(E_INVALIDARG, "No element.");
    if (!IsXmlName(name))
        Raise(E_INVALIDARG, "An attribute name is no XML name.");
    // An existing attribute of this name gets the new value instead of a second entry. The element
    // owns the attribute at once, so nothing is left to place.
    if (!xmlSetProp(static_cast<xmlNodePtr>(m_node), XmlText(name), XmlText(value ? value : "")))
        Raise(E_FAIL, "The attribute could not be set.");
}

void XmlElement::AppendCData(std::string_view text)
{
    if (IsNull())
        Raise(E_INVALIDARG, "No element.");
    // The library takes the length as an int, and a larger size would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        Raise(E_INVALIDARG, "The text is too long.");
    xmlNodePtr section = xmlNewCDataBlock(m_document->m_impl->document, reinterpret_cast<const xmlChar*>(text.data()),
                                          static_cast<int>(text.size()));
    if (!section || !xmlAddChild(static_cast<xmlNodePtr>(m_node), section)) {
        // This serves both failures: the library ignores a null node, and a section that was made
        // but not added still belongs to this method.
        xmlFreeNode(section);
        Raise(E_FAIL, "The text could not be appended.");
    }
}

void XmlElement::AppendText(std::string_view text)
{
    if (IsNull())
        Raise(E_INVALIDARG, "No element.");
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        Raise(E_INVALIDARG, "The text is too long.");
    // The text is taken as plain characters and escaped on output, so "<" is written as "&lt;".
    // Appending "a" and then "b" leaves one text node "ab".
    xmlNodePtr node = xmlNewDocTextLen(m_document->m_impl->document, reinterpret_cast<const xmlChar*>(text.data()),
                                       static_cast<int>(text.size()));
    if (!node)
        Raise(E_FAIL, "The text could not be appended.");
    // A text node joined to the text before it is freed by the join.
    if (!xmlAddChild(static_cast<xmlNodePtr>(m_node), node)) {
        xmlFreeNode(node);
        Raise(E_FAIL, "The text could not be appended.");
    }
}

XmlAttributeMap XmlElement::Attributes() const
{
    if (IsNull())
        Raise(E_INVALIDARG, "No element.");
    // The map refers to this element's own node, so items set through it change the element
    // directly.
    return XmlAttributeMap(m_document, m_node);
}

} // namespace platform
