// The item menus' mapping and sizing: "Map" and "Delete Mappings" on simulator sources, areas and
// unit operations, "Size Item", "Size Item (Interactive)" and "Re-Size" on components, with the
// sizing selection prepared before and the components' custom models run after.
#include "controller/zovshell.h"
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
    ProjectSelection& selection = ProjectSelection::Of(project.c_str(), scenario.c_str());
    selection.populateProjectComponentList(names, displays);
    if (AsksForSizingSelection())
        Selection::Edit(nullptr, Selection::kProjectSelection, selection);
}

} // namespace

// ---- Mapping ----

int ZovShell::MapItems(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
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
    MapWithSelection(&models);
    QueueUpdated(id);
    FlushTreeChanges();
    return 1;
}

int ZovShell::DeleteSourceMappings(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    CIdList models;
    if (node && m_objTree->GetSourceSimIds(node->Name(), models))
        DeleteMappingsOfModels(id, models, false);
    return 1;
}

int ZovShell::DeleteAreaMappings(DWORD_PTR id)
{
    CIdList models;
    if (m_objTree && m_objTree->GetAreaSimIds(id, models))
        DeleteMappingsOfModels(id, models, true);
    return 1;
}

void ZovShell::DeleteMappingsOfModels(DWORD_PTR itemId, const CIdList& models, bool closeSpreadsheets)
{
    CIdList deleted;
    DeleteMappedComponents(&models, &deleted);
    if (closeSpreadsheets)
        CloseComponentSpreadsheets(&deleted, 0);
    QueueDeletedList(&deleted);
    QueueUpdatedList(&models);
    QueueUpdated(itemId);
    FlushTreeChanges();
}

int ZovShell::DeleteUnitOperationMappings(DWORD_PTR id)
{
    CIdList deleted;
    DeleteMappedComponentsOfBlock(id, &deleted);
    CString source, area, block;
    if (!m_objTree || !m_objTree->GetInfoSimModel(id, source, area, block))
        return 0;
    CloseComponentSpreadsheets(&deleted, 0);
    QueueDeletedList(&deleted);
    QueueUpdated(id);
    FlushTreeChanges();
    return 1;
}

// ---- Sizing ----

int ZovShell::SizeComponent(DWORD_PTR id, int interactive, int single, int resize)
{
    CString source, area, name;
    if (!m_objTree || !m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    CWaitCursor wait;
    CIdList streams;
    CollectStreamConnections(id, &streams, 0, 0);
    QueueUpdatedStreamList(&streams);
    QueueUpdated(id);
    ResizeComponent(name.c_str(), interactive, single, resize);
    FlushTreeChanges();
    // Streams the sizing made are entered into the tree now.
    streams.RemoveAll();
    CollectStreamConnections(id, &streams, 1, 0);
    QueueUpdatedStreamList(&streams);
    FlushTreeChanges();
    return 1;
}

int ZovShell::SizeComponents(const CIdList* ids, int interactive, int resize)
{
    CWaitCursor wait;
    if (!ids)
        return 0;
    StatusWrite(0, kSizingText);
    const int single = ids->GetCount() == 1 ? 1 : 0;
    m_basis->sizingAllowed = single;
    for (int i = 0; i < ids->GetCount(); ++i)
        SizeComponent(ids->GetAt(i), interactive, single, resize);
    m_basis->sizingAllowed = 1;
    StatusWrite(0, kSizedText);
    return 1;
}

// ---- The sizing selection and the custom models around sizing ----

int ZovShell::PrepareSizingSelection(const char* componentName)
{
    CStrList names, displays;
    names.AddTail(componentName ? componentName : "");
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        CString display;
        if (project.IsValid())
            GetEquipmentDisplay(project, componentName, display);
        displays.AddTail(display);
    }
    FillSizingSelection(GetProjectName(), GetScenarioName(), names, displays);
    return 1;
}

int ZovShell::PrepareSizingSelectionOfItems(const CIdList* ids)
{
    CStrList names, displays;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        CString source, area, name, display;
        if (!m_objTree || !m_objTree->GetInfoVlComp(ids->GetAt(i), source, area, name, &display))
            return 0;
        names.AddTail(name);
        displays.AddTail(display);
    }
    FillSizingSelection(GetProjectName(), GetScenarioName(), names, displays);
    return 1;
}

int ZovShell::RunComponentCustomModels(const char* componentName)
{
    CStrList models;
    if (!ProjectSelection::getCustomModelList(componentName, models))
        return 1;
    CStrList components;
    for (int i = 0; i < models.GetCount(); ++i)
        components.AddTail(componentName);
    ProjectSelection::RunCustomModel(components, models, 0);
    return 1;
}

int ZovShell::RunComponentsCustomModels(const CIdList* ids)
{
    CStrList components, models;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        CString source, area, name;
        if (!m_objTree || !m_objTree->GetInfoVlComp(ids->GetAt(i), source, area, name))
            return 0;
        CStrList own;
        ProjectSelection::getCustomModelList(name.c_str(), own);
        for (int k = 0; k < own.GetCount(); ++k) {
            components.AddTail(name);
            models.AddTail(own.GetAt(k));
        }
    }
    if (models.GetCount() > 0)
        ProjectSelection::RunCustomModel(components, models, 0);
    return 1;
}
