#include "imports/object_tree/nodeindex.h"

#include <algorithm>

namespace objtree {

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

std::uint64_t HashOf(const NodeKey& key)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : key.name)
        h = (h ^ static_cast<unsigned char>(FoldCase(c))) * 0x100000001b3ULL;
    h ^= Mix(reinterpret_cast<std::uintptr_t>(key.owner) + static_cast<std::uint64_t>(key.kind) * 0x9e3779b97f4a7c15ULL +
             static_cast<std::uint32_t>(key.classId));
    return Mix(h);
}

bool Matches(const CZOVObjTreeNode& node, const NodeKey& key)
{
    const NodeKey own = KeyOf(node);
    return own.kind == key.kind && own.owner == key.owner && own.classId == key.classId && EqualFolded(own.name, key.name);
}

} // namespace

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

NodeKey KeyOf(const CZOVObjTreeNode& node)
{
    return {node.NodeType(), node.ZOVParent(), node.Name(), node.NodeType() == ZOV_NODE_STREAM ? node.GetClassId() : 0};
}

CZOVObjTreeNode* NodeNameIndex::Find(const NodeKey& key) const
{
    if (m_count == 0)
        return nullptr;
    const std::uint64_t hash = HashOf(key);
    for (std::size_t i = SlotOf(hash);; i = (i + 1) & (m_slots.size() - 1)) {
        const Slot& slot = m_slots[i];
        if (!slot.node)
            return nullptr;
        if (slot.hash == hash && Matches(*slot.node, key))
            return slot.node;
    }
}

void NodeNameIndex::Insert(CZOVObjTreeNode* node)
{
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    Place({HashOf(KeyOf(*node)), node});
    ++m_count;
}

void NodeNameIndex::Place(const Slot& slot)
{
    std::size_t i = SlotOf(slot.hash);
    while (m_slots[i].node)
        i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = slot;
}

void NodeNameIndex::Grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
    for (const Slot& slot : old)
        if (slot.node)
            Place(slot);
}

void NodeNameIndex::Erase(const CZOVObjTreeNode* node)
{
    if (m_count == 0)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = SlotOf(HashOf(KeyOf(*node)));
    while (m_slots[hole].node != node) {
        if (!m_slots[hole].node)
            return;
        hole = (hole + 1) & mask;
    }
    // Moves back each later entry of the run that may sit in the hole, so that no search stops
    // short at an empty slot before its entry.
    for (std::size_t next = (hole + 1) & mask; m_slots[next].node; next = (next + 1) & mask) {
        const std::size_t home = SlotOf(m_slots[next].hash);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = Slot{};
    --m_count;
}

std::vector<NodesById::Entry>::const_iterator NodesById::Place(DWORD_PTR id) const
{
    if (!m_entries.empty() && id >= m_entries.front().id) {
        const DWORD_PTR distance = id - m_entries.front().id;
        if (distance < m_entries.size() && m_entries[distance].id == id)
            return m_entries.begin() + static_cast<std::ptrdiff_t>(distance);
    }
    return std::lower_bound(m_entries.begin(), m_entries.end(), id,
                            [](const Entry& entry, DWORD_PTR wanted) { return entry.id < wanted; });
}

CZOVObjTreeNode* NodesById::Find(DWORD_PTR id) const
{
    const auto place = Place(id);
    return place != m_entries.end() && place->id == id ? place->node.get() : nullptr;
}

void NodesById::Add(std::unique_ptr<CZOVObjTreeNode> node)
{
    const DWORD_PTR id = node->Id();
    ++m_count;
    if (m_entries.empty() || id > m_entries.back().id) {
        m_entries.push_back({id, std::move(node)});
        return;
    }
    const auto place = m_entries.begin() + (Place(id) - m_entries.cbegin());
    if (place != m_entries.end() && place->id == id) {   // the hole a removed node left
        place->node = std::move(node);
        --m_holes;
        return;
    }
    m_entries.insert(place, Entry{id, std::move(node)});
}

std::unique_ptr<CZOVObjTreeNode> NodesById::Take(DWORD_PTR id)
{
    const auto place = m_entries.begin() + (Place(id) - m_entries.cbegin());
    if (place == m_entries.end() || place->id != id || !place->node)
        return nullptr;
    std::unique_ptr<CZOVObjTreeNode> taken = std::move(place->node);
    --m_count;
    ++m_holes;
    if (m_holes > 64 && m_holes > m_count)
        CloseHoles();
    return taken;
}

void NodesById::CloseHoles()
{
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.node; });
    m_holes = 0;
}

} // namespace objtree
