// The commands of the panel-boards tree: lighting panel boards added under the unit substation
// that feeds them, within their limit, edited, deleted after the question, and linked to the
// areas they light. Each writes set 2387 of the standard basis first and changes the tree only
// once the basis took the change.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "palettes/addpbpanelboarddlg.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <memory>

namespace {

constexpr int kMostPanelBoards = 99;
// The editor of a panel-board entry.
constexpr int kPanelBoardEditor = 2286;
constexpr const char* kPanelBoardDescription = "PbPanelDistrBoardDescription";
constexpr const char* kTooManyPanelBoards = "ONLY 99 LIGHTING PANELBOARDS ALLOWED IN A PROJECT - NO MORE ADDITIONS";

// "%s (Panel Board %d )" as an add labels a board; with two blanks once its editor was confirmed.
CString PanelBoardLabel(const CString& description, int number, bool edited)
{
    CString label;
    label.Format(edited ? "%s  (Panel Board %d )" : "%s (Panel Board %d )", description.c_str(), number);
    return label;
}

const CGenTree* PanelBoardOf(const CGenTree* record)
{
    return record && record->IsKindOf(RUNTIME_CLASS(CPBLightingPanelBoard)) ? record : nullptr;
}

} // namespace

void CZOVTreeView::OnAddLightingPanelBoard()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    const CGenTree* unit = RecordOf(tree, selected);
    // A board hangs under the unit substation (or subordinate unit) that feeds it.
    if (!unit || !unit->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation)) || !OpenProject())
        return;
    const int identifier = unit->number / 10;
    const int subordinate = unit->number % 10;
    const BasisSectionCounts counts = LoadSectionCounts();
    if (counts.count1 >= kMostPanelBoards) {
        AfxMessageBox(kTooManyPanelBoards, MB_OK);
        return;
    }
    CAddPBpanelboardDLG dialog;
    if (dialog.DoModal() != IDOK || ChildTitleExists(selected, dialog.m_name.c_str()))
        return;
    CWaitCursor wait;
    const int number = counts.last1 + 1;
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, StandardBasis().c_str());
    if (!AddBasisEntry(boards, number,
                       {{"PbPanelboardReferenceNumber", BasisDecimal(number)},
                        {"PbUnitSubstationIdentifier", BasisDecimal(identifier)},
                        {"PbUnitSubstationSubordinateNumber", BasisDecimal(subordinate)},
                        {kPanelBoardDescription, dialog.m_name}})) {
        TellBasisNotChanged();
        return;
    }
    const CString label = PanelBoardLabel(dialog.m_name, number, false);
    // The board's record carries no parent number; the tree document gives it the feeding unit's
    // identifier when it builds the tree.
    auto record = std::make_unique<CPBLightingPanelBoard>(number, 0, label.c_str());
    record->SetEntryNumber(number);
    const HTREEITEM item = InsertSelectedChild(selected, label, std::move(record), CZOVTreeDoc::kPanelBoardImage);
    CString description;
    if (EditBasisEntry(boards, kPanelBoardEditor, number, kPanelBoardDescription, description))
        tree.SetItemText(item, PanelBoardLabel(description, number, true).c_str());
}

void CZOVTreeView::OnPanelBoardEdit()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* board = PanelBoardOf(RecordOf(tree, item));
    if (!board || !OpenProject())
        return;
    CWaitCursor wait;
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, StandardBasis().c_str());
    CString description;
    if (boards.IsValid() && EditBasisEntry(boards, kPanelBoardEditor, board->entryNumber, kPanelBoardDescription, description))
        tree.SetItemText(item, PanelBoardLabel(description, board->entryNumber, true).c_str());
}

void CZOVTreeView::OnPanelBoardDelete()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* board = PanelBoardOf(RecordOf(tree, item));
    if (!board || !OpenProject())
        return;
    if (!ConfirmChildlessDelete(item))
        return;
    CWaitCursor wait;
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, StandardBasis().c_str());
    if (board->number <= 0 || !DeleteBasisEntry(boards, board->entryNumber)) {
        TellBasisNotChanged();
        return;
    }
    RemoveItem(item);
}

void CZOVTreeView::OnPanelBoardLinkArea()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM boardItem = tree.GetSelectedItem();
    const CGenTree* board = PanelBoardOf(RecordOf(tree, boardItem));
    if (!board || !OpenProject())
        return;
    // An area is lit by one panel board at most: those any board links are not offered.
    CStrList candidates;
    ListLinkCandidates(basisset::kPanelBoards, basislink::kArea, basisclass::kArea, candidates);
    CStrList chosen;
    if (!ChooseLinks<CLinkPBAreaDlg>(candidates, chosen))
        return;
    CWaitCursor wait;
    // The board's entry in the standard basis of the project shown, never another one's.
    CvlProjectConfigItemSet boards(0, basisset::kPanelBoards, StandardBasis().c_str());
    std::unique_ptr<CvlProjectConfigItem> owner(boards.InstantiateEntry(BasisEntryName(board->entryNumber).c_str()));
    if (!owner || !LinkChosenAreas(boardItem, *owner, chosen))
        TellBasisNotChanged();
}
