// The framework's own commands of every main frame: Exit, the tool-bar and status-bar toggles
// with their ticks, another window on the active document, and the arranging of the child frames.
#include "platform/controlbar.h"
#include "platform/document.h"
#include "platform/mdi.h"

#include <memory>

namespace {

CControlBar* BarWithId(const CWnd& frame, UINT id)
{
    return dynamic_cast<CControlBar*>(frame.GetDlgItem(static_cast<int>(id)));
}

// The active child frame's active view, when it shows a document and both it and its frame can
// be made again by class.
CView* DuplicableView(CMDIFrameWnd& frame, CMDIChildWnd*& child)
{
    child = frame.MDIGetActive();
    auto* view = child ? dynamic_cast<CView*>(child->GetActiveViewWnd()) : nullptr;
    if (!view || !view->GetDocument())
        return nullptr;
    const CRuntimeClass* frameClass = child->GetRuntimeClass();
    const CRuntimeClass* viewClass = view->GetRuntimeClass();
    if (!frameClass || !frameClass->m_pfnCreateObject || !viewClass || !viewClass->m_pfnCreateObject)
        return nullptr;
    return view;
}

} // namespace

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = nullptr;
    CView* view = DuplicableView(*this, active);
    if (!view)
        return;
    std::unique_ptr<CObject> frameObject(active->GetRuntimeClass()->CreateObject());
    std::unique_ptr<CObject> viewObject(view->GetRuntimeClass()->CreateObject());
    auto* child = dynamic_cast<CMDIChildWnd*>(frameObject.get());
    auto* newView = dynamic_cast<CView*>(viewObject.get());
    if (!child || !newView)
        return;
    if (!child->Create(nullptr, active->GetTitle().c_str(), WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       this))
        return;
    frameObject.release(); // the child frame deletes itself with its window
    if (!newView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), child, AFX_IDW_PANE_FIRST)) {
        child->DestroyWindow();
        return;
    }
    viewObject.release();
    newView->DeleteWithWindow();
    view->GetDocument()->AddView(newView);
    child->SetActiveView(newView);
    child->RecalcLayout();
    newView->OnInitialUpdate();
    child->ActivateFrame();
}

void CMDIFrameWnd::OnUpdateWindowNew(CCmdUI* pCmdUI)
{
    CMDIChildWnd* active = nullptr;
    pCmdUI->Enable(DuplicableView(*this, active) != nullptr);
}

void CMDIFrameWnd::OnAppExit()
{
    // The same path as the close box, so the program's closing questions still run.
    SendMessage(WM_CLOSE);
}

void CMDIFrameWnd::OnBarCheck(UINT nID)
{
    if (CControlBar* bar = BarWithId(*this, nID))
        ShowControlBar(bar, !bar->IsVisible(), FALSE);
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = BarWithId(*this, pCmdUI->m_nID);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMDIFrameWnd::OnWindowArrange(UINT nID)
{
    // Minimised children have no icons to line up here, so arranging them cascades.
    if (nID == ID_WINDOW_TILE_HORZ)
        MDITile();
    else
        MDICascade();
}
