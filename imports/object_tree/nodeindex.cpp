/*
 * Builds the look-up structures behind an object tree: hashed keys that find a node by kind,
 * owner, name and class, an id-ordered array that owns the nodes, and an index of components by
 * name and display key. Hashing and equality share one case folding, so they agree on which names
 * match. The id array and the component index are kept separately, so a caller adding or removing
 * a component updates both.
 */
#include "imports/object_tree/nodeindex.h"

#include "platform/fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace objtree {

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
    // Nodes other than streams get class 0, so their class id never separates two keys.
    return {node.NodeType(), node.ZOVParent(), node.Name(), node.NodeType() == ZOV_NODE_STREAM ? node.GetClassId() : 0};
}

// The name hashes case-folded, so that names equal without regard to case meet.
std::size_t NodeKeyHash::operator()(const NodeKey& key) const
{
    std::uint64_t hash = platform::kFnv1aOffset;
    for (const char c : key.name)
        hash = platform::Fnv1aMix(hash, static_cast<unsigned char>(FoldCase(c)));
    hash = platform::Fnv1aMix(hash, reinterpret_cast<std::uintptr_t>(key.owner));
    hash = platform::Fnv1aMix(hash, static_cast<std::uint64_t>(key.kind));
    hash = platform::Fnv1aMix(hash, static_cast<std::uint32_t>(key.classId));
    return static_cast<std::size_t>(hash);
}

bool NodeKeyEqual::operator()(const NodeKey& a, const NodeKey& b) const
{
    return a.kind == b.kind && a.owner == b.owner && a.classId == b.classId && EqualFolded(a.name, b.name);
}

std::vector<NodesById::Entry>::const_iterator NodesById::Place(DWORD_PTR id) const
{
    // The first test keeps the unsigned subtraction from wrapping. With ids 10, 11, 12, id 12
    // gives distance 2 and hits at once; with 10, 12, 13 it lands on 13, so the binary search
    // finds it.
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
    // A hole matches its id too, but its node is null, so a removed id answers null.
    return place != m_entries.end() && place->id == id ? place->node.get() : nullptr;
}

void NodesById::Add(std::unique_ptr<CZOVObjTreeNode> node)
{
    // The id is read before the node is moved from.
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
    // The entry stays with its id and a null node, so later entries keep their distance from the
    // first id.
    std::unique_ptr<CZOVObjTreeNode> taken = std::move(place->node);
    --m_count;
    ++m_holes;
    // Compaction waits until holes outnumber live nodes, which spreads its cost over many
    // removals: with 100 nodes left, the 101st hole triggers it.
    if (m_holes > 64 && m_holes > m_count)
        CloseHoles();
    return taken;
}

void NodesById::CloseHoles()
{
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.node; });
    m_holes = 0;
}

std::string DisplayKey(const CZOVObjTreeNode& component)
{
    constexpr std::size_t kCodeWidth = 14;
    std::string key = component.Model();
    // Taking the larger width pads without cutting: a 5-character code gains 9 spaces, a
    // 16-character one stays whole.
    key.resize(std::max(kCodeWidth, key.size()), ' ');
    return key + (component.DisplayName() ? component.DisplayName() : "");
}

std::size_t ComponentKeys::AreaKeyHash::operator()(const AreaKey& key) const
{
    return static_cast<std::size_t>(
        platform::Fnv1aMix(std::hash<std::string>{}(key.second), reinterpret_cast<std::uintptr_t>(key.first)));
}

void ComponentKeys::Add(const CZOVObjTreeNode& component)
{
    if (!m_made)
        return;
    m_byName.emplace(std::string_view(component.Name()), &component);
    m_byDisplayKey.emplace(AreaKey{component.ZOVParent(), DisplayKey(component)}, &component);
}

namespace {

template <typename Map, typename Key>
void EraseEntryOf(Map& map, const Key& key, const CZOVObjTreeNode& component)
{
    const auto [first, last] = map.equal_range(key);
    // Several components may share a key, so the entry is picked by address and the others stay.
    for (auto it = first; it != last; ++it)
        if (it->second == &component) {
            map.erase(it);
            return;
        }
}

} // namespace

void ComponentKeys::Remove(const CZOVObjTreeNode& component)
{
    if (!m_made)
        return;
    EraseEntryOf(m_byName, std::string_view(component.Name()), component);
    // The key is rebuilt from the component's present area, code and display name, so it must
    // still equal the one added or the old entry remains.
    EraseEntryOf(m_byDisplayKey, AreaKey{component.ZOVParent(), DisplayKey(component)}, component);
}

} // namespace objtree
