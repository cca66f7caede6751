// The commands of the power-distribution tree: transmission lines, main and unit substations
// added under the selected item, edited and deleted, and areas and control systems linked to a
// unit substation. Each writes the sets 2317, 2318 and 2319 of the standard basis first and
// changes the tree only once the basis took the change.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/titledialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "controller/basissection.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model_editor/objecteditors.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <memory>

namespace {

// Tested against the count of stored lines, whereas the limit on mains below is tested against the
// last number given.
constexpr int kMostLines = 9;
// Compared with the last main number given out, so a new main gets at most number 9. That keeps it
// a single digit, which the code 10 * line + main relies on: with 9 already given, the next add is
// refused even if lower numbers are free.
constexpr int kMostMains = 9;
constexpr int kMostSubstationEntries = 100;

constexpr const char* kTooManyLines = "NO MORE THAN 9 TRANS. LINES ALLOWED IN A PROJECT - NO MORE ADDITIONS";
constexpr const char* kTooManyMains = "NO MORE THAN 9 MAIN SUBSTATIONS ALLOWED IN A PROJECT - NO MORE ADDITIONS";
constexpr const char* kOverCapacity =
    "NUMBER OF MAIN/UNIT/SUB-UNIT SUBSTATIONS EXCEEDS SYSTEM CAPACITY - NO MORE ADDITIONS";
constexpr const char* kTooManySubUnits = "UNIT SUBSTATION CANNOT HAVE MORE THAN 9 CHILD UNIT SUBSTATIONS";
constexpr const char* kFirstMain = "You Cannot Delete Main Substation 1 ";
constexpr const char* kFirstUnit = "You Cannot Delete Unit Substation 10";
constexpr const char* kFeedsPanelBoard = "Cannot Delete Substation that Feeds a PanelBoard";

// The three kinds of power-distribution items: their set, the class of their entries (also
// their editor's), the slot that describes them, the word of their label and their image.
struct PowerKind
{
    // The helpers below recognise a unit substation by comparing addresses with kUnitKind, so a
    // PowerKind has to be passed on by reference or pointer to one of the three constants. A copy
    // would be treated as a kind with a single entry and the plain item editor.
    int setClass;
    int entryClass;
    const char* descriptionSlot;
    const char* labelWord;
    int image;
};

constexpr PowerKind kLineKind{basisset::kLines, basisclass::kLine, "PdTransmissionLineDescription", "Line",
                              CZOVTreeDoc::kLineImage};
constexpr PowerKind kMainKind{basisset::kMains, basisclass::kMain, "PdMainSubstationDescription", "Main",
                              CZOVTreeDoc::kMainImage};
constexpr PowerKind kUnitKind{basisset::kUnits, basisclass::kUnit, "PdUnitSubstationDescription", "Unit",
                              CZOVTreeDoc::kUnitImage};

// Maps a tree record to its kind by runtime class. A missing record or one of another class gives
// nullptr, on which the edit and delete commands quietly stop.
const PowerKind* PowerKindOf(const CGenTree* record)
{
    if (!record)
        return nullptr;
    if (record->IsKindOf(RUNTIME_CLASS(CPDTransmissionLine)))
        return &kLineKind;
    if (record->IsKindOf(RUNTIME_CLASS(CPDMainSubstation)))
        return &kMainKind;
    if (record->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation)))
        return &kUnitKind;
    return nullptr;
}

// "%s (Line %d )" as an add labels an item; with two blanks as the tree and the editor do.
CString PowerLabel(const PowerKind& kind, const CString& description, int number, bool asBuilt)
{
    CString label;
    label.Format(asBuilt ? "%s  (%s %d )" : "%s (%s %d )", description.c_str(), kind.labelWord, number);
    return label;
}

// The test counts the entries already stored, not those about to be added: at 99 a unit
// substation still goes in with its three entries.
bool OverCapacity(const BasisSectionCounts& counts)
{
    // Mains weigh one and unit substations three, since a unit stores three entries: 4 mains and
    // 32 units make 4 + 96 = 100, and the next add is refused.
    return counts.count2 + counts.count3 >= kMostSubstationEntries;
}

