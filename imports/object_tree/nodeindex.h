// The object tree's two indexes of its nodes, kept in flat arrays: a project of 100k items
// would otherwise make several small blocks per node (a hashed entry, an ordered-map entry, a
// key string and a copy of it) and touch them all again when the tree goes.
#pragma once

#include "imports/object_tree/objtreenode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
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

// The key a node of the tree is found under.
NodeKey KeyOf(const CZOVObjTreeNode& node);

// The named nodes by key: an open-addressing table of node pointers with their keys' hashes, so a
// look-up reads a node only when the hash matches, and the name lives once, in its node.
class NodeNameIndex
{
public:
    CZOVObjTreeNode* Find(const NodeKey& key) const;
    // The node must not be found under its key yet.
    void Insert(CZOVObjTreeNode* node);
    void Erase(const CZOVObjTreeNode* node);

private:
    struct Slot
    {
        std::uint64_t hash = 0;
        CZOVObjTreeNode* node = nullptr;
    };
    std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (m_slots.size() - 1); }
    void Grow();
    void Place(const Slot& slot);

    std::vector<Slot> m_slots;   // a power of two in size, at most half full
    std::size_t m_count = 0;
};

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

} // namespace objtree
