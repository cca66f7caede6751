// The commands of the process-control tree: operator centers, and control, PLC and specialty
// centers below an operator center or on their own, added within their limits, edited, deleted
// behind their guards, and areas linked to the centers that serve them. Each writes the sets 2320
// to 2323 of the standard basis first and changes the tree only once the basis took the change.
#include "basis/basisedit.h"
#include "basis/basisreads.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/linkdialogs.h"
#include "basis/titledialogs.h"
#include "basis/zovtreedoc.h"
#include "basis/zovtreeview.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMostOperatorCenters = 20;
// Control, PLC and specialty centers share one numbering and one limit.
constexpr int kMostCenters = 99;

constexpr const char* kTooManyOperatorCenters = "ONLY 20 OPS CENTERS ALLOWED IN A PROJECT - NO MORE ADDITIONS";
constexpr const char* kTooManyCenters = "ONLY 99 CONTROL CENTERS ALLOWED IN A PROJECT - NO MORE ADDITIONS";
constexpr const char* kFirstOperatorCenter = "You Cannot Delete Op. Center 1 ";
constexpr const char* kFirstControlCenter = "You Cannot Delete Control Center 1 ";

constexpr const char* kOperatorDescription = "PcOperatorCenterDescription";
constexpr const char* kCenterDescription = "PcControlCenterDescription";

enum class Center { Operator, Control, Plc, Specialty };

} // namespace

// The four kinds of centers: their set, the class of their entries (also their editor's), the
// slot that describes them, the tag of their label, their image and their record.
struct ProcessCenterKind
{
    Center center;
    int setClass;
    int entryClass;
    const char* descriptionSlot;
    const char* tag;
    int image;
};

namespace {

constexpr ProcessCenterKind kOperatorKind{Center::Operator, basisset::kOperatorCenters, basisclass::kOperatorCenter,
                                          kOperatorDescription, "OPS", CZOVTreeDoc::kOperatorCenterImage};
constexpr ProcessCenterKind kControlKind{Center::Control, basisset::kControlCenters, basisclass::kControlCenter,
                                         kCenterDescription, "CTL", CZOVTreeDoc::kCenterImage};
constexpr ProcessCenterKind kPlcKind{Center::Plc, basisset::kPlcCenters, basisclass::kPlcCenter, kCenterDescription,
                                     "PLC", CZOVTreeDoc::kCenterImage};
constexpr ProcessCenterKind kSpecialtyKind{Center::Specialty, basisset::kSpcCenters, basisclass::kSpcCenter,
                                           kCenterDescription, "SPC", CZOVTreeDoc::kCenterImage};

const ProcessCenterKind* CenterKindOf(const CGenTree* record)
{
    if (!record)
        return nullptr;
    if (record->IsKindOf(RUNTIME_CLASS(CPCOpsCenter)))
        return &kOperatorKind;
    if (record->IsKindOf(RUNTIME_CLASS(CPCCtlCenter)))
        return &kControlKind;
    if (record->IsKindOf(RUNTIME_CLASS(CPCPLCCenter)))
        return &kPlcKind;
    if (record->IsKindOf(RUNTIME_CLASS(CPCSPCCenter)))
        return &kSpecialtyKind;
    return nullptr;
}

// "%s (OPS %d )" as an add labels a center; with two blanks once its editor was confirmed.
CString CenterLabel(const ProcessCenterKind& kind, const CString& description, int number, bool edited)
{
    CString label;
    label.Format(edited ? "%s  (%s %d )" : "%s (%s %d )", description.c_str(), kind.tag, number);
    return label;
}

// The record of a center just added, entry number c: an operator center is numbered n, the
// others take the number of entries their own set held before plus 1 and no parent number. The
// tree document numbers them by their "PcId" and "PcParentId" when it builds the tree; nothing
// reads a center's record numbers but the test for a number above 0.
std::unique_ptr<CGenTree> CenterRecord(const ProcessCenterKind& kind, int entryNumber, const BasisSectionCounts& counts,
                                       const CString& label)
{
    std::unique_ptr<CGenTree> record;
    switch (kind.center) {
    case Center::Operator: record = std::make_unique<CPCOpsCenter>(entryNumber, 0, label.c_str()); break;
    case Center::Control: record = std::make_unique<CPCCtlCenter>(counts.count2 + 1, 0, label.c_str()); break;
    case Center::Plc: record = std::make_unique<CPCPLCCenter>(counts.count3 + 1, 0, label.c_str()); break;
    case Center::Specialty: record = std::make_unique<CPCSPCCenter>(counts.count4 + 1, 0, label.c_str()); break;
    }
    record->SetEntryNumber(entryNumber);
    return record;
}

// The values a new center's entry starts with.
BasisValues CenterValues(const ProcessCenterKind& kind, int number, int parent, const CString& title)
{
    BasisValues values = {{"PcId", BasisDecimal(number)}, {"PcParentId", BasisDecimal(parent)}};
    if (kind.center == Center::Plc)
        values.emplace_back("PcControlCenterType", "PLC");
    values.emplace_back(kind.descriptionSlot, title);
    values.emplace_back("CsContractorSetNumber", BasisDecimal(kFirstConset));
    return values;
}

bool IsCenterOfAreas(const ProcessCenterKind* kind)
{
    return kind && kind->center != Center::Operator;
}

} // namespace

