// CFrameWnd on a main window widget: creation, title, closing and command routing.
#include "platform/framewnd.h"

#include "platform/document.h"
#include "platform/geometry.h"
#include "platform/msgbox.h"
#include "platform/src/docksizes_over_hide.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtWidgets/QMainWindow>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd()
{
    // Only stores how to make the widget; the main window does not exist until it is created
    // through Create. The widget belongs to its Qt parent when it has one.
    WndImpl().makeWidget = [](QWidget* parent) -> QWidget* {
        auto* main = new QMainWindow(parent);
        platform::KeepDockSizesOverHide(*main);
        return main;
    };
}

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    // rectDefault holds the marker only in its left and top, so a subtraction would give a
    // meaningless size. Testing left is enough to pass the marker on for width and height as well.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                    useDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr, pContext);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString title;
    // The resource string may hold several lines, of which only the first is the title:
    // "Editor\nDrawing" gives "Editor". Without the string the application name is used.
    if (AfxLoadString(nIDResource, title)) {
        if (const int lineBreak = title.Find('\n'); lineBreak >= 0)
            title = title.Left(lineBreak);
    } else {
        title = AfxGetAppName();
    }
    if (!Create(nullptr, title.c_str(), dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext))
        return FALSE;
    // Needs the window to exist, so it comes after Create, which has also stored the title in
    // m_strTitle.
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CFrameWnd::SetTitle(LPCTSTR lpszTitle)
{
    // Only remembers the text; the window shows it after the next OnUpdateFrameTitle.
    m_strTitle = lpszTitle;
}

CString CFrameWnd::GetTitle() const
{
    return m_strTitle;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(m_strTitle.c_str());
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means that the caller leaves the choice open: a minimised frame is restored, any other is
    // just shown.
    if (nCmdShow == -1)
        nCmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    // nCmdShow may also hide the window, so only a visible one is raised and given the focus.
    if (QWidget* widget = WndImpl().widget.data(); widget && widget->isVisible()) {
        widget->raise();
        widget->activateWindow();
    }
}

void CFrameWnd::RecalcLayout(BOOL)
{
}

void CFrameWnd::DelayRecalcLayout(BOOL)
{
    // Qt lays a window out again before it is next painted, once for all the changes made
    // until then: that pass is the delayed recalculation.
}

void CFrameWnd::SetActiveView(CWnd* pViewNew, BOOL)
{
    // Keeps the handle instead of the pointer; GetActiveViewWnd looks the view up again at each
    // use.
    m_hWndActiveView = pViewNew ? pViewNew->m_hWnd : nullptr;
}

CWnd* CFrameWnd::GetActiveViewWnd() const
{
    return CWnd::FromHandle(m_hWndActiveView);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (it passes the command on to its document) ...
    if (CWnd* view = GetActiveViewWnd(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // ... then the frame itself ...
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // ... then the application.
    CWinApp* app = AfxGetApp();
    // The first handler that takes the command ends the search. Without an application object the
    // answer is FALSE, meaning that nobody took it.
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is a valid frame, so this counts as success and does not stop
    // the creation.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    return CreateView(pContext) ? TRUE : FALSE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    // Held by a smart pointer from the start, so an object that turns out not to be a window is
    // deleted on return.
    std::unique_ptr<CObject> made(pContext->m_pNewViewClass->CreateObject());
    auto* view = dynamic_cast<CWnd*>(made.get());
    if (!view)
        return nullptr;
    // Ownership passes from the CObject pointer to a CWnd pointer without a gap, since the cast
    // was proved above. Until m_pOwnedView takes over, each early return deletes the view.
    std::unique_ptr<CWnd> owned(static_cast<CWnd*>(made.release()));
    // The document is linked before the window is created, so the view's own creation handlers can
    // already reach it.
    if (auto* asView = dynamic_cast<CView*>(view); asView && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(asView);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // The frame owns the view from here on; it is kept and made active only once its window
    // exists.
    m_pOwnedView = std::move(owned);
    SetActiveView(view, FALSE);
    return view;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // -1 from here stops the creation of the window, both when the base class fails and when the
    // view cannot be made.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // This is the pContext that Create passed as the last argument of CreateEx. The cast is not
    // checked, so callers that create the frame directly must pass a CCreateContext or null there.
    auto* context = lpCreateStruct ? static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams) : nullptr;
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // Only the main window asks about all the modified documents; closing a secondary frame leaves
    // the others alone.
    if (app && app->m_pMainWnd == this && !app->SaveAllModified())
        return;
    // Next the document of the active view may refuse. Nothing has been destroyed up to this
    // point, so a refusal leaves the frame as it was.
    if (auto* view = dynamic_cast<CView*>(GetActiveViewWnd()))
        if (CDocument* document = view->GetDocument(); document && !document->CanCloseFrame(this))
            return;
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // Cleared first, so commands arriving during the teardown no longer go to the view. The view
    // object itself still exists in m_pOwnedView and is used below.
    m_hWndActiveView = nullptr;
    // A document of a template closes with the last frame that shows it.
    if (auto* view = dynamic_cast<CView*>(m_pOwnedView.get()))
        if (CDocument* document = view->GetDocument()) {
            // The view has to leave the document's list before the document is told, as the
            // document may close in that call.
            document->RemoveView(view);
            document->OnLastViewGone();
        }
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Nothing may touch a member after this line, and a frame on the stack or inside another
    // object must not reach it. The owned view goes with the frame.
    delete this;  // frames are made with new and end with their window
}
