// The estimator's marks on components: "Verified" and "Create Detailed Scheduling Data", each
// written as the opposite of the state the context menu found when it opened.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "controller/resultlinks.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"

namespace {

constexpr int kComponentClass = 1705;
// The name the list rows and the menus read the mark under; slot names are exact.
constexpr const char* kVerifiedSlot = "ZOV User Verified";
constexpr const char* kScheduleDetailsSlot = "CpScheduleDetails";

int WriteComponentSlot(const ZovShell& shell, unsigned userInstance, DWORD_PTR id, const char* slot, const char* value)
{
    CZOVObjTree* tree = shell.GetObjTree();
    CString source, area, name;
    if (!tree || !tree->GetInfoVlComp(id, source, area, name))
        return 0;
    CvlProject project(userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 0, nullptr,
                       nullptr, 0);
    if (!project.IsValid())
        return 0;
    CvlProjectObject component(name.c_str(), kComponentClass, &project, 0);
    if (!component.IsValid())
        return 0;
    return component.SetValue(slot, value, 0);
}

} // namespace

int ZovShell::EvaluationOps::SetUserVerified(ZovShell& shell, DWORD_PTR id)
{
    return WriteComponentSlot(shell, shell.m_userInstance, id, kVerifiedSlot, shell.m_results->verifiedState ? "No" : "Yes");
}

int ZovShell::EvaluationOps::SetUserVerifiedOnItems(ZovShell& shell, const CIdList* ids)
{
    for (int i = 0; ids && i < ids->GetCount(); ++i)
        EvaluationOps::SetUserVerified(shell, ids->GetAt(i));
    return 1;
}

int ZovShell::SetScheduleDetails(DWORD_PTR id, const char* slot)
{
    if (!slot || CString(slot).CompareNoCase(kScheduleDetailsSlot) != 0)
        return 0;
    return WriteComponentSlot(*this, m_userInstance, id, kScheduleDetailsSlot, m_results->scheduleDetailsState ? "0" : "1");
}

int ZovShell::EvaluationOps::SetScheduleDetailsOnItems(ZovShell& shell, const CIdList* ids, const char* slot)
{
    for (int i = 0; ids && i < ids->GetCount(); ++i)
        shell.SetScheduleDetails(ids->GetAt(i), slot);
    return 1;
}
