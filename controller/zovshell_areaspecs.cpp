// Copying an area's specifications to the clipboard (in base units, every specification slot
// present) and pasting them onto an area, or as a new area under a source or a report group.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"

#include "controller/loadedfilehold.h"
#include "controller/projectitemnames.h"
#include "controller/projectrecords.h"

#include "controller/clipboardfile.h"
#include "controller/clipboardsession.h"
#include "controller/reportgrouptree.h"
#include "imports/base_object/genericobject.h"
#include "imports/base_object/odb.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projfile_names.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr const char* kTitleSlot = "ArAreaSubAreaTitle";
constexpr const char* kContractorSetSlot = "CsContractorSetNumber";
constexpr const char* kGroupTitleSlot = "ArReportGroupTitle";
constexpr const char* kGroupNumberSlot = "ArReportGroupNumber";
constexpr const char* kBatteryLimitSlot = "ArBatteryLimitLocation";
constexpr const char* kInsideBatteryLimit = "I";
// The group given to an area pasted onto a source. It must not be 0, which WritePastedSpecs takes
// to mean an existing area whose group is left alone.
constexpr int kFirstReportGroup = 1;
// A longer copied title is cut before a name is generated from it: of 130 characters the first 127
// remain.
constexpr int kMaxTitleLength = 127;
constexpr const char* kSpreadsheetOpen = "Area specs can not be pasted while Area Spreadsheet View is open!";
constexpr const char* kPasteCaption = "Paste Area Specs";
constexpr const char* kPasteQuestion =
    "Performing this action may overwrite some existing data. Are you sure you want to continue?";

// The specification slots of an area: its slots less those that are no specification value.
CStrList SpecificationSlots(const CvlProjectObject& area)
{
    CStrList names;
    area.GetSlots(names);
    area.RemoveAreaSlots(names);
    return names;
}

// The first entry name of "List of components"; empty when there is none.
CString FirstCopiedItem(const char* clipboard)
{
    // The loaded list belongs to this function and is freed on return; the name is copied out
    // before that. A null list counts as an empty one.
    const std::unique_ptr<CStrList> names(lo_load_list2(clipboard, clipboardfile::kCopiedItems));
    return names && names->GetCount() > 0 ? names->GetAt(0) : CString();
}

} // namespace

int ZovShell::ItemOps::CopyAreaSpecsCommand(ZovShell& shell, DWORD_PTR areaId)
{
    return ItemOps::CopyAreaSpecs(shell, areaId);
}

// Puts two things on the clipboard: a record under the area's object name holding the values, and
// an entry of that name in the list of copied items. PasteSpecs goes the other way, from the first
// entry in the list to the record, so both are needed.
int ZovShell::ItemOps::CopyAreaSpecs(ZovShell& shell, DWORD_PTR areaId)
{
    CString source, area;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoArea(areaId, source, area))
        return 0;
    CString file;
    projfile_numbered_proj_name(source.c_str(), file);
    const ProjectFileSwitch numbered(shell.ProjectObjectFile(), file.str());
    ClipboardSession clipboard;
    if (!clipboard.IsOpen())
        return 0;
    // The list is renewed before the new entry is written, because a paste looks only at the first
    // name in it.
    clipboard.RenewRecord(clipboardfile::kCopiedItems);
    _vl_ld_25(clipboard.File(), area.c_str());
    _vl_ld_25(clipboard.File(), clipboardfile::kSelectedComponents);
    {
        // The block makes the objects working on the clipboard file go out of scope before the
        // list entry is written and the clipboard is saved.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CvlGenericObject record(shell.m_userInstance, clipboard.File(), area.c_str(), 1);
        CvlGenericObjectInMemory values(shell.m_userInstance, file.c_str());
        const CvlProjectObject areaObject(area.c_str(), CvlZOVLib::GetClassId(file.c_str(), area.c_str()), &project);
        if (project.IsValid() && record.IsValid() && areaObject.IsValid()) {
            const CStrList slots = SpecificationSlots(areaObject);
            // The values are taken in base units so that the copy does not depend on the units of
            // this project; WritePastedSpecs converts them when it sets them on the target.
            CvlZOVLib::GetAreaValuesInBaseUOM(areaObject, values);
            CStrList names, texts;
            values.LoadAllSlots(names, texts);
            // Slots without a value are copied empty, so a paste clears them.
            for (int i = 0; i < slots.GetCount(); ++i) {
                // Find gives a negative index for a slot that has no value. If an area has three
                // specification slots and only one is filled, the record still gets three names,
                // two of them with empty text.
                if (names.Find(slots.GetAt(i).c_str()) < 0) {
                    names.AddTail(slots.GetAt(i));
                    texts.AddTail(CString());
                }
            }
            record.UnLoadAllSlots(names, texts);
        } else {
            // Taken when the project, the clipboard record or the area object is not valid. Here
            // the values are neither converted to base units nor completed with empty slots.
            const LoadedFileHold readable(file.str(), false);
            _vl_ld_38(file.c_str(), area.c_str(), clipboard.File(), area.c_str());
        }
    }
    clipboard.WriteEntry(clipboardfile::kCopiedItems, area.c_str(), shell.GetUnitsBasis().c_str());
    return clipboard.Save() ? 1 : 0;
}

