// Copying areas, components and streams from another project: merge and import.
#include "imports/project_model/project.h"

#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"

#include <memory>

using namespace baseobj;
using namespace projmodel;

namespace {

// Copies the value slots of one object into another.
void CopyValues(const CvlValueObject& from, CvlValueObject& to)
{
    CStrList names, values;
    from.LoadAllSlots(names, values);
    to.UnLoadAllSlots(names, values);
}

// A display name no other area of the file bears: the name itself, else "name (n)".
std::string FreeAreaDisplayName(const std::string& file, const std::string& wanted, const CString& self)
{
    std::unique_ptr<CStrList> areas(lo_load_list2(file.c_str(), kAreaDisplayNamesRecord));
    auto taken = [&](const std::string& name) {
        for (int i = 0; areas && i < areas->GetCount(); ++i) {
            if (areas->GetAt(i) == self)
                continue;
            CString shown;
            _vl_ld_10(file.c_str(), kAreaDisplayNamesRecord, areas->GetAt(i), shown);
            if (shown.str() == name)
                return true;
        }
        return false;
    };
    std::string name = wanted;
    for (int n = 2; taken(name) && n < 10000; ++n)
        name = wanted + " (" + std::to_string(n) + ')';
    return name;
}

} // namespace

int CvlProject::CopyComponent(const CvlProject& source, const char* component, CvlProjectObject& targetArea,
                              CString* created)
{
    CvlProjectObject from(component, 0, &source);
    if (!from.IsValid() || !targetArea.IsValid())
        return 0;
    CString key;
    if (!from.GetValue(kDisplayNameSlot, key) || key.IsEmpty())
        key = from.ObjectName();
    CString name;
    if (!CvlZOVLib::NamesGenerateNewCompName(*this, "PROJ", key, name))
        return 0;
    CvlProjectObject to(name, from.ClassId(), &targetArea, 1);
    if (!to.IsValid())
        return 0;
    CopyValues(from, to);
    if (!from.Model().IsEmpty())
        to.SetModel(from.Model());
    CopyComponentBulkSets(from, to);
    if (created)
        *created = name;
    return to.Commit();
}

int CvlProject::CopyArea(const CvlProject& source, const char* area, const char* reportGroupName,
                         const char* reportGroupNumber)
{
    CvlProjectObject from(area, 0, &source);
    if (!from.IsValid() || !IsAreaClass(from.ClassId()))
        return 0;
    const CString name = CvlZOVLib::NamesGenerateNewAreaName(*this, from.ObjectName());
    CString shown;
    from.GetDisplayName(shown);
    if (name.IsEmpty())
        return 0;
    CvlProjectObject to(name, from.ClassId(), this, 1);
    if (!to.IsValid())
        return 0;
    CopyValues(from, to);
    _vl_ld_13(FileText(), kAreaDisplayNamesRecord, name, FreeAreaDisplayName(FileText(), shown.str(), name).c_str());
    if (reportGroupName && *reportGroupName)
        to.SetValue("ArReportGroupTitle", reportGroupName);
    if (reportGroupNumber && *reportGroupNumber)
        to.SetValue("ArReportGroupNumber", reportGroupNumber);
    int copied = to.Commit();
    std::unique_ptr<CvlObjectInfoList> components(from.GetEquipment());
    for (int i = 0; components && i < components->GetCount(); ++i)
        copied = CopyComponent(source, components->At(i)->ObjectName(), to) && copied;
    return copied;
}

int CvlProject::MergeProject(const CvlProject& source)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    CommitBatch batch;
    CStrList areas;
    source.GetAreas(areas);
    int merged = 1;
    for (int i = 0; i < areas.GetCount(); ++i)
        merged = CopyArea(source, areas.GetAt(i), nullptr, nullptr) && merged;
    std::unique_ptr<CvlObjectInfoList> streams(source.GetStreams());
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        CvlStream from(streams->At(i)->ObjectName(), streams->At(i)->ClassId(), &source);
        std::string name = from.ObjectName().str();
        for (int n = 1; CvlStream(name.c_str(), from.ClassId(), this).IsValid() && n < 10000; ++n)
            name = from.ObjectName().str() + '#' + std::to_string(n);
        CvlStream to(name.c_str(), from.ClassId(), this, 1);
        if (to.IsValid())
            CopyValues(from, to);
    }
    return merged && Commit() ? 1 : 0;
}

int CvlProject::MergeAreas(const CStrList& areas, const CvlProject& source)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    CommitBatch batch;
    CStrList names;
    source.GetAreas(names);
    int merged = 1;
    for (int i = 0; i < areas.GetCount(); ++i)
        for (int j = 0; j < names.GetCount(); ++j) {
            CvlProjectObject candidate(names.GetAt(j), 0, &source);
            CString shown;
            candidate.GetDisplayName(shown);
            if (names.GetAt(j) == areas.GetAt(i) || shown == areas.GetAt(i)) {
                merged = CopyArea(source, names.GetAt(j), nullptr, nullptr) && merged;
                break;
            }
        }
    return merged && Commit() ? 1 : 0;
}

int CvlProject::ImportComponent(const char*, const char* sourceName, const char* targetArea,
                                const char* reportGroupName, const char* reportGroupNumber, const char* targetModel,
                                const char* project, const char* scenario, int, int, int)
{
    if (!IsValid())
        return 0;
    const CvlProject source(UserInstance(), project, scenario);
    if (!source.IsValid())
        return 0;
    if (!sourceName || !*sourceName)
        return MergeProject(source);
    CommitBatch batch;
    CvlProjectObject item(sourceName, 0, &source);
    if (!item.IsValid())
        return 0;
    if (IsAreaClass(item.ClassId()))
        return CopyArea(source, sourceName, reportGroupName, reportGroupNumber) && Commit() ? 1 : 0;
    CvlProjectObject area(targetArea, 0, this);
    CString created;
    if (!area.IsValid() || !IsAreaClass(area.ClassId()) || !CopyComponent(source, sourceName, area, &created))
        return 0;
    if (targetModel && *targetModel)
        CvlProjectObject(created, 0, &area).SetModel(targetModel);
    return Commit();
}