// Where a new unit substation goes: the parent code its entries record, its identifier and
// subordinate number.
struct UnitPlace
{
    int parentCode = 0;
    int id = 0;
    int subordinate = 0;
    // Packs both parts into one number, 2 and 3 giving 23, while a unit directly under a line or
    // main has subordinate 0, as in 20. Other code takes it apart with / 10 and % 10, so the
    // subordinate number has to stay within 0 to 9.
    int Number() const { return 10 * id + subordinate; }
};

} // namespace

// ---- Shared by the commands ----

bool CZOVTreeView::LinkToFirstConset(int setClass, int entryNumber, int flag1, int flag2, int flag3)
{
    // Needs the entry to be in the set already, since it is looked up by its number. False means
    // that the entry was not found or the link was refused, and the callers then take the new
    // entries out again.
    CvlProjectConfigItemSet set(0, setClass, StandardBasis().c_str());
    std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(BasisEntryName(entryNumber).c_str()));
    return entry && LinkToDefaultOwner(basislink::kConsetOwner, *entry, flag1, flag2, flag3);
}

// Shows the item editor of the entry (the set editor for unit substations); true when the user
// confirmed it, with the description then read back.
static bool EditPowerEntry(const std::string& path, const PowerKind& kind, int entryNumber, CString& description,
                           int* unitNumber = nullptr)
{
    // Runs the editor, commits it, and only after a confirmation reads the entry back. On a false
    // return description and unitNumber keep what the caller put there, so the label in the tree
    // stays as it was.
    const CString entryName = BasisEntryName(entryNumber);
    std::unique_ptr<CvlObjectUI> editor;
    // A unit substation is spread over three entries, so its editor opens on the whole set at the
    // given entry, while a line or main is edited as a single item of its class.
    if (&kind == &kUnitKind)
        editor = std::make_unique<CvlProjectConfigItemSetUI>(0, kind.setClass, path.c_str(), entryName.c_str());
    else
        editor = std::make_unique<CvlProjectConfigItemUI>(kind.entryClass, entryName.c_str());
    if (!editor->IsValid())
        return false;
    // The answer is kept aside because the commit below runs in both cases, after a cancel as well
    // as after a confirmation.
    const bool confirmed = editor->EditWithDlg() != 0;
    editor->Commit();
    if (!confirmed)
        return false;
    // The set is opened anew after the editor's commit, so that the description and number come
    // from the basis rather than from what the add dialog held.
    CvlProjectConfigItemSet set(0, kind.setClass, path.c_str());
    set.Commit();
    std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(entryName.c_str()));
    description = BasisText(entry.get(), kind.descriptionSlot);
    // Same packing as UnitPlace::Number, taken from the edited entry, so the caller's label
    // follows an identifier changed in the editor.
    if (unitNumber)
        *unitNumber = 10 * BasisNumber(entry.get(), "PdId") + BasisNumber(entry.get(), "PdSubordinateId");
    return true;
}

// ---- Adding ----

void CZOVTreeView::OnAddTransmissionLine()
{
    const HTREEITEM selected = GetTreeCtrl().GetSelectedItem();
    if (!selected)
        return;
    CAddLinePDDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    if (ChildTitleExists(selected, dialog.m_title.c_str()) || !OpenProject())
        return;
    const BasisSectionCounts counts = LoadSectionCounts();
    if (counts.count1 >= kMostLines) {
        AfxMessageBox(kTooManyLines, MB_OK);
        return;
    }
    // The new number follows the last one given, so the gap left by a deleted line in the middle
    // is not filled. It serves as entry number, record number and number in the label.
    const int line = counts.last1 + 1;
    CvlProjectConfigItemSet lines(0, basisset::kLines, StandardBasis().c_str());
    if (!AddBasisEntry(lines, line,
                       {{"PdParentId", BasisDecimal(10 * line)}, {"PdId", "0"},
                        {kLineKind.descriptionSlot, dialog.m_title}, {"CsContractorSetNumber", BasisDecimal(kFirstConset)}})) {
        TellBasisNotChanged();
        return;
    }
    // The entry is already stored here, so a refused link has to be followed by its deletion, or
    // the basis would keep a line that the tree does not show.
    if (!LinkToFirstConset(basisset::kLines, line, 1, 1, 1)) {
        DeleteBasisEntry(lines, line);
        TellBasisNotChanged();
        return;
    }
    auto record = std::make_unique<CPDTransmissionLine>(line, 0, PowerLabel(kLineKind, dialog.m_title, line, false).c_str());
    record->SetEntryNumber(line);
    // The item goes into the tree before the editor opens. Cancelling the editor therefore does
    // not undo the add: the line stays with the title from the dialog.
    const HTREEITEM item =
        InsertSelectedChild(selected, PowerLabel(kLineKind, dialog.m_title, line, false), std::move(record), kLineKind.image);
    CString description;
    if (EditPowerEntry(StandardBasis(), kLineKind, line, description))
        GetTreeCtrl().SetItemText(item, PowerLabel(kLineKind, description, line, true).c_str());
}

