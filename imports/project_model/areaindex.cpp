/*
 * Finds a project's areas by folded name and gathers the names of their components. The
 * constructor fills the name map once, Matching turns a name into positions in m_areas, and
 * GetEquipment has AppendAreaEquipment open each matched area and read its components afresh. The
 * index holds only a reference to the project, which must outlive it.
 */
#include "imports/project_model/areaindex.h"

#include "imports/base_object/valuetext.h"
#include "imports/project_model/projectobject.h"

#include <algorithm>
#include <memory>

namespace projmodel {

AreaIndex::AreaIndex(const CvlProject& project) : m_project(project)
{
    CStrList areas;
    project.GetAreas(areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject areaObject(areas.GetAt(i), 0, &project);
        if (!areaObject.IsValid())
            continue;
        // Counts valid areas only, so that it fits m_areas and not the project's list: if the
        // second of three areas is invalid, the third gets position 1.
        const std::size_t position = m_areas.size();
        m_areas.push_back(areas.GetAt(i));
        CString display;
        areaObject.GetDisplayName(display);
        m_byFoldedName.emplace(baseobj::FoldCase(areas.GetAt(i).str()), position);
        m_byFoldedName.emplace(baseobj::FoldCase(display.str()), position);
    }
}

std::vector<std::size_t> AreaIndex::Matching(const char* area) const
{
    std::vector<std::size_t> positions;
    if (!area || !*area) {
        for (std::size_t i = 0; i < m_areas.size(); ++i)
            positions.push_back(i);
        return positions;
    }
    const auto [first, last] = m_byFoldedName.equal_range(baseobj::FoldCase(area));
    for (auto it = first; it != last; ++it)
        positions.push_back(it->second);
    // An area whose object and display names fold alike is listed twice; model order is kept.
    std::sort(positions.begin(), positions.end());
    // std::unique drops only neighbours that are equal, so it needs the sort before it: 2, 0, 2
    // becomes 0, 2, 2 and then 0, 2.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

int AreaIndex::GetEquipment(CStrList& components, const char* area) const
{
    int count = 0;
    for (std::size_t position : Matching(area))
        count += AppendAreaEquipment(m_project, m_areas[position], components);
    return count > 0 ? 1 : 0;
}

int AppendAreaEquipment(const CvlProject& project, const CString& area, CStrList& components)
{
    CvlProjectObject areaObject(area, 0, &project);
    if (!areaObject.IsValid())
        return 0;
    // The list is owned here and freed on return. It may be null, which the loop treats as no
    // components.
    std::unique_ptr<CvlObjectInfoList> equipment(areaObject.GetEquipment());
    int count = 0;
    for (int j = 0; equipment && j < equipment->GetCount(); ++j) {
        components.AddTail(equipment->At(j)->ObjectName());
        ++count;
    }
    return count;
}

} // namespace projmodel
