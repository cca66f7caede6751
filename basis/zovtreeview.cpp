// The basis tree view: its life (the one-tree rule, the build, the release of its records), the
// right click and the section commands.
#include "basis/zovtreeview.h"

#include "basis/basisedit.h"
#include "basis/basissets.h"
#include "basis/gentree.h"
#include "basis/zovtreedoc.h"
#include "controller/basissection.h"
#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "palettes/deletepddlg.h"
#include "platform/framewnd.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/placement.h"
#include "platform/waitcursor.h"
#include "resources/resource_ids.h"

IMPLEMENT_DYNCREATE(CZOVTreeView, CTreeView)
IMPLEMENT_DYNCREATE(CZOVSpbTreeView, CZOVTreeView)
IMPLEMENT_DYNCREATE(CZOVSpcTreeView, CZOVTreeView)
IMPLEMENT_DYNCREATE(CZOVSpdTreeView, CZOVTreeView)
IMPLEMENT_DYNCREATE(CZOVScsTreeView, CZOVTreeView)

BEGIN_MESSAGE_MAP(CZOVTreeView, CTreeView)
    ON_NOTIFY(NM_RCLICK, CTreeView::kTreeId, &CZOVTreeView::OnRightClick)
    ON_NOTIFY(TVN_BEGINDRAG, CTreeView::kTreeId, &CZOVTreeView::OnBeginDrag)
    ON_NOTIFY(TVN_KEYDOWN, CTreeView::kTreeId, &CZOVTreeView::OnTreeKeyDown)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_COMMAND(resources::ID_ADD_CONTRACTOR, &CZOVTreeView::OnAddContractor)
    ON_COMMAND(resources::ID_CONTRACTOR_EDIT, &CZOVTreeView::OnContractorEdit)
    ON_COMMAND(resources::ID_CONTRACTOR_DELETE, &CZOVTreeView::OnContractorDelete)
    ON_COMMAND(resources::ID_LINK_CONSTRUCTION_WORKFORCE, &CZOVTreeView::OnLinkConstructionWorkForce)
    ON_COMMAND(resources::ID_LINK_ENGINEERING_WORKFORCE, &CZOVTreeView::OnLinkEngineeringWorkForce)
    ON_COMMAND(resources::ID_ADD_TRANSMISSION_LINE, &CZOVTreeView::OnAddTransmissionLine)
    ON_COMMAND(resources::ID_ADD_MAIN_SUBSTATION, &CZOVTreeView::OnAddMainSubstation)
    ON_COMMAND(resources::ID_ADD_UNIT_SUBSTATION, &CZOVTreeView::OnAddUnitSubstation)
    ON_COMMAND(resources::ID_PD_LINK_AREA, &CZOVTreeView::OnPowerDistributionLinkArea)
    ON_COMMAND(resources::ID_PD_LINK_CONTROL_SYSTEM, &CZOVTreeView::OnPowerDistributionLinkControlSystem)
    ON_COMMAND(resources::ID_PD_EDIT, &CZOVTreeView::OnPowerDistributionEdit)
    ON_COMMAND(resources::ID_PD_DELETE, &CZOVTreeView::OnPowerDistributionDelete)
    ON_COMMAND(resources::ID_ADD_OPERATOR_CENTER, &CZOVTreeView::OnAddOperatorCenter)
    ON_COMMAND(resources::ID_ADD_CONTROL_CENTER, &CZOVTreeView::OnAddControlCenter)
    ON_COMMAND(resources::ID_ADD_PLC_CENTER, &CZOVTreeView::OnAddPlcCenter)
    ON_COMMAND(resources::ID_ADD_SPC_CENTER, &CZOVTreeView::OnAddSpcCenter)
    ON_COMMAND(resources::ID_PC_LINK_AREA, &CZOVTreeView::OnProcessControlLinkArea)
    ON_COMMAND(resources::ID_PC_EDIT, &CZOVTreeView::OnProcessControlEdit)
    ON_COMMAND(resources::ID_PC_DELETE, &CZOVTreeView::OnProcessControlDelete)
    ON_COMMAND(resources::ID_ADD_CONSET, &CZOVTreeView::OnAddConset)
    ON_COMMAND(resources::ID_CONSET_LINK_AREA, &CZOVTreeView::OnConsetLinkArea)
    ON_COMMAND(resources::ID_CONSET_LINK_POWER_DISTRIBUTION, &CZOVTreeView::OnConsetLinkPowerDistribution)
    ON_COMMAND(resources::ID_CONSET_LINK_PROCESS_CONTROL, &CZOVTreeView::OnConsetLinkProcessControl)
    ON_COMMAND(resources::ID_CONSET_EDIT, &CZOVTreeView::OnConsetEdit)
    ON_COMMAND(resources::ID_CONSET_DELETE, &CZOVTreeView::OnConsetDelete)
    ON_COMMAND(resources::ID_ADD_LIGHTING_PANEL_BOARD, &CZOVTreeView::OnAddLightingPanelBoard)
    ON_COMMAND(resources::ID_PB_LINK_AREA, &CZOVTreeView::OnPanelBoardLinkArea)
    ON_COMMAND(resources::ID_PB_EDIT, &CZOVTreeView::OnPanelBoardEdit)
    ON_COMMAND(resources::ID_PB_DELETE, &CZOVTreeView::OnPanelBoardDelete)
    ON_COMMAND_RANGE(resources::ID_FIRST_CONTRACTOR_COMMAND, resources::ID_LAST_CONTRACTOR_COMMAND,
                     &CZOVTreeView::OnBasisCommand)
    ON_COMMAND_RANGE(resources::ID_FIRST_SYSTEMS_COMMAND, resources::ID_LAST_SYSTEMS_COMMAND, &CZOVTreeView::OnBasisCommand)
    ON_COMMAND_RANGE(resources::ID_FIRST_PANEL_BOARD_COMMAND, resources::ID_LAST_PANEL_BOARD_COMMAND,
                     &CZOVTreeView::OnBasisCommand)
    ON_COMMAND(CZOVTreeView::kPrintCommand, &CZOVTreeView::OnFilePrintCommand)
    ON_COMMAND(CZOVTreeView::kPrintPreviewCommand, &CZOVTreeView::OnFilePrintPreviewCommand)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// The power-distribution view names its first command itself too.