// Adds a main under the selected line, or without a line when something else is selected. Both
// limits are tested before the dialog, so no title is typed in vain.
void CZOVTreeView::OnAddMainSubstation()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, selected);
    // Zero stands for no line. The code computed below then shrinks to the bare main number, 2
    // instead of 32.
    const int line = record && record->IsKindOf(RUNTIME_CLASS(CPDTransmissionLine)) ? record->number : 0;
    if (!selected || !OpenProject())
        return;
    const BasisSectionCounts counts = LoadSectionCounts();
    if (OverCapacity(counts)) {
        AfxMessageBox(kOverCapacity, MB_OK);
        return;
    }
    if (counts.last2 >= kMostMains) {
        AfxMessageBox(kTooManyMains, MB_OK);
        return;
    }
    CaddPDMainDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    if (ChildTitleExists(selected, dialog.m_title.c_str()))
        return;
    const int main = counts.last2 + 1;
    const int code = 10 * line + main;
    CvlProjectConfigItemSet mains(0, basisset::kMains, StandardBasis().c_str());
    if (!AddBasisEntry(mains, main,
                       {{"PdParentId", BasisDecimal(code)}, {"PdId", "0"}, {kMainKind.descriptionSlot, dialog.m_title},
                        {"CsContractorSetNumber", BasisDecimal(kFirstConset)}})) {
        TellBasisNotChanged();
        return;
    }
    if (!LinkToFirstConset(basisset::kMains, main, 1, 1, 1)) {
        DeleteBasisEntry(mains, main);
        TellBasisNotChanged();
        return;
    }
    const CString label = PowerLabel(kMainKind, dialog.m_title, main, false);
    // The record's number is the code and its parent number the line; the entry number is set
    // separately because it differs from the code as soon as there is a line. Editing and deleting
    // find the entry through it.
    auto mainRecord = std::make_unique<CPDMainSubstation>(code, line, label.c_str());
    mainRecord->SetEntryNumber(main);
    const HTREEITEM item = InsertSelectedChild(selected, label, std::move(mainRecord), kMainKind.image);
    CString description;
    if (EditPowerEntry(StandardBasis(), kMainKind, main, description))
        tree.SetItemText(item, PowerLabel(kMainKind, description, main, true).c_str());
}