// ---- Adding ----

bool CZOVTreeView::LinkCenterToDefaultOwners(const CvlObject& center)
{
    return LinkToDefaultOwner(basislink::kConsetOwner, center, 1, 1, 1) &&
           LinkToDefaultOwner(basislink::kPowerDistribution, center, 1, 1, 1);
}

void CZOVTreeView::OnAddOperatorCenter()
{
    AddCenter(kOperatorKind);
}

void CZOVTreeView::OnAddControlCenter()
{
    AddCenter(kControlKind);
}

void CZOVTreeView::OnAddPlcCenter()
{
    AddCenter(kPlcKind);
}

void CZOVTreeView::OnAddSpcCenter()
{
    AddCenter(kSpecialtyKind);
}

// Shows the title dialog of the kind; false when the user cancelled.
static bool AskCenterTitle(const ProcessCenterKind& kind, CString& title)
{
    std::unique_ptr<CBasisTitleDlg> dialog;
    switch (kind.center) {
    case Center::Operator: dialog = std::make_unique<CAddPCopsDlg>(); break;
    case Center::Control: dialog = std::make_unique<CaddPCctlDlg>(); break;
    case Center::Plc: dialog = std::make_unique<CAddPCPLCDlg>(); break;
    case Center::Specialty: dialog = std::make_unique<CAddPCSPCDLG>(); break;
    }
    if (dialog->DoModal() != IDOK)
        return false;
    title = dialog->m_title;
    return true;
}

