// Moving a basis item with its subtree under a new parent: the tree items are copied under the
// parent and each moved entry is rewritten to name its new parent (contractors, process-control
// centers, panel boards, main and unit substations), together with the areas and
// process-control entries linked to a unit substation whose number changes.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/zovtreeview.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {


// Copies the three fields that the record classes' constructors share. The entry number is not
// among them; CloneRecord sets it at the end for all kinds.
template <typename Record>
std::unique_ptr<CGenTree> Like(const CGenTree& record)
{
    return std::make_unique<Record>(record.number, record.parentNumber, record.name.c_str());
}

// A copy of a record of any kind, entry number included.
std::unique_ptr<CGenTree> CloneRecord(const CGenTree& record)
{
    std::unique_ptr<CGenTree> copy;
    // Links and consets come first because they carry fields of their own, the linked object's
    // class and name or the entry name, which Like would drop.
    if (const auto* link = dynamic_cast<const CGenLink*>(&record)) {
        copy = std::make_unique<CGenLink>(link->number, link->parentNumber, link->name.c_str(), link->linkClass,
                                          link->linkName.c_str());
    } else if (const auto* conset = dynamic_cast<const CConset*>(&record)) {
        auto made = std::make_unique<CConset>(conset->number, conset->parentNumber, conset->name.c_str());
        made->SetEntryName(conset->entryName.c_str());
        copy = std::move(made);
    } else {
        // Here the class must match exactly, so a derived class that is not listed is copied as a
        // plain CGenTree. A new record class needs its own line.
        const CRuntimeClass* kind = record.GetRuntimeClass();
        if (kind == RUNTIME_CLASS(CContractor)) copy = Like<CContractor>(record);
        else if (kind == RUNTIME_CLASS(CPDTransmissionLine)) copy = Like<CPDTransmissionLine>(record);
        else if (kind == RUNTIME_CLASS(CPDMainSubstation)) copy = Like<CPDMainSubstation>(record);
        else if (kind == RUNTIME_CLASS(CPDUnitSubstation)) copy = Like<CPDUnitSubstation>(record);
        else if (kind == RUNTIME_CLASS(CPCOpsCenter)) copy = Like<CPCOpsCenter>(record);
        else if (kind == RUNTIME_CLASS(CPCCtlCenter)) copy = Like<CPCCtlCenter>(record);
        else if (kind == RUNTIME_CLASS(CPCPLCCenter)) copy = Like<CPCPLCCenter>(record);
        else if (kind == RUNTIME_CLASS(CPCSPCCenter)) copy = Like<CPCSPCCenter>(record);
        else if (kind == RUNTIME_CLASS(CPBLightingPanelBoard)) copy = Like<CPBLightingPanelBoard>(record);
        else copy = Like<CGenTree>(record);
    }
    // The entry number is what RewriteMovedItem uses to find the data behind the copy, so it must
    // be carried over for each kind.
    copy->SetEntryNumber(record.entryNumber);
    return copy;
}

// Levels below the item along its deepest branch (0 for a leaf).
int DeepestBelow(const CTreeCtrl& tree, HTREEITEM item)
{
    // A leaf gives 0; an item with a child that has a child of its own gives 1 + (1 + 0) = 2.
    // Children count whatever their record is.
    int deepest = 0;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        deepest = std::max(deepest, 1 + DeepestBelow(tree, child));
    return deepest;
}

// The set lives only inside this function, which is why a writer needs CommitSet afterwards. The
// result is null if the entry could not be opened.
std::unique_ptr<CvlProjectConfigItem> OpenEntry(const std::string& path, int setClass, int number)
{
    CvlProjectConfigItemSet set(0, setClass, path.c_str());
    return std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(BasisEntryName(number).c_str()));
}

void CommitSet(const std::string& path, int setClass)
{
    CvlProjectConfigItemSet(0, setClass, path.c_str()).Commit();
}

bool IsUnitRecord(const CGenTree* record)
{
    return record && record->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation));
}

// Description "North" and number 123 give "North  (Unit 123 )". Moved and renumbered units both
// take their text from here.
CString UnitLabel(const CString& description, int number)
{
    CString label;
    label.Format("%s  (Unit %d )", description.c_str(), number);
    return label;
}

} // namespace

