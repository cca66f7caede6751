/*
 * Fills library components from library object files, keeps their numbered cost entries, and
 * gathers the objects shown in a multiple-component spreadsheet. Both component classes copy
 * through the same helper. Cost entries are slots of the component itself, with a further slot for
 * the highest number given out; AddEntry raises that number and GetEntryCount searches up to it.
 * The spreadsheet object collects its members once, in its constructor, and the other methods only
 * read that list.
 */
#include "imports/project_model/libraryobjects.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/valuetext.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"

using namespace baseobj;

namespace {

constexpr const char* kEntryPrefix = "#vl#costentry\t";
constexpr const char* kLastEntrySlot = "#vl#last cost entry";

int CopyFromLibrary(CvlProjectObject& component, const char* libraryFile, const char* item)
{
    CvlGenericObject source(component.UserInstance(), libraryFile, item);
    // Both ends must exist before anything is copied; a missing item in the library gives 0 and
    // leaves the component as it was.
    if (!component.IsValid() || !source.IsValid())
        return 0;
    return component.CopyComponentInfo(source);
}

std::string ListText(const CStrList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetAt(i).str());
    return JoinList(entries);
}

} // namespace

int CvlUCLObject::GetDataFromLib(const char* libraryFile, const char* item) { return CopyFromLibrary(*this, libraryFile, item); }

// With 3 as the highest number, number 0 creates entry 4 and raises the highest to 4, while number
// 2 writes entry 2 and leaves it at 3.
int CvlUCLObject::AddEntry(int number, const CStrList& names, const CStrList& values, const CStrList& units)
{
    if (!IsValid())
        return 0;
    double last = 0;
    GetValue(kLastEntrySlot, last);
    const int entry = number != 0 ? number : static_cast<int>(last) + 1;
    // The highest number is raised before the entry is written. If that second write fails, a
    // number is left without an entry, which GetEntryCount copes with; the other order could leave
    // an entry beyond the range it searches.
    if (entry > last && !SetValue(kLastEntrySlot, static_cast<double>(entry)))
        return 0;
    const std::string text = ListText(names) + '\t' + ListText(values) + '\t' + ListText(units);
    return SetValue((kEntryPrefix + std::to_string(entry)).c_str(), text.c_str());
}

int CvlUCLObject::GetEntryCount() const
{
    double last = 0;
    GetValue(kLastEntrySlot, last);
    int count = 0;
    for (int i = 1; i <= static_cast<int>(last); ++i) {
        CString ignored;
        // Numbers may have gaps, so each one is tried: entries 1, 2 and 7 give 3, not 7. The sum
        // relies on GetValue returning 1 for a slot it finds and 0 otherwise.
        count += GetValue((kEntryPrefix + std::to_string(i)).c_str(), ignored);
    }
    return count;
}

int CvlEMLObject::GetDataFromLib(const char* libraryFile, const char* item) { return CopyFromLibrary(*this, libraryFile, item); }

int CvlQuilletLink::GetListUserDB(CStrList&, const char*) { return 0; }

// Objects are kept in the order of the project's areas and, within an area, of its equipment, and
// GetObjAt counts positions in that order.
CvlMultipleComponent::CvlMultipleComponent(unsigned, int classId, const CvlProject& project)
{
    CStrList areas;
    project.GetAreas(areas);
    const bool areaFamily = CvlZOVLib::IsMultipleComponentUIAreaClass(classId) != 0;
    for (int i = 0; i < areas.GetCount(); ++i) {
        auto area = std::make_unique<CvlProjectObject>(areas.GetAt(i), 0, &project);
        if (!area->IsValid())
            continue;
        if (areaFamily) {
            m_objects.push_back(std::move(area));
            continue;
        }
        std::unique_ptr<CvlObjectInfoList> components(area->GetEquipment());
        // The equipment list may be null, hence the test in the loop condition; the unique_ptr
        // frees it after each area.
        for (int j = 0; components && j < components->GetCount(); ++j) {
            auto component = std::make_unique<CvlProjectObject>(components->At(j)->ObjectName(), 0, &project);
            const CString model = component->Model();
            // The spreadsheet's class and the component's model must belong to the same family; a
            // class of no family leaves the list empty.
            const bool member = (CvlZOVLib::IsMultipleComponentUIVesselClass(classId) && CvlZOVLib::IsVesselModel(model)) ||
                                (CvlZOVLib::IsMultipleComponentUITowerClass(classId) && CvlZOVLib::IsTowerModel(model)) ||
                                (CvlZOVLib::IsMultipleComponentUIHeatExchClass(classId) && CvlZOVLib::IsHeatExchModel(model)) ||
                                (CvlZOVLib::IsMultipleComponentUIPumpClass(classId) && CvlZOVLib::IsPumpModel(model)) ||
                                (CvlZOVLib::IsMultipleComponentUICompressClass(classId) && CvlZOVLib::IsCompModel(model));
            if (component->IsValid() && member)
                m_objects.push_back(std::move(component));
        }
    }
}

// Adds to the names already in the list, and returns 0 when there are no objects.
int CvlMultipleComponent::GetContainedObjectNames(CStrList& names) const
{
    for (const auto& object : m_objects)
        names.AddTail(object->ObjectName());
    return m_objects.empty() ? 0 : 1;
}

CvlProjectObject* CvlMultipleComponent::GetObjAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_objects[static_cast<std::size_t>(position)].get() : nullptr;
}