void CZOVTreeView::AddCenter(const ProcessCenterKind& kind)
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM selected = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, selected);
    const bool operatorSelected = record && record->IsKindOf(RUNTIME_CLASS(CPCOpsCenter));
    // Operator centers go under the project; the others under the project or an operator center.
    if (!selected || (record && (kind.center == Center::Operator || !operatorSelected)))
        return;
    const int parent = operatorSelected ? record->number : 0;
    CString title;
    const bool isOperator = kind.center == Center::Operator;
    // An operator center is asked for first and refused after; the others are refused first.
    if (isOperator && !AskCenterTitle(kind, title))
        return;
    if (isOperator && ChildTitleExists(selected, title.c_str()))
        return;
    if (!OpenProject())
        return;
    const BasisSectionCounts counts = LoadSectionCounts();
    if (isOperator && counts.count1 >= kMostOperatorCenters) {
        AfxMessageBox(kTooManyOperatorCenters, MB_OK);
        return;
    }
    if (!isOperator && counts.count2 + counts.count3 + counts.count4 >= kMostCenters) {
        AfxMessageBox(kTooManyCenters, MB_OK);
        return;
    }
    if (!isOperator && (!AskCenterTitle(kind, title) || ChildTitleExists(selected, title.c_str())))
        return;
    CWaitCursor wait;
    const int number = isOperator ? counts.last1 + 1 : std::max({counts.last2, counts.last3, counts.last4}) + 1;
    const std::string path = StandardBasis();
    CvlProjectConfigItemSet set(0, kind.setClass, path.c_str());
    if (!AddBasisEntry(set, number, CenterValues(kind, number, parent, title))) {
        TellBasisNotChanged();
        return;
    }
    std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(BasisEntryName(number).c_str()));
    if (!entry || !LinkCenterToDefaultOwners(*entry)) {
        DeleteBasisEntry(set, number);
        ForgetLinksTo(path, basislink::kProcessControl, kind.entryClass, BasisEntryName(number));
        TellBasisNotChanged();
        return;
    }
    const CString label = CenterLabel(kind, title, number, false);
    const HTREEITEM item = InsertSelectedChild(selected, label, CenterRecord(kind, number, counts, label), kind.image);
    CString description;
    if (EditBasisEntry(set, kind.entryClass, number, kind.descriptionSlot, description))
        tree.SetItemText(item, CenterLabel(kind, description, number, true).c_str());
}

// ---- Editing and deleting ----

void CZOVTreeView::OnProcessControlEdit()
{
    CWaitCursor wait;
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, item);
    const ProcessCenterKind* kind = CenterKindOf(record);
    if (!kind || !OpenProject() || record->number <= 0)
        return;
    CvlProjectConfigItemSet set(0, kind->setClass, StandardBasis().c_str());
    CString description;
    if (set.IsValid() && EditBasisEntry(set, kind->entryClass, record->entryNumber, kind->descriptionSlot, description))
        tree.SetItemText(item, CenterLabel(*kind, description, record->entryNumber, true).c_str());
}

void CZOVTreeView::OnProcessControlDelete()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    const CGenTree* record = RecordOf(tree, item);
    const ProcessCenterKind* kind = CenterKindOf(record);
    if (!kind || !OpenProject())
        return;
    if (!ConfirmChildlessDelete(item))
        return;
    CWaitCursor wait;
    if (kind->center == Center::Operator && record->entryNumber <= kFirstEntry) {
        AfxMessageBox(kFirstOperatorCenter, MB_OK);
        return;
    }
    if (kind->center == Center::Control && record->entryNumber <= kFirstEntry) {
        AfxMessageBox(kFirstControlCenter, MB_OK);
        return;
    }
    const std::string path = StandardBasis();
    CvlProjectConfigItemSet set(0, kind->setClass, path.c_str());
    if (record->number <= 0 || !DeleteBasisEntry(set, record->entryNumber)) {
        TellBasisNotChanged();
        return;
    }
    ForgetLinksTo(path, basislink::kProcessControl, kind->entryClass, BasisEntryName(record->entryNumber));
    RemoveItem(item);
}

// ---- Linking ----

void CZOVTreeView::OnProcessControlLinkArea()
{
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM centerItem = tree.GetSelectedItem();
    const CGenTree* center = RecordOf(tree, centerItem);
    const ProcessCenterKind* kind = CenterKindOf(center);
    if (!IsCenterOfAreas(kind) || !OpenProject())
        return;
    // An area is served by one center at most: those any center links are not offered.
    CStrList candidates;
    ListLinkCandidates(basisclass::kProcessControlGroup, basislink::kArea, basisclass::kArea, candidates);
    CStrList chosen;
    if (!ChooseLinks<CLinkPCtoAreaDlg>(candidates, chosen))
        return;
    CWaitCursor wait;
    CvlProjectConfigItemSet set(0, kind->setClass, StandardBasis().c_str());
    std::unique_ptr<CvlProjectConfigItem> owner(set.InstantiateEntry(BasisEntryName(center->entryNumber).c_str()));
    if (!owner || !LinkChosenAreas(centerItem, *owner, chosen))
        TellBasisNotChanged();
}