// An item owns its record through the item data. The old record is deleted here, so a caller must
// have copied what it still needs from it; pointers to it are dead afterwards.
void CZOVTreeView::ReplaceRecord(HTREEITEM item, std::unique_ptr<CGenTree> record)
{
    CTreeCtrl& tree = GetTreeCtrl();
    delete RecordOf(tree, item);
    tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.release()));
}

// Copies the branch under the new parent, rewrites the data, and returns the top copy. The old
// branch stays in the tree, and the caller removes it on success. Null means that nothing was
// copied.
HTREEITEM CZOVTreeView::MoveSubtree(HTREEITEM item, HTREEITEM newParent, HTREEITEM after)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // A move that could not be written leaves the tree as it was.
    std::unique_ptr<CvlProject> project = OpenProject();
    if (!project) {
        TellBasisNotChanged();
        return nullptr;
    }
    const CGenTree* record = RecordOf(tree, item);
    // The deepest branch decides, before anything moves.
    if (record && record->IsKindOf(RUNTIME_CLASS(CContractor)) &&
        DeepestBelow(tree, item) + ItemLevel(tree, newParent) > kDeepestContractorLevel) {
        AfxMessageBox(kContractorsTooDeep, MB_OK);
        return nullptr;
    }
    // The map of old to new unit numbers belongs to a single move. MoveBranch fills it, and
    // RenumberPanelBoards reads it once all units have their final numbers.
    m_renumberedUnits.clear();
    const HTREEITEM moved = MoveBranch(item, newParent, after);
    RenumberPanelBoards();
    return moved;
}

// Copies and rewrites an item before its children, because a child's rewrite reads the parent's
// new record and data. A unit moved along with its main substation thus takes the code that the
// main has just been given.
HTREEITEM CZOVTreeView::MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM after)
{
    const HTREEITEM copy = CopyItem(item, newParent, after);
    if (!copy)
        return nullptr;
    CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        MoveBranch(child, copy, TVI_LAST);
    return copy;
}

// Clones the record before rewriting, so that RewriteMovedItem finds the entry number on the new
// item and, for kinds it does not rewrite, the copy is already complete.
HTREEITEM CZOVTreeView::CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM after)
{
    CTreeCtrl& tree = GetTreeCtrl();
    int image = 0, selectedImage = 0;
    tree.GetItemImage(item, image, selectedImage);
    const HTREEITEM copy = tree.InsertItem(tree.GetItemText(item).c_str(), image, selectedImage, newParent, after);
    if (!copy)
        return nullptr;
    if (const CGenTree* record = RecordOf(tree, item))
        tree.SetItemData(copy, reinterpret_cast<DWORD_PTR>(CloneRecord(*record).release()));
    // Only the state image is carried over; the mask leaves out selection, expansion and
    // highlight.
    tree.SetItemState(copy, tree.GetItemState(item, TVIS_STATEIMAGEMASK), TVIS_STATEIMAGEMASK);
    RewriteMovedItem(item, copy);
    return copy;
}

