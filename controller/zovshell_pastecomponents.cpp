// Pasting the clipboard's selected components into an area: only those copied from a project of
// the open project's units, each made under a unique display and object name, filled from its
// clipboard record and entered in the trees. Without a component selection, the clipboard holds
// an area's specifications, which go onto the area instead.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"

#include "controller/projectitemnames.h"
#include "controller/projectrecords.h"

#include "controller/clipboardfile.h"
#include "controller/clipboardsession.h"
#include "controller/pastetarget.h"
#include "imports/base_object/genericobject.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/libraryobjects.h"
#include "imports/project_model/project.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"
#include "project/projfile.h"
#include "project/projfile_names.h"

#include <memory>

namespace {

constexpr const char* kCurrencySlot = "CpMaterialCurrencyUnit";
constexpr const char* kCouldNotRead = "Could not get info from clipboard!";

// The new component of the class the project gives the copied name.
std::unique_ptr<CvlProjectObject> CreateLike(int classId, const char* name, const CvlProjectObject& area)
{
    constexpr int kCreate = 1;
    if (classId == VL_CLASS_UCL_COMPONENT)
        return std::make_unique<CvlUCLObject>(name, &area, kCreate);
    if (classId == VL_CLASS_EML_COMPONENT)
        return std::make_unique<CvlEMLObject>(name, &area, kCreate);
    return std::make_unique<CvlProjectObject>(name, VL_CLASS_COMPONENT, &area, kCreate);
}

// Commits the component as the kind its model names, with its cost slot's currency.
void CommitByModel(CvlProjectObject& component, const CvlProjectObject& area)
{
    const CString model = component.Model();
    if (model.Left(3) == "LIB") {
        CvlUCLObject library(component.ObjectName().c_str(), &area);
        library.IsValid() ? library.Commit() : component.Commit();
        return;
    }
    if (model.Left(1) == "Y") {
        CvlZOVLib::SetProcCurrFacetInfo(component, "CpEquipmentCost", kCurrencySlot);
        CvlEMLObject library(component.ObjectName().c_str(), &area);
        library.IsValid() ? library.Commit() : component.Commit();
        return;
    }
    CvlZOVLib::SetProcCurrFacetInfo(component, model.Left(1) == "C" ? "CpMaterialCostPerUnit" : "CpQuotedCost",
                                    kCurrencySlot);
    component.Commit();
}

} // namespace

// The names whose value equals the units, without regard to case.
CStrList ZovShell::FilterClipboardEntries(const CStrList& names, const CStrList& values, const char* units)
{
    CStrList kept;
    for (int i = 0; i < names.GetCount() && i < values.GetCount(); ++i)
        if (values.GetAt(i).CompareNoCase(units ? units : "") == 0)
            kept.AddTail(names.GetAt(i));
    return kept;
}

int ZovShell::ItemOps::PasteIntoArea(ZovShell& shell, DWORD_PTR areaId)
{
    CWaitCursor wait;
    CIdList pasted;
    const int all = ItemOps::PasteComponents(shell, areaId, &pasted);
    // What was pasted is in the project even when something else was not: the trees show it.
    if (pasted.GetCount() == 0 && !all)
        return 0;
    TreeOps::QueueAddedList(shell, &pasted);
    TreeOps::QueueUpdated(shell, areaId);
    shell.FlushTreeChanges();
    return all;
}

int ZovShell::ItemOps::PasteComponents(ZovShell& shell, DWORD_PTR areaId, CIdList* newIds, CvlProject* openProject)
{
    CString source, area;
    if (!newIds || !shell.m_objTree || !shell.m_objTree->GetInfoArea(areaId, source, area))
        return 0;
    PasteTarget target(source, area, openProject);
    return ItemOps::PasteComponentsInto(shell, target, areaId, *newIds);
}

