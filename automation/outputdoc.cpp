// The output tree: nodes, the linked tree with a membership set, and its deletion.
#include "automation/outputdoc.h"

#include <charconv>

OutputEntry* const OutputTree::kFirst = reinterpret_cast<OutputEntry*>(static_cast<std::uintptr_t>(1));

void COutputNode::AddAttribute(const char* name, const char* value)
{
    if (name && value)
        m_attributes.emplace_back(name, value);
}

// std::to_chars writes an int as "%d" does, without a format string to parse: a results document
// has several numbers on every element.
void COutputNode::AddIntAttribute(const char* name, int number)
{
    if (!name)
        return;
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, number).ptr = '\0';
    m_attributes.emplace_back(name, text);
}

COutputAttribute COutputNode::FindAttribute(const char* name) const
{
    if (name)
        for (const COutputAttribute& attribute : m_attributes)
            if (attribute.m_name == name)
                return attribute;
    return COutputAttribute();
}

void COutputNode::SetText(const char* text)
{
    if (text)
        m_text = text;
}

bool OutputTree::IsWithin(const OutputEntry* entry, const OutputEntry* ancestor) const
{
    for (; entry; entry = entry->parent)
        if (entry == ancestor)
            return true;
    return false;
}

OutputEntry* OutputTree::Insert(std::unique_ptr<COutputNode>& node, OutputEntry* parent, OutputEntry* position)
{
    if (!node || (parent && !Contains(parent)))
        return nullptr;
    OutputEntry* after = nullptr;
    if (position == nullptr)
        after = parent ? parent->lastChild : m_last;
    else if (position != kFirst) {
        if (!Contains(position) || (parent && !IsWithin(position, parent)))
            return nullptr;
        // Directly after the named entry, as its next sibling.
        after = position;
        parent = position->parent;
    }
    auto* entry = new OutputEntry;
    entry->node = std::move(node);
    Link(entry, parent, after);
    m_members.insert(entry);
    return entry;
}

void OutputTree::Link(OutputEntry* entry, OutputEntry* parent, OutputEntry* after)
{
    OutputEntry*& first = parent ? parent->firstChild : m_first;
    OutputEntry*& last = parent ? parent->lastChild : m_last;
    entry->parent = parent;
    entry->previous = after;
    entry->next = after ? after->next : first;
    if (entry->next)
        entry->next->previous = entry;
    else
        last = entry;
    if (after)
        after->next = entry;
    else
        first = entry;
}

// Frees the entry and its subtree; their membership goes with the whole tree's in Clear.
void OutputTree::Free(OutputEntry* entry)
{
    // Depth-first without recursion, so a deep tree cannot exhaust the stack.
    std::vector<OutputEntry*> pending{entry};
    while (!pending.empty()) {
        OutputEntry* current = pending.back();
        pending.pop_back();
        for (OutputEntry* child = current->firstChild; child; child = child->next)
            pending.push_back(child);
        delete current;
    }
}

void OutputTree::Clear()
{
    while (m_first) {
        OutputEntry* entry = m_first;
        m_first = entry->next;
        if (m_first)
            m_first->previous = nullptr;
        Free(entry);
    }
    m_last = nullptr;
    m_members.clear();
}
