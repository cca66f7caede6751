// An XML document from outside read whole into a tree, for a reader that checks it against a
// schema and then walks its elements. It is parsed from memory with no network, no DTD loading
// and no entity substitution, character data sections read as plain text; a document that
// declares a document type is refused (such a declaration only serves to reach outside the
// file). Elements are views that live as long as their document.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class XmlTreeElement
{
public:
    XmlTreeElement() = default;
    explicit operator bool() const { return m_node != nullptr; }

    std::string Name() const;
    // The line the element starts on (1 for the first).
    long Line() const;
    // The attributes in document order, each value with its references resolved.
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    // All the text inside the element and its descendants, in document order.
    std::string Content() const;
    // The first child that is an element, and the next sibling that is one; empty at the end.
    XmlTreeElement FirstChildElement() const;
    XmlTreeElement NextSiblingElement() const;

private:
    friend class XmlTreeDocument;
    explicit XmlTreeElement(void* node) : m_node(node) {}
    void* m_node = nullptr;
};

class XmlTreeDocument
{
public:
    enum class Outcome
    {
        Read,
        Malformed,            // ErrorLine() says where when the parser told
        DeclaresDocumentType,
    };
    enum class SchemaCheck
    {
        Valid,
        SchemaUnreadable,     // the schema file cannot be read
        SchemaMalformed,      // it was read but is no schema
        CheckerUnavailable,   // no checker could be made for it
        Invalid,              // the document does not match; firstError says where and why
    };

    XmlTreeDocument();
    ~XmlTreeDocument();
    XmlTreeDocument(const XmlTreeDocument&) = delete;
    XmlTreeDocument& operator=(const XmlTreeDocument&) = delete;

    // Parses the bytes, replacing what was read before. `name` names the document in the
    // parser's own records (its base for relative references).
    Outcome Parse(std::string_view bytes, const std::string& name);
    std::optional<int> ErrorLine() const { return m_errorLine; }

    // The root element; empty when nothing was read.
    XmlTreeElement Root() const;

    // Checks the document read against the XML schema at schemaPath. On Invalid, firstError is
    // the first fault found: "line N: message".
    SchemaCheck CheckAgainstSchema(const std::string& schemaPath, std::string& firstError) const;

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::optional<int> m_errorLine;
};

} // namespace platform
