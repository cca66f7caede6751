// In-memory key trees of the registry.
//
// Each key holds its subkeys in a map ordered without regard to ASCII case and its values in the
// order first set, with an index hashed without regard to case; both keyed by the spelling first
// made. No key keeps its full path, so a deep key costs memory for its own name only, and a value
// is found through its key's index, not by a search.
#include "platform/registry.h"
#include "platform/fnv1a.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

char FoldAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Orders names as their case-folded spellings would order.
struct NoCaseLess
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const
    {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            const auto x = static_cast<unsigned char>(FoldAscii(a[i]));
            const auto y = static_cast<unsigned char>(FoldAscii(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

// Hashes and compares names as their case-folded spellings, for the values' index: a hive read
// looks up every value it sets, and a hashed look-up costs the same in a key of ten values or of
// forty thousand, where an ordered one walks more and more nodes scattered in memory.
struct NoCaseHash
{
    std::size_t operator()(std::string_view name) const noexcept
    {
        std::uint64_t hash = kFnv1aOffset;
        for (char ch : name)
            hash = Fnv1aMix(hash, static_cast<unsigned char>(FoldAscii(ch)));
        return static_cast<std::size_t>(hash);
    }
};

struct NoCaseEqual
{
    bool operator()(std::string_view a, std::string_view b) const noexcept
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (FoldAscii(a[i]) != FoldAscii(b[i]))
                return false;
        return true;
    }
};

// Calls `name` for each non-empty name of a key path, in order; stops when it answers false.
template <typename Visit>
bool ForEachName(std::string_view path, Visit&& name)
{
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start && !name(path.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

struct RegistryTree::Key
{
    std::map<std::string, std::unique_ptr<Key>, NoCaseLess> subkeys;   // by first spelling
    ValueList values;                                                   // in the order first set
    std::unordered_map<std::string_view, ValueList::iterator, NoCaseHash, NoCaseEqual> index;   // into values

    ValueList::iterator Find(std::string_view name)
    {
        auto it = index.find(name);
        return it == index.end() ? values.end() : it->second;
    }
    ValueList::const_iterator Find(std::string_view name) const
    {
        auto it = index.find(name);
        return it == index.end() ? values.cend() : ValueList::const_iterator(it->second);
    }
    void Set(std::string_view name, RegistryValue value)
    {
        if (auto found = Find(name); found != values.end()) {
            found->second = std::move(value);
            return;
        }
        values.emplace_back(std::string(name), std::move(value));
        auto added = std::prev(values.end());
        index.emplace(added->first, added);
    }
    bool Erase(std::string_view name)
    {
        auto it = index.find(name);
        if (it == index.end())
            return false;
        ValueList::iterator value = it->second;
        index.erase(it);
        values.erase(value);
        return true;
    }
    void ClearValues()
    {
        index.clear();
        values.clear();
    }
    // A deep copy; the depth of a tree is bounded, and so is this recursion.
    std::unique_ptr<Key> Clone() const
    {
        auto copy = std::make_unique<Key>();
        for (const NamedValue& value : values)
            copy->Set(value.first, value.second);
        for (const auto& [name, subkey] : subkeys)
            copy->subkeys.emplace(name, subkey->Clone());
        return copy;
    }
    std::size_t CountBelow() const
    {
        std::size_t count = subkeys.size();
        for (const auto& entry : subkeys)
            count += entry.second->CountBelow();
        return count;
    }
    friend bool operator==(const Key& a, const Key& b)
    {
        if (a.values != b.values || a.subkeys.size() != b.subkeys.size())
            return false;
        for (auto ia = a.subkeys.begin(), ib = b.subkeys.begin(); ia != a.subkeys.end(); ++ia, ++ib)
            if (ia->first != ib->first || !(*ia->second == *ib->second))
                return false;
        return true;
    }
};

namespace {

using Key = RegistryTree::Key;
using Visitor = std::function<void(const std::string&, const RegistryTree::ValueList&)>;

// One step of the walk in path order: a subkey's own key, or the keys below it.
struct Step
{
    const std::string* name;
    const Key* key;
    bool below;
};

// Whether a's path sorts before b's. The keys below a subkey have paths that continue its name
// with '\', so they sort as that name followed by '\' (ahead of a sibling "name.x", after a
// sibling "name x"): the walk gives the same order as sorting every full path.
bool StepLess(const Step& a, const Step& b)
{
    const std::size_t lengthA = a.name->size() + (a.below ? 1 : 0);
    const std::size_t lengthB = b.name->size() + (b.below ? 1 : 0);
    auto at = [](const Step& step, std::size_t i) {
        return static_cast<unsigned char>(i < step.name->size() ? FoldAscii((*step.name)[i]) : '\\');
    };
    for (std::size_t i = 0; i < std::min(lengthA, lengthB); ++i)
        if (at(a, i) != at(b, i))
            return at(a, i) < at(b, i);
    return lengthA < lengthB;
}

void VisitBelow(const Key& key, std::string& path, const Visitor& visit)
{
    std::vector<Step> steps;
    steps.reserve(key.subkeys.size() * 2);
    for (const auto& [name, subkey] : key.subkeys) {
        steps.push_back({&name, subkey.get(), false});
        if (!subkey->subkeys.empty())
            steps.push_back({&name, subkey.get(), true});
    }
    std::sort(steps.begin(), steps.end(), StepLess);
    for (const Step& step : steps) {
        const std::size_t mark = path.size();
        if (!path.empty())
            path += '\\';
        path += *step.name;
        if (step.below)
            VisitBelow(*step.key, path, visit);
        else
            visit(path, step.key->values);
        path.resize(mark);
    }
}

// Copies the values and subkeys of `from` into `to` at the given depth; keys that would lie
// deeper than the limit are left out.
std::size_t MergeInto(Key& to, const Key& from, std::size_t depth)
{
    std::size_t made = 0;
    for (const auto& value : from.values)
        to.Set(value.first, value.second);
    if (depth >= kMaxRegistryKeyDepth)
        return made;
    for (const auto& [name, subkey] : from.subkeys) {
        auto [it, inserted] = to.subkeys.try_emplace(name);
        if (inserted) {
            it->second = std::make_unique<Key>();
            ++made;
        }
        made += MergeInto(*it->second, *subkey, depth + 1);
    }
    return made;
}

} // namespace

std::string NormalizeRegistryPath(std::string_view path)
{
    std::string canonical;
    ForEachName(path, [&](std::string_view name) {
        if (!canonical.empty())
            canonical += '\\';
        canonical.append(name);
        return true;
    });
    return canonical;
}

std::size_t RegistryPathDepth(std::string_view path)
{
    std::size_t depth = 0;
    ForEachName(path, [&](std::string_view) {
        ++depth;
        return true;
    });
    return depth;
}

RegistryTree::RegistryTree() : m_root(std::make_unique<Key>()) {}
RegistryTree::~RegistryTree() = default;

RegistryTree::RegistryTree(const RegistryTree& other) : m_root(other.m_root->Clone()), m_keyCount(other.m_keyCount) {}

RegistryTree& RegistryTree::operator=(const RegistryTree& other)
{
    if (this != &other) {
        m_root = other.m_root->Clone();
        m_keyCount = other.m_keyCount;
    }
    return *this;
}

// A moved-from tree is left empty, never without its root.
RegistryTree::RegistryTree(RegistryTree&& other) noexcept
    : m_root(std::exchange(other.m_root, std::make_unique<Key>())), m_keyCount(std::exchange(other.m_keyCount, 0))
{
}

RegistryTree& RegistryTree::operator=(RegistryTree&& other) noexcept
{
    if (this != &other) {
        m_root = std::exchange(other.m_root, std::make_unique<Key>());
        m_keyCount = std::exchange(other.m_keyCount, 0);
    }
    return *this;
}

RegistryTree::Key* RegistryTree::FindKey(std::string_view key)
{
    Key* current = m_root.get();
    ForEachName(key, [&](std::string_view name) {
        auto it = current->subkeys.find(name);
        current = it == current->subkeys.end() ? nullptr : it->second.get();
        return current != nullptr;
    });
    return current;
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view key) const
{
    return const_cast<RegistryTree*>(this)->FindKey(key);
}

bool RegistryTree::KeyExists(std::string_view key) const
{
    return FindKey(key) != nullptr;
}

RegistryTree::Key* RegistryTree::MakeKey(std::string_view key)
{
    if (RegistryPathDepth(key) > kMaxRegistryKeyDepth)
        return nullptr;
    Key* current = m_root.get();
    ForEachName(key, [&](std::string_view name) {
        auto it = current->subkeys.find(name);
        if (it == current->subkeys.end()) {
            it = current->subkeys.emplace(std::string(name), std::make_unique<Key>()).first;
            ++m_keyCount;
        }
        current = it->second.get();
        return true;
    });
    return current;
}

bool RegistryTree::CreateKey(std::string_view key)
{
    const std::size_t before = m_keyCount;
    return RegistryPathDepth(key) > 0 && MakeKey(key) && m_keyCount > before;
}

const RegistryValue* RegistryTree::FindValue(std::string_view key, std::string_view name) const
{
    const Key* found = FindKey(key);
    if (!found)
        return nullptr;
    auto value = found->Find(name);
    return value == found->values.end() ? nullptr : &value->second;
}

bool RegistryTree::SetValue(std::string_view key, std::string_view name, RegistryValue value)
{
    Key* target = MakeKey(key);
    if (target)
        target->Set(name, std::move(value));
    return target != nullptr;
}

void RegistryTree::SetValue(Key& key, std::string_view name, RegistryValue value)
{
    key.Set(name, std::move(value));
}

bool RegistryTree::DeleteValue(std::string_view key, std::string_view name)
{
    Key* found = FindKey(key);
    return found && found->Erase(name);
}

bool RegistryTree::DeleteKeyTree(std::string_view key)
{
    if (RegistryPathDepth(key) == 0) {
        const bool had = !Empty();
        m_root = std::make_unique<Key>();
        m_keyCount = 0;
        return had;
    }
    const std::string canonical = NormalizeRegistryPath(key);
    const std::size_t cut = canonical.rfind('\\');
    const std::string_view parentPath = cut == std::string::npos ? std::string_view() : std::string_view(canonical).substr(0, cut);
    const std::string_view name = cut == std::string::npos ? std::string_view(canonical) : std::string_view(canonical).substr(cut + 1);
    Key* parent = FindKey(parentPath);
    if (!parent)
        return false;
    auto it = parent->subkeys.find(name);
    if (it == parent->subkeys.end())
        return false;
    m_keyCount -= 1 + it->second->CountBelow();
    parent->subkeys.erase(it);
    return true;
}

std::vector<std::string> RegistryTree::SubKeyNames(std::string_view key) const
{
    std::vector<std::string> names;
    if (const Key* found = FindKey(key))
        for (const auto& entry : found->subkeys)
            names.push_back(entry.first);
    return names;
}

std::vector<RegistryTree::NamedValue> RegistryTree::Values(std::string_view key) const
{
    const Key* found = FindKey(key);
    return found ? std::vector<NamedValue>(found->values.begin(), found->values.end()) : std::vector<NamedValue>();
}

void RegistryTree::CopyKeyTree(const RegistryTree& from, std::string_view fromKey, std::string_view toKey)
{
    if (&from == this) {   // copying a key into itself reads from a snapshot
        const RegistryTree snapshot(from);
        CopyKeyTree(snapshot, fromKey, toKey);
        return;
    }
    const Key* source = from.FindKey(fromKey);
    if (!source)
        return;
    Key* target = MakeKey(toKey);
    if (target)
        m_keyCount += MergeInto(*target, *source, RegistryPathDepth(toKey));
}

bool RegistryTree::Empty() const
{
    return m_keyCount == 0 && m_root->values.empty();
}

void RegistryTree::ForEachKey(const std::function<void(const std::string&, const ValueList&)>& visit) const
{
    std::string path;
    if (!m_root->values.empty())
        visit(path, m_root->values);
    VisitBelow(*m_root, path, visit);
}

std::vector<std::string> RegistryTree::KeyPaths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_keyCount + 1);
    ForEachKey([&](const std::string& path, const ValueList&) { paths.push_back(path); });
    return paths;
}

bool operator==(const RegistryTree& a, const RegistryTree& b)
{
    return a.m_keyCount == b.m_keyCount && *a.m_root == *b.m_root;
}

} // namespace platform