BEGIN_MESSAGE_MAP(CZOVSpdTreeView, CZOVTreeView)
    ON_COMMAND(resources::ID_ADD_TRANSMISSION_LINE, &CZOVTreeView::OnAddTransmissionLine)
END_MESSAGE_MAP()

namespace {

// A second view of a basis tree stays empty.
constexpr int kMostTreeViews = 1;

// Answers null when there is no main window or it is not a ZovMainWindow, so each caller tests the
// result.
ZovShell* ShellOfMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    ZovMainWindow* frame = main ? ZovMainWindow::FromHandle(main->m_hWnd) : nullptr;
    return frame ? frame->GetShell() : nullptr;
}

// Gives the document its title and shows it on the window the view sits in, which took the
// name the document was opened by.
void ShowTitle(CDocument& document, const char* title)
{
    // The document title alone does not reach the frame, so the loop below climbs from each view
    // through its parents to the nearest frame window and sets the title there too.
    document.SetTitle(title);
    for (POSITION at = document.GetFirstViewPosition(); at;)
        for (CWnd* parent = document.GetNextView(at)->GetParent(); parent; parent = parent->GetParent())
            if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
                frame->SetTitle(title);
                frame->OnUpdateFrameTitle(TRUE);
                // Ends only the climb for this view; the outer loop goes on with the document's
                // next view.
                break;
            }
}

bool IsUnlinkCommand(UINT id)
{
    return id == resources::ID_CONTRACTOR_UNLINK || id == resources::ID_PD_UNLINK || id == resources::ID_PC_UNLINK ||
           id == resources::ID_CONSET_UNLINK || id == resources::ID_PB_UNLINK;
}

} // namespace

CZOVTreeView::CZOVTreeView()
    : m_refusalCursor(LoadCursor(nullptr, IDC_NO)), m_permissionCursor(LoadCursor(nullptr, IDC_ARROW))
{
    // Counted on construction, so a view already includes itself when OnInitialUpdate tests the
    // count: 1 means it is alone, 2 that another one exists.
    ++BasisTreeViewCount;
}

CZOVTreeView::~CZOVTreeView()
{
    // Matches the constructor for every view, including one that was refused a tree. The count of
    // open trees is a separate one, given back in OnDestroy.
    --BasisTreeViewCount;
}

CZOVTreeDoc* CZOVTreeView::GetTreeDoc() const
{
    // Null when the view has no document or one of another type; callers test for it.
    return dynamic_cast<CZOVTreeDoc*>(GetDocument());
}

// Each view class names its section here. OnRightClick copies this key into the shared
// CurrentBasisSectionKey, from which the menu is chosen.
const char* CZOVTreeView::GetSectionKey() const { return kContractorsKey; }
const char* CZOVSpbTreeView::GetSectionKey() const { return kPanelBoardKey; }
const char* CZOVSpcTreeView::GetSectionKey() const { return kProcessControlKey; }
const char* CZOVSpdTreeView::GetSectionKey() const { return kPowerDistributionKey; }
const char* CZOVScsTreeView::GetSectionKey() const { return kContractsScopeKey; }

