// Copying areas, components and streams from another project: merge and import.
#include "imports/project_model/project.h"

#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// A component's display key: its model in this many characters, then its name.
constexpr std::size_t kDisplayKeyModelLength = 14;

// The wanted name when it is free, else "wanted (n)" with the first n from 2 that is.
std::string FirstFreeName(const std::string& wanted, const std::function<bool(const std::string&)>& taken)
{
    std::string name = wanted;
    for (int n = 2; taken(name) && n < 10000; ++n)
        name = wanted + " (" + std::to_string(n) + ')';
    return name;
}

// A display name no other area of the file bears.
std::string FreeAreaDisplayName(const std::string& file, const std::string& wanted, const CString& self)
{
    std::unique_ptr<CStrList> areas(lo_load_list2(file.c_str(), kAreaDisplayNamesRecord));
    return FirstFreeName(wanted, [&](const std::string& name) {
        for (int i = 0; areas && i < areas->GetCount(); ++i) {
            if (areas->GetAt(i) == self)
                continue;
            CString shown;
            _vl_ld_10(file.c_str(), kAreaDisplayNamesRecord, areas->GetAt(i), shown);
            if (shown.str() == name)
                return true;
        }
        return false;
    });
}

// The component of the area that shows the display name, or an empty text.
CString ComponentShowing(const CvlProjectObject& area, const CString& display)
{
    std::unique_ptr<CvlObjectInfoList> components(area.GetEquipment());
    for (int i = 0; components && i < components->GetCount(); ++i) {
        CvlProjectObject other(components->At(i)->ObjectName(), 0, &area);
        CString shown;
        if (other.IsValid() && other.GetValue(kDisplayNameSlot, shown) && shown == display)
            return other.ObjectName();
    }
    return CString();
}

// A display name no other component of the area shows.
std::string FreeComponentDisplayName(const CvlProjectObject& area, const std::string& wanted)
{
    return FirstFreeName(wanted, [&](const std::string& name) { return !ComponentShowing(area, name.c_str()).IsEmpty(); });
}

// The area of the project whose object name or display name is the name given, or an empty text.
CString AreaNamed(const CvlProject& project, const char* name)
{
    CStrList areas;
    project.GetAreas(areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject candidate(areas.GetAt(i), 0, &project);
        CString shown;
        candidate.GetDisplayName(shown);
        if (areas.GetAt(i) == name || shown == name)
            return areas.GetAt(i);
    }
    return CString();
}

// The source of an import: the scenario stored loose in the archive folder, else its working copy.
std::unique_ptr<CvlProject> OpenImportSource(unsigned userInstance, const char* archive, const char* project,
                                             const char* scenario)
{
    if (archive && *archive && project && *project && scenario && *scenario) {
        const std::string file = platform::PathJoin(archive, project, scenario, kProjectFile);
        auto stored = std::make_unique<CvlProject>(userInstance, CvlProject::OnFile {file});
        if (stored->IsValid())
            return stored;
    }
    return std::make_unique<CvlProject>(userInstance, project, scenario);
}

std::string StreamKey(int classId, const CString& name)
{
    return std::to_string(classId) + '\t' + name.str();
}

} // namespace

// A source component, its copy, and the connectors it has (none: null), read as it is copied.
struct CvlComponentCopy
{
    CString original;
    CString copy;
    int classId = 0;
    std::unique_ptr<CvlConnectorList> connectors;
};

// What one import made: each source component with its copy, and each source stream's copy.
struct CvlImportCopies
{
    explicit CvlImportCopies(int importFlags) : flags(importFlags) {}
    bool Has(int bit) const { return (flags & bit) != 0; }
    // Whether the source has a bulk file, looked for at the first component copied: an import
    // reads one source, whose files it does not change.
    bool SourceHasBulks(const CvlProjectObject& sourceComponent)
    {
        if (!sourceHasBulks)
            sourceHasBulks = ProjectHasBulkFile(sourceComponent);
        return *sourceHasBulks;
    }

    int flags;
    std::optional<bool> sourceHasBulks;
    std::vector<CvlComponentCopy> components;
    std::map<std::string, std::string> streams;
};

