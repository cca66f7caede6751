// Workbook frames and sheets: workbook mode is the frame's tabbed mode.
#include "platform/workbook.h"

#include "platform/src/wnd_qt.h"

IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(SECWorkbookWnd, SECMDIFrameWnd)
IMPLEMENT_DYNCREATE(SECMDIChildWnd, CMDIChildWnd)
IMPLEMENT_DYNCREATE(SECWorksheetWnd, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(SECWorkbookWnd, SECMDIFrameWnd)
    ON_COMMAND(ID_WINDOW_WORKBOOKMODE, &SECWorkbookWnd::OnWindowWorkbookMode)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_WORKBOOKMODE, &SECWorkbookWnd::OnUpdateWindowWorkbookMode)
END_MESSAGE_MAP()

SECMDIFrameWnd::SECMDIFrameWnd() = default;
SECMDIFrameWnd::~SECMDIFrameWnd() = default;

BOOL SECMDIFrameWnd::InitWorkspaceMgrEx(LPCTSTR lpszRegKey, CRuntimeClass* pWorkspaceMgrClass)
{
    if (!lpszRegKey || !*lpszRegKey)
        return FALSE;
    CRuntimeClass* managerClass = pWorkspaceMgrClass ? pWorkspaceMgrClass : RUNTIME_CLASS(SECWorkspaceManagerEx);
    // A class of another kind is refused before an object of it is made.
    if (!managerClass->IsDerivedFrom(RUNTIME_CLASS(SECWorkspaceManagerEx)))
        return FALSE;
    std::unique_ptr<CObject> made(managerClass->CreateObject());
    auto* manager = dynamic_cast<SECWorkspaceManagerEx*>(made.get());
    if (!manager)
        return FALSE;
    // Ownership moves to the typed member once the cast has succeeded; on the earlier return
    // `made` still deletes the object. The reset below also destroys a manager left from an
    // earlier call.
    made.release();
    m_pWorkspaceMgr.reset(manager);
    m_pWorkspaceMgr->Initialize(this, lpszRegKey);
    return TRUE;
}

SECWorkbookWnd::SECWorkbookWnd() = default;
SECWorkbookWnd::~SECWorkbookWnd() = default;

void SECWorkbookWnd::SetWorkbookMode(BOOL bWorkbookMode)
{
    SetTabbedMode(bWorkbookMode);
}

BOOL SECWorkbookWnd::GetWorkbookMode() const
{
    return IsTabbedMode();
}

BOOL SECWorkbookWnd::AddSheet(CWnd* pWnd)
{
    auto* child = dynamic_cast<CMDIChildWnd*>(pWnd);
    // A null pointer fails the cast too. A sheet must already be a child of this frame, so adding
    // one amounts to activating it; nothing is reparented here.
    if (!child || child->GetParent() != this)
        return FALSE;
    child->ActivateFrame(-1);
    return TRUE;
}

void SECWorkbookWnd::OnWindowWorkbookMode()
{
    // The mode is read back from the frame's tabbed state and not from a flag kept here, so this
    // command and the menu check cannot disagree.
    SetWorkbookMode(!GetWorkbookMode());
}

void SECWorkbookWnd::OnUpdateWindowWorkbookMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GetWorkbookMode() ? 1 : 0);
}
