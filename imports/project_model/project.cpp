/*
 * Opens the record of one scenario's project, lists the objects under it and tracks those made
 * through it. The constructors work out a file path and the two names, and the project is valid
 * only if the record is found in that file. Areas come from the child relation, components by way
 * of the areas, and streams from a relation of their own. The batch in m_merge doubles as the
 * merge mode flag, which decides whether NotifyCreated notes names for GetMemObjList.
 */
#include "imports/project_model/project.h"

#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/areaindex.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "platform/paths.h"

using namespace baseobj;
using namespace projmodel;

namespace {

std::string ProjectFileOf(const char* project, const char* scenario)
{
    const std::string folder = scenario && *scenario ? WorkingFolder(project, scenario) : ArchiveFolder(project, "BaseCase");
    // A missing folder stays an empty path, which the constructor tests for before it loads
    // anything.
    return folder.empty() ? std::string() : platform::PathJoin(folder, kProjectFile);
}

} // namespace

CvlProject::CvlProject(unsigned userInstance, const char* project, const char* scenario, int, void*, void*, int)
    : CvlObject(userInstance, ProjectFileOf(project, scenario).c_str(), kProjectRecord),
      m_project(project ? project : ""), m_scenario(scenario && *scenario ? scenario : "BaseCase"),
      m_stored(!scenario || !*scenario)
{
    SetValid(!Hold().File().empty() && LoadAndFindRecord());
}

// Both names come from the path: "Plant/Case1/proj" gives project "Plant" and scenario "Case1".
CvlProject::CvlProject(unsigned userInstance, const OnFile& file)
    : CvlObject(userInstance, file.path.c_str(), kProjectRecord),
      m_project(platform::FileNameOf(platform::FolderOf(platform::FolderOf(file.path))).c_str()),
      m_scenario(platform::FileNameOf(platform::FolderOf(file.path)).c_str())
{
    SetValid(!Hold().File().empty() && LoadAndFindRecord());
}

// The batch ends here, while the other members and the base object still exist.
CvlProject::~CvlProject() { SetMergeParameter(0); }

bool CvlProject::IsMetric() const
{
    // The first answer is kept for the object's life, including the false of an invalid project.
    if (!m_metric)
        m_metric = IsValid() && FolderIsMetric(Path().str());
    return *m_metric;
}

void CvlProject::NotifyCreated(const char* objectName, int reason) const
{
    if (m_merge)
        m_madeInMerge.emplace_back(objectName);
    if (m_callback && objectName && *objectName)
        m_callback(objectName, reason);
}

CStrList& CvlProject::GetMemObjList()
{
    for (const CString& name : m_madeInMerge)
        m_memObjects.AddTail(name);
    // Emptying the deque keeps a second call from adding the same names again; the returned list
    // itself is never cleared here.
    m_madeInMerge.clear();
    return m_memObjects;
}

int CvlProject::GetAreas(CStrList& areas, int) const
{
    std::unique_ptr<CvlObjectInfoList> relatives(GetRelatives(VL_RELATION_CHILDREN));
    int count = 0;
    for (int i = 0; relatives && i < relatives->GetCount(); ++i) {
        if (!IsAreaClass(relatives->At(i)->ClassId()))
            continue;
        areas.AddTail(relatives->At(i)->ObjectName());
        ++count;
    }
    return count > 0 ? 1 : 0;
}

int CvlProject::GetEquipment(CStrList& components, const char* area, int) const
{
    if (area && *area)
        return AreaIndex(*this).GetEquipment(components, area);
    CStrList areas;
    GetAreas(areas);
    int count = 0;
    for (int i = 0; i < areas.GetCount(); ++i)
        count += AppendAreaEquipment(*this, areas.GetAt(i), components);
    return count > 0 ? 1 : 0;
}

CvlObjectInfoList* CvlProject::GetStreams(int classId) const
{
    // The relation names each stream's record; the nodes name the streams.
    std::unique_ptr<CvlObjectInfoList> records(GetRelatives(VL_RELATION_STREAMS, classId));
    if (!records)
        return nullptr;
    auto streams = std::make_unique<CvlObjectInfoList>();
    for (int i = 0; i < records->GetCount(); ++i) {
        const CvlObjectInfoNode& node = *records->At(i);
        // The record name built for an empty stream name serves as the class's prefix: records
        // that start otherwise are skipped, and the rest of the name is the stream's.
        const std::string prefix = StreamRecordName(node.ClassId(), "");
        if (node.ObjectName().str().compare(0, prefix.size(), prefix) == 0)
            streams->Append(CvlObjectInfoNode(node.ObjectName().str().substr(prefix.size()).c_str(), node.ClassId(), node.File()));
    }
    // The caller owns the list; null also covers the case where no record matched.
    return streams->IsEmpty() ? nullptr : streams.release();
}

int CvlProject::SetMergeParameter(int on)
{
    // Switching on twice keeps the running batch, so one switch off ends it.
    if (on && !m_merge)
        m_merge = std::make_unique<CommitBatch>();
    else if (!on)
        m_merge.reset();
    return 1;
}

int CvlProject::Close()
{
    SetMergeParameter(0);
    return 1;
}

int CvlProject::GetRF(CString& name) const
{
    name = IsValid() ? CString(Hold().File()) : CString();
    return IsValid() ? 1 : 0;
}

int CvlProject::LoadUnits(int) { return IsValid(); }
int CvlProject::UnloadUnits() { return IsValid(); }
int CvlProject::CreateUserData() { return IsValid(); }
int CvlProject::AppendProjCurrencyToCurrencyDat() { return IsValid(); }

void CvlProject::DeleteObjectList() {}

CvlObject* CvlProject::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    auto object = std::make_unique<CvlProjectObject>(node.ObjectName(), node.ClassId(), this);
    // Ownership passes to the caller only for a valid object; an invalid one is destroyed here.
    return object->IsValid() ? object.release() : nullptr;
}

CvlObject* CvlProject::InstantiateStreamRelative(const CvlObjectInfoNode& node) const
{
    auto stream = std::make_unique<CvlStream>(node.ObjectName(), node.ClassId(), this, 0);
    return stream->IsValid() ? stream.release() : nullptr;
}