void CZOVTreeView::OnInitialUpdate()
{
    // A refused view returns before the base class call and leaves m_showsTree false, which is how
    // OnDestroy knows that it must not lower OpenBasisTreeCount.
    if (BasisTreeViewCount > kMostTreeViews) {
        AfxMessageBox(kBasisTreeInUse, MB_OK);
        return;
    }
    CWaitCursor wait;
    CTreeView::OnInitialUpdate();
    CZOVTreeDoc* document = GetTreeDoc();
    // The section comes from the shared key and not from GetSectionKey, so the key has to be set
    // before the view is first shown.
    if (const BasisSectionInfo* section = FindBasisSection(CurrentBasisSectionKey.c_str()); section && document)
        ShowTitle(*document, section->documentTitle);
    if (CurrentBasisSection() == BasisSection::Contractors)
        ReadWorkforceNames();
    if (document) {
        document->BuildTree(GetTreeCtrl());
        // Set even when BuildTree left the control empty: it records that this view took the
        // tree's place, not that there are items.
        m_showsTree = true;
    }
}

// Refills m_workforceNames with one name for each entry of the set, in the set's order.
void CZOVTreeView::ReadWorkforceNames()
{
    m_workforceNames.RemoveAll();
    CvlProjectConfigItemSet workforces(0, basisset::kConstructionWorkforces, StandardBasis().c_str());
    CStrList entries;
    workforces.GetEntries(entries);
    for (int index = 0; index < entries.GetCount(); ++index) {
        std::unique_ptr<CvlProjectConfigItem> entry(workforces.InstantiateEntry(entries.GetAt(index).c_str()));
        // Declared inside the loop so that an entry that cannot be instantiated adds an empty name
        // instead of the previous one. Leaving it out would shift the names after it to wrong
        // positions.
        CString name;
        if (entry)
            entry->GetValue("CwWorkforceName", name);
        m_workforceNames.AddTail(name);
    }
}

void CZOVTreeView::OnDraw(CDC*) {}

void CZOVTreeView::OnDestroy()
{
    // A running drag is ended first, while the window and its items still exist.
    if (m_dragging)
        EndDrag();
    // The records hang on the items as plain item data, which the control does not free. They must
    // be released before the base class handles the destruction and while the items can still be
    // walked.
    ReleaseItemRecords();
    // Only the view that shows the open tree gives it back; an empty second view held none.
    if (m_showsTree && OpenBasisTreeCount > 0)
        --OpenBasisTreeCount;
    m_showsTree = false;
    CTreeView::OnDestroy();
}

void CZOVTreeView::ReleaseItemRecords()
{
    CTreeCtrl& tree = GetTreeCtrl();
    if (!tree.m_hWnd)
        return;
    // The global function of the same name does the freeing, one top-level item at a time. The
    // leading :: is needed because this method hides it.
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
        ::ReleaseItemRecords(tree, item);
}

// ---- The shell's project ----

BOOL CZOVTreeView::GetProjectName(CString& name) const
{
    // Without a shell the answer is FALSE and the caller's string is left as it was.
    const ZovShell* shell = ShellOfMainWindow();
    if (!shell)
        return FALSE;
    name = shell->GetProjectName();
    return TRUE;
}

BOOL CZOVTreeView::GetScenarioName(CString& name) const
{
    const ZovShell* shell = ShellOfMainWindow();
    if (!shell)
        return FALSE;
    name = shell->GetScenarioName();
    return TRUE;
}

std::unique_ptr<CvlProject> CZOVTreeView::OpenProject() const
{
    const ZovShell* shell = ShellOfMainWindow();
    // Both names are required; with either one empty no project object is created.
    if (!shell || shell->GetProjectName().IsEmpty() || shell->GetScenarioName().IsEmpty())
        return nullptr;
    auto project = std::make_unique<CvlProject>(shell->GetUserInstance(), shell->GetProjectName().c_str(),
                                                shell->GetScenarioName().c_str());
    // An invalid project is destroyed here, so a caller that gets a non-null pointer has a project
    // that opened. The explicit move is needed because a conditional expression does not move a
    // local by itself.
    return project->IsValid() ? std::move(project) : nullptr;
}

std::string CZOVTreeView::StandardBasis() const
{
    CString project, scenario;
    // The answers are not tested: without a shell both strings stay empty and are passed on that
    // way.
    GetProjectName(project);
    GetScenarioName(scenario);
    return StandardBasisPath(project.c_str(), scenario.c_str());
}

// ---- Items ----

BOOL CZOVTreeView::ChildTitleExists(HTREEITEM parent, const char* title) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    // A null parent means the top level. Only direct children are compared, not deeper ones, and
    // linked items under the parent count as well.
    for (HTREEITEM child = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); child;
         child = tree.GetNextSiblingItem(child))
        if (title && tree.GetItemText(child).CompareNoCase(title) == 0)
            return TRUE;
    return FALSE;
}

