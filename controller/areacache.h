// The cached area lists: every area of the project and of its imports, in the order of the files'
// "List of area items", with its source, display name and components; and which of the project's
// own areas lists a component, found at once for every mapped component of an open.
#pragma once

#include "controller/projectfileinfo.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class AreaCache
{
public:
    const std::vector<CachedArea>& Areas() const
    {
        TakeOutLeaving();
        return m_areas;
    }
    // Replaces the areas of the source (compared without regard to case) with these.
    void ReplaceSource(const CString& source, std::vector<CachedArea> areas);
    void Append(std::vector<CachedArea> areas);
    // The index of the area of that object name (exactly) and source (any case); -1 when none.
    int Find(const CString& objectName, const CString& source) const;
    void AddComponent(int index, const CString& component);
    void RemoveComponent(int index, const CString& component);
    void RemoveArea(int index);
    void Clear();
    // The object name of the first area of the project's own source that lists the component;
    // empty when none does.
    CString ProjectAreaListing(const CString& component) const;
    bool HasSource(const CString& source) const;
    // The object name of the last area shown under that name (of that source, any case, when one
    // is given); empty when none is.
    CString AreaShownAs(const CString& displayName, const char* source = nullptr) const;

private:
    // Takes the components noted as leaving out of their areas' lists, each list in one pass.
    void TakeOutLeaving() const;

    // The lists are read only through Areas() and ProjectAreaListing(), which take the leaving
    // components out first: a move of many components from one area removes each in one pass of
    // the list, not one pass a component.
    mutable std::vector<CachedArea> m_areas;
    // Area index -> the components to take out of its list.
    mutable std::unordered_map<std::size_t, std::unordered_set<std::string>> m_leaving;
    // Component name -> index of the first project area listing it; rebuilt after a change.
    mutable std::unordered_map<std::string, std::size_t> m_projectAreaOf;
    mutable bool m_indexed = false;
};