int ZovShell::ItemOps::PasteComponentsInto(ZovShell& shell, PasteTarget& target, DWORD_PTR areaId, CIdList& newIds)
{
    if (!clipboardfile::Exists()) {
        AfxMessageBox(clipboardfile::kEmptyMessage, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    {
        const ProjectFileSwitch numbered(shell.ProjectObjectFile(), target.NumberedFile().str());
        const ClipboardReader& clipboard = target.Clipboard();
        if (clipboard.Has(clipboardfile::kSelectedComponents)) {
            if (!clipboard.Has(clipboardfile::kCopiedItems)) {
                AfxMessageBox(clipboardfile::kEmptyMessage, MB_OK | MB_ICONINFORMATION);
                return 0;
            }
            // Components copied from a project of other units are not pasted.
            const CStrList selected = clipboard.EntriesOf(clipboardfile::kSelectedComponents, shell.GetUnitsBasis());
            return ItemOps::PasteSelectedComponents(shell, target, selected, newIds);
        }
    }
    // Area specifications read the clipboard themselves.
    target.CloseClipboard();
    return ItemOps::PasteAreaSpecs(shell, areaId);
}

int ZovShell::ItemOps::PasteCopiedComponent(ZovShell& shell, PasteTarget& target, const CString& record, CIdList& newIds)
{
    const ProjectFileSwitch numbered(shell.ProjectObjectFile(), target.NumberedFile().str());
    CStrList selected;
    selected.AddTail(record);
    return ItemOps::PasteSelectedComponents(shell, target, selected, newIds);
}

int ZovShell::ItemOps::PasteSelectedComponents(ZovShell& shell, PasteTarget& target, const CStrList& selected, CIdList& newIds)
{
    const ClipboardReader& clipboard = target.Clipboard();
    CvlProject& project = target.Project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!clipboard.IsOpen() || !project.IsValid())
        return 0;
    const std::string& projectFile = target.ProjectFile();
    const CvlProjectObject* area = target.AreaObject();
    if (!area)
        return 0;
    const CString& source = target.Source();
    const CString& areaName = target.Area();
    int pasted = 0, wanted = 0;
    for (int i = 0; i < selected.GetCount(); ++i) {
        const CString& entry = selected.GetAt(i);
        if (entry.IsEmpty())
            continue;
        ++wanted;
        CString display;
        _vl_ld_10(clipboard.File(), entry.c_str(), projectrecords::kDisplayNameSlot, display);
        if (display.IsEmpty())
            display = entry;
        MappingOps::MakeUniqueMapKey(shell, source.c_str(), areaName.c_str(), display, 1);
        CString name = entry;
        if (display.GetLength() >= projectrecords::kKeyLength) {
            // Looked up in the loaded file, not written here: a drop of many pastes writes it once.
            target.KeepProjectFileReadable();
            projfile_find_unique_name(projectFile.c_str(), display.c_str(), name);
        }
        const std::unique_ptr<CvlProjectObject> component =
            CreateLike(CvlZOVLib::GetClassId(projectFile.c_str(), entry.c_str()), name.c_str(), *area);
        if (!component->IsValid())
            continue;
        const CvlGenericObject record(shell.m_userInstance, clipboard.File(), entry.c_str());
        if (record.IsValid())
            component->CopyComponentInfo(record, &project);
        else
            AfxMessageBox(kCouldNotRead, MB_OK | MB_ICONEXCLAMATION);
        // The original's bulk sets go with it; without a bulk file there are none to look for.
        if (target.HasBulkFile()) {
            const CvlProjectObject original(entry.c_str(), VL_CLASS_COMPONENT, &project);
            if (original.IsValid())
                component->CopyComponentBulkInfo(original, &project);
        }
        component->SetValue(projectrecords::kDisplayNameSlot, display.c_str());
        component->SetValue(projectrecords::kDescriptionSlot, projectrecords::DescriptionNamePart(display).c_str());
        CommitByModel(*component, *area);
        if (const int index = shell.FindArea(areaName.c_str(), source.c_str()); index >= 0)
            shell.m_areaCache->AddComponent(index, component->ObjectName());
        const DWORD_PTR id = shell.m_objTree->AddVlComp(source.c_str(), areaName.c_str(), component->ObjectName().c_str(),
                                                  projectrecords::DescriptionNamePart(display).c_str(),
                                                  component->ObjectName().Left(projectrecords::kKeyLength).c_str());
        if (id) {
            newIds.AddTail(id);
            ++pasted;
        }
    }
    return wanted > 0 && pasted == wanted ? 1 : 0;
}