// Works out the place from the kind of the selected item, then stores three entries and shows one
// tree item for them. An item without a record is accepted too and gives parent code 0, whereas a
// record of any other class stops the command.
void CZOVTreeView::OnAddUnitSubstation()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, selected);
    if (!selected || !OpenProject())
        return;
    const BasisSectionCounts counts = LoadSectionCounts();
    if (OverCapacity(counts)) {
        AfxMessageBox(kOverCapacity, MB_OK);
        return;
    }
    UnitPlace place;
    // Three entries make one unit, and the subtraction takes out those counted in count4, which do
    // not use up an identifier. With last3 at 12 and count4 at 3 the result is 4 - 1 + 1 = 4. The
    // value is replaced below when the unit goes under another unit.
    place.id = counts.last3 / 3 - counts.count4 / 3 + 1;
    if (record && record->IsKindOf(RUNTIME_CLASS(CPDTransmissionLine))) {
        place.parentCode = 10 * record->number;
    } else if (record && record->IsKindOf(RUNTIME_CLASS(CPDMainSubstation))) {
        const int main = record->number, line = record->parentNumber;
        place.parentCode = line < 1 || main > 9 ? main : 10 * line + main;
    } else if (record && record->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation))) {
        // Units nest one level deep: 20 may take children, 23 is itself a subordinate and may not.
        if (record->number % 10 != 0)
            return;
        // Zero means that no subordinate number is left, which is why it can also stand for a unit
        // that is not subordinate.
        place.subordinate = LowestFreeSubordinate(selected, nullptr);
        if (!place.subordinate) {
            AfxMessageBox(kTooManySubUnits, MB_OK);
            return;
        }
        // A subordinate takes over its parent's code and identifier and differs in the subordinate
        // number alone: under unit 20 with 1 already taken, the new one is 22.
        place.parentCode = record->parentNumber;
        place.id = record->number / 10;
    } else if (record) {
        return;
    }
    CAddPDUnitDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    if (ChildTitleExists(selected, dialog.m_title.c_str()))
        return;
    // The three entries get consecutive numbers from here: with last3 at 6 they are 7, 8 and 9.
    // The record keeps the first, from which the delete command reaches the other two.
    const int first = counts.last3 + 1;
    if (!AddUnitEntries(first, place.parentCode, place.id, place.subordinate, dialog.m_title)) {
        TellBasisNotChanged();
        return;
    }
    const CString label = PowerLabel(kUnitKind, dialog.m_title, place.Number(), false);
    // The record carries the unit number, such as 20, apart from the entry number set next. Labels
    // and the panel-board check use the former, access to the basis the latter.
    auto unit = std::make_unique<CPDUnitSubstation>(place.Number(), place.parentCode, label.c_str());
    unit->SetEntryNumber(first);
    const HTREEITEM item = InsertSelectedChild(selected, label, std::move(unit), kUnitKind.image);
    CString description;
    int number = 0;
    if (EditPowerEntry(StandardBasis(), kUnitKind, first, description, &number))
        tree.SetItemText(item, PowerLabel(kUnitKind, description, number, true).c_str());
}

// Stores the entries of one unit, or none of them: when an entry or the link fails, those already
// added are deleted and the set is committed before false is returned.
bool CZOVTreeView::AddUnitEntries(int first, int parentCode, int id, int subordinate, const CString& title)
{
    CvlProjectConfigItemSet units(0, basisset::kUnits, StandardBasis().c_str());
    for (int column = 1; column <= kEntriesOfUnit; ++column) {
        BasisValues values = {{"PdParentId", BasisDecimal(parentCode)},
                              {"PdId", BasisDecimal(id)},
                              {"PdSubordinateId", BasisDecimal(subordinate)},
                              {"CsContractorSetNumber", BasisDecimal(kFirstConset)},
                              {"PdUnitSubstationColumnNumber", BasisDecimal(column)}};
        // The title is stored in the first entry alone, so the description has to be read from
        // there, as EditPowerEntry does when given the record's entry number.
        if (column == 1)
            values.emplace_back(kUnitKind.descriptionSlot, title);
        if (!AddBasisEntry(units, first + column - 1, values)) {
            // Stops short of the entry that failed. If column 3 fails with first at 7, entries 7
            // and 8 are removed.
            for (int added = first; added < first + column - 1; ++added)
                units.DeleteEntry(BasisEntryName(added).c_str());
            units.Commit();
            return false;
        }
    }
    // One link, on the first entry, stands for the whole unit. Lines and mains pass 1, 1, 1 for
    // the flags, a unit 1, 0, 0.
    if (LinkToFirstConset(basisset::kUnits, first, 1, 0, 0))
        return true;
    for (int added = first; added < first + kEntriesOfUnit; ++added)
        units.DeleteEntry(BasisEntryName(added).c_str());
    units.Commit();
    return false;
}

// ---- Editing and deleting ----

