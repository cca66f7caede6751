#pragma once

#include "imports/project_model/project.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace projmodel {

// The project's areas, each object and display name read once, so that an operation asking
// for many areas' components does not read every area again for each one. An area matches a
// name as CvlProject::GetEquipment matches it: by object name or display name, either case;
// every matching area counts, in model order. Made for one operation: an area added, removed
// or renamed afterwards is not seen.
class AreaIndex
{
public:
    explicit AreaIndex(const CvlProject& project);

    // Appends the component object names of the areas `area` matches (of every area when it is
    // empty); nonzero when any were appended.
    int GetEquipment(CStrList& components, const char* area) const;

private:
    std::vector<std::size_t> Matching(const char* area) const;

    const CvlProject& m_project;
    std::vector<CString> m_areas; // the valid areas' object names, in model order
    std::unordered_multimap<std::string, std::size_t> m_byFoldedName; // object and display names
};

// Appends the components of one area of the project; the number appended (0 for no such area).
int AppendAreaEquipment(const CvlProject& project, const CString& area, CStrList& components);

} // namespace projmodel
