// Renaming a component: the user's name checked against the other components of its area, then
// written into its record, its area's record and the object tree; and the name a specification
// edit gave it applied the same way.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"

#include "controller/projectrecords.h"

#include "controller/itemnamerules.h"
#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"
#include "controller/sourcefile.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/shared_value/zovlib_v.h"
#include "imports/status_bar/statusbar.h"
#include "platform/msgbox.h"
#include "project/projfile_names.h"

#include <cstdlib>

using namespace projectrecords;

namespace {

// A display key of this length is still refused: 13 characters can't be renamed, 14 can.
constexpr int kShortestDisplayKey = 13;
constexpr int kNameConfirmed = 1;
constexpr int kUserTagLength = 64;

} // namespace

// Lets the user edit the name part of the display key; the record's own name never changes, so
// references to it stay good. Returns the dialog's answer, which is 1 even when the name was
// confirmed unchanged and nothing was written, or 0 when the component or its file can't be found
// or the key is too short.
int ZovShell::TreeOps::RenameComponent(ZovShell& shell, DWORD_PTR componentId, const char* proposal)
{
    CString source, area, name, shown;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(componentId, source, area, name, &shown))
        return 0;
    status_write_simple("Preparing to Edit the name of the selected component.");
    const CString file = SourceObjectFile(source, shell.ProjectObjectFile());
    if (file.IsEmpty())
        return 0;
    CString displayKey;
    {
        // The hold ends with this block, so the file isn't held while the dialog waits for the
        // user.
        const LoadedFileHold hold(file.str(), false);
        _vl_ld_10(file.c_str(), name.c_str(), kDisplayNameSlot, displayKey);
    }
    // A record without a display name is known by its object name.
    if (displayKey.IsEmpty())
        displayKey = name;
    if (displayKey.GetLength() <= kShortestDisplayKey) {
        status_write_simple("Unable to edit the name of the selected component.");
        return 0;
    }
    // The old name comes from the display key but the prefix from the object name, and the prefix
    // is put back in front of whatever the user enters.
    const CString oldName = displayKey.Mid(kKeyLength);
    const CString prefix = name.Left(kKeyLength);
    const CString firstProposal = proposal && *proposal ? CString(proposal) : oldName;
    const CString tag = TreeOps::ComponentUserTag(shell, area, name);
    CString newName = firstProposal;
    int answer = 0;
    for (;;) {
        answer = dlgbridge_comp_name(newName, prefix.c_str(), name.c_str(), tag.c_str());
        // Cancelling or keeping the old name leaves before the checks, so an unchanged name is
        // never reported as a duplicate.
        if (answer != kNameConfirmed || newName == oldName)
            break;
        if (IsAcceptableItemName(newName.c_str(), "component")) {
            if (MappingOps::IsNotInComponentMap(shell, source.c_str(), area.c_str(), name.c_str(), (prefix + newName).c_str()))
                break;
            CString text;
            text.Format("Component '%s' already exists", newName.c_str());
            AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        }
        // After a refusal the dialog starts again from the first proposal, not from the refused
        // text.
        newName = firstProposal;
    }
    if (answer == kNameConfirmed && newName != oldName)
        TreeOps::WriteComponentName(shell, componentId, file, area, name, prefix + newName, newName);
    status_write_simple("Saved the name of the selected component.");
    return answer;
}

// Writes the name without asking when it is free, and otherwise opens the rename dialog with it as
// the proposal. The result is then 1 whatever the user answers. A name that differs only in letter
// case, such as "PUMP" for "Pump", counts as unchanged and gives 0.
int ZovShell::TreeOps::ApplyComponentName(ZovShell& shell, DWORD_PTR componentId, const char* newName)
{
    CString source, area, name, shown;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(componentId, source, area, name, &shown) || !newName || !*newName ||
        shown.CompareNoCase(newName) == 0 || !IsAcceptableItemName(newName, "component"))
        return 0;
    const CString file = SourceObjectFile(source, shell.ProjectObjectFile());
    const CString prefix = name.Left(kKeyLength);
    // The null description leaves the description slot as it is; RenameComponent overwrites it
    // with the new name.
    if (!file.IsEmpty() && MappingOps::IsNotInComponentMap(shell, source.c_str(), area.c_str(), name.c_str(), (prefix + newName).c_str()))
        TreeOps::WriteComponentName(shell, componentId, file, area, name, prefix + newName, nullptr);
    else
        TreeOps::RenameComponent(shell, componentId, newName);
    return 1;
}

// The display key is kept twice, in the component's record and in the area's record under a slot
// named after the object. Both must change together, so they are written under one hold.
void ZovShell::TreeOps::WriteComponentName(ZovShell& shell, DWORD_PTR componentId, const CString& file, const CString& area,
                                  const CString& objectName, const CString& displayKey, const char* description)
{
    {
        const LoadedFileHold hold(file.str(), true);
        _vl_ld_13(file.c_str(), objectName.c_str(), kDisplayNameSlot, displayKey.c_str());
        if (description)
            _vl_ld_13(file.c_str(), objectName.c_str(), kDescriptionSlot, description);
        _vl_ld_13(file.c_str(), area.c_str(), objectName.c_str(), displayKey.c_str());
    }
    // The tree takes only the part after the prefix, while the records keep the whole key.
    shell.m_objTree->SetDisplayName(componentId, displayKey.Mid(kKeyLength).c_str());
}

// Gives an empty text when the component can't be opened, and cuts longer tags to 64 characters
// for the dialog.
CString ZovShell::TreeOps::ComponentUserTag(const ZovShell& shell, const CString& area, const CString& objectName)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlProjectObject areaObject(area.c_str(), CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area.c_str()),
                                      &project);
    const CvlProjectObject component(objectName.c_str(), VL_CLASS_COMPONENT, &areaObject);
    CString tag;
    if (component.IsValid())
        component.GetValue(kUserTagSlot, tag);
    return tag.Left(kUserTagLength);
}