namespace {

// The copy of a source stream in the target, made once per import; empty when it cannot be made.
std::string CopyStreamOnce(const CvlProject& source, CvlProject& target, const CString& name, int classId,
                           CvlImportCopies& copies)
{
    const std::string key = StreamKey(classId, name);
    if (const auto made = copies.streams.find(key); made != copies.streams.end())
        return made->second;
    CvlStream from(name, classId, &source);
    if (!from.IsValid())
        return std::string();
    std::string copyName = name.str();
    for (int n = 1; CvlStream(copyName.c_str(), classId, &target).IsValid() && n < 10000; ++n)
        copyName = name.str() + '#' + std::to_string(n);
    CvlStream to(copyName.c_str(), classId, &target, 1);
    if (!to.IsValid())
        return std::string();
    CopyValues(from, to);
    copies.streams[key] = copyName;
    return copyName;
}

// Brings the streams connected to the copied components and, when asked, joins the copies as
// their originals were joined.
void BringConnectedStreams(const CvlProject& source, CvlProject& target, CvlImportCopies& copies)
{
    for (const CvlComponentCopy& component : copies.components) {
        const CvlConnectorList* connectors = component.connectors.get();
        for (int i = 0; connectors && i < connectors->GetCount(); ++i) {
            const CvlConnectorInfoNode& mine = *connectors->At(i);
            std::unique_ptr<CvlConnector> connector(mine.InstantiateConnector(&source));
            std::unique_ptr<CvlConnectorInfoNode> other(connector ? connector->GetConnectedInfo() : nullptr);
            if (!other || !IsStreamClass(other->OwnerClass()))
                continue;
            const std::string stream = copies.Has(VL_IMPORT_BRING_STREAMS)
                                           ? CopyStreamOnce(source, target, other->OwnerName(), other->OwnerClass(), copies)
                                           : std::string();
            if (stream.empty() || !copies.Has(VL_IMPORT_KEEP_CONNECTIVITY))
                continue;
            CvlConnector(&target, component.copy, component.classId, mine.Name())
                .Connect(&target, CvlConnector(&target, stream.c_str(), other->OwnerClass(), other->Name()));
        }
    }
}

} // namespace

std::string CvlProject::NewComponentDisplayName(const CvlProjectObject& area, const CString& key,
                                                const CvlImportCopies& copies) const
{
    std::string shown = copies.Has(VL_IMPORT_KEEP_DISPLAY_NAME) ? key.str() : FreeComponentDisplayName(area, key.str());
    if (!copies.Has(VL_IMPORT_PROMPT_NAME) || !m_namer)
        return shown;
    const std::string model = shown.substr(0, std::min(shown.size(), kDisplayKeyModelLength));
    CString chosen;
    if (m_namer(shown.substr(model.size()).c_str(), chosen) && !chosen.IsEmpty())
        shown = model + std::string(kDisplayKeyModelLength - model.size(), ' ') + chosen.str();
    return shown;
}

int CvlProject::CopyComponent(const CvlProject& source, const char* component, CvlProjectObject& targetArea,
                              CvlImportCopies& copies, CString* created)
{
    CvlProjectObject from(component, 0, &source);
    if (!from.IsValid() || !targetArea.IsValid())
        return 0;
    CString key;
    if (!from.GetValue(kDisplayNameSlot, key) || key.IsEmpty())
        key = from.ObjectName();
    CString name = copies.Has(VL_IMPORT_OVERWRITE) ? ComponentShowing(targetArea, key) : CString();
    const bool replacing = !name.IsEmpty();
    if (!replacing && !CvlZOVLib::NamesGenerateNewCompName(*this, "PROJ", key, name))
        return 0;
    CvlProjectObject to(name, from.ClassId(), &targetArea, 1);
    if (!to.IsValid())
        return 0;
    CopyValues(from, to);
    if (!replacing)
        to.SetValue(kDisplayNameSlot, NewComponentDisplayName(targetArea, key, copies).c_str());
    if (!from.Model().IsEmpty())
        to.SetModel(from.Model());
    if (copies.Has(VL_IMPORT_BRING_BULKS) && copies.SourceHasBulks(from))
        CopyComponentBulkSets(from, to);
    // The source is only read: its connectors are those it has now, whenever its streams come.
    copies.components.push_back({from.ObjectName(), name, from.ClassId(), std::unique_ptr<CvlConnectorList>(from.GetConnectors(0))});
    if (created)
        *created = name;
    return to.Commit();
}