// Finds out what was pasted onto by asking the tree, first for an area and then for a source. An
// id that is neither gives 0; report groups are not in this tree and come in through
// PasteAreaSpecsIntoReportGroup.
int ZovShell::ItemOps::PasteAreaSpecs(ZovShell& shell, DWORD_PTR targetId)
{
    CString source, area;
    if (shell.m_objTree && shell.m_objTree->GetInfoArea(targetId, source, area))
        return ItemOps::PasteSpecs(shell, SpecsTarget::Area, targetId);
    if (shell.m_objTree && shell.m_objTree->GetInfoSource(targetId, source))
        return ItemOps::PasteSpecs(shell, SpecsTarget::Source, targetId);
    return 0;
}

int ZovShell::ItemOps::PasteAreaSpecsIntoReportGroup(ZovShell& shell, DWORD_PTR reportGroupId)
{
    // Groups live in the view: a number it does not show is no group to add an area to.
    const ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    if (!view || !view->IsReportGroup(reportGroupId))
        return 0;
    return ItemOps::PasteSpecs(shell, SpecsTarget::ReportGroup, reportGroupId);
}

// The common path of all pastes: read the copied object, settle on a title, add an area unless one
// was the target, write the values, then bring the views up to date. The checks and the question
// come before the first change, so a refusal up to there leaves the project as it was.
int ZovShell::ItemOps::PasteSpecs(ZovShell& shell, SpecsTarget kind, DWORD_PTR targetId)
{
    if (shell.IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kSpreadsheetOpen, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const bool ontoArea = kind == SpecsTarget::Area;
    CString targetSource, targetArea;
    if (ontoArea && !(shell.m_objTree && shell.m_objTree->GetInfoArea(targetId, targetSource, targetArea)))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const std::string clipboardFile = clipboardfile::File();
    CvlODB clipboard(shell.m_userInstance, clipboardFile.c_str());
    // The conditions are tested from left to right, so the list is read only from a clipboard that
    // is valid, open and holds it. In the other cases the name is empty, and the user gets the
    // message about an empty clipboard.
    const CString copiedName = clipboard.IsValid() && clipboard.Open() && clipboard.ObjectExists(clipboardfile::kCopiedItems)
                                   ? FirstCopiedItem(clipboard.DB().c_str())
                                   : CString();
    const std::unique_ptr<CvlObject> copied(copiedName.IsEmpty() ? nullptr : clipboard.InstantiateObject(copiedName.c_str()));
    // The clipboard stays open from here until the copied object has been read for the last time,
    // so an early return has to close it first.
    if (!copied || !copied->IsValid()) {
        clipboard.Close();
        AfxMessageBox(clipboardfile::kEmptyMessage, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CString title;
    copied->GetValue(kTitleSlot, title);
    title = title.Left(kMaxTitleLength);
    if (ontoArea) {
        // Asked only for an existing area, since a paste onto a source or a group adds a new one
        // and overwrites nothing.
        ProjectOps::SetQuestion(shell, kPasteCaption, kPasteQuestion);
        if (!ProjectOps::AskYesNo(shell)) {
            clipboard.Close();
            return 0;
        }
    }
    // The copied title goes through the generator for an existing area too, so that area also ends
    // up with the generated title instead of the one copied.
    const CString unique = CvlZOVLib::NamesGenerateNewAreaName(project, title.c_str());
    if (unique.IsEmpty()) {
        clipboard.Close();
        return 0;
    }
    DWORD_PTR areaId = targetId;
    if (!ontoArea) {
        // From here on areaId means the new area. Its source and object name are read back from
        // the tree, because the values are written by object name.
        areaId = ItemOps::AddAreaForPastedSpecs(shell, kind, targetId, unique, copiedName);
        if (!areaId || !shell.m_objTree->GetInfoArea(areaId, targetSource, targetArea)) {
            clipboard.Close();
            return 0;
        }
    }
    // The group number of a new area, or 0 for an existing one. Pasting onto the report group with
    // id 7 gives 7, onto a source 1, and onto an area 0, which leaves its group slots untouched.
    const int newAreaGroup = kind == SpecsTarget::ReportGroup ? static_cast<int>(static_cast<DWORD>(targetId))
                             : kind == SpecsTarget::Source    ? kFirstReportGroup
                                                              : 0;
    // The display name in the tree changes only if the values were committed. The steps after it
    // run in both cases, as a new area is already in the tree by then.
    const int written = ItemOps::WritePastedSpecs(shell, project, *copied, targetArea, unique, newAreaGroup);
    if (written)
        shell.m_objTree->SetDisplayName(areaId, unique.c_str());
    clipboard.Close();
    if (!ontoArea && ViewOps::GetReportGroupView(shell))
        ViewOps::GetReportGroupView(shell)->RenumberReportGroups();
    TreeOps::QueueUpdated(shell, areaId);
    shell.FlushTreeChanges();
    return written;
}

// Adds the empty area that the specifications are then written to. On a source it gets the default
// slots; on a report group it goes under the project's own source, is linked like the copied area
// and joins the group's row. Gives the new id, or 0 when nothing was added.
DWORD_PTR ZovShell::ItemOps::AddAreaForPastedSpecs(ZovShell& shell, SpecsTarget kind, DWORD_PTR targetId, const CString& title,
                                          const CString& copiedName)
{
    const bool onSource = kind == SpecsTarget::Source;
    CString source = kProjectSource;
    if (onSource && !shell.m_objTree->GetInfoSource(targetId, source))
        return 0;
    CString objectName;
    // The 0 after the null dimensions says that the call does not come from the project view, so a
    // name already in use ends the paste without a message box from AddArea.
    const DWORD_PTR id = shell.AddArea(shell.ProjectObjectFile(), title.c_str(), source.c_str(), nullptr, nullptr, nullptr,
                                 nullptr, 0, objectName, onSource ? 1 : 0);
    if (!id)
        return 0;
    if (!onSource) {
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CString area;
        shell.m_objTree->GetInfoArea(id, source, area);
        CvlProjectObject newArea(area.c_str(), VL_CLASS_AREA, &project);
        if (newArea.IsValid()) {
            // The links are made on the object in memory, so the commit has to follow them.
            ItemOps::LinkPastedArea(shell, project, newArea, copiedName);
            newArea.Commit();
        }
        // Shown under the group it was pasted on.
        ItemOps::JoinReportGroupRow(shell, id, targetId, ItemOps::GroupLocation(shell, targetId));
    }
    TreeOps::PlacePlotPlanItem(shell, id);
    // The addition is sent out here, before PasteSpecs writes the values and queues an update for
    // the same id.
    TreeOps::QueueAdded(shell, id);
    shell.FlushTreeChanges();
    return id;
}

// The battery limit location shown for a group, with "I" when there is no view or the view gives
// none, so callers do not get an empty location.
CString ZovShell::ItemOps::GroupLocation(const ZovShell& shell, DWORD_PTR reportGroupId)
{
    const ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    const CString location = view ? view->GetReportGroupBatteryLimit(reportGroupId) : CString();
    return location.IsEmpty() ? CString(kInsideBatteryLimit) : location;
}

// Builds one pair of name and value lists from the copy, adjusts it to the target, converts it and
// commits. The two lists run in parallel, so a change to one must be made to the other at the same
// index. Gives 0, with nothing committed, when the target is invalid or the values cannot be set.
int ZovShell::ItemOps::WritePastedSpecs(ZovShell& shell, const CvlProject& project, const CvlObject& copied, const CString& area,
                               const CString& title, int newAreaGroup)
{
    CvlProjectObject target(area.c_str(), CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area.c_str()), &project);
    if (!target.IsValid())
        return 0;
    CStrList names, values;
    copied.LoadAllSlots(names, values);
    const CStrList slots = SpecificationSlots(target);
    for (int i = 0; i < slots.GetCount(); ++i) {
        CString current;
        // A slot that the copy does not name but the target has filled is added with empty text,
        // so the old value does not survive the paste. A slot already empty in the target is left
        // out, as there is nothing to clear.
        if (names.Find(slots.GetAt(i).c_str()) < 0 && target.GetValue(slots.GetAt(i).c_str(), current) &&
            !current.IsEmpty()) {
            names.AddTail(slots.GetAt(i));
            values.AddTail(CString());
        }
    }
    CString contractorSet;
    // An inherited contractor set counts as the area's own. Only when the area has none, not even
    // by inheritance, does the copied one stay in the lists.
    if (target.GetValueWithInheritance(kContractorSetSlot, contractorSet) && !contractorSet.IsEmpty()) {
        // The area keeps its own contractor set.
        CStrList keptNames, keptValues;
        for (int i = 0; i < names.GetCount(); ++i) {
            if (names.GetAt(i) == kContractorSetSlot)
                continue;
            keptNames.AddTail(names.GetAt(i));
            keptValues.AddTail(values.GetAt(i));
        }
        names = keptNames;
        values = keptValues;
    }
    CvlGenericObjectInMemory specs(shell.m_userInstance, project.ProjectFile().c_str());
    specs.UnLoadAllSlots(names, values);
    if (!CvlZOVLib::SetAreaValuesInUOM(specs, target))
        return 0;
    // A new area belongs to its report group, which the copied values do not know.
    if (newAreaGroup)
        target.SetValue(kGroupNumberSlot, static_cast<double>(newAreaGroup));
    // The group's number is set even without a view, but its title and location can only be had
    // from the view, so they are left as they are when it is closed.
    if (newAreaGroup && ViewOps::GetReportGroupView(shell)) {
        target.SetValue(kGroupTitleSlot, ViewOps::GetReportGroupView(shell)->GetReportGroupName(newAreaGroup).c_str());
        target.SetValue(kBatteryLimitSlot, ItemOps::GroupLocation(shell, newAreaGroup).c_str());
    }
    // The titles are set after the copied values, which may include the title of the area they
    // came from; in the other order that one would replace the generated title.
    target.SetValue(kTitleSlot, title.c_str());
    target.SetValue(projectrecords::kDisplayNameSlot, title.c_str());
    return target.Commit() ? 1 : 0;
}

// Links a new area to the contractor set, unit substation and control center that the copied area
// refers to. The references are read from the object of the copied name in this project, not from
// the clipboard. If it is not there, the texts are empty and the numbers 0.
void ZovShell::ItemOps::LinkPastedArea(ZovShell& shell, const CvlProject& project, const CvlProjectObject& newArea, const CString& copiedName)
{
    constexpr int kLinkValueLength = 29;
    constexpr int kConsetItemClass = 2373;
    constexpr int kUnitSubstationItemClass = 2277;
    constexpr int kControlCenterItemClass = 2252;
    constexpr int kAreaLink = 2000200;
    const std::string file = project.ProjectFile();
    const CvlProjectObject copied(copiedName.c_str(), CvlZOVLib::GetClassId(file.c_str(), copiedName.c_str()), &project);
    const auto value = [&copied](const char* slot) {
        CString text;
        if (copied.IsValid())
            copied.GetValue(slot, text);
        // Keeps at most 29 characters, so a reference of 35 loses its last 6 before it is used as
        // an entry name or turned into a number.
        return text.Left(kLinkValueLength);
    };
    const CString conset = value(kContractorSetSlot);
    // atoi gives 0 for empty text and for text that does not start with a number, so "12" becomes
    // 12 and a missing reference becomes 0.
    const int unit = std::atoi(value("ArUnitSubstationIdentifier").c_str());
    const int subordinate = std::atoi(value("ArUnitSubstationSubordinateNumber").c_str());
    const int center = std::atoi(value("ArPrimaryControlCenterReference").c_str());
    const std::string standardBasis = platform::PathJoin(newArea.Path().str(), "STD");
    // An empty entry or an item that cannot be opened is passed over without an error, so one
    // missing reference does not keep the others from being linked.
    const auto link = [&](int itemClass, const CString& entry) {
        if (entry.IsEmpty())
            return;
        CvlProjectConfigItem item(shell.m_userInstance, itemClass, standardBasis.c_str(), nullptr, entry.c_str());
        if (item.IsValid())
            item.SetLink(kAreaLink, newArea);
    };
    link(kConsetItemClass, conset);
    link(kUnitSubstationItemClass, CvlZOVLib::FindPDItem(unit, subordinate));
    link(kControlCenterItemClass, CvlZOVLib::FindPCItem(center));
    // Runs whether or not a link was made above. The caller commits the area afterwards.
    CvlZOVLib::SetLinkFromRawInfo(newArea);
}
