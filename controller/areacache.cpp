/*
 * Keeps the areas in one vector and puts off two kinds of work: components removed from an area
 * are only noted by the area's index, and the map from component to project area is rebuilt at the
 * first lookup after a change. Calls that shift indexes or read component lists apply the noted
 * removals first. Indexes from Find hold only until areas are removed or replaced.
 */
#include "controller/areacache.h"

#include "controller/projectitemnames.h"

#include <algorithm>

void AreaCache::ReplaceSource(const CString& source, std::vector<CachedArea> areas)
{
    // The notes are keyed by position, so they must be applied before the erase moves areas to
    // other positions.
    TakeOutLeaving();
    std::erase_if(m_areas, [&](const CachedArea& area) { return area.source.CompareNoCase(source) == 0; });
    Append(std::move(areas));
}

void AreaCache::Append(std::vector<CachedArea> areas)
{
    TakeOutLeaving();
    m_areas.insert(m_areas.end(), std::make_move_iterator(areas.begin()), std::make_move_iterator(areas.end()));
    m_indexed = false;
}

int AreaCache::Find(const CString& objectName, const CString& source) const
{
    for (std::size_t i = 0; i < m_areas.size(); ++i)
        if (m_areas[i].objectName == objectName && m_areas[i].source.CompareNoCase(source) == 0)
            return static_cast<int>(i);
    return -1;
}

void AreaCache::AddComponent(int index, const CString& component)
{
    // A component that left the area and comes back is listed last, once.
    if (const auto leaving = m_leaving.find(static_cast<std::size_t>(index));
        leaving != m_leaving.end() && leaving->second.count(component.str()))
        TakeOutLeaving();
    m_areas[static_cast<std::size_t>(index)].components.push_back(component);
    m_indexed = false;
}

void AreaCache::RemoveComponent(int index, const CString& component)
{
    // Removing 500 components from one area adds 500 names to one set, and the list is then walked
    // once.
    m_leaving[static_cast<std::size_t>(index)].insert(component.str());
    m_indexed = false;
}

void AreaCache::RemoveArea(int index)
{
    TakeOutLeaving();
    m_areas.erase(m_areas.begin() + index);
    m_indexed = false;
}

void AreaCache::Clear()
{
    // The notes are dropped unapplied, since their indexes would point past the emptied vector.
    m_leaving.clear();
    m_areas.clear();
    m_indexed = false;
}

CString AreaCache::ProjectAreaListing(const CString& component) const
{
    TakeOutLeaving();
    if (!m_indexed) {
        m_projectAreaOf.clear();
        for (std::size_t i = 0; i < m_areas.size(); ++i)
            if (m_areas[i].source.CompareNoCase(kProjectSource) == 0)
                for (const CString& listed : m_areas[i].components)
                    m_projectAreaOf.emplace(listed.str(), i);
        m_indexed = true;
    }
    const auto found = m_projectAreaOf.find(component.str());
    return found == m_projectAreaOf.end() ? CString() : m_areas[found->second].objectName;
}

bool AreaCache::HasSource(const CString& source) const
{
    return std::any_of(m_areas.begin(), m_areas.end(), [&](const CachedArea& area) { return area.source == source; });
}

CString AreaCache::AreaShownAs(const CString& displayName, const char* source) const
{
    CString objectName;
    // Runs to the end without stopping, so a later match replaces an earlier one.
    for (const CachedArea& area : m_areas)
        if (area.displayName == displayName && (!source || area.source.CompareNoCase(source) == 0))
            objectName = area.objectName;
    return objectName;
}

// Leaves m_indexed alone, because RemoveComponent has already cleared it.
void AreaCache::TakeOutLeaving() const
{
    for (const auto& leaving : m_leaving) {
        const auto& components = leaving.second;
        std::erase_if(m_areas[leaving.first].components,
                      [&components](const CString& listed) { return components.count(listed.str()) != 0; });
    }
    m_leaving.clear();
}
