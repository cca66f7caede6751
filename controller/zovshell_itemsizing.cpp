// The item menus' mapping and sizing: "Map" and "Delete Mappings" on simulator sources, areas and
// unit operations, "Size Item", "Size Item (Interactive)" and "Re-Size" on components, with the
// sizing selection prepared before and the components' custom models run after.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/basisstate.h"

#include "imports/component_selection/projectselection.h"
#include "imports/error_message/errmsg.h"
#include "imports/model_mapping/modelmap.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/registry/vlregistry.h"
#include "platform/waitcursor.h"

#include <algorithm>
#include <vector>

namespace {

// Carries out the item menus' mapping and sizing commands on object tree ids. An id is resolved to
// its node or names, the work is handed to the mapping, sizing or selection code, and the touched
// items are queued and then shown by FlushTreeChanges. Queueing without a later flush would leave
// the tree display behind the project. Sizing has a step on either side of it: the project's
// selection is filled before, and the custom models are run after. Both of these pass lists that
// are paired by index, so their lengths must stay equal.
constexpr int kAutomatedUser = 1;
constexpr const char* kSizingText = "Sizing. Please Wait...";
constexpr const char* kSizedText = "Sizing Completed. Ready...";

// The ids in ascending order, appended to ids.
void AppendSorted(const CIdList& found, CIdList& ids)
{
    std::vector<DWORD_PTR> sorted;
    for (int i = 0; i < found.GetCount(); ++i)
        sorted.push_back(found.GetAt(i));
    std::sort(sorted.begin(), sorted.end());
    for (DWORD_PTR id : sorted)
        ids.AddTail(id);
}

// An automated run is never asked, since nobody is there to answer the dialog. A setting that
// cannot be read counts as no.
bool AsksForSizingSelection()
{
    if (ErrMsgDll_GetUserMode() == kAutomatedUser)
        return false;
    DWORD review = 0;
    return VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "SizingSelection", &review) &&
           review != 0;
}

// Fills the project's selection and lets the user review it when the settings ask for it.
void FillSizingSelection(const CString& project, const CString& scenario, const CStrList& names,
                         const CStrList& displays)
{
    // The selection is held by reference, so the dialog edits the same object that was just filled
    // for this project and scenario.
    ProjectSelection& selection = ProjectSelection::Of(project.c_str(), scenario.c_str());
    selection.populateProjectComponentList(names, displays);
    if (AsksForSizingSelection())
        Selection::Edit(nullptr, Selection::kProjectSelection, selection);
}

} // namespace

// ---- Mapping ----

// Maps the simulator models of a source or area, or the one unit operation; 0 for other ids.
int ZovShell::MapItems(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    // Models of a source or area are mapped in ascending id order, whatever order the tree returns
    // them in; a single unit operation needs no sorting.
    CIdList models;
    if (node->IsSource()) {
        CIdList found;
        m_objTree->GetSourceSimIds(node->Name(), found);
        AppendSorted(found, models);
    } else if (node->IsArea()) {
        CIdList found;
        m_objTree->GetAreaSimIds(id, found);
        AppendSorted(found, models);
    } else if (node->IsSimModel()) {
        models.AddTail(id);
    } else {
        return 0;
    }
    // Mapping comes first, so that the queued item is refreshed with its new components when the
    // flush runs.
    MappingOps::MapWithSelection(*this, &models);
    TreeOps::QueueUpdated(*this, id);
    FlushTreeChanges();
    return 1;
}

// The source's models are looked up by the node's name, not by the id. The answer is 1 even when
// the id is unknown or has no models, and spreadsheets are not closed on this path.
int ZovShell::ItemOps::DeleteSourceMappings(ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    CIdList models;
    if (node && shell.m_objTree->GetSourceSimIds(node->Name(), models))
        ItemOps::DeleteMappingsOfModels(shell, id, models, false);
    return 1;
}

// Unlike a source, an area is looked up by its id, and the spreadsheets of the deleted components
// are closed.
int ZovShell::ItemOps::DeleteAreaMappings(ZovShell& shell, DWORD_PTR id)
{
    CIdList models;
    if (shell.m_objTree && shell.m_objTree->GetAreaSimIds(id, models))
        ItemOps::DeleteMappingsOfModels(shell, id, models, true);
    return 1;
}

// The deletion fills the list of component ids that the later steps need, so it has to come first.
// The components are queued as deleted, while their models and the item the command was given on
// are queued as updated; one flush then applies it all.
void ZovShell::ItemOps::DeleteMappingsOfModels(ZovShell& shell, DWORD_PTR itemId, const CIdList& models, bool closeSpreadsheets)
{
    CIdList deleted;
    MappingOps::DeleteMappedComponents(shell, &models, &deleted);
    if (closeSpreadsheets)
        ViewOps::CloseComponentSpreadsheets(shell, &deleted, 0);
    TreeOps::QueueDeletedList(shell, &deleted);
    TreeOps::QueueUpdatedList(shell, &models);
    TreeOps::QueueUpdated(shell, itemId);
    shell.FlushTreeChanges();
}