void CZOVTreeView::OnPowerDistributionEdit()
{
    CWaitCursor wait;
    const HTREEITEM item = GetTreeCtrl().GetSelectedItem();
    const CGenTree* record = RecordOf(GetTreeCtrl(), item);
    const PowerKind* kind = PowerKindOf(record);
    // The tests run in this order because a null kind also covers a null record, which must be
    // ruled out before its number is read.
    if (!kind || !OpenProject() || record->number <= 0)
        return;
    if (!CvlProjectConfigItemSet(0, kind->setClass, StandardBasis().c_str()).IsValid())
        return;
    CString description;
    int unitNumber = 0;
    if (!EditPowerEntry(StandardBasis(), *kind, record->entryNumber, description, &unitNumber))
        return;
    // A unit is labelled with its packed number, say 20, though its entry may be 4. A main is
    // labelled with its entry number, as its record number may be a code such as 32.
    const int shown = kind == &kUnitKind ? record->number : record->entryNumber;
    GetTreeCtrl().SetItemText(item, PowerLabel(*kind, description, shown, true).c_str());
}

// Whether a lighting panel board with a reference number is fed by the unit substation.
static bool FeedsPanelBoard(const std::string& path, int unitNumber)
{
    // The boards are read from the basis and not from the tree, so the answer does not depend on
    // which items are shown.
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, path.c_str());
    CStrList names;
    boards.GetEntries(names);
    for (int index = 0; index < names.GetCount(); ++index) {
        std::unique_ptr<CvlProjectConfigItem> board(boards.InstantiateEntry(names.GetAt(index).c_str()));
        // Set to zero for each board, so that no value is carried over from the one before.
        double identifier = 0, subordinate = 0;
        if (!board)
            continue;
        board->GetValue("PbUnitSubstationIdentifier", identifier);
        board->GetValue("PbUnitSubstationSubordinateNumber", subordinate);
        // The panel-board add splits the feeding unit's number with / 10 and % 10; this puts it
        // together again, 2 and 3 giving 23, for comparison with the unit's record number.
        const int fed = static_cast<int>(identifier * 10) + static_cast<int>(subordinate);
        if (BasisNumber(board.get(), "PbPanelboardReferenceNumber") > 0 && fed == unitNumber)
            return true;
    }
    return false;
}

// Deletes the entry of the item (a unit substation's three) and commits the set.
static bool DeletePowerEntries(const std::string& path, const PowerKind& kind, int entryNumber)
{
    CvlProjectConfigItemSet set(0, kind.setClass, path.c_str());
    // Entry numbers start above zero, so a record that was given none is turned away before
    // anything is deleted.
    if (!set.IsValid() || entryNumber <= 0)
        return false;
    const int entries = &kind == &kUnitKind ? kEntriesOfUnit : 1;
    // All of the item's entries go, or none.
    for (int entry = entryNumber; entry < entryNumber + entries; ++entry)
        if (!std::unique_ptr<CvlProjectConfigItem>(set.InstantiateEntry(BasisEntryName(entry).c_str())))
            return false;
    // Starts only after the loop above has found all the entries, so a unit with a missing entry
    // is refused before its first deletion.
    for (int entry = entryNumber; entry < entryNumber + entries; ++entry)
        if (!set.DeleteEntry(BasisEntryName(entry).c_str()))
            return false;
    if (!set.Commit())
        return false;
    // Comes after the commit, so that a failed deletion leaves the links alone. The first entry's
    // name is enough for a unit, as its links are made on that entry.
    ForgetLinksTo(path, basislink::kPowerDistribution, kind.entryClass, BasisEntryName(entryNumber));
    return true;
}

// The question comes first, then the refusals, then the basis, and the tree item last. A refusal
// or failure therefore leaves the item in place.
void CZOVTreeView::OnPowerDistributionDelete()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, item);
    const PowerKind* kind = PowerKindOf(record);
    if (!kind || !OpenProject())
        return;
    if (!ConfirmChildlessDelete(item))
        return;
    CWaitCursor wait;
    if (kind == &kMainKind && record->entryNumber <= kFirstEntry) {
        AfxMessageBox(kFirstMain, MB_OK);
        return;
    }
    if (kind == &kUnitKind && record->entryNumber <= kFirstEntry) {
        AfxMessageBox(kFirstUnit, MB_OK);
        return;
    }
    // Boards refer to their unit by number, not by a link, so they have to be searched; deleting
    // the unit would leave them naming one that is gone.
    if (kind == &kUnitKind && FeedsPanelBoard(StandardBasis(), record->number)) {
        AfxMessageBox(kFeedsPanelBoard, MB_OK);
        return;
    }
    if (!DeletePowerEntries(StandardBasis(), *kind, record->entryNumber)) {
        TellBasisNotChanged();
        return;
    }
    RemoveItem(item);
}