// Writes the new parent into the entry behind the copied item and then gives the item a record
// built from the entry's values. Links and consets match no branch that writes, and keep their
// clone.
void CZOVTreeView::RewriteMovedItem(HTREEITEM oldItem, HTREEITEM newItem)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const CGenTree* record = RecordOf(tree, newItem);
    if (!record || record->IsKindOf(RUNTIME_CLASS(CGenLink)))
        return;
    const HTREEITEM parent = tree.GetParentItem(newItem);
    const CGenTree* parentRecord = RecordOf(tree, parent);
    // The new parent is a top item if it has no parent itself. Centers and main substations then
    // have no superior entry to refer to.
    const bool underRoot = !tree.GetParentItem(parent);
    const std::string path = StandardBasis();
    const int entryNumber = record->entryNumber;
    if (record->IsKindOf(RUNTIME_CLASS(CContractor))) {
        const int parentNumber = parentRecord ? parentRecord->number : 0;
        std::unique_ptr<CvlProjectConfigItem> entry = OpenEntry(path, basisset::kContractors, entryNumber);
        if (!entry || !WriteBasisValues(*entry, {{"CsParentNumber", BasisDecimal(parentNumber)}}))
            return;
        CommitSet(path, basisset::kContractors);
        auto moved = std::make_unique<CContractor>(BasisNumber(entry.get(), "CsContractorNumber"), parentNumber,
                                                   BasisText(entry.get(), "CsContractorName").c_str());
        moved->SetEntryNumber(entryNumber);
        ReplaceRecord(newItem, std::move(moved));
    } else if (record->IsKindOf(RUNTIME_CLASS(CPCCtlCenter)) || record->IsKindOf(RUNTIME_CLASS(CPCPLCCenter)) ||
               record->IsKindOf(RUNTIME_CLASS(CPCSPCCenter))) {
        RewriteMovedCenter(newItem, underRoot || !parentRecord ? 0 : parentRecord->entryNumber);
    } else if (record->IsKindOf(RUNTIME_CLASS(CPBLightingPanelBoard))) {
        // Splits the parent's number into the two values stored with the board: 123 gives
        // identifier 12 and subordinate number 3, and a unit itself, 120, gives 12 and 0.
        const int unit = parentRecord ? parentRecord->number : 0;
        std::unique_ptr<CvlProjectConfigItem> entry = OpenEntry(path, basisset::kPanelBoards, entryNumber);
        if (!entry || !WriteBasisValues(*entry, {{"PbUnitSubstationIdentifier", BasisDecimal(unit / 10)},
                                                 {"PbUnitSubstationSubordinateNumber", BasisDecimal(unit % 10)}}))
            return;
        CommitSet(path, basisset::kPanelBoards);
        auto moved = std::make_unique<CPBLightingPanelBoard>(BasisNumber(entry.get(), "PbPanelboardReferenceNumber"),
                                                             unit / 10,
                                                             BasisText(entry.get(), "PbPanelDistrBoardDescription").c_str());
        moved->SetEntryNumber(entryNumber);
        ReplaceRecord(newItem, std::move(moved));
    } else if (record->IsKindOf(RUNTIME_CLASS(CPDMainSubstation))) {
        std::unique_ptr<CvlProjectConfigItem> line =
            underRoot || !parentRecord ? nullptr : OpenEntry(path, basisset::kLines, parentRecord->entryNumber);
        const int lineCode = BasisNumber(line.get(), "PdParentId");
        std::unique_ptr<CvlProjectConfigItem> entry = OpenEntry(path, basisset::kMains, entryNumber);
        if (!entry)
            return;
        // The code is the line's code plus the main's own last digit. A main with code 34 moved
        // under a line with code 50 gets 50 + 4 = 54, and its record then holds number 4 and
        // parent 5.
        const int code = lineCode + BasisNumber(entry.get(), "PdParentId") % 10;
        if (!WriteBasisValues(*entry, {{"PdParentId", BasisDecimal(code)}}))
            return;
        CommitSet(path, basisset::kMains);
        // A moved main is numbered by its own number (the code modulo 10), not by the full code
        // the tree document and the add command give it; adding a unit below takes either form.
        auto moved = std::make_unique<CPDMainSubstation>(code % 10, code / 10,
                                                         BasisText(entry.get(), "PdMainSubstationDescription").c_str());
        moved->SetEntryNumber(entryNumber);
        ReplaceRecord(newItem, std::move(moved));
    } else if (record->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation))) {
        // Units alone need the old item as well: its parent tells whether the unit stays within
        // its own unit, and the gap it leaves is closed there.
        RewriteMovedUnit(oldItem, newItem);
    }
}

