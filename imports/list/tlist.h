// The list template of the list library: a list that owns copies of the nodes put into it, in
// the order they were appended, each with a data word beside it. Reading by position copies a
// node out, so a caller never keeps a reference into the list.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <utility>
#include <vector>

template <typename Node>
class TList
{
public:
    TList() = default;
    virtual ~TList() = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Appends a copy of the node (with its data word) after the last one.
    void Append(const Node& node, DWORD_PTR data = 0) { m_entries.push_back({node, data}); }
    void Append(Node&& node, DWORD_PTR data = 0) { m_entries.push_back({std::move(node), data}); }

    // Copies the node at a zero-based position into node (and its data word into data when
    // given); false for a position out of range, leaving both untouched.
    bool CopyAt(int position, Node& node, DWORD_PTR* data = nullptr) const
    {
        if (position < 0 || position >= GetCount())
            return false;
        const Entry& entry = m_entries[static_cast<std::size_t>(position)];
        node = entry.node;
        if (data)
            *data = entry.data;
        return true;
    }
    // The node at a position, or null; valid until the list changes.
    const Node* At(int position) const
    {
        return position >= 0 && position < GetCount() ? &m_entries[static_cast<std::size_t>(position)].node : nullptr;
    }
    DWORD_PTR DataAt(int position) const
    {
        return position >= 0 && position < GetCount() ? m_entries[static_cast<std::size_t>(position)].data : 0;
    }
    bool RemoveAt(int position)
    {
        if (position < 0 || position >= GetCount())
            return false;
        m_entries.erase(m_entries.begin() + position);
        return true;
    }
    void RemoveAll() { m_entries.clear(); }

    template <typename Function>
    void ForEach(Function&& function) const
    {
        for (const Entry& entry : m_entries)
            function(entry.node);
    }

private:
    struct Entry
    {
        Node node;
        DWORD_PTR data = 0;
    };
    std::vector<Entry> m_entries;
};
