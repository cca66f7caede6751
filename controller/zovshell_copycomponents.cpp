// Copying and cutting components through the clipboard object file: each component's record
// with its units, the selection a paste takes, and its companion files beside it.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/projectops.h"

#include "controller/clipboardfile.h"
#include "controller/clipboardsession.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectpaths.h"
#include "platform/waitcursor.h"
#include "project/projfile_names.h"

#include <iterator>
#include <optional>
#include <string_view>

namespace {

constexpr const char* kDirectCostsSlot = "DIRECT COSTS";
constexpr const char* kPidAttachedSlot = "__vl_PID_Is_Attached";
constexpr const char* kInternalNumberSlot = "__vl__INTERNAL_NUMBER";
constexpr const char* kDesignToolSlot = "CpHeatExchangerDesignTool";
constexpr const char* kCutOneCaption = "Delete current item?";
constexpr const char* kCutOneText = "Are you sure you want to delete '%s'?";
constexpr const char* kCutManyCaption = "Delete selected items?";
constexpr const char* kCutManyText = "Are you sure you want to delete selected items?";

// The slots the companion files follow, as the component's object reads them from the loaded
// file: a value slot from the record first, a private one from the private record first, then
// from the other. A drop copies thousands of components: each record is looked up once for all
// three, not once a slot and record.
struct CompanionSlots
{
    CString attached;
    CString internalNumber;
    CString designTool;
};

CompanionSlots ReadCompanionSlots(const char* file, const char* name)
{
    constexpr std::string_view kSlots[] = {kPidAttachedSlot, kInternalNumberSlot, kDesignToolSlot};
    constexpr bool kIsPrivate[] = {false, true, false};
    std::optional<std::string_view> inRecord[std::size(kSlots)], inPrivateRecord[std::size(kSlots)];
    lo_view_slots(file, name, kSlots, inRecord);
    lo_view_slots(file, baseobj::PrivateRecord(name).c_str(), kSlots, inPrivateRecord);
    CString values[std::size(kSlots)];
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        const std::optional<std::string_view>& home = kIsPrivate[i] ? inPrivateRecord[i] : inRecord[i];
        const std::optional<std::string_view>& other = kIsPrivate[i] ? inRecord[i] : inPrivateRecord[i];
        if (const std::optional<std::string_view>& found = home ? home : other)
            values[i] = CString(*found);
    }
    return {values[0], values[1], values[2]};
}

} // namespace

int ZovShell::ItemOps::CopyComponentRecord(ZovShell& shell, ClipboardSession& clipboard, DWORD_PTR id, bool select,
                                           CString* copied)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    CString file;
    projfile_numbered_proj_name(source.c_str(), file);
    const ProjectFileSwitch numbered(shell.ProjectObjectFile(), file.str());
    clipboard.KeepSourceLoaded(file.str());
    // Nothing of the clipboard changes for a record that cannot be copied.
    if (!_vl_ld_27(file.c_str(), name.c_str()))
        return 0;
    const char* clip = clipboard.File();
    _vl_ld_25(clip, name.c_str());
    _vl_af3_15(clip, clipboardfile::kCopiedItems, name.c_str());
    if (select)
        _vl_af3_15(clip, clipboardfile::kSelectedComponents, name.c_str());
    if (!_vl_ld_38(file.c_str(), name.c_str(), clip, name.c_str()))
        return 0;
    const CString& units = shell.GetUnitsBasis();
    clipboard.WriteEntry(clipboardfile::kCopiedItems, name.c_str(), units.c_str());
    if (select)
        clipboard.WriteEntry(clipboardfile::kSelectedComponents, name.c_str(), units.c_str());
    clipboard.WriteEntry(name.c_str(), kDirectCostsSlot, "");

    const CompanionSlots slots = ReadCompanionSlots(file.c_str(), name.c_str());
    const double attached = baseobj::ParseNumber(baseobj::FirstEntry(slots.attached.str())).value_or(0);
    clipboardfile::CopyCompanionFiles(
        [&shell] { return projmodel::WorkingFolder(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()); },
        slots.internalNumber, attached != 0, slots.designTool);
    if (copied)
        *copied = name;
    return 1;
}

int ZovShell::ItemOps::CopyComponent(ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    if (!node || !node->IsVelmarComp())
        return 0;
    ClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return 0;
    // The component becomes the only selected one.
    clipboard.RenewRecord(clipboardfile::kSelectedComponents);
    if (!ItemOps::CopyComponentRecord(shell, clipboard, id))
        return 0;
    return clipboard.Save() ? 1 : 0;
}

int ZovShell::ItemOps::CopyComponents(ZovShell& shell, const CIdList* ids)
{
    ClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return 0;
    clipboard.RenewRecord(clipboardfile::kSelectedComponents);
    for (int i = 0; ids && i < ids->GetCount(); ++i)
        ItemOps::CopyComponentRecord(shell, clipboard, ids->GetAt(i));
    return clipboard.Save() ? 1 : 0;
}

int ZovShell::ItemOps::CopyComponentCommand(ZovShell& shell, DWORD_PTR id)
{
    return ItemOps::CopyComponent(shell, id);
}

int ZovShell::ItemOps::CopyComponentsCommand(ZovShell& shell, const CIdList* ids)
{
    return ids ? ItemOps::CopyComponents(shell, ids) : 0;
}

int ZovShell::ItemOps::CutComponent(ZovShell& shell, DWORD_PTR id)
{
    CString source, area, name, shown;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name, &shown))
        return 0;
    CString text;
    text.Format(kCutOneText, shown.c_str());
    ProjectOps::SetQuestion(shell, kCutOneCaption, text.c_str());
    // What could not be put on the clipboard is not deleted.
    if (!ProjectOps::AskYesNo(shell) || !ItemOps::CopyComponent(shell, id))
        return 0;
    return ItemOps::DeleteComponent(shell, id);
}

int ZovShell::ItemOps::CutComponents(ZovShell& shell, const CIdList* ids)
{
    if (!ids)
        return 0;
    ProjectOps::SetQuestion(shell, kCutManyCaption, kCutManyText);
    if (!ProjectOps::AskYesNo(shell) || !ItemOps::CopyComponents(shell, ids))
        return 0;
    return ItemOps::DeleteComponents(shell, ids);
}

// The delete has told the trees what left the project; a component kept because its spec sheet
// is open must stay in them.
int ZovShell::ItemOps::CutComponentCommand(ZovShell& shell, DWORD_PTR id)
{
    return ItemOps::CutComponent(shell, id);
}

int ZovShell::ItemOps::CutComponentsCommand(ZovShell& shell, const CIdList* ids)
{
    CWaitCursor wait;
    return ItemOps::CutComponents(shell, ids);
}
