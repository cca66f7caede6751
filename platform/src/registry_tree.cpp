// In-memory key trees of the registry.
#include "platform/registry.h"

#include <algorithm>

namespace platform {
namespace {

char FoldAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

std::string Fold(std::string_view text)
{
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return folded;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
        [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

// The parent path of a canonical path ("" for a top-level key).
std::string ParentOf(const std::string& path)
{
    std::size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Whether `path` (folded, canonical) lies at or below `top` (folded, canonical).
bool IsAtOrBelow(const std::string& path, const std::string& top)
{
    if (top.empty())
        return true;
    return path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 && path[top.size()] == '\\');
}

} // namespace

std::string NormalizeRegistryPath(std::string_view path)
{
    std::string canonical;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            if (!canonical.empty())
                canonical += '\\';
            canonical.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return canonical;
}

RegistryTree::Key* RegistryTree::FindKey(std::string_view key)
{
    auto it = m_keys.find(Fold(NormalizeRegistryPath(key)));
    return it == m_keys.end() ? nullptr : &it->second;
}

const RegistryTree::Key* RegistryTree::FindKey(std::string_view key) const
{
    auto it = m_keys.find(Fold(NormalizeRegistryPath(key)));
    return it == m_keys.end() ? nullptr : &it->second;
}

bool RegistryTree::KeyExists(std::string_view key) const
{
    return NormalizeRegistryPath(key).empty() || FindKey(key) != nullptr;
}

bool RegistryTree::CreateKey(std::string_view key)
{
    std::string path = NormalizeRegistryPath(key);
    if (path.empty())
        return false;
    bool created = false;
    // Parents first, so every key's parent exists in the map.
    for (std::string current = path; !current.empty(); current = ParentOf(current)) {
        auto [it, inserted] = m_keys.try_emplace(Fold(current));
        if (!inserted)
            break;
        it->second.path = current;
        created = created || current == path;
    }
    return created;
}

const RegistryValue* RegistryTree::FindValue(std::string_view key, std::string_view name) const
{
    const Key* found = FindKey(key);
    if (!found)
        return nullptr;
    for (const NamedValue& value : found->values)
        if (SameName(value.first, name))
            return &value.second;
    return nullptr;
}

void RegistryTree::SetValue(std::string_view key, std::string_view name, RegistryValue value)
{
    std::string path = NormalizeRegistryPath(key);
    CreateKey(path);
    Key& target = m_keys[Fold(path)];   // the root key (empty path) is made on demand
    for (NamedValue& existing : target.values) {
        if (SameName(existing.first, name)) {
            existing.second = std::move(value);
            return;
        }
    }
    target.values.emplace_back(std::string(name), std::move(value));
}

bool RegistryTree::DeleteValue(std::string_view key, std::string_view name)
{
    Key* found = FindKey(key);
    if (!found)
        return false;
    auto it = std::find_if(found->values.begin(), found->values.end(),
        [&](const NamedValue& value) { return SameName(value.first, name); });
    if (it == found->values.end())
        return false;
    found->values.erase(it);
    return true;
}

bool RegistryTree::DeleteKeyTree(std::string_view key)
{
    std::string top = Fold(NormalizeRegistryPath(key));
    bool removed = false;
    for (auto it = m_keys.begin(); it != m_keys.end();) {
        if (IsAtOrBelow(it->first, top)) {
            it = m_keys.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

std::vector<std::string> RegistryTree::SubKeyNames(std::string_view key) const
{
    std::string top = Fold(NormalizeRegistryPath(key));
    std::vector<std::string> names;
    for (const auto& [folded, entry] : m_keys) {
        if (folded.empty() || folded == top || !IsAtOrBelow(folded, top))
            continue;
        std::size_t nameStart = top.empty() ? 0 : top.size() + 1;
        if (entry.path.find('\\', nameStart) == std::string::npos)
            names.push_back(entry.path.substr(nameStart));
    }
    return names;
}

std::vector<RegistryTree::NamedValue> RegistryTree::Values(std::string_view key) const
{
    const Key* found = FindKey(key);
    return found ? found->values : std::vector<NamedValue>();
}

void RegistryTree::CopyKeyTree(const RegistryTree& from, std::string_view fromKey, std::string_view toKey)
{
    std::string source = NormalizeRegistryPath(fromKey);
    std::string sourceFolded = Fold(source);
    std::string target = NormalizeRegistryPath(toKey);
    for (const auto& [folded, entry] : from.m_keys) {
        if (!IsAtOrBelow(folded, sourceFolded))
            continue;
        std::string rest = folded == sourceFolded ? std::string()
                                                  : entry.path.substr(source.empty() ? 0 : source.size() + 1);
        std::string destination = NormalizeRegistryPath(target + "\\" + rest);
        CreateKey(destination);
        for (const NamedValue& value : entry.values)
            SetValue(destination, value.first, value.second);
    }
}

std::vector<std::string> RegistryTree::KeyPaths() const
{
    std::vector<std::string> paths;
    paths.reserve(m_keys.size());
    for (const auto& entry : m_keys)
        paths.push_back(entry.second.path);
    return paths;
}

bool operator==(const RegistryTree& a, const RegistryTree& b)
{
    if (a.m_keys.size() != b.m_keys.size())
        return false;
    for (auto ia = a.m_keys.begin(), ib = b.m_keys.begin(); ia != a.m_keys.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.path != ib->second.path || ia->second.values != ib->second.values)
            return false;
    }
    return true;
}

} // namespace platform
