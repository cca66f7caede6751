// Material selection of a component that the mapping made from a simulator block: the block's
// conditions choose the component's construction material (imports/material_selection/).
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"

#include "imports/material_selection/matsel.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

namespace {

constexpr const char* kMaterialReport = "MATL_SEL.MRP";
constexpr const char* kComponentObjectFile = "zovcomp";
constexpr int kSimulationCaseKind = 4;

} // namespace

// Returns the selection call's own result. A 0 can also mean that nothing was run, because a check
// failed first.
int ZovShell::BasisOps::SelectMaterials(ZovShell& shell, DWORD_PTR id)
{
    CString source, area, name;
    // The order matters: the null test guards both tree calls, and an item not mapped from a block
    // is turned away before its name is looked up.
    if (!shell.m_objTree || !shell.m_objTree->IsMappedVlComp(id) || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    // Pending changes are committed before the project and the simulation case are opened by name
    // below, so the selection works from the current state.
    ProjectOps::CommitProjectFiles(shell);
    CWaitCursor wait;
    const CString projectName = shell.GetProjectName();
    CvlProject project(shell.GetUserInstance(), projectName.c_str(), shell.GetScenarioName().c_str());
    CvlSimCase simCase(shell.GetUserInstance(), projectfiles::kProcessFile, projectName.c_str(), shell.GetScenarioName().c_str(), 0,
                       kSimulationCaseKind);
    CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
    // Leaving here skips the reload, as neither PreSizer nor the selection has run yet.
    if (!project.IsValid() || !simCase.IsValid() || !component.IsValid())
        return 0;
    component.PreSizer();
    const int selected =
        call_mat_selection(0, 0, 0, kMaterialReport, &project, &component, &simCase, 0, kComponentObjectFile);
    // Reloads whatever the result, even 0, so that the shell takes up what the selection stored.
    ProjectOps::ReloadProjectFiles(shell);
    return selected;
}
