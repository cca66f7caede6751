// The process view and the project view: which nodes each shows, their titles and images, and
// the project view's Delete key and report-group renumbering.
#include "explorer/zovviews.h"

#include "controller/itemlistinfo.h"
#include "controller/loadedfilehold.h"
#include "controller/zovshell.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cstdlib>

// Specialises the explorer tree into two views by deciding which object-tree nodes appear. The
// process view lets through simulator models and those sources and areas that originate in the
// simulator; the project view shows sources and areas of either origin, with components instead of
// models. Both take an item's parent from the object tree. The project view also acts on the
// project: the Delete key leads to the shell's confirmations, and renumbering follows the
// displayed order of the areas, writing to both the list records and the project file.
IMPLEMENT_DYNAMIC(CZOVProcView, CZOVTreeCtrl)
IMPLEMENT_DYNAMIC(CZOVProjView, CZOVTreeCtrl)

BEGIN_MESSAGE_MAP(CZOVProjView, CZOVTreeCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TVN_KEYDOWN, &CZOVProjView::OnTreeKeyDown)
END_MESSAGE_MAP()

namespace {

constexpr WORD kDeleteKey = 0x2E;
constexpr const char* kSpreadsheetRefusal =
    "This item %s is currently being edited in a spreadsheet view. Please delete it from there.";

// 0 means no parent, for a missing node as well as a top one; OrderBatch reads that 0 as the
// tree's root.
DWORD_PTR ParentIdOf(const CZOVObjTreeNode* node)
{
    const CZOVObjTreeNode* parent = node ? node->ZOVParent() : nullptr;
    return parent ? parent->Id() : 0;
}

// "%s - <view>" of the name, else of the project caption.
BOOL TitleWith(const CZOVTreeCtrl& tree, CString& title, const char* name, const char* suffix)
{
    CString caption;
    // The qualified name pins the call to the base version; reaching the view's own GetViewTitle
    // would lead back here without end. On failure the caller's title is left untouched.
    if (!tree.CZOVTreeCtrl::GetViewTitle(caption, name))
        return FALSE;
    title = caption + suffix;
    return TRUE;
}

} // namespace

// ---- Process view ----

BOOL CZOVProcView::ShowsNode(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node)
        return FALSE;
    if (node->IsSource() || node->IsArea())
        return node->IsOriginSimulator();
    return node->IsSimModel();
}

DWORD_PTR CZOVProcView::GetParentId(DWORD_PTR id) const
{
    return ParentIdOf(GetNode(id));
}

BOOL CZOVProcView::GetViewTitle(CString& title, const char* name) const
{
    return TitleWith(*this, title, name, " - Process View");
}

// ---- Project view ----

BOOL CZOVProjView::ShowsNode(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    return node && (node->IsSource() || node->IsArea() || node->IsVelmarComp());
}

DWORD_PTR CZOVProjView::GetParentId(DWORD_PTR id) const
{
    return ParentIdOf(GetNode(id));
}

BOOL CZOVProjView::GetViewTitle(CString& title, const char* name) const
{
    return TitleWith(*this, title, name, " - Project View");
}

BOOL CZOVProjView::CanDrag(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    return node && node->IsVelmarComp();
}

int CZOVProjView::OnSourceRightClick(DWORD_PTR id, int x, int y)
{
    return m_shell ? m_shell->OnRightClickSource(id, x, y, 0) : 0;
}

int CZOVProjView::OnItemSelected(DWORD_PTR id, int x, int y)
{
    // The properties page is written before the shell hears of the selection.
    WritePropertiesPage(id);
    return CZOVTreeCtrl::OnItemSelected(id, x, y);
}

void CZOVProjView::OnTreeKeyDown(NMHDR* pNMHDR, LRESULT*)
{
    if (reinterpret_cast<NMTVKEYDOWN*>(pNMHDR)->wVKey == kDeleteKey)
        DeleteSelectedItem();
}

void CZOVProjView::DeleteSelectedItem()
{
    const HTREEITEM selected = GetSelectedItem();
    const DWORD_PTR id = GetItemId(selected);
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    if (!node)
        return;
    // Sources, and areas of simulator origin, match neither branch, so the Delete key passes over
    // them without a message.
    if (node->IsVelmarComp()) {
        if (m_shell->IsClassSpreadsheetOpen(id)) {
            CString text;
            text.Format(kSpreadsheetRefusal, node->DisplayName() ? node->DisplayName() : "");
            AfxMessageBox(text.c_str(), MB_OK);
            return;
        }
        m_shell->ConfirmAndDeleteComponent(id);
    } else if (node->IsArea() && !node->IsOriginSimulator()) {
        m_shell->ConfirmAndDeleteArea(id);
    }
}

// ---- Report-group numbers of the areas ----

int CZOVProjView::RenumberAreaReportGroups()
{
    const std::string projectFile = ProjectFilePath();
    if (!m_shell || !m_root || projectFile.empty())
        return 0;
    // Declared before project, the hold is destroyed after it, so it outlasts the project and the
    // objects made from it.
    const LoadedFileHold hold(projectFile, true);
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    int counter = 0;
    // -1 is also the number of an area without a record; an empty number reads as 0 instead.
    int previous = -1;
    // Only the first item under the root is walked, and only its direct children.
    const HTREEITEM source = GetChildItem(m_root);
    for (HTREEITEM area = source ? GetChildItem(source) : nullptr; area; area = GetNextSiblingItem(area)) {
        const DWORD_PTR id = GetItemId(area);
        const CZOVObjTreeNode* node = GetNode(id);
        auto* info = node ? reinterpret_cast<CZOVItemListInfo*>(node->GetData()) : nullptr;
        const int number = info ? std::atoi(info->GetReportGroupNumber().c_str()) : -1;
        // Each run of equal old numbers in display order becomes one group: 4, 4, 7, 2 turns into
        // 1, 1, 2, 3. Just the preceding area counts, so 4, 7, 4 gives 1, 2, 3. previous must hold
        // the old number, not the new one.
        if (number != previous) {
            previous = number;
            ++counter;
        }
        if (info) {
            CString text;
            text.Format("%d", counter);
            info->SetReportGroupNumber(text);
        }
        if (!node)
            continue;
        CvlProjectObject object(node->Name(), CvlZOVLib::GetClassId(projectFile.c_str(), node->Name()), &project);
        if (object.IsValid())
            object.SetValue("ArReportGroupNumber", static_cast<double>(counter));
    }
    return 1;
}
