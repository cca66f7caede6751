// The Last Session mapping: after a new simulator load each block is mapped again as it was
// before the load, and each component it makes takes over the second part of the card text of
// the component of the same name in "projold" (the project file as it was before the load),
// with the block's new values where they have content.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"

#include "controller/listtext.h"
#include "controller/projectfileaside.h"
#include "controller/projectitemnames.h"
#include "controller/projectrecords.h"
#include "project/projectfiles.h"
#include "project/projfile.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/zovlib.h"
#include "platform/waitcursor.h"

#include <cctype>
#include <memory>
#include <string_view>

using namespace projectrecords;

namespace {

// Maps a simulator block again and builds each of its components from the block's new fields and
// the old project's cards. MapBlockFromLastSession settles the configuration and the list of
// targets, then hands each entry not yet linked to CreateComponentFromBlock. That method loads the
// block's fields, turns them into component slots and, in last session mode only, lets
// RestoreLastSessionCards filter those slots and supply the old cards. The two card value tests
// decide which new slots survive the filter. The old project file must exist beforehand; without
// it, or without a matching record, the component is made from the block's values alone.
constexpr const char* kRemarksSlotSession = "CpRemarks1";
constexpr const char* kOldProjectFileSession = "projold";
constexpr int kRemarkLengthSession = 70;
// The run mode that brings back old cards; with other modes the component gets empty card text.
constexpr int kLastSessionModeSession = 2;

// The first line of a text.
CString FirstLineForSession(const char* text)
{
    const CString value(text ? text : "");
    const int end = value.Find('\n');
    return end < 0 ? value : value.Left(end);
}

} // namespace

// Content means a character on the first line that is neither white space nor '?'. So "12 ?" has a
// value, while "? ?" has none, and neither has a text whose first line is blank, whatever follows
// it.
int ZovShell::SimulatorOps::HasCardValue(const char* text)
{
    // Kept in a variable: a loop over the text of a temporary would read it after it is gone.
    const CString firstLine = FirstLineForSession(text);
    // The cast is needed because isspace is undefined for negative char values.
    for (const char c : firstLine.str())
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '?')
            return 1;
    return 0;
}

// Only the first character that is not white space decides: "  ?" is unknown, "12 ?" and an empty
// text are not. Line ends count as white space here, so unlike HasCardValue this test can reach a
// later line.
int ZovShell::SimulatorOps::IsUnknownCardValue(const char* text)
{
    for (const char c : std::string_view(text ? text : "")) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        return c == '?' ? 1 : 0;
    }
    return 0;
}

// Answers 0 only when the id list is missing or the block is not a known simulator model. A 1 does
// not promise that components were made; createdIds tells which were.
int ZovShell::SimulatorOps::MapBlockFromLastSession(ZovShell& shell, DWORD_PTR blockId, const char* configuration, const char* targets,
                                      CIdList* createdIds, int runMode, int mapAndSelect)
{
    CString source, area, block;
    CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(blockId) : nullptr;
    if (!createdIds || !node || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block))
        return 0;
    CWaitCursor wait;
    CString entries(targets ? targets : "");
    if (MappingOps::IsConfigurationModel(shell, node->Model())) {
        CString chosen(configuration ? configuration : "");
        if (MappingOps::NeedsPremap(shell, block.c_str(), chosen.c_str())) {
            CIdList deleted;
            MappingOps::DeleteMappedComponentsOfBlock(shell, blockId, &deleted);
            TreeOps::QueueDeletedList(shell, &deleted);
            // Flushed at once, not at the end, so that the link test in the loop below no longer
            // meets the components just deleted.
            TreeOps::FlushDeleted(shell, 0);
            CString fallback;
            // If no default configuration is found, the name the caller gave stays in use.
            if (MappingOps::FindDefaultConfiguration(block.c_str(), chosen.c_str(), fallback))
                chosen = fallback;
            MappingOps::PremapSimulatorBlock(shell, area.c_str(), block.c_str(), chosen.c_str(), 0);
            // The node is fetched again by id, since the flush and the premapping change the tree
            // and the earlier pointer may no longer hold.
            if (CZOVObjTreeNode* again = shell.m_objTree->GetNode(blockId))
                again->SetConfig(chosen.c_str());
        } else if (CString mapped; MappingOps::GetMappedComponentNames(shell, blockId, mapped)) {
            // Without a new premap the mapped components stay, so their targets are taken out of
            // the list.
            MappingOps::RemoveMappedTargets(entries, mapped.c_str());
        }
        CString ordered;
        MappingOps::OrderPremappedTargets(block.c_str(), entries.c_str(), ordered);
        entries = ordered;
    }
    for (const CString& entry : ListEntries(entries)) {
        // Entries already linked to the block stay as they are: mapping the same session twice
        // must not make the components twice.
        const CZOVObjTreeNode* current = shell.m_objTree->GetNode(blockId);
        if (current && current->HasLinks() && current->FindLink(entry.c_str()))
            continue;
        CString targetArea;
        // An entry with no recorded target area goes into the block's own area.
        if (!MappingOps::FindMappedTargetArea(shell, block.c_str(), entry.c_str(), targetArea, runMode))
            targetArea = area;
        const DWORD_PTR id = SimulatorOps::CreateComponentFromBlock(shell, blockId, entry.c_str(), targetArea.c_str(), runMode, mapAndSelect);
        // One entry that fails does not stop the others, and its zero id is kept out of
        // createdIds.
        if (!id)
            continue;
        TreeOps::SizeAndPlacePlotPlanComponent(shell, id);
        createdIds->AddTail(id);
    }
    // The names are read from the tree after the loop, so they cover components that were already
    // linked as well as the new ones.
    CString names;
    MappingOps::GetMappedComponentNames(shell, blockId, names);
    MappingOps::AddMappedNames(shell, block.c_str(), names.c_str());
    MappingOps::RecordLastMapping(shell, blockId);
    return 1;
}