int CvlProject::CopyArea(const CvlProject& source, const char* area, const char* reportGroupName,
                         const char* reportGroupNumber, CvlImportCopies& copies)
{
    CvlProjectObject from(area, 0, &source);
    if (!from.IsValid() || !IsAreaClass(from.ClassId()))
        return 0;
    CString shown;
    from.GetDisplayName(shown);
    CString name = copies.Has(VL_IMPORT_OVERWRITE) ? AreaNamed(*this, shown.c_str()) : CString();
    const bool into = !name.IsEmpty();
    if (!into)
        name = CvlZOVLib::NamesGenerateNewAreaName(*this, from.ObjectName());
    if (name.IsEmpty())
        return 0;
    CvlProjectObject to(name, from.ClassId(), this, 1);
    if (!to.IsValid())
        return 0;
    CopyValues(from, to);
    if (!into)
        _vl_ld_13(FileText(), kAreaDisplayNamesRecord, name,
                  FreeAreaDisplayName(FileText(), shown.str(), name).c_str());
    if (reportGroupName && *reportGroupName)
        to.SetValue("ArReportGroupTitle", reportGroupName);
    if (reportGroupNumber && *reportGroupNumber)
        to.SetValue("ArReportGroupNumber", reportGroupNumber);
    int copied = to.Commit();
    std::unique_ptr<CvlObjectInfoList> components(from.GetEquipment());
    for (int i = 0; components && i < components->GetCount(); ++i)
        copied = CopyComponent(source, components->At(i)->ObjectName(), to, copies) && copied;
    return copied;
}

int CvlProject::CopyProject(const CvlProject& source, CvlImportCopies& copies)
{
    CStrList areas;
    source.GetAreas(areas);
    int copied = 1;
    for (int i = 0; i < areas.GetCount(); ++i)
        copied = CopyArea(source, areas.GetAt(i), nullptr, nullptr, copies) && copied;
    if (copies.Has(VL_IMPORT_BRING_STREAMS)) {
        std::unique_ptr<CvlObjectInfoList> streams(source.GetStreams());
        for (int i = 0; streams && i < streams->GetCount(); ++i)
            CopyStreamOnce(source, *this, streams->At(i)->ObjectName(), streams->At(i)->ClassId(), copies);
    }
    BringConnectedStreams(source, *this, copies);
    return copied;
}

int CvlProject::MergeProject(const CvlProject& source)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    CommitBatch batch;
    CvlImportCopies copies(VL_IMPORT_MERGE_FLAGS);
    const int merged = CopyProject(source, copies);
    return merged && Commit() ? 1 : 0;
}

int CvlProject::MergeAreas(const CStrList& areas, const CvlProject& source)
{
    if (!IsValid() || !source.IsValid())
        return 0;
    CommitBatch batch;
    CvlImportCopies copies(VL_IMPORT_MERGE_FLAGS);
    int merged = 1;
    for (int i = 0; i < areas.GetCount(); ++i) {
        const CString name = AreaNamed(source, areas.GetAt(i));
        if (!name.IsEmpty())
            merged = CopyArea(source, name, nullptr, nullptr, copies) && merged;
    }
    return merged && Commit() ? 1 : 0;
}

int CvlProject::ImportComponent(const char* archiveFolder, const char* sourceName, const char* targetArea,
                                const char* reportGroupName, const char* reportGroupNumber, const char* targetModel,
                                const char* project, const char* scenario, int flags, int, int)
{
    if (!IsValid())
        return 0;
    const std::unique_ptr<CvlProject> source(OpenImportSource(UserInstance(), archiveFolder, project, scenario));
    if (!source->IsValid())
        return 0;
    CommitBatch batch;
    CvlImportCopies copies(flags);
    if (!sourceName || !*sourceName)
        return CopyProject(*source, copies) && Commit() ? 1 : 0;
    CvlProjectObject item(sourceName, 0, source.get());
    if (!item.IsValid() || IsAreaClass(item.ClassId())) {
        // An area is dragged by the name it shows.
        const CString area = AreaNamed(*source, sourceName);
        if (area.IsEmpty() || !CopyArea(*source, area, reportGroupName, reportGroupNumber, copies))
            return 0;
        BringConnectedStreams(*source, *this, copies);
        return Commit();
    }
    // The target area comes by the name the project view shows, or by its object name.
    CvlProjectObject area(AreaNamed(*this, targetArea ? targetArea : ""), 0, this);
    CString created;
    if (!area.IsValid() || !IsAreaClass(area.ClassId()) || !CopyComponent(*source, sourceName, area, copies, &created))
        return 0;
    if (targetModel && *targetModel)
        CvlProjectObject(created, 0, &area).SetModel(targetModel);
    BringConnectedStreams(*source, *this, copies);
    return Commit();
}