// Serves the three center classes, which differ only in their set and record class. The parent is
// stored as the operator center's PcId, not its entry number; operatorEntry 0 stands for the root
// and gives parent 0.
void CZOVTreeView::RewriteMovedCenter(HTREEITEM item, int operatorEntry)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const CGenTree* record = RecordOf(tree, item);
    const std::string path = StandardBasis();
    const int parentId =
        operatorEntry > 0 ? BasisNumber(OpenEntry(path, basisset::kOperatorCenters, operatorEntry).get(), "PcId") : 0;
    const int setClass = record->IsKindOf(RUNTIME_CLASS(CPCCtlCenter))   ? basisset::kControlCenters
                         : record->IsKindOf(RUNTIME_CLASS(CPCPLCCenter)) ? basisset::kPlcCenters
                                                                         : basisset::kSpcCenters;
    // Copied now because ReplaceRecord deletes the record at the end.
    const int entryNumber = record->entryNumber;
    std::unique_ptr<CvlProjectConfigItem> entry = OpenEntry(path, setClass, entryNumber);
    if (!entry || !WriteBasisValues(*entry, {{"PcParentId", BasisDecimal(parentId)}}))
        return;
    CommitSet(path, setClass);
    const int id = BasisNumber(entry.get(), "PcId");
    const CString description = BasisText(entry.get(), "PcControlCenterDescription");
    std::unique_ptr<CGenTree> moved;
    if (setClass == basisset::kControlCenters)
        moved = std::make_unique<CPCCtlCenter>(id, parentId, description.c_str());
    else if (setClass == basisset::kPlcCenters)
        moved = std::make_unique<CPCPLCCenter>(id, parentId, description.c_str());
    else
        moved = std::make_unique<CPCSPCCenter>(id, parentId, description.c_str());
    moved->SetEntryNumber(entryNumber);
    ReplaceRecord(item, std::move(moved));
}

// A unit occupies kEntriesOfUnit consecutive entries, and each gets the same values. An id of 0 or
// more also rewrites the unit's numbers in the objects linked to it; a negative id leaves those
// alone. A failure makes the result false but does not stop the rest.
bool CZOVTreeView::WriteUnitNumbers(int firstEntry, const BasisValues& values, int id, int subordinate)
{
    const std::string path = StandardBasis();
    CvlProjectConfigItemSet units(0, basisset::kUnits, path.c_str());
    bool written = true;
    for (int entry = firstEntry; entry < firstEntry + kEntriesOfUnit; ++entry) {
        std::unique_ptr<CvlProjectConfigItem> column(units.InstantiateEntry(BasisEntryName(entry).c_str()));
        // The earlier result stands last in the expression, so that a column is still written
        // after one before it has failed.
        written = column && WriteBasisValues(*column, values) && written;
    }
    units.Commit();
    if (id < 0)
        return written;
    // The areas and process-control entries the unit feeds name it by its numbers too.
    std::unique_ptr<CvlProjectConfigItem> first(units.InstantiateEntry(BasisEntryName(firstEntry).c_str()));
    std::unique_ptr<CvlProject> project = OpenProject();
    if (!first)
        return false;
    const struct
    {
        int kind;
        const char* idSlot;
        const char* subordinateSlot;
    } fed[] = {{basislink::kArea, "ArUnitSubstationIdentifier", "ArUnitSubstationSubordinateNumber"},
               {basislink::kProcessControl, "PcUnitSubstationIdentifier", "PcUnitSubstationSubordinateNumber"}};
    for (const auto& links : fed) {
        std::unique_ptr<CvlObjectInfoList> nodes(first->GetLinks(links.kind));
        for (int index = 0; nodes && index < nodes->GetCount(); ++index) {
            const CvlObjectInfoNode& node = *nodes->At(index);
            // The two kinds of node are opened in different contexts, areas from the project and
            // process-control entries from the unit's first entry. Without a context the node is
            // skipped.
            const CvlObject* context = links.kind == basislink::kArea ? static_cast<const CvlObject*>(project.get())
                                                                      : static_cast<const CvlObject*>(first.get());
            std::unique_ptr<CvlObject> linked(context ? node.Instantiate(context) : nullptr);
            if (!linked || !linked->IsValid())
                continue;
            linked->SetValue(links.idSlot, BasisDecimal(id).c_str());
            linked->SetValue(links.subordinateSlot, BasisDecimal(subordinate).c_str());
            // Commit stands first so that it runs even if an earlier object failed.
            written = linked->Commit() && written;
        }
    }
    return written;
}