void CZOVTreeView::RemoveItem(HTREEITEM item)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // The selection moves to the parent before the item goes.
    tree.SelectItem(tree.GetParentItem(item));
    ::ReleaseItemRecords(tree, item);
    // Deleted last, because the parent and the item data can only be read while the item exists.
    tree.DeleteItem(item);
}

// The question comes before the test for children, so a user may confirm and still be refused.
// Links shown under the item are children too and block the deletion until they are removed.
bool CZOVTreeView::ConfirmChildlessDelete(HTREEITEM item)
{
    CDeletePDDlg confirm;
    if (confirm.DoModal() != IDOK)
        return false;
    if (GetTreeCtrl().ItemHasChildren(item)) {
        AfxMessageBox(kHasChildren, MB_OK);
        return false;
    }
    return true;
}

HTREEITEM CZOVTreeView::InsertChildItem(HTREEITEM parent, const char* text, std::unique_ptr<CGenTree> record,
                                        int image, int selectedImage)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // New items go first under their parent, whereas the document's build appends; an item added
    // by a command can therefore stand elsewhere once the tree is built again.
    const HTREEITEM item = tree.InsertItem(text, image, selectedImage, parent ? parent : TVI_ROOT, TVI_FIRST);
    // Ownership passes to the item only when there is one; otherwise the record is freed when this
    // method returns.
    if (item)
        tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record.release()));
    return item;
}

HTREEITEM CZOVTreeView::InsertSelectedChild(HTREEITEM parent, const CString& label, std::unique_ptr<CGenTree> record,
                                        int image)
{
    const HTREEITEM item = InsertChildItem(parent, label.c_str(), std::move(record), image, image + 1);
    // The new item becomes the target of the next command. After a failed insertion the item is
    // null, which clears the selection.
    GetTreeCtrl().SelectItem(item);
    return item;
}

// ---- Right click and commands ----

void CZOVTreeView::OnRightClick(NMHDR*, LRESULT* result)
{
    // Set before the menu opens, since ShowContextMenu looks up the section by this shared key and
    // another basis view may have changed it.
    CurrentBasisSectionKey = GetSectionKey();
    const DWORD position = GetMessagePos();
    // The message position is packed as two 16-bit screen coordinates. The casts keep the sign,
    // which matters on a monitor left of or above the primary one: 0xFFF6 becomes -10, not 65526.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ScreenToClient(GetTreeCtrl().m_hWnd, &point);
    ShowContextMenu(CPoint(point.x, point.y));
    // A nonzero result tells the tree control to skip its default handling of the right click.
    if (result)
        *result = 1;
}

void CZOVTreeView::ShowContextMenu(CPoint point)
{
    CTreeCtrl& tree = GetTreeCtrl();
    UINT flags = 0;
    const HTREEITEM item = tree.HitTest(point, &flags);
    if (!item)
        return;
    // The item is selected before the flags are tested, so a click on the row beside the label
    // moves the selection but opens no menu. The selection also has to be in place before the
    // menu, as commands such as Unlink work on the selected item.
    tree.SelectItem(item);
    if (!(flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
        return;
    CZOVTreeDoc* document = GetTreeDoc();
    const BasisSectionInfo* section = FindBasisSection(CurrentBasisSectionKey.c_str());
    if (!document || !section || !document->CanShowItemMenu(tree, item))
        return;
    CMenu menu;
    // The commands sit in the first submenu of the resource, because only a popup can be tracked;
    // a menu without one shows nothing.
    if (!menu.LoadMenu(section->menuId) || !menu.GetSubMenu(0))
        return;
    CMenu& popup = *menu.GetSubMenu(0);
    // Enabled for the clicked item while the popup is not yet visible.
    EnableMenuFor(popup, item);
    POINT screen{point.x, point.y};
    // Hit testing needed client coordinates, but TrackPopupMenu takes screen coordinates, so the
    // point is converted back.
    ClientToScreen(tree.m_hWnd, &screen);
    // Passing this view as the owner sends the chosen command to its message map.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

// Receives whole ranges of command ids; any id other than the five unlink ids is ignored here.
void CZOVTreeView::OnBasisCommand(UINT id)
{
    // Every section's command has a handler of its own; the section's Unlink is shared.
    if (IsUnlinkCommand(id))
        UnlinkSelected();
}

// A command handler returns nothing, so this wrapper drops the result of OnFilePrint.
void CZOVTreeView::OnFilePrintCommand()
{
    (void)OnFilePrint();
}

void CZOVTreeView::OnFilePrintPreviewCommand()
{
    (void)OnFilePrintPreview();
}
