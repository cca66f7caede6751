// A small XML document object model in the shape of the COM document the system's writers use:
// a document makes elements and attributes, an attribute takes a typed value, an element takes
// children and, through its attribute map, attributes. A call that fails raises _com_error.
// Elements and attributes are handles that live as long as their document.
#pragma once

#include "platform/comerror.h"
#include "platform/cstring.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class XmlDocument;

// Whether the text is a name XML accepts for an element or an attribute.
bool IsXmlName(const char* name);

class XmlAttribute
{
public:
    // The value as text, or a number written as "%d".
    void SetTypedValue(const char* text);
    void SetTypedValue(int number);
    bool IsNull() const { return m_node == nullptr; }

private:
    friend class XmlDocument;
    friend class XmlAttributeMap;
    XmlAttribute(XmlDocument* document, void* node) : m_document(document), m_node(node) {}
    XmlDocument* m_document = nullptr;
    void* m_node = nullptr;
};

class XmlAttributeMap
{
public:
    // Sets the attribute on the map's element (an attribute of the same name is replaced).
    void SetNamedItem(const XmlAttribute& attribute);

private:
    friend class XmlElement;
    XmlAttributeMap(XmlDocument* document, void* element) : m_document(document), m_element(element) {}
    XmlDocument* m_document = nullptr;
    void* m_element = nullptr;
};

class XmlElement
{
public:
    XmlElement() = default;
    // Appends child as the last child of this element and answers it.
    XmlElement AppendChild(const XmlElement& child);
    XmlAttributeMap Attributes() const;
    // Sets the attribute; one of the same name keeps its place and takes the new value. A name
    // that is no XML name raises E_INVALIDARG.
    void SetAttribute(const char* name, const char* value);
    // Appends the text as the last child: as one character data section (the caller splits a
    // text that holds "]]>"), or as plain text the writer escapes. Plain text beside plain text
    // joins it.
    void AppendCData(std::string_view text);
    void AppendText(std::string_view text);
    bool IsNull() const { return m_node == nullptr; }

private:
    friend class XmlDocument;
    XmlElement(XmlDocument* document, void* node) : m_document(document), m_node(node) {}
    XmlDocument* m_document = nullptr;
    void* m_node = nullptr;
};

class XmlDocument
{
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // A new element or attribute of the document, not yet placed; a name that is no XML name
    // raises E_INVALIDARG.
    XmlElement CreateElement(const char* name);
    XmlAttribute CreateAttribute(const char* name);
    // Makes the element the document's root.
    void SetDocumentElement(const XmlElement& element);
    // The document as text: the declaration (version "1.0", encoding "UTF-8"), then the elements.
    std::string Xml() const;

    struct Impl;

private:
    friend class XmlElement;
    friend class XmlAttribute;
    friend class XmlAttributeMap;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
