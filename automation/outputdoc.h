// The output tree of the automation results: named elements with attributes and text in an
// ordered tree, owned by a document that writes itself as UTF-8 XML.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// The text as UTF-8 that XML can hold: bytes that are not UTF-8 read as Latin-1, characters XML
// cannot hold replaced by U+FFFD.
std::string XmlSafeText(const std::string& text);

class COutputAttribute
{
public:
    COutputAttribute() = default;
    COutputAttribute(const char* name, const char* value) : m_name(name ? name : ""), m_value(value ? value : "") {}
    COutputAttribute(const COutputAttribute&) = default;
    COutputAttribute& operator=(const COutputAttribute&) = default;
    // Moved when a node's attribute list grows, so its texts are not copied again.
    COutputAttribute(COutputAttribute&&) noexcept = default;
    COutputAttribute& operator=(COutputAttribute&&) noexcept = default;
    virtual ~COutputAttribute() = default;

    std::string m_name;
    std::string m_value;
};

class COutputNode
{
public:
    explicit COutputNode(const char* name) : m_name(name ? name : "") {}
    virtual ~COutputNode() = default;

    // Appends (name, value) when both are given; names may repeat.
    void AddAttribute(const char* name, const char* value);
    // Appends the number written with "%d" when the name is given.
    void AddIntAttribute(const char* name, int number);
    // The first attribute of that exact name; an empty one when there is none.
    COutputAttribute FindAttribute(const char* name) const;
    // Replaces the text when one is given.
    void SetText(const char* text);

    std::vector<COutputAttribute> m_attributes;
    std::string m_name;
    std::string m_text;
};

// The link record of one node in the tree.
struct OutputEntry
{
    OutputEntry* parent = nullptr;
    OutputEntry* next = nullptr;
    OutputEntry* previous = nullptr;
    OutputEntry* firstChild = nullptr;
    // Kept so that appending does not walk the child chain.
    OutputEntry* lastChild = nullptr;
    std::unique_ptr<COutputNode> node;
};

class OutputTree
{
public:
    // Position "first" for Insert; a null position appends.
    static OutputEntry* const kFirst;

    OutputTree() = default;
    OutputTree(const OutputTree&) = delete;
    OutputTree& operator=(const OutputTree&) = delete;
    ~OutputTree() { Clear(); }

    // Puts node under parent (top level without one): last for a null position, first for
    // kFirst, else right after the entry named as position, which must be the parent or lie below
    // it. The tree takes the node; a refused insertion (unknown parent or position) answers null
    // and leaves the node with the caller.
    OutputEntry* Insert(std::unique_ptr<COutputNode>& node, OutputEntry* parent = nullptr,
                        OutputEntry* position = nullptr);
    bool Contains(const OutputEntry* entry) const { return entry && m_members.count(entry) != 0; }
    OutputEntry* FirstTopLevel() const { return m_first; }
    static OutputEntry* FirstChild(const OutputEntry* entry) { return entry ? entry->firstChild : nullptr; }
    static OutputEntry* Next(const OutputEntry* entry) { return entry ? entry->next : nullptr; }
    static OutputEntry* LastChild(const OutputEntry* entry) { return entry ? entry->lastChild : nullptr; }
    static COutputNode* NodeOf(const OutputEntry* entry) { return entry ? entry->node.get() : nullptr; }
    void Clear();
    std::size_t Size() const { return m_members.size(); }

private:
    bool IsWithin(const OutputEntry* entry, const OutputEntry* ancestor) const;
    void Link(OutputEntry* entry, OutputEntry* parent, OutputEntry* after);
    void Free(OutputEntry* entry);

    OutputEntry* m_first = nullptr;
    OutputEntry* m_last = nullptr;
    std::unordered_set<const OutputEntry*> m_members;
};

class COutputDoc
{
public:
    COutputDoc() = default;
    COutputDoc(const COutputDoc&) = delete;
    COutputDoc& operator=(const COutputDoc&) = delete;
    virtual ~COutputDoc() = default;

    void Clear() { m_tree.Clear(); }
    // Writes the first top-level entry and its subtree as UTF-8 XML (written to a temporary file
    // renamed over the path); false for a missing path or a file that cannot be written.
    bool Save(const char* path) const;
    // The bytes Save writes.
    std::string ToXml() const;
    OutputTree& Tree() { return m_tree; }
    const OutputTree& Tree() const { return m_tree; }

protected:
    OutputTree m_tree;
};