// ---- Linking ----

void CZOVTreeView::OnPowerDistributionLinkArea()
{
    LinkToSelectedUnit(basislink::kArea);
}

// Differs from the area command in the link kind alone, from which LinkToSelectedUnit derives the
// candidates, dialog, class and image.
void CZOVTreeView::OnPowerDistributionLinkControlSystem()
{
    LinkToSelectedUnit(basislink::kProcessControl);
}

void CZOVTreeView::LinkToSelectedUnit(int linkKind)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM unitItem = tree.GetSelectedItem();
    const CGenTree* unit = RecordOf(tree, unitItem);
    // Held until the end of the method, because the area objects made in the loop are given a
    // plain pointer to it.
    std::unique_ptr<CvlProject> project = OpenProject();
    if (!project || !unit || !unit->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation)))
        return;
    const bool areas = linkKind == basislink::kArea;
    CStrList candidates;
    ListLinkCandidates(basisset::kUnits, linkKind, areas ? basisclass::kArea : basisclass::kProcessControlGroup,
                       candidates);
    CStrList chosen;
    if (!(areas ? ChooseLinks<CLinkAreatoPDDLG>(candidates, chosen) : ChooseLinks<CLinkPCtoPDDlg>(candidates, chosen)))
        return;
    CWaitCursor wait;
    const std::string path = StandardBasis();
    CvlProjectConfigItemSet units(0, basisset::kUnits, path.c_str());
    // The unit's first entry owns the links, the same one that carries its description and conset
    // link.
    std::unique_ptr<CvlProjectConfigItem> owner(units.InstantiateEntry(BasisEntryName(unit->entryNumber).c_str()));
    if (!owner) {
        TellBasisNotChanged();
        return;
    }
    bool allLinked = true;
    for (int index = 0; index < chosen.GetCount(); ++index) {
        CString label, name;
        SplitLinkCandidate(chosen.GetAt(index), label, name);
        // Areas share one class, while control systems may differ in theirs, so the class is taken
        // from the data kept with each chosen string.
        const int linkedClass = areas ? basisclass::kArea : static_cast<int>(chosen.GetDataAt(index));
        std::unique_ptr<CvlObject> linked;
        if (areas) {
            linked = std::make_unique<CvlProjectObject>(name.c_str(), basisclass::kArea, project.get());
        } else if (int setClass = 0; CvlZOVLib::GetProjConfSetClassFromEntryClass(linkedClass, setClass)) {
            // A control system is an entry of the basis and has to be fetched from the set that
            // belongs to its class. If no set is found for the class, linked stays null and counts
            // as a failure below.
            CvlProjectConfigItemSet set(0, setClass, path.c_str());
            linked.reset(set.InstantiateEntry(name.c_str()));
        }
        // The order matters: the object is tested before it is used, and the commit follows a link
        // that was accepted. Committing one by one lets the remaining choices go on after a
        // failure, and the tree item is added just for links that were stored.
        if (!linked || !linked->IsValid() || !owner->SetLink(linkKind, *linked, 1, 1, 1) || !owner->Commit()) {
            allLinked = false;
            continue;
        }
        const int image = areas ? CZOVTreeDoc::kAreaImage : CZOVTreeDoc::kUnitControlLinkImage;
        // The link's tree record keeps the class and name of the linked object, and the unit's
        // entry number as its parent, not the unit number.
        InsertSelectedChild(unitItem, label,
                        std::make_unique<CGenLink>(0, unit->entryNumber, label.c_str(), linked->ClassId(),
                                                                  linked->ObjectName().c_str()),
                        image);
    }
    // One message covers however many links failed; those that succeeded stay in the basis and in
    // the tree.
    if (!allLinked)
        TellBasisNotChanged();
}
