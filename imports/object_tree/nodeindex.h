// The object tree's indexes of its nodes: by name, by id, and its components by the names a new
// component must not take.
#pragma once

#include "imports/object_tree/objtreenode.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace objtree {

// What names a node: its kind, the node it is named under (the area of a component or simulator
// model, the source of an area or stream, none for a source), its name compared without regard
// to case, and for a stream its class.
struct NodeKey
{
    int kind = ZOV_NODE_NONE;
    const CZOVObjTreeNode* owner = nullptr;
    std::string_view name;
    int classId = 0;
};

// Whether two names are the same without regard to the case of ASCII letters, as the tree
// compares names.
bool EqualFolded(std::string_view a, std::string_view b);

// The key a node of the tree is found under. Its name is a view of the node's own name.
NodeKey KeyOf(const CZOVObjTreeNode& node);

struct NodeKeyHash
{
    std::size_t operator()(const NodeKey& key) const;
};

struct NodeKeyEqual
{
    bool operator()(const NodeKey& a, const NodeKey& b) const;
};

// The named nodes by key; each key's name is a view of its node's name, which lives as long as
// the node and never changes.
using NodesByName = std::unordered_map<NodeKey, CZOVObjTreeNode*, NodeKeyHash, NodeKeyEqual>;

// The nodes in id order, owning them. Ids are given counting up, so a node goes at the end and
// an id's place is mostly its distance from the first id: looked up in one step, else by a
// binary search. A removed node leaves a hole that keeps its id's place until holes are many.
class NodesById
{
public:
    CZOVObjTreeNode* Find(DWORD_PTR id) const;
    void Add(std::unique_ptr<CZOVObjTreeNode> node);
    // Answers the node taken out, for the caller to let go of.
    std::unique_ptr<CZOVObjTreeNode> Take(DWORD_PTR id);
    std::size_t Count() const { return m_count; }

    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Entry& entry : m_entries)
            if (entry.node)
                visit(*entry.node);
    }

private:
    struct Entry
    {
        DWORD_PTR id = 0;
        std::unique_ptr<CZOVObjTreeNode> node;
    };
    std::vector<Entry>::const_iterator Place(DWORD_PTR id) const;
    void CloseHoles();

    std::vector<Entry> m_entries;   // ascending ids; a null node is a hole
    std::size_t m_count = 0;
    std::size_t m_holes = 0;
};

// The "%-14s%s" key of a component node: its item code padded, then its display name.
std::string DisplayKey(const CZOVObjTreeNode& component);

// The components by object name (byte for byte) and by area and display key, so that a new
// component's name and key are each tested in one look-up rather than against every component:
// a paste or a mapping run of thousands of components would otherwise grow with the square of
// their number. A component's display key is taken out before its display name changes.
//
// Only naming a new component asks these questions, and opening a project names none: the index
// is made from the tree's components when first asked (MakeFrom), and Add and Remove keep it from
// then on; before, they do nothing.
class ComponentKeys
{
public:
    bool IsMade() const { return m_made; }
    // Makes the index of the components: forEach(visit) calls visit with each of them.
    template <typename ForEach>
    void MakeFrom(std::size_t count, ForEach&& forEach)
    {
        m_made = true;
        m_byName.reserve(count);
        m_byDisplayKey.reserve(count);
        forEach([this](const CZOVObjTreeNode& component) { Add(component); });
    }
    void Add(const CZOVObjTreeNode& component);
    void Remove(const CZOVObjTreeNode& component);
    bool HasName(std::string_view name) const { return m_byName.count(name) != 0; }
    bool HasDisplayKey(const CZOVObjTreeNode* area, const std::string& key) const
    {
        return m_byDisplayKey.count({area, key}) != 0;
    }

private:
    using AreaKey = std::pair<const CZOVObjTreeNode*, std::string>;
    struct AreaKeyHash
    {
        std::size_t operator()(const AreaKey& key) const;
    };
    // Views of the nodes' own names, which never change while the node is in the tree.
    std::unordered_multimap<std::string_view, const CZOVObjTreeNode*> m_byName;
    std::unordered_multimap<AreaKey, const CZOVObjTreeNode*, AreaKeyHash> m_byDisplayKey;
    bool m_made = false;
};

} // namespace objtree