DWORD_PTR ZovShell::SimulatorOps::CreateComponentFromBlock(ZovShell& shell, DWORD_PTR blockId, const char* entry, const char* targetArea,
                                             int runMode, int mapAndSelect)
{
    const CString target(entry ? entry : "");
    if (target.IsEmpty() || !targetArea || !*targetArea)
        return 0;
    CString source, blockArea, block;
    if (!shell.m_objTree || !shell.m_objTree->GetNode(blockId) || !shell.m_objTree->GetInfoSimModel(blockId, source, blockArea, block))
        return 0;
    // An entry is the model key in its first kKeyLength characters followed by the component's
    // name; the old project's record is later looked up by these same two parts.
    const CString modelKey = target.Left(kKeyLength);
    const CString name = DescriptionNamePart(target);
    CStrList fieldNames, fieldValues;
    if (!SimulatorOps::LoadBlockFields(shell, block.c_str(), fieldNames, fieldValues))
        return 0;
    CStrList* valueNames = nullptr;
    CStrList* values = nullptr;
    if (!SimulatorOps::BlockFieldsToComponentValues(shell, modelKey.c_str(), &fieldNames, &fieldValues, &valueNames, &values))
        return 0;
    // The conversion hands back lists that belong to this method. They are owned from here on,
    // while the plain pointers remain in use for the calls below.
    const std::unique_ptr<CStrList> ownedNames(valueNames);
    const std::unique_ptr<CStrList> ownedValues(values);
    // The name, tag and remark are added before the restore, so its filter treats them like the
    // block's own values.
    list2_add_slot_value(valueNames, values, kDescriptionSlot, name.c_str());
    list2_add_slot_value(valueNames, values, kUserTagSlot, name.c_str());
    CString remark;
    remark.Format("Equipment mapped from '%s'.", block.c_str());
    list2_add_slot_value(valueNames, values, kRemarksSlotSession, remark.Left(kRemarkLengthSession).c_str());
    CString cards;
    CStrList* restoredNames = valueNames;
    CStrList* restoredValues = values;
    // The restore hands back new lists, owned here; without an old component nothing changes.
    if (runMode == kLastSessionModeSession)
        SimulatorOps::RestoreLastSessionCards(shell, modelKey.c_str(), name.c_str(), restoredNames, restoredValues, cards, mapAndSelect);
    // Owned only if the restore replaced the list; otherwise the pointer equals the one already
    // owned above, and a second owner would delete it twice.
    const std::unique_ptr<CStrList> keptNames(restoredNames != valueNames ? restoredNames : nullptr);
    const std::unique_ptr<CStrList> keptValues(restoredValues != values ? restoredValues : nullptr);
    CString area(targetArea);
    // AddComponent needs an area of this source, so a target area the tree does not have is
    // replaced by the block's area.
    if (!shell.m_objTree->GetAreaNode(source.c_str(), area.c_str()))
        area = blockArea;
    return shell.AddComponent(shell.ProjectObjectFile(), name.c_str(), source.c_str(), restoredNames, restoredValues,
                        cards.c_str(), modelKey.c_str(), area.c_str(), 0, blockId);
}

