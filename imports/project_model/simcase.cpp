#include "imports/project_model/simcase.h"

#include "imports/project_model/modelfiles.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/object_file/object_file.h"
#include "platform/paths.h"

#include <memory>

using namespace projmodel;

namespace {

constexpr const char* kCaseRecord = "Simulation Case";

std::string CaseFile(const char* caseName, const char* project, const char* scenario)
{
    const std::string folder = WorkingFolder(project, scenario);
    return folder.empty() ? std::string() : platform::PathJoin(folder, caseName && *caseName ? caseName : "proc");
}

} // namespace

CvlSimCase::CvlSimCase(unsigned userInstance, const char* caseName, const char* project, const char* scenario, int, int)
    : CvlObject(userInstance, CaseFile(caseName, project, scenario).c_str(), kCaseRecord)
{
    if (Hold().File().empty())
        return;
    const bool scratch = caseName && std::string_view(caseName) == "dummy";
    if (!(scratch ? Hold().LoadOrCreate() : Hold().Load()))
        return;
    if (!_vl_ld_27(FileText(), RecordText()) && Hold().HoldForUpdate())
        _vl_ld_20(FileText(), RecordText());
    SetValid(_vl_ld_27(FileText(), RecordText()) != 0);
}

int CvlSimCase::SimType() const
{
    CString format;
    if (!IsValid() || !CvlZOVLib::GetProjInfoValue(Path(), "", "Input File Format", format))
        return 0;
    return CvlZOVLib::GetSimulatorType(format);
}

int CvlSimCase::GetUnitOps(CStrList& names) const
{
    std::unique_ptr<CvlObjectInfoList> flowsheets(GetRelatives(VL_RELATION_CHILDREN, VL_CLASS_FLOWSHEET));
    int count = 0;
    for (int i = 0; flowsheets && i < flowsheets->GetCount(); ++i) {
        CvlSimCaseObject flowsheet(flowsheets->At(i)->ObjectName(), VL_CLASS_FLOWSHEET, *this);
        std::unique_ptr<CvlObjectInfoList> blocks(flowsheet.GetRelatives(VL_RELATION_CHILDREN, VL_CLASS_BLOCK));
        for (int j = 0; blocks && j < blocks->GetCount(); ++j, ++count)
            names.AddTail(blocks->At(j)->ObjectName());
    }
    return count > 0 ? 1 : 0;
}

CvlObject* CvlSimCase::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    auto object = std::make_unique<CvlSimCaseObject>(node.ObjectName(), node.ClassId(), *this);
    return object->IsValid() ? object.release() : nullptr;
}

CvlSimCaseObject::CvlSimCaseObject(const char* name, int classId, const CvlSimCase& simCase)
    : CvlSimCaseObject(name, classId, simCase.FnWithPath())
{
}

CvlSimCaseObject::CvlSimCaseObject(const char* name, int classId, const char* caseFile)
    : CvlObject(0, caseFile, name, classId)
{
    SetValid(LoadAndFindRecord());
}

CvlObject* CvlSimCaseObject::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    auto object = std::make_unique<CvlSimCaseObject>(node.ObjectName(), node.ClassId(), FnWithPath());
    return object->IsValid() ? object.release() : nullptr;
}