// Finds the new parent code and, for a sub-unit that changes units, a new identifier and
// subordinate number. It then writes the entries, notes the change of number for the panel boards,
// and renews the item's record and text.
void CZOVTreeView::RewriteMovedUnit(HTREEITEM oldItem, HTREEITEM newItem)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const CGenTree* record = RecordOf(tree, newItem);
    const HTREEITEM parent = tree.GetParentItem(newItem);
    const CGenTree* parentRecord = RecordOf(tree, parent);
    const std::string path = StandardBasis();
    const int entryNumber = record->entryNumber;
    const int oldNumber = record->number;
    std::unique_ptr<CvlProjectConfigItem> own = OpenEntry(path, basisset::kUnits, entryNumber);
    if (!own)
        return;
    // Stays 0 for a unit placed directly under the root.
    int parentCode = 0;
    int id = BasisNumber(own.get(), "PdId");
    int subordinate = BasisNumber(own.get(), "PdSubordinateId");
    bool renumbered = false;
    const HTREEITEM oldParent = tree.GetParentItem(oldItem);
    const CGenTree* oldParentRecord = RecordOf(tree, oldParent);
    // A sub-unit does not name its unit as parent: it takes over the unit's own parent code and
    // belongs to the unit by sharing its PdId.
    if (IsUnitRecord(parentRecord)) {
        std::unique_ptr<CvlProjectConfigItem> unit = OpenEntry(path, basisset::kUnits, parentRecord->entryNumber);
        parentCode = BasisNumber(unit.get(), "PdParentId");
        // Within its own unit a sub-unit keeps its number; under another it takes the lowest
        // number none of that unit's sub-units holds.
        const bool ownUnit = IsUnitRecord(oldParentRecord) && oldParentRecord->entryNumber == parentRecord->entryNumber;
        // When a whole unit moves, its sub-units hang under the copy, which has the old unit's
        // entry number, so they count as staying and keep their numbers.
        if (!ownUnit) {
            id = BasisNumber(unit.get(), "PdId");
            // Sub-unit 123 dropped on unit 450, where 1 and 3 are held, becomes 452. The new item
            // already hangs there with its old number, so it must not count as a holder.
            subordinate = LowestFreeSubordinate(parent, newItem);
            renumbered = true;
        }
    } else if (parentRecord && parentRecord->IsKindOf(RUNTIME_CLASS(CPDTransmissionLine))) {
        parentCode = BasisNumber(OpenEntry(path, basisset::kLines, parentRecord->entryNumber).get(), "PdParentId");
    } else if (parentRecord && parentRecord->IsKindOf(RUNTIME_CLASS(CPDMainSubstation))) {
        parentCode = BasisNumber(OpenEntry(path, basisset::kMains, parentRecord->entryNumber).get(), "PdParentId");
    }
    BasisValues values = {{"PdParentId", BasisDecimal(parentCode)}};
    if (renumbered) {
        values.emplace_back("PdId", BasisDecimal(id));
        values.emplace_back("PdSubordinateId", BasisDecimal(subordinate));
    }
    // The -1 tells WriteUnitNumbers that only the parent code changes, so linked areas and
    // process-control entries need no rewriting.
    WriteUnitNumbers(entryNumber, values, renumbered ? id : -1, subordinate);
    const int number = 10 * id + subordinate;
    if (number != oldNumber)
        m_renumberedUnits[oldNumber] = number;
    const CString description = BasisText(own.get(), "PdUnitSubstationDescription");
    auto moved = std::make_unique<CPDUnitSubstation>(number, parentCode, description.c_str());
    moved->SetEntryNumber(entryNumber);
    ReplaceRecord(newItem, std::move(moved));
    tree.SetItemText(newItem, UnitLabel(description, number).c_str());
    // The old item is still in the tree at this point, so it is named as the one leaving and left
    // out of the count.
    if (renumbered && IsUnitRecord(oldParentRecord))
        CloseSubUnitGap(oldParent, oldItem);
}