// On 0 the lists and cards are left untouched, so the caller can go on with the block's values. On
// 1 both list pointers refer to new lists that the caller must delete.
int ZovShell::SimulatorOps::RestoreLastSessionCards(ZovShell& shell, const char* modelKey, const char* componentName, CStrList*& valueNames,
                                      CStrList*& values, CString& cards, int)
{
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!ffile_exists((std::string(kOldProjectFileSession) + ".d01").c_str()) || !valueNames || !values)
        return 0;
    CString record;
    // The record name is the model key padded to 14 characters and then the component name: "ABC"
    // and "P-1" give "ABC", eleven spaces and "P-1".
    record.Format("%-14s%s", modelKey ? modelKey : "", componentName ? componentName : "");
    if (!_vl_ld_31(kOldProjectFileSession))
        return 0;
    const bool found = _vl_ld_27(kOldProjectFileSession, record.c_str()) != 0;
    CString oldCards;
    if (found)
        projfile_read_long_text(kOldProjectFileSession, record.c_str(), oldCards);
    // The old file is let go before the result is tested, so a missing record does not leave it
    // loaded.
    _vl_ld_33(kOldProjectFileSession);
    if (!found)
        return 0;
    CString leading, rest;
    // Only the second part of the old text is used; the new slot values stand in for the leading
    // part.
    CvlZOVLib::SplitNBCards(oldCards.c_str(), leading, rest);
    auto filteredNames = std::make_unique<CStrList>();
    auto filteredValues = std::make_unique<CStrList>();
    for (int i = 0; i < valueNames->GetCount() && i < values->GetCount(); ++i) {
        const CString& slot = valueNames->GetAt(i);
        const CString& value = values->GetAt(i);
        CString held;
        // Looks at what the filtered lists already hold for this slot, so an earlier entry of the
        // same slot counts.
        const bool hasContent = list2_get_slot_value(filteredNames.get(), filteredValues.get(), slot.c_str(), held) &&
                                SimulatorOps::HasCardValue(held.c_str());
        // Blank values are dropped. A '?' is kept only while its slot has no content: after "12" a
        // later '?' for the same slot is skipped, but a slot with nothing else keeps its '?'.
        if (SimulatorOps::HasCardValue(value.c_str()) || (SimulatorOps::IsUnknownCardValue(value.c_str()) && !hasContent))
            list2_add_slot_value(filteredNames.get(), filteredValues.get(), slot.c_str(), value.c_str());
    }
    // The earlier lists are not deleted here, because the caller still owns them through its own
    // pointers.
    valueNames = filteredNames.release();
    values = filteredValues.release();
    cards = rest;
    return 1;
}

// Both lists are emptied first, so a missing block name or an unreadable process file leaves no
// fields of an earlier block behind.
int ZovShell::SimulatorOps::LoadBlockFields(ZovShell& shell, const char* block, CStrList& names, CStrList& values)
{
    names.RemoveAll();
    values.RemoveAll();
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!block || !*block || !_vl_ld_31(projectfiles::kProcessFile))
        return 0;
    CStrList* loadedNames = nullptr;
    CStrList* loadedValues = nullptr;
    const int loaded = lo_load_list2_all(projectfiles::kProcessFile, block, &loadedNames, &loadedValues);
    // The file can be let go right after the load, since the fields are now in separate lists.
    _vl_ld_33(projectfiles::kProcessFile);
    // The fields are copied into the caller's lists and the loaded ones deleted below; either
    // pointer may still be null after a failed load.
    if (loadedNames)
        names = *loadedNames;
    if (loadedValues)
        values = *loadedValues;
    delete loadedNames;
    delete loadedValues;
    return loaded ? 1 : 0;
}