int ZovShell::ItemOps::DeleteUnitOperationMappings(ZovShell& shell, DWORD_PTR id)
{
    CIdList deleted;
    MappingOps::DeleteMappedComponentsOfBlock(shell, id, &deleted);
    // The three names are not used further; the call only tests that the id is a simulator model,
    // and a 0 skips the spreadsheets and the tree update.
    CString source, area, block;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(id, source, area, block))
        return 0;
    ViewOps::CloseComponentSpreadsheets(shell, &deleted, 0);
    TreeOps::QueueDeletedList(shell, &deleted);
    TreeOps::QueueUpdated(shell, id);
    shell.FlushTreeChanges();
    return 1;
}

// ---- Sizing ----

int ZovShell::ItemOps::SizeComponent(ZovShell& shell, DWORD_PTR id, int interactive, int single, int resize)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    CWaitCursor wait;
    CIdList streams;
    // The streams are collected before sizing, so those connected now are refreshed even if the
    // sizing changes the connections. The 0 here, against the 1 in the second call, leaves new
    // streams out of the tree.
    SimulatorOps::CollectStreamConnections(shell, id, &streams, 0, 0);
    TreeOps::QueueUpdatedStreamList(shell, &streams);
    TreeOps::QueueUpdated(shell, id);
    TreeOps::ResizeComponent(shell, name.c_str(), interactive, single, resize);
    shell.FlushTreeChanges();
    // Streams the sizing made are entered into the tree now.
    streams.RemoveAll();
    // Collected a second time because the sizing may have changed the connections; the second
    // flush shows the result.
    SimulatorOps::CollectStreamConnections(shell, id, &streams, 1, 0);
    TreeOps::QueueUpdatedStreamList(shell, &streams);
    shell.FlushTreeChanges();
    return 1;
}

int ZovShell::ItemOps::SizeComponents(ZovShell& shell, const CIdList* ids, int interactive, int resize)
{
    CWaitCursor wait;
    if (!ids)
        return 0;
    TreeOps::StatusWrite(0, kSizingText);
    // Exactly one id counts as single; an empty list gives 0, as several ids do.
    const int single = ids->GetCount() == 1 ? 1 : 0;
    // Three ids give 0 here for the whole loop, one id gives 1. The flag is set to 1 afterwards
    // whatever it was before, so an early return added to the loop would leave it at 0.
    shell.m_basis->sizingAllowed = single;
    // An id that is not a component is passed over, and the remaining ones are still sized.
    for (int i = 0; i < ids->GetCount(); ++i)
        ItemOps::SizeComponent(shell, ids->GetAt(i), interactive, single, resize);
    shell.m_basis->sizingAllowed = 1;
    TreeOps::StatusWrite(0, kSizedText);
    return 1;
}

// ---- The sizing selection and the custom models around sizing ----

int ZovShell::ItemOps::PrepareSizingSelection(ZovShell& shell, const char* componentName)
{
    CStrList names, displays;
    names.AddTail(componentName ? componentName : "");
    {
        // The project lives only in this inner block, so it is gone before the selection is filled
        // and a dialog may open.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CString display;
        if (project.IsValid())
            GetEquipmentDisplay(project, componentName, display);
        // Added even when the project could not be opened; an empty display text keeps both lists
        // at one entry.
        displays.AddTail(display);
    }
    FillSizingSelection(shell.GetProjectName(), shell.GetScenarioName(), names, displays);
    return 1;
}

// One id that is not a component answers 0 before the selection is touched. A null or empty list
// is accepted and fills the selection with no components.
int ZovShell::ItemOps::PrepareSizingSelectionOfItems(ZovShell& shell, const CIdList* ids)
{
    CStrList names, displays;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        CString source, area, name, display;
        if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(ids->GetAt(i), source, area, name, &display))
            return 0;
        names.AddTail(name);
        displays.AddTail(display);
    }
    FillSizingSelection(shell.GetProjectName(), shell.GetScenarioName(), names, displays);
    return 1;
}

int ZovShell::ItemOps::RunComponentCustomModels(const char* componentName)
{
    CStrList models;
    if (!ProjectSelection::getCustomModelList(componentName, models))
        return 1;
    CStrList components;
    // The name is repeated once per model because the lists are read as pairs: two models for
    // "P-1" give "P-1", "P-1" beside them.
    for (int i = 0; i < models.GetCount(); ++i)
        components.AddTail(componentName);
    ProjectSelection::RunCustomModel(components, models, 0);
    return 1;
}

// The pairs of all the components are gathered first and run in one call: two components with two
// and one models give three pairs. An id that is not a component therefore answers 0 before any
// model has run.
int ZovShell::ItemOps::RunComponentsCustomModels(ZovShell& shell, const CIdList* ids)
{
    CStrList components, models;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        CString source, area, name;
        if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(ids->GetAt(i), source, area, name))
            return 0;
        CStrList own;
        ProjectSelection::getCustomModelList(name.c_str(), own);
        for (int k = 0; k < own.GetCount(); ++k) {
            components.AddTail(name);
            models.AddTail(own.GetAt(k));
        }
    }
    // Components without custom models are normal, so no pairs means nothing to run and still
    // answers 1.
    if (models.GetCount() > 0)
        ProjectSelection::RunCustomModel(components, models, 0);
    return 1;
}