// Held numbers 1, 2 and 4 give 3. The result 0 means that all are taken, which CheckDropTarget
// prevents by refusing a full unit.
int CZOVTreeView::LowestFreeSubordinate(HTREEITEM unit, HTREEITEM except) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    std::set<int> held;
    for (HTREEITEM child = tree.GetChildItem(unit); child; child = tree.GetNextSiblingItem(child))
        if (const CGenTree* record = RecordOf(tree, child); child != except && IsUnitRecord(record))
            held.insert(record->number % 10);
    for (int subordinate = 1; subordinate <= kMostSubUnits; ++subordinate)
        if (!held.count(subordinate))
            return subordinate;
    return 0;
}

// Numbers the remaining sub-units from 1 upwards in tree order. If 122 leaves 121, 122 and 123,
// the first keeps its number and 123 becomes 122. Entries, linked objects, records and texts all
// follow.
void CZOVTreeView::CloseSubUnitGap(HTREEITEM unit, HTREEITEM leaving)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const std::string path = StandardBasis();
    const CGenTree* unitRecord = RecordOf(tree, unit);
    std::unique_ptr<CvlProjectConfigItem> unitEntry = OpenEntry(path, basisset::kUnits, unitRecord->entryNumber);
    const int parentCode = BasisNumber(unitEntry.get(), "PdParentId");
    int subordinate = 0;
    for (HTREEITEM child = tree.GetChildItem(unit); child; child = tree.GetNextSiblingItem(child)) {
        const CGenTree* record = RecordOf(tree, child);
        if (child == leaving || !IsUnitRecord(record) || record->number % 10 == 0)
            continue;
        ++subordinate;
        // Entry number, identifier and old number are taken from the record before ReplaceRecord
        // deletes it.
        const int entryNumber = record->entryNumber;
        const int id = record->number / 10;
        const int oldNumber = record->number;
        WriteUnitNumbers(entryNumber, {{"PdSubordinateId", BasisDecimal(subordinate)}}, id, subordinate);
        const int number = 10 * id + subordinate;
        // The keys are the numbers from before the move. With 122 gone to 452 and 123 now 122, the
        // map holds both changes side by side.
        if (number != oldNumber)
            m_renumberedUnits[oldNumber] = number;
        const CString description =
            BasisText(OpenEntry(path, basisset::kUnits, entryNumber).get(), "PdUnitSubstationDescription");
        auto renumbered = std::make_unique<CPDUnitSubstation>(number, parentCode, description.c_str());
        renumbered->SetEntryNumber(entryNumber);
        ReplaceRecord(child, std::move(renumbered));
        tree.SetItemText(child, UnitLabel(description, number).c_str());
    }
}

// Points the panel boards at the new numbers of their units, in two passes. With 122 now 452 and
// 123 now 122, a board of 123 must end at 122; changing boards number by number could send it on
// to 452.
void CZOVTreeView::RenumberPanelBoards()
{
    if (m_renumberedUnits.empty())
        return;
    // The boards are read before any is written, so that one unit taking another's old number
    // does not carry the other's boards along.
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, StandardBasis().c_str());
    CStrList names;
    boards.GetEntries(names);
    std::map<std::string, int> fedBy;
    for (int index = 0; index < names.GetCount(); ++index) {
        std::unique_ptr<CvlProjectConfigItem> board(boards.InstantiateEntry(names.GetAt(index).c_str()));
        // Joins the two stored values into the form the map uses: identifier 12 and subordinate
        // number 3 make 123.
        const int unit = 10 * BasisNumber(board.get(), "PbUnitSubstationIdentifier") +
                         BasisNumber(board.get(), "PbUnitSubstationSubordinateNumber");
        if (board && m_renumberedUnits.count(unit))
            fedBy[names.GetAt(index).str()] = m_renumberedUnits.at(unit);
    }
    for (const auto& [name, unit] : fedBy) {
        std::unique_ptr<CvlProjectConfigItem> board(boards.InstantiateEntry(name.c_str()));
        if (board)
            WriteBasisValues(*board, {{"PbUnitSubstationIdentifier", BasisDecimal(unit / 10)},
                                      {"PbUnitSubstationSubordinateNumber", BasisDecimal(unit % 10)}});
    }
    boards.Commit();
    // Emptied once used, so that a second call finds nothing to do.
    m_renumberedUnits.clear();
}
